/*
 * Drives the site's pages over HTTP: sign-up and its refusals, the free top-up, the item shop,
 * contest entry, capture upload and gallery, the numbered redirect addresses and the news panels.
 * PagesTest's submit, page and uploadAs send requests, and setBalance writes the store directly to
 * reach states the forms cannot. problemText and tiedProblem read refused forms. They check that a
 * problem sits in its own paragraph, is tied to its input through aria attributes, and reads alike
 * on every form.
 */
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "site/html.h"
#include "support/account_probe.h"
#include "support/jpeg_sample.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The text of the problem shown beside a field or above the form's fields; "" when none shows.
std::string problemText(const std::string& html) {
    std::smatch m;
    // Only the first match counts, and the text stops at the next '<', so a problem holding markup
    // would be cut short; from '<p class="error" id="name-error">Too short.</p>' the result is
    // "Too short.".
    std::regex_search(html, m, std::regex(R"re(class="(?:error|problem)"[^>]*>([^<]*)</p>)re"));
    return m.empty() ? std::string() : m[1].str();
}

// The input's problem is tied to it: marked invalid, and described by the problem's paragraph.
std::string tiedProblem(const std::string& field) {
    // The field is spliced in unescaped, so it must hold no regex metacharacters, and the
    // attributes must come in this order: id, aria-describedby naming "<field>-error", then
    // aria-invalid.
    return "<input id=\"" + field + "\"[^>]*aria-describedby=\"[^\"]*" + field +
           "-error\"[^>]*aria-invalid=\"true\"";
}

class PagesTest : public ServiceTest {
  protected:
    // Posts a form; the page's HTML, or "" when nothing came back.
    std::string submit(const std::string& path, const httplib::Params& fields,
                       int expectedStatus = 200) {
        const httplib::Result result = service().client()->Post(path, fields);
        // ADD_FAILURE records the missing reply without ending the test, and the empty body makes
        // the caller's own checks fail too.
        if (!result) {
            ADD_FAILURE() << "no answer from " << path;
            return {};
        }
        EXPECT_EQ(result->status, expectedStatus) << path;
        return result->body;
    }

    std::string page(const std::string& path) {
        const httplib::Result result = service().client()->Get(path);
        // An empty string stands for both no reply and any status but 200, which callers test with
        // empty().
        return result && result->status == 200 ? result->body : std::string();
    }

    httplib::Result uploadAs(const std::string& name, const std::string& password,
                             const std::string& bytes) {
        // The capture part always goes as capture.jpg with type image/jpeg, so a refusal of other
        // bytes comes from their content, not the declared type.
        const httplib::MultipartFormDataItems items = {
            {"name", name, "", ""},
            {"password", password, "", ""},
            {"capture", bytes, "capture.jpg", "image/jpeg"},
        };
        return service().client()->Post("/capture", items);
    }

    void setBalance(const std::string& name, const std::string& balance) {
        // Writes the balance straight into accounts, to set up the thresholds the forms check.
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            tx.run("UPDATE accounts SET balance = $2 WHERE name = $1", {name, balance});
        });
    }
};

TEST_P(PagesTest, SignUpCreatesAnAccountTheGameCanUse) {
    EXPECT_THAT(page("/member/join"), HasSubstr("<form method=\"post\">"));
    EXPECT_THAT(submit("/member/join", {{"name", "새회원"},
                                        {"password", "비밀번호"},
                                        {"password2", "비밀번호"},
                                        {"sex", "F"}}),
                HasSubstr("가입을 축하합니다"));
    GameClient game(service());
    // The whole login reply for the new account is pinned.
    EXPECT_EQ(game.login("새회원", "비밀번호"), "107|새회원|F|1|F|100000|0|0|0|0|500|F|");
    // The same name again, with other fields, gets 409.
    submit("/member/join",
           {{"name", "새회원"}, {"password", "other1"}, {"password2", "other1"}, {"sex", "M"}},
           409);
}

TEST_P(PagesTest, SignUpRefusesNamesAndPasswordsTheGameCouldNotSend) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"a", "password"},
        {"열세글자가넘는아주긴게임명이야", "password"},
        {"a|b", "password"},
        {"a^b", "password"},
        {"a b", "password"},
        {"ab\t", "password"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "password"},
        {"good", "abc"},
        {"good", "pass|word"},
        {"good", "\xff\xfe\xfd\xfc"},
    };
    // Each password is repeated exactly, so only the name or password itself can cause the 400.
    for (const auto& [name, password] : refused) {
        submit("/member/join",
               {{"name", name}, {"password", password}, {"password2", password}, {"sex", "M"}},
               400);
    }
    submit("/member/join",
           {{"name", "good"}, {"password", "password"}, {"password2", "different"}, {"sex", "M"}},
           400);
    // No account is stored from any refused form.
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM accounts"), 0);
}

TEST_P(PagesTest, FreeTopUpOnlyForALowBalanceAndOnceADay) {
    service().addUser("player", "password");
    const httplib::Params form = {{"name", "player"}, {"password", "password"}};
    // The default 100000 balance is too high for a top-up, so 409; at 2999 it goes through and
    // sets the balance to 100000.
    EXPECT_THAT(submit("/member/topup", form, 409), HasSubstr("3,000점 이상이면"));
    setBalance("player", "2999");
    EXPECT_THAT(submit("/member/topup", form), HasSubstr("충전되었습니다"));
    EXPECT_EQ(service().balanceOf("player"), "100000");
    // Low again on the same day, a second top-up is refused and the 10 stays; a day later it is
    // allowed again.
    setBalance("player", "10");
    EXPECT_THAT(submit("/member/topup", form, 409), HasSubstr("이미 무료충전"));
    EXPECT_EQ(service().balanceOf("player"), "10");
    service().advanceClock(24 * 60 * 60);
    EXPECT_THAT(submit("/member/topup", form), HasSubstr("충전되었습니다"));
    EXPECT_THAT(submit("/member/topup", {{"name", "player"}, {"password", "wrong"}}, 403),
                HasSubstr("비밀번호가 맞지 않습니다"));
}

TEST_P(PagesTest, ItemsAreBoughtWithTheBalance) {
    service().addUser("player", "password", "50000");
    const auto buy = [&](const std::string& item, const std::string& count, int status = 200) {
        return submit(
            "/shop/items",
            {{"name", "player"}, {"password", "password"}, {"item", item}, {"count", count}},
            status);
    };
    // From 50000, two of item 5 leave 10000, so each costs 20000; item 7 then costs more than the
    // remaining 10000.
    EXPECT_THAT(buy("5", "2"), HasSubstr("2개를 구입했습니다"));
    EXPECT_EQ(service().balanceOf("player"), "10000");
    EXPECT_THAT(buy("7", "1", 409), HasSubstr("보유 점수가 모자랍니다"));
    // Item 8 lies past the eight slots 0 to 7, and counts 0 and "1x" are refused; none of these
    // change the balance.
    buy("8", "1", 400);
    buy("0", "0", 400);
    buy("0", "1x", 400);
    EXPECT_EQ(service().balanceOf("player"), "10000");
    // Only slot 5 holds the two bought items.
    EXPECT_THAT(StoredItems(service(), "player"), ElementsAre(0, 0, 0, 0, 0, 2, 0, 0));
}

TEST_P(PagesTest, TheContestEntryShowsAtTheNextLogin) {
    // Created without a contest entry, so the login reply has F in the field after the 1, which
    // turns to T once the player has entered.
    service().addUser("player", "password", "100000", false);
    GameClient game(service());
    EXPECT_THAT(game.login("player", "password"), StartsWith("107|player|M|1|F|"));
    const httplib::Params form = {{"name", "player"}, {"password", "password"}};
    EXPECT_THAT(submit("/contest", form), HasSubstr("신청되었습니다"));
    EXPECT_THAT(submit("/contest", form, 409), HasSubstr("이미 신청"));
    EXPECT_THAT(game.login("player", "password"), StartsWith("107|player|M|1|T|"));
    EXPECT_THAT(page("/contest"), HasSubstr("현재 신청자: <b>1명"));
}

TEST_P(PagesTest, CapturesAreJpegOnlyAndShownInTheGallery) {
    service().addUser("player", "password");
    const std::string jpeg = Jpeg_Sample(200, 120);
    const auto upload = [&](const std::string& password, const std::string& bytes) {
        const httplib::MultipartFormDataItems items = {
            {"name", "player", "", ""},
            {"password", password, "", ""},
            {"capture", bytes, "capture.jpg", "image/jpeg"},
        };
        return service().client()->Post("/capture", items);
    };
    // PNG header bytes sent as image/jpeg are refused with 400.
    EXPECT_EQ(upload("password", "\x89PNG\r\n")->status, 400);
    EXPECT_THAT(upload("wrong", jpeg)->body, HasSubstr("비밀번호가 맞지 않습니다"));
    EXPECT_THAT(upload("password", jpeg)->body, HasSubstr("캡처를 올렸습니다"));
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM captures"), 1);
    const std::string gallery = page("/capture");
    // The first "capture/" in the gallery is taken as the image link, cut at the closing quote:
    // src="capture/1.jpg" yields capture/1.jpg.
    const std::size_t at = gallery.find("capture/");
    ASSERT_NE(at, std::string::npos);
    const std::string image = gallery.substr(at, gallery.find('"', at) - at);
    const httplib::Result served = service().client()->Get("/" + image);
    ASSERT_TRUE(served);
    // The served file must decode to the uploaded 200 by 120 size.
    EXPECT_EQ(Jpeg_DecodedSize(served->body), std::pair(200, 120));
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(service().client()->Get("/capture/999.jpg")->status, 404);
}

TEST_P(PagesTest, NumberedAddressesLeadToTheirPages) {
    const std::vector<std::pair<std::string, std::string>> redirects = {
        {"1", "member/join"}, {"2", "member/lost"}, {"3", "member/topup"}, {"4", "shop/items"},
        {"6", "bye"},         {"7", "capture"},     {"9", "contest"},
    };
    // Each number answers 302 with a relative Location, and the page it names must load with 200.
    for (const auto& [number, path] : redirects) {
        const httplib::Result result = service().client()->Get("/redir.asp?no=" + number);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 302);
        EXPECT_EQ(result->get_header_value("Location"), path);
        EXPECT_FALSE(page("/" + path).empty()) << path;
    }
    // The game opens the closing and contest pages with an empty POST.
    EXPECT_EQ(service().client()->Post("/redir.asp?no=6", "", "text/plain")->status, 302);
    // Number 5 has no page.
    EXPECT_EQ(service().client()->Get("/redir.asp?no=5")->status, 404);
}

TEST_P(PagesTest, PanelsShowTheNewsAndStayFreeOfMarkupFromOutside) {
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        tx.run("INSERT INTO news (id, body, updated_at) VALUES (1, $1, 0)",
               {std::string("<i>대회 시작</i>\n둘째 줄")});
    });
    for (const std::string path : {"/today/gostop.asp", "//today/gostop.asp"}) {
        // Markup comes out escaped and the newline becomes <br> followed by the newline; the
        // doubled leading slash reaches the same panel.
        EXPECT_THAT(page(path), HasSubstr("&lt;i&gt;대회 시작&lt;/i&gt;<br>\n둘째 줄")) << path;
    }
    // The login panel shows only the first line.
    EXPECT_THAT(page("/ad/login.asp"),
                AllOf(HasSubstr("&lt;i&gt;대회 시작"), Not(HasSubstr("둘째"))));
    // A script tag passed in sid is not echoed raw.
    EXPECT_THAT(page("/ad/web3.asp?sid=%3Cscript%3E"), Not(HasSubstr("<script>")));
    for (const char* path : {"/", "/ad/ad.asp", "/ad/result2.asp?sflag=", "/bye", "/member/lost"}) {
        EXPECT_THAT(page(path), StartsWith("<!DOCTYPE html>")) << path;
    }
}

TEST_P(PagesTest, ARefusedSignUpShowsItsProblemBesideTheFieldAndKeepsWhatWasTyped) {
    service().addUser("고수왕", "password");
    const struct {
        std::string name;
        std::string password;
        std::string repeated;
        int status;
        std::string field;
    } cases[] = {
        {"a b", "zq9-secret", "zq9-secret", 400, "name"},
        {"새회원", "zq9", "zq9", 400, "password"},
        {"새회원", "zq9-secret", "zq9-other", 400, "password2"},
        {"고수왕", "zq9-secret", "zq9-secret", 409, "name"},
    };
    // Each refusal must give its status, tie the problem to the failing field, show the typed name
    // back escaped, keep F checked and end its problem text with a period. No password may be
    // echoed, which absence of "zq9" covers since every password contains it.
    for (const auto& c : cases) {
        const std::string html = submit(
            "/member/join",
            {{"name", c.name}, {"password", c.password}, {"password2", c.repeated}, {"sex", "F"}},
            c.status);
        EXPECT_THAT(html, ContainsRegex(tiedProblem(c.field))) << c.name << " " << c.field;
        EXPECT_THAT(html, AllOf(HasSubstr("value=\"" + Html_Escape(c.name) + "\""),
                                HasSubstr("value=\"F\" checked"), Not(HasSubstr("zq9"))))
            << c.field;
        EXPECT_THAT(problemText(html), EndsWith(".")) << c.field;
    }
}

// Who asks comes first: without a sign-in nothing else is judged. A name that does not exist
// and a wrong password read alike, so the forms do not tell which names exist.
TEST_P(PagesTest, ARefusedSignInReadsAlikeWithTheSameStatusOnEveryForm) {
    service().addUser("player", "password", "10");
    const httplib::Params signedOut = {{"item", "99"}, {"count", "0"}};
    // Signed out, with an invalid item and count, the shop still answers 403, asking for the name
    // on the name field, and keeps the typed count 0: sign-in is judged first.
    const std::string asked = submit("/shop/items", signedOut, 403);
    EXPECT_THAT(asked, AllOf(HasSubstr("게임명을 입력해"), ContainsRegex(tiedProblem("name")),
                             HasSubstr("value=\"0\"")));
    EXPECT_THAT(uploadAs("", "", "not a picture")->body, HasSubstr("게임명을 입력해"));
    // A wrong password on upload also gets 403; its message seeds the set below.
    const httplib::Result wrongFile = uploadAs("player", "wrong", "not a picture");
    EXPECT_EQ(wrongFile->status, 403);

    // Three wrong passwords in all for "player": below the count that locks him.
    const std::pair<std::string, std::string> tries[] = {
        {"/member/me", "player"}, {"/member/me", "nobody"},  {"/member/topup", "nobody"},
        {"/contest", "nobody"},   {"/shop/items", "player"}, {"/shop/items", "nobody"},
    };
    std::set<std::string> messages = {problemText(wrongFile->body)};
    for (const auto& [path, name] : tries) {
        // Every form gets the same extra item and count fields, and each must answer 403, keep the
        // typed name and offer the sign-up and lost-details links.
        const std::string html = submit(
            path, {{"name", name}, {"password", "wrong"}, {"item", "0"}, {"count", "1"}}, 403);
        messages.insert(problemText(html));
        EXPECT_THAT(html,
                    AllOf(HasSubstr("value=\"" + name + "\""), HasSubstr("member/join\">회원가입"),
                          HasSubstr("member/lost\">정보 분실")))
            << path;
    }
    // A single element means the upload and all six forms gave one identical message, for unknown
    // names and a wrong password alike.
    EXPECT_THAT(messages, ElementsAre("게임명 또는 비밀번호가 맞지 않습니다."));
    // An unchanged balance shows none of the refused forms acted on the account.
    EXPECT_EQ(service().balanceOf("player"), "10");
}

MATGO_ON_BOTH_BACKENDS(PagesTest);

}  // namespace
}  // namespace matgo::test
