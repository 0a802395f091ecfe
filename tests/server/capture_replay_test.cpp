/*
 * Replays every file stored in the capture fuzzer's folder under MATGO_TEST_DATA through
 * Capture_FuzzOne. An empty string back is a pass; anything else fails and names the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/capture_fuzz_entry.h"

namespace matgo::test {
namespace {

// Every stored input of the capture fuzzer still passes the upload check's rules.
TEST(CaptureReplay, StoredInputsKeepEveryRule) {
    const char* data = std::getenv("MATGO_TEST_DATA");
    ASSERT_NE(data, nullptr) << "MATGO_TEST_DATA is not set";
    const std::filesystem::path folder = std::filesystem::path(data) / "fuzz" / "capture";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(
            Capture_FuzzOne(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
            << entry.path().filename();
        ++replayed;
    }
    // More than ten replays are required, so an emptied or wrong folder cannot pass with nothing
    // checked.
    EXPECT_GT(replayed, 10);
}

}  // namespace
}  // namespace matgo::test
