// The site a player visits outside the game: one stylesheet and web font, a header on every
// page, links that all lead somewhere, one way of writing money and months, the full-size
// ranking and the player's own page.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "base/calendar.h"
#include "reports/ranking.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"
#include "support/account_probe.h"
#include "support/jpeg_sample.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// The path a relative link on the page at `from` leads to, without its query.
std::string resolve(const std::string& from, const std::string& link) {
    // Joins the folder of `from` (everything up to its last slash) with the link stripped of its
    // query, e.g. /member/join and ../ give /member/../.
    std::string path = from.substr(0, from.rfind('/') + 1) + link.substr(0, link.find('?'));
    std::vector<std::string> parts;
    std::size_t start = 1;
    // Walks the segments after the leading slash: .. drops the last kept one but never climbs
    // above the root, and . and empty segments are skipped; for /member/../ that keeps member,
    // then drops it, leaving nothing.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (part != "." && !part.empty()) {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& part : parts) {
        resolved += "/" + part;
    }
    // A trailing slash is kept only on a non-root folder, so /member/ stays /member/ while an
    // emptied path becomes just /.
    const bool folder = path.ends_with('/') && !resolved.empty();
    return resolved.empty() ? "/" : resolved + (folder ? "/" : "");
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SiteTest : public ServiceTest {
  protected:
    httplib::Result get(const std::string& path) { return service().client()->Get(path); }

    // Body of a page that must answer 200; a failure is recorded against the path and the test
    // goes on with an empty body.
    std::string page(const std::string& path) {
        const httplib::Result result = get(path);
        EXPECT_TRUE(result && result->status == 200) << path;
        return result ? result->body : std::string();
    }

    httplib::Result post(const std::string& path, const httplib::Params& fields) {
        return service().client()->Post(path, fields);
    }

    // Sets the user's figures of this month as the result reports would have.
    void playedThisMonth(const std::string& name, int wins, int losses, const std::string& won) {
        // The SELECT inserts a row only for an existing account, and Ranking_FillKeys runs in the
        // same write transaction as the insert.
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            tx.run(
                "INSERT INTO monthly_stats (account_id, month, wins, losses, draws, money_won) "
                "SELECT id, $2, $3, $4, 0, $5 FROM accounts WHERE name = $1",
                {name, Calendar_Month(service().now()), std::int64_t{wins}, std::int64_t{losses},
                 won});
            Ranking_FillKeys(tx);
        });
    }

    // The current month as pages write it, e.g. 2026-12 becomes 2026년 12월, as SiteMonth shows.
    std::string monthText() { return Page_MonthText(Calendar_Month(service().now())); }
};

TEST(SiteRoot, IsReachedFromEveryFolderDepth) {
    // Each pair is a page path and the relative root link it needs; //today/gostop.asp counts as
    // one folder deep because resolve skips the empty segment: //today/ plus ../ leaves /.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/", "./"},
        {"/ranking", "./"},
        {"/member/", "../"},
        {"/member/join", "../"},
        {"//today/gostop.asp", "../"},
        {"/a/b/c", "../../"},
    };
    for (const auto& [path, root] : cases) {
        EXPECT_EQ(Html_RootOf(path), root) << path;
        EXPECT_EQ(resolve(path, root), "/") << path;
    }
}

TEST(SiteMonth, IsWrittenTheKoreanWay) {
    EXPECT_EQ(Page_MonthText("2026-12"), "2026년 12월");
    EXPECT_EQ(Page_MonthText("2027-01"), "2027년 1월");
}

// Follows every link and address from the home page: each leads to a page that answers, and
// every page of the site has the header with the game's name and the one stylesheet.
TEST_P(SiteTest, EveryLinkOfTheSiteLeadsToAPage) {
    service().addUser("player", "password");
    playedThisMonth("player", 3, 1, "12000");
    // Captures href, src and action values that hold no # or colon, so fragments, mailto: links
    // and absolute addresses stay out of the crawl.
    const std::regex link(R"re((?:href|src|action)="([^"#:]*)")re");
    // Panel addresses the home page does not link to are seeded by hand, each with the query it
    // needs.
    std::vector<std::string> queue = {"/",
                                      "/bye",
                                      "/ad/ad.asp",
                                      "/ad/login.asp",
                                      "/ad/web3.asp?sid=player",
                                      "/ad/result2.asp?sflag="};
    std::set<std::string> seen(queue.begin(), queue.end());
    // Taken from the back, so the crawl goes depth first; the order does not matter because every
    // target is queued once.
    while (!queue.empty()) {
        const std::string at = queue.back();
        queue.pop_back();
        const std::string html = page(at);
        // Only pages with a form, the home page and the ranking must carry the header, since
        // in-game panels such as web3.asp are shown without it.
        if (html.find("<form") != std::string::npos || at == "/" || at == "/ranking") {
            EXPECT_THAT(html, AllOf(HasSubstr("class=\"brand\""), HasSubstr("site.css"))) << at;
        }
        for (std::sregex_iterator m(html.begin(), html.end(), link), end; m != end; ++m) {
            // An empty value, as in action="", points at the page itself.
            const std::string target = resolve(at, (*m)[1].str().empty() ? at : (*m)[1].str());
            // Stylesheets and pictures are not fetched as pages, and insert fails for a target
            // already seen, which keeps each page to one visit and ends cycles.
            if (target.ends_with(".css") || target.ends_with(".jpg") ||
                !seen.insert(target).second) {
                continue;
            }
            queue.push_back(target);
        }
    }
    // From these starting points, the crawl must have reached every main page of the site.
    for (const char* expected : {"/member/join", "/member/me", "/ranking", "/member/lost",
                                 "/member/topup", "/shop/items", "/contest", "/capture", "/news"}) {
        EXPECT_TRUE(seen.contains(expected)) << expected;
    }
}

TEST_P(SiteTest, TheWayBackFromAMissingPageLeadsHome) {
    // Covers a missing page, a bare folder and paths up to two folders deep, so the way back must
    // climb from each depth.
    for (const std::string path : {"/member/nothing", "/member/", "/nothing", "/shop/a/b"}) {
        const httplib::Result result = get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << path;
        const std::smatch back = [&] {
            std::smatch m;
            // The way-back link is the one whose text directly follows the href.
            std::regex_search(result->body, m, std::regex("href=\"([^\"]*)\">돌아가기"));
            return m;
        }();
        ASSERT_FALSE(back.empty()) << path;
        EXPECT_EQ(resolve(path, back[1].str()), "/") << path;
    }
}

// The web font is a WOFF2 subset browsers accept, a fraction of the shipped faces' 4.7 MB each;
// the stylesheet and the fonts are kept for a year at addresses that change with their content.
TEST_P(SiteTest, ServesItsStylesheetAndAWebFontToKeep) {
    const std::string home = page("/");
    std::smatch link;
    // The stylesheet is linked with a version query, which is the part of its address that changes
    // with its content.
    ASSERT_TRUE(std::regex_search(home, link, std::regex(R"re(href="\./(site\.css\?v=\w+)")re")));
    const httplib::Result css = get("/" + link[1].str());
    ASSERT_TRUE(css);
    EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
    // 31536000 seconds is 365 days.
    EXPECT_THAT(css->get_header_value("Cache-Control"), HasSubstr("max-age=31536000"));
    // Each WOFF2 font the stylesheet declares by url() is fetched on its own.
    const std::regex font(R"re(url\((fonts/[\w-]+\.woff2)\) format\("woff2"\))re");
    int fonts = 0;
    for (std::sregex_iterator m(css->body.begin(), css->body.end(), font), end; m != end; ++m) {
        const httplib::Result served = get("/" + (*m)[1].str());
        ASSERT_TRUE(served) << (*m)[1];
        EXPECT_EQ(served->get_header_value("Content-Type"), "font/woff2");
        EXPECT_THAT(served->get_header_value("Cache-Control"),
                    AllOf(HasSubstr("max-age=31536000"), HasSubstr("immutable")));
        // A WOFF2 file begins with the four bytes wOF2, and each one must stay under 300 KiB.
        EXPECT_TRUE(served->body.starts_with("wOF2")) << (*m)[1];
        EXPECT_LT(served->body.size(), 300u * 1024) << (*m)[1];
        ++fonts;
    }
    // Exactly two faces must be declared.
    EXPECT_EQ(fonts, 2);
    const std::string licence = std::string(std::getenv("MATGO_TEST_DATA")) +
                                "/../../resources/fonts/LICENSE-NanumGothic.txt";
    // The served licence text must match the one under resources byte for byte.
    EXPECT_TRUE(get("/fonts/LICENSE-NanumGothic.txt")->body == fileText(licence));
    // The pages may use the stylesheet and font of their own site and nothing else.
    EXPECT_THAT(get("/")->get_header_value("Content-Security-Policy"),
                AllOf(HasSubstr("style-src 'self'"), HasSubstr("font-src 'self'"),
                      HasSubstr("default-src 'none'")));
}

TEST(SiteMoney, IsWrittenInUnitGroupsWithDigitGrouping) {
    // Digits are cut into groups of four from the right, each named by 만, 억, 조 or 경 and written
    // with commas inside; groups of zero are left out. For example, 100000001 is 1|0000|0001 and
    // gives 1억 1점, while 38889 is 3|8889 and gives 3만 8,889점. Text that is not a number shows as
    // 0점.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0점"},
        {"7", "7점"},
        {"9999", "9,999점"},
        {"10000", "1만점"},
        {"38889", "3만 8,889점"},
        {"-97500", "-9만 7,500점"},
        {"12345678", "1,234만 5,678점"},
        {"100000001", "1억 1점"},
        {"9876543210987654", "9,876조 5,432억 1,098만 7,654점"},
        {"123456789012345678901", "12,345경 6,789조 123억 4,567만 8,901점"},
        {"-1000000000000", "-1조점"},
        {"not a number", "0점"},
    };
    for (const auto& [amount, shown] : cases) {
        EXPECT_EQ(SiteText_Money(amount), shown) << amount;
    }
}

// Money reads one way on every page and panel, prices included: never five digits and more in a
// row before 점, never a unit group run into the next.
TEST_P(SiteTest, MoneyAndMonthsAreWrittenOneWayEverywhere) {
    // The third argument is the balance, set to the same figure as the month's winnings so both
    // render as 123만 4,567점.
    service().addUser("player", "password", "1234567");
    playedThisMonth("player", 2, 0, "1234567");
    const std::string money = "<span class=\"money\">123만 4,567점</span>";
    // The full ranking and the own page wrap the amount in a money span, and the month shows in
    // words.
    EXPECT_THAT(page("/ranking?name=player"), AllOf(HasSubstr(money), HasSubstr(monthText())));
    EXPECT_THAT(page("/ad/web3.asp?sid=player"),
                AllOf(HasSubstr("123만 4,567점"), HasSubstr(monthText())));
    EXPECT_THAT(page("/ad/result2.asp?sflag="), HasSubstr("123만 4,567점"));
    EXPECT_THAT(post("/member/me", {{"name", "player"}, {"password", "password"}})->body,
                AllOf(HasSubstr(money), HasSubstr(monthText())));
    // The top-up limit and a shop price go through the same way of writing money.
    EXPECT_THAT(page("/member/topup"), HasSubstr("10만점</span>까지"));
    EXPECT_THAT(page("/shop/items"), HasSubstr("<span class=\"money\">4만점</span>"));
    EXPECT_THAT(page("/contest"), HasSubstr(monthText()));
    // Catches three other ways of writing money: five or more digits straight before 점, a digit
    // right after a unit word with no space, and four digits before a unit word with no comma.
    const std::regex otherWays(R"re(\d{5,}점|\d(?:만|억|조|경)\d|\d{4}(?:만|억|조|경))re");
    for (const char* path : {"/", "/member/join", "/member/topup", "/member/me", "/member/lost",
                             "/shop/items", "/contest", "/capture", "/ranking", "/bye",
                             "/ad/web3.asp?sid=player", "/ad/result2.asp?sflag="}) {
        const std::string html = page(path);
        std::smatch other;
        EXPECT_FALSE(std::regex_search(html, other, otherWays)) << path << ": " << other.str();
        // The raw month key from Calendar_Month must never show; only its written form may.
        EXPECT_THAT(html, Not(HasSubstr(Calendar_Month(service().now())))) << path;
    }
}

TEST_P(SiteTest, TheFullRankingIsSeparateFromTheCompactPanel) {
    // Player i has i wins, one loss and 1000 × (i + 1) won, so a higher i ranks higher and
    // player0, with no wins and 1000, comes 20th.
    for (int i = 0; i < 20; ++i) {
        const std::string name = "player" + std::to_string(i);
        service().addUser(name, "password");
        playedThisMonth(name, i, 1, std::to_string(1000 * (i + 1)));
    }
    const std::string full = page("/ranking?name=player0");
    // player0's own row is marked me, and the full page still lists player19 at the top.
    EXPECT_THAT(full, AllOf(HasSubstr("<th class=\"n\">순위</th><th>게임명</th>"),
                            HasSubstr("<tr class=\"me\"><td class=\"n rank\">20</td><td "
                                      "class=\"name\">player0</td><td class=\"record\">0승 1패 "
                                      "0무</td><td class=\"n won\"><span class=\"money\">"),
                            HasSubstr("class=\"brand\""), HasSubstr("player19")));
    EXPECT_THAT(page("/"), HasSubstr("href=\"ranking\""));
    const std::string panel = page("/ad/web3.asp?sid=player0");
    // The panel lacks the site's stylesheet and header, gives player0's rank and record, and links
    // one folder up to the full ranking for that name.
    EXPECT_THAT(panel, AllOf(Not(HasSubstr("site.css")), Not(HasSubstr("<header")),
                             HasSubstr("player0님 20위 0승 1패 0무"),
                             HasSubstr("../ranking?name=player0")));
    // Ten rows: player19 .. player10.
    EXPECT_THAT(panel, AllOf(HasSubstr(">player10<"), Not(HasSubstr(">player9<"))));
}

TEST_P(SiteTest, TheRankingPanelTellsAPlayerNotYetRankedHowToGetThere) {
    service().addUser("newcomer", "password");
    // A member with no row this month is told to finish one game, and the hint stays once others
    // are ranked.
    const std::string how = "이번 달에 한 판을 마치면 순위에 오릅니다";
    EXPECT_THAT(page("/ad/web3.asp?sid=newcomer"),
                AllOf(HasSubstr("아직 기록이 없습니다"), HasSubstr("newcomer님, " + how)));
    service().addUser("player", "password");
    playedThisMonth("player", 1, 0, "700");
    // The clock moves on by kRankingKeepSeconds before the next look, so the panel is read again
    // after player's row was added.
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/web3.asp?sid=newcomer"),
                AllOf(HasSubstr("player<"), HasSubstr("newcomer님, " + how)));
    EXPECT_THAT(page("/ad/web3.asp?sid=player"),
                AllOf(HasSubstr("player님 1위"), Not(HasSubstr(how))));
    // With an empty sid, the hint is shown with no name in front of it.
    EXPECT_THAT(page("/ad/web3.asp?sid="), HasSubstr(">" + how));
}

TEST_P(SiteTest, TheMonthsBestShowsWinnersOnlyAndTheContestSaysWhoIsRanked) {
    // The false argument leaves winner out of the contest, yet the test still expects winner in
    // the ranking.
    service().addUser("winner", "password", "100000", false);
    service().addUser("loser", "password");
    service().addUser("even", "password");
    playedThisMonth("winner", 3, 0, "5000");
    playedThisMonth("loser", 0, 3, "-5000");
    playedThisMonth("even", 1, 1, "0");
    // The month's best lists only players who won money: a loss of 5000 and an even 0 are kept
    // out.
    EXPECT_THAT(page("/ad/result2.asp?sflag="),
                AllOf(HasSubstr("winner"), Not(HasSubstr("loser")), Not(HasSubstr("even"))));
    // The winner never entered the contest and is ranked all the same, as the contest page says.
    EXPECT_THAT(page("/ranking"), AllOf(HasSubstr("winner"), HasSubstr("loser")));
    EXPECT_THAT(page("/contest"), HasSubstr("신청과 관계없이 이번 달에 게임을 한 모든 회원"));
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) {
        // Turning every row into a loss leaves nobody with winnings; once the clock passes
        // kRankingKeepSeconds, the page says no one has scored yet.
        tx.run("UPDATE monthly_stats SET money_won = '-1'");
        Ranking_FillKeys(tx);
    });
    service().advanceClock(kRankingKeepSeconds);
    EXPECT_THAT(page("/ad/result2.asp?sflag="), HasSubstr("아직 점수를 딴 회원이 없습니다"));
}

TEST_P(SiteTest, ThePlayersOwnPageShowsBalanceItemsAndTheMonth) {
    service().addUser("player", "password", "654321");
    playedThisMonth("player", 4, 2, "7000");
    // Item index 6 is given a quantity of 3 for the player, to be shown on the own page.
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) {
        tx.run(
            "UPDATE items SET quantity = 3 WHERE item_index = 6 AND account_id = "
            "(SELECT id FROM accounts WHERE name = 'player')");
    });
    // Fetched by GET, the page only asks for the password.
    EXPECT_THAT(page("/member/me"), HasSubstr("type=\"password\""));
    const httplib::Result mine = post("/member/me", {{"name", "player"}, {"password", "password"}});
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->status, 200);
    // Expects the balance, the item count, this month's record and winnings, and rank 1 as the
    // only ranked player.
    EXPECT_THAT(mine->body,
                AllOf(HasSubstr("65만 4,321점"),
                      HasSubstr("점당 400점 아이템</td>"
                                "<td class=\"n\">3개"),
                      HasSubstr("4승 2패 0무"), HasSubstr("7,000점"), HasSubstr("<b>1위</b>")));
    const httplib::Result refused = post("/member/me", {{"name", "player"}, {"password", "wrong"}});
    // A wrong password gives 403 and none of the balance's digits.
    EXPECT_EQ(refused->status, 403);
    EXPECT_THAT(refused->body,
                AllOf(HasSubstr("비밀번호가 맞지 않습니다"), Not(HasSubstr("4,321"))));
}

TEST_P(SiteTest, FormsNeverTakeThePasswordFromTheAddress) {
    service().addUser("player", "password", "10", false);
    const std::string query = "?name=player&password=password";
    // The name and password go only in the query, with an empty form body, so the own page must
    // refuse with 403.
    const httplib::Result me =
        service().client()->Post("/member/me" + query, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->status, 403);
    for (const std::string path : {"/member/topup", "/contest", "/shop/items"}) {
        // The other forms get a body with no credentials in it; none may report success (되었습니다),
        // the balance must stay 10 and no contest entry may be made.
        const httplib::Result result = service().client()->Post(
            path + query + "&item=0&count=1", "x=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << path;
        EXPECT_THAT(result->body, Not(HasSubstr("되었습니다"))) << path;
    }
    EXPECT_EQ(service().balanceOf("player"), "10");
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM contest_entries"), 0);
}

// The home page leads to the news as a page of the site; the game's news window keeps its panel.
TEST_P(SiteTest, TheNewsFromTheHomePageHasTheSitesFrame) {
    // A news row dated 0 gives both the site's news page and the game's news window something to
    // show.
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        tx.run("INSERT INTO news (id, body, updated_at) VALUES (1, '대회 시작', 0)");
    });
    // The home page links the site's news page, not the game's window.
    EXPECT_THAT(page("/"), AllOf(HasSubstr("href=\"news\""), Not(HasSubstr("gostop.asp"))));
    EXPECT_THAT(page("/news"), AllOf(HasSubstr("class=\"brand\""), HasSubstr("name=\"viewport\""),
                                     HasSubstr("대회 시작"), HasSubstr("처음으로</a>")));
    EXPECT_THAT(page("/today/gostop.asp"), AllOf(HasSubstr("대회 시작"), Not(HasSubstr("<header")),
                                                 Not(HasSubstr("site.css"))));
}

// An address too long to read inside a folder gets a page of the site whose stylesheet and way
// back are found from that folder, in plain words.
TEST_P(SiteTest, AnAddressTooLongGetsAStyledPageThatLeadsHome) {
    const std::string path = "/member/me";
    // A query of 20000 characters makes the server answer 431 (request header fields too large).
    const httplib::Result result = get(path + "?" + std::string(20000, 'x'));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 431);
    std::smatch css;
    std::smatch back;
    ASSERT_TRUE(std::regex_search(result->body, css, std::regex("href=\"([^\"]*site\\.css)")));
    ASSERT_TRUE(std::regex_search(result->body, back, std::regex("href=\"([^\"]*)\">돌아가기")));
    // Both links are relative to /member/me, one folder deep, and must still reach the root
    // stylesheet and home.
    EXPECT_EQ(resolve(path, css[1].str()), "/site.css");
    EXPECT_EQ(resolve(path, back[1].str()), "/");
    // The page explains in plain words, and the words 요청 and 머리글 must not appear.
    EXPECT_THAT(result->body, AllOf(HasSubstr("주소가 너무 길어서"), Not(HasSubstr("요청")),
                                    Not(HasSubstr("머리글"))));
}

TEST(SiteParticle, FollowsTheLastSound) {
    // 로 follows a vowel or ㄹ and 으로 any other final consonant, judged by how the last character
    // sounds. 맞고3 ends in 삼, hence 으로, and 맞고7 ends in 칠, hence 로. A character whose sound is not
    // known gets (으)로.
    const std::pair<const char*, const char*> cases[] = {
        {"새회원", "으로"}, {"철수", "로"},   {"하늘", "로"},    {"player", "로"}, {"tom", "으로"},
        {"bill", "로"},     {"kang", "으로"}, {"맞고3", "으로"}, {"맞고7", "로"},  {"王", "(으)로"},
    };
    for (const auto& [word, particle] : cases) {
        EXPECT_EQ(SiteText_Ro(word), particle) << word;
    }
}

// What players read: 캡처 as the dictionary writes it, words spaced, sentences ending alike,
// no jargon.
TEST_P(SiteTest, TheSitesKoreanIsWrittenOneWay) {
    service().addUser("player", "password");
    // The join message runs the chosen name through the same particle rule, here 새회원으로.
    const httplib::Result joined = post(
        "/member/join",
        {{"name", "새회원"}, {"password", "비밀번호"}, {"password2", "비밀번호"}, {"sex", "F"}});
    EXPECT_THAT(joined->body, HasSubstr("게임에서 새회원으로 로그인해 주십시오."));
    // Besides the plain pages, error and result pages are checked: a missing page, a name holding
    // a tab, and a shop order without a password.
    std::vector<std::string> pages = {joined->body, get("/member/nothing")->body,
                                      post("/member/join", {{"name", "a\tb"}})->body,
                                      post("/shop/items", {{"name", "player"}})->body};
    for (const char* path : {"/", "/member/join", "/member/topup", "/member/me", "/member/lost",
                             "/shop/items", "/contest", "/capture", "/ranking", "/bye", "/news",
                             "/ad/login.asp", "/ad/ad.asp", "/ad/web3.asp?sid=player"}) {
        pages.push_back(page(path));
    }
    for (const std::string& html : pages) {
        // These spellings and words must not appear; a bare (으)로 would mean the particle was never
        // chosen.
        for (const char* wrong : {"캡쳐", "사용중", "잠시후", "정보분실", "(으)로", "제어문자",
                                  "되십시오", "십시요", "요청"}) {
            EXPECT_THAT(html, Not(HasSubstr(wrong))) << html.substr(0, 200);
        }
    }
    // Every sentence of a note, problem or message ends with a full stop.
    const std::regex unfinished(R"re(class="(?:note|error|problem)"[^>]*>[^<]*[다오]</p>)re");
    for (const std::string& html : pages) {
        EXPECT_FALSE(std::regex_search(html, unfinished)) << html.substr(0, 200);
    }
}

TEST_P(SiteTest, TheFormsAndPagesHelpVisitorsAlong) {
    // A page's title puts its own name before the site's, and the home page does not repeat the
    // site's name.
    EXPECT_THAT(get("/member/nothing")->body,
                AllOf(HasSubstr("<title>없는 페이지 - 벨모라맞고</title>"),
                      Not(HasSubstr("벨모라맞고 - 벨모라맞고"))));
    EXPECT_THAT(page("/"), HasSubstr("<title>벨모라맞고</title>"));
    EXPECT_THAT(page("/ranking"), HasSubstr("href=\"./member/join\">회원가입</a></nav>"));
    EXPECT_THAT(page("/member/me"), AllOf(HasSubstr("href=\"../member/join\">회원가입</a>,"),
                                          HasSubstr("href=\"../member/lost\">정보 분실</a>")));
    const std::string join = page("/member/join");
    // The name field points at its hint for screen readers, and the password field asks for at
    // least four characters.
    EXPECT_THAT(join, AllOf(ContainsRegex("<input id=\"name\"[^>]*aria-describedby=\"name-hint\""),
                            HasSubstr("id=\"name-hint\">2자에서 12자까지"),
                            ContainsRegex("<input id=\"password\"[^>]*minlength=\"4\"")));
    for (const char* path :
         {"/member/me", "/member/topup", "/shop/items", "/contest", "/capture"}) {
        EXPECT_THAT(page(path), ContainsRegex("<input id=\"password\"[^>]*minlength=\"4\""))
            << path;
    }
}

TEST_P(SiteTest, GalleryPicturesShowTheirDayAndOpenLarger) {
    service().addUser("player", "password");
    // Sent as multipart form data: the credentials as plain fields and a 64 by 48 JPEG as the
    // file.
    const httplib::MultipartFormDataItems items = {
        {"name", "player", "", ""},
        {"password", "password", "", ""},
        {"capture", Jpeg_Sample(64, 48), "capture.jpg", "image/jpeg"},
    };
    ASSERT_EQ(service().client()->Post("/capture", items)->status, 200);
    const std::string day = Calendar_Day(service().now());
    const std::string gallery = page("/capture");
    // The back-reference \1 requires the thumbnail to show the same file that the link opens
    // larger.
    EXPECT_TRUE(std::regex_search(
        gallery, std::regex(R"re(<a href="(capture/[0-9]+\.jpg)"[^>]*><img src="\1")re")));
    // The time element carries the day as datetime, and its text is the written month followed by
    // a space.
    EXPECT_THAT(gallery, HasSubstr("<time datetime=\"" + day + "\">" + Page_MonthText(day) + " "));
}

MATGO_ON_BOTH_BACKENDS(SiteTest);

class LostPageTest : public SiteTest {
  protected:
    // Only the operator contact differs from SiteTest's settings, and it holds angle brackets so
    // the page's escaping is tested.
    ServiceSettings settings() const override {
        ServiceSettings s = SiteTest::settings();
        s.operatorContact = "help@matgo.example <운영팀>";
        return s;
    }
};

TEST_P(LostPageTest, ShowsTheOperatorsContactWithAMailLink) {
    // The contact is shown escaped in full, while the mail link takes only the part before the
    // angle brackets.
    EXPECT_THAT(page("/member/lost"), AllOf(HasSubstr("help@matgo.example &lt;운영팀&gt;"),
                                            HasSubstr("href=\"mailto:help@matgo.example\"")));
}

TEST_P(SiteTest, TheLostPageSaysHowToAskWithoutAContact) {
    // The default settings set no contact, so the page says how else to ask.
    EXPECT_THAT(page("/member/lost"),
                AllOf(HasSubstr("운영자 연락처가 등록되어 있지 않습니다"), HasSubstr("문의해")));
}

MATGO_ON_BOTH_BACKENDS(LostPageTest);

}  // namespace
}  // namespace matgo::test
