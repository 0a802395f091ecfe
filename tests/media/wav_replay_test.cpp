#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/wav_fuzz_entry.h"

namespace matgo {
namespace {

TEST(WavReaderReplayTest, StoredInputsKeepTheRules) {
    const char* dataRoot = std::getenv("MATGO_TEST_DATA");
    ASSERT_NE(dataRoot, nullptr) << "MATGO_TEST_DATA is not set";
    const std::filesystem::path folder = std::filesystem::path(dataRoot) / "fuzz" / "wav";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;

    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        EXPECT_EQ(WavReader_FuzzOne(bytes.data(), bytes.size()), "") << entry.path();
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no stored inputs in " << folder;
}

}  // namespace
}  // namespace matgo
