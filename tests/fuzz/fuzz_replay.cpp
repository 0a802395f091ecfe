/*
 * Replays each regular file under MATGO_TEST_DATA/fuzz/<folder> through the entry as raw bytes,
 * expecting the empty string that means no rule broke; each failure names the input's path.
 */
#include "fuzz/fuzz_replay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace matgo::test {

void Fuzz_ReplayStoredInputs(const std::string& folder, FuzzEntry entry, int atLeast) {
    const char* data = std::getenv("MATGO_TEST_DATA");
    // An ASSERT leaves this function at once, so nothing is replayed without the variable.
    ASSERT_NE(data, nullptr) << "MATGO_TEST_DATA is not set";
    const std::filesystem::path inputs = std::filesystem::path(data) / "fuzz" / folder;
    ASSERT_TRUE(std::filesystem::is_directory(inputs)) << inputs;
    int replayed = 0;
    for (const auto& input : std::filesystem::directory_iterator(inputs)) {
        if (!input.is_regular_file()) {
            continue;
        }
        std::ifstream in(input.path(), std::ios::binary);
        // Reads every byte, zero bytes included, in binary mode.
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << input.path();
        ++replayed;
    }
    EXPECT_GE(replayed, atLeast) << "too few stored inputs in " << inputs;
}

}  // namespace matgo::test
