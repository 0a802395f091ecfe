// The site as a browser takes it: Chromium, headless, loads pages of a running service.
#include <gmock/gmock.h>

#include <sstream>

#include "base/calendar.h"
#include "http/http_form.h"
#include "reports/ranking.h"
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

// At a phone's width: how much wider than the screen the page runs, how many tables hide part of
// themselves to the side, how many amounts break over two lines, how many faces of the web font
// load.
constexpr const char* kPhoneLayout =
    "Promise.all([document.fonts.load('16px \"Velmora Gothic\"'),"
    " document.fonts.load('bold 16px \"Velmora Gothic\"')]).then(faces => 'wider=' +"
    " (document.documentElement.scrollWidth - innerWidth) + ';hidden=' +"
    " [...document.querySelectorAll('table')].filter(t => t.parentElement.scrollWidth >"
    " t.parentElement.clientWidth).length + ';broken=' +"
    " [...document.querySelectorAll('.money')].filter(e => e.getClientRects().length > 1).length"
    " + ';faces=' + faces.flat().length, () => 'faces=failed')";

// The ranking ran off a 375-pixel screen with a name of the longest kind (its money column out of
// sight) and amounts broke inside their digits.
TEST(BrowserTest, PagesFitAPhoneAndNoAmountBreaks) {
    if (Chromium_Program().empty()) {
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    }
    ServiceSettings settings;
    settings.threads = 4;
    std::string whyNot;
    const auto service = RunningService::start(Backend::Sqlite, whyNot, settings);
    ASSERT_TRUE(service) << whyNot;
    const std::string longest = "벨모라맞고의최고수열두자";
    service->addUser(longest, "password", "987654321098");
    service->addUser("맞고1", "password");
    service->db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        const std::string month = Calendar_Month(service->now());
        const auto played = [&](const std::string& name, std::int64_t wins, const char* won) {
            tx.run(
                "INSERT INTO monthly_stats (account_id, month, wins, losses, draws, money_won) "
                "SELECT id, $2, $3, 456, 7, $4 FROM accounts WHERE name = $1",
                {name, month, wins, std::string(won)});
        };
        played(longest, 123, "98765432109");
        played("맞고1", 1, "-1234567");
        Ranking_FillKeys(tx);
    });
    const std::string site = "http://127.0.0.1:" + std::to_string(service->port());
    for (const std::string& path : {"/ranking?name=" + HttpForm_Encode(longest), std::string("/"),
                                    std::string("/member/join"), std::string("/shop/items")}) {
        const auto layout = Chromium_Evaluate(site + path, 375, kPhoneLayout, whyNot);
        ASSERT_TRUE(layout) << path << ": " << whyNot;
        EXPECT_EQ(*layout, "wider=0;hidden=0;broken=0;faces=2") << path;
    }
}

}  // namespace
}  // namespace matgo::test
