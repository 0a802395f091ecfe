// Replays the stored inputs of a fuzz entry (tests/data/fuzz/<corpus>/) through the entry, as a
// test of its own: every stored input must keep the entry's rules (the entry answers "" for an
// input that does).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace matgo::test {

using FuzzEntry = std::string (*)(const std::uint8_t* data, std::size_t size);

inline void Fuzz_ReplayStoredInputs(std::string_view corpus, FuzzEntry entry) {
    const char* dataRoot = std::getenv("MATGO_TEST_DATA");
    ASSERT_NE(dataRoot, nullptr) << "MATGO_TEST_DATA is not set";
    const std::filesystem::path folder = std::filesystem::path(dataRoot) / "fuzz" / corpus;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;

    int replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (!file.is_regular_file()) {
            continue;
        }
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        EXPECT_EQ(entry(bytes.data(), bytes.size()), "") << file.path();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no stored inputs in " << folder;
}

}  // namespace matgo::test
