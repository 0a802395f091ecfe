// The site as a browser takes it: Chromium, headless, loads pages of a running service.
#include <gmock/gmock.h>

#include <sstream>

#include "support/headless_chromium.h"
#include "support/running_service.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;

// Chromium refused the shipped TrueType files ("OTS parsing error", "Failed to decode downloaded
// font") and fell back to a system font; the web font must be fetched and taken, both faces.
TEST(BrowserTest, ChromiumTakesTheWebFont) {
    if (Chromium_Program().empty()) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    ServiceSettings settings;
    settings.threads = 4;
    std::string whyNot;
    const auto service = RunningService::start(Backend::Sqlite, whyNot, settings);
    ASSERT_TRUE(service) << whyNot;
    const auto visit = Chromium_Visit(
        "http://127.0.0.1:" + std::to_string(service->port()) + "/member/me", 375, whyNot);
    ASSERT_TRUE(visit) << whyNot;
    EXPECT_THAT(visit->netLog, AllOf(HasSubstr("/fonts/velmora-gothic-regular-"),
                                     HasSubstr("/fonts/velmora-gothic-bold-")));
    std::istringstream lines(visit->log);
    for (std::string line; std::getline(lines, line);) {
        const bool fontError = line.find("OTS parsing error") != std::string::npos ||
                               line.find("decode downloaded font") != std::string::npos;
        EXPECT_FALSE(fontError) << line;
    }
}

}  // namespace
}  // namespace matgo::test
