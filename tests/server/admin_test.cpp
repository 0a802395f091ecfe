/*
 * Tests the administration commands that work on the service's database. CommandLine_Parse splits
 * the arguments into words and options, and Admin_Run executes them with standard input, output
 * and error supplied as streams. Each effect is checked from outside: through a GameClient's login
 * and report replies, through pages the service serves over HTTP, or through row counts in the
 * database. Status 0 marks success; refused changes and unknown names give 1, and news set without
 * --stdin gives 2. The fixture runs on both storage backends.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "admin/admin_commands.h"
#include "support/account_probe.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class AdminTest : public ServiceTest {
  protected:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    // Parses the arguments, runs them with input as standard input, and returns the status with
    // both captured streams. A line that fails to parse is reported and given status 2 without
    // running.
    Outcome admin(const std::vector<std::string>& arguments, const std::string& input = "") {
        std::string error;
        const auto line = CommandLine_Parse(arguments, error);
        EXPECT_TRUE(line) << error;
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        PasswordHasher hasher;
        // The context uses the service's own database and clock, so the running service sees admin
        // changes straight away.
        AdminContext context{service().db(), hasher, in, out, err, service().now()};
        const int status = line ? Admin_Run(context, *line) : 2;
        return {status, out.str(), err.str()};
    }
};

TEST_P(AdminTest, AddedUsersSignInAndShowAsJson) {
    // The 30-digit balance is kept digit for digit and comes back unchanged in the login reply and
    // in the JSON.
    EXPECT_EQ(admin({"user", "add", "운영자친구", "--password-stdin", "--sex", "F", "--character",
                     "3", "--balance", "123456789012345678901234567890", "--premium", "--contest"},
                    "first-pass\n")
                  .status,
              0);
    GameClient game(service());
    EXPECT_EQ(game.login("운영자친구", "first-pass"),
              "107|운영자친구|F|3|T|123456789012345678901234567890|0|0|0|0|500|T|");
    // Grants 4 of item 6, which then appears as entry 6 of the eight-entry items array.
    EXPECT_EQ(admin({"items", "grant", "운영자친구", "6", "4"}).status, 0);
    EXPECT_EQ(admin({"user", "show", "운영자친구"}).out,
              "{\"name\":\"운영자친구\",\"sex\":\"F\",\"character\":3,"
              "\"balance\":\"123456789012345678901234567890\",\"wins\":0,\"losses\":0,"
              "\"draws\":0,\"missionWins\":0,\"indexScore\":500,\"premium\":true,"
              "\"contest\":true,\"blocked\":false,\"items\":[0,0,0,0,0,0,4,0]}\n");
}

TEST_P(AdminTest, RefusesBadAccountsAndChangesNothing) {
    // Each add is refused on one point: a '|' in the name, the name "x", the password "abc", a '^'
    // in the password, sex X, character 5, a negative or non-digit balance, or the absence of
    // --password-stdin.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"user", "add", "a|b", "--password-stdin"}, "password\n"},
        {{"user", "add", "x", "--password-stdin"}, "password\n"},
        {{"user", "add", "good", "--password-stdin"}, "abc\n"},
        {{"user", "add", "good", "--password-stdin"}, "pass^word\n"},
        {{"user", "add", "good", "--password-stdin", "--sex", "X"}, "password\n"},
        {{"user", "add", "good", "--password-stdin", "--character", "5"}, "password\n"},
        {{"user", "add", "good", "--password-stdin", "--balance", "-5"}, "password\n"},
        {{"user", "add", "good", "--password-stdin", "--balance", "12a"}, "password\n"},
        {{"user", "add", "good"}, "password\n"},
    };
    for (const auto& [arguments, input] : refused) {
        EXPECT_NE(admin(arguments, input).status, 0) << arguments[2];
    }
    // No refused add leaves an account row behind.
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM accounts"), 0);
    service().addUser("taken", "password");
    // Adding a name that already exists is refused, and the error text includes the name.
    EXPECT_THAT(admin({"user", "add", "taken", "--password-stdin"}, "password\n").err,
                HasSubstr("taken"));
    // Item 8 lies past the eight slots, a negative count is refused, and an unknown user gives
    // status 1.
    EXPECT_EQ(admin({"items", "grant", "taken", "8", "1"}).status, 1);
    EXPECT_EQ(admin({"items", "grant", "taken", "0", "-1"}).status, 1);
    EXPECT_EQ(admin({"items", "grant", "nobody", "0", "1"}).status, 1);
    EXPECT_EQ(admin({"user", "show", "nobody"}).status, 1);
}

TEST_P(AdminTest, ResetPasswordBlockAndUnblock) {
    service().addUser("player", "old-password");
    GameClient game(service());
    game.login("player", "old-password");
    ASSERT_FALSE(game.cookie().empty());
    // The trailing \r\n of the input is not kept in the new password, since the later login with
    // new-password succeeds.
    EXPECT_EQ(
        admin({"user", "reset-password", "player", "--password-stdin"}, "new-password\r\n").status,
        0);
    // The reset ends the sessions the old password opened.
    EXPECT_THAT(game.report("player", "W", "100"), StartsWith("ER|"));
    EXPECT_THAT(game.login("player", "old-password"), StartsWith("ER|"));
    EXPECT_THAT(game.login("player", "new-password"), StartsWith("107|player|"));

    // Blocking refuses both reports on an open session and new logins, and the login refusal
    // carries the block message.
    EXPECT_EQ(admin({"user", "block", "player"}).status, 0);
    EXPECT_THAT(game.report("player", "W", "100"), StartsWith("ER|"));
    EXPECT_THAT(game.login("player", "new-password"), StartsWith("ER|이용이 정지된"));
    EXPECT_EQ(admin({"user", "unblock", "player"}).status, 0);
    EXPECT_THAT(game.login("player", "new-password"), StartsWith("107|player|"));
}

TEST_P(AdminTest, UnblockClearsAWrongPasswordLock) {
    service().addUser("player", "password");
    GameClient game(service());
    // Five wrong passwords lock the account, so even the right password is refused until an
    // unblock.
    for (int i = 0; i < 5; ++i) {
        game.login("player", "wrong");
    }
    EXPECT_THAT(game.login("player", "password"), StartsWith("ER|"));
    // A locked account lists as "locked", not "blocked", here with the default balance of 100000.
    EXPECT_THAT(admin({"user", "list"}).out, HasSubstr("player\t100000\t0\t0\t0\tlocked\n"));
    EXPECT_EQ(admin({"user", "unblock", "player"}).status, 0);
    EXPECT_THAT(game.login("player", "password"), StartsWith("107|player|"));
    EXPECT_EQ(admin({"user", "unblock", "nobody"}).status, 1);
}

TEST_P(AdminTest, ListsUsersAndSetsBalances) {
    service().addUser("나중", "password");
    // The third argument of addUser sets the balance, which the list shows as 7.
    service().addUser("abc", "password", "7");
    EXPECT_EQ(admin({"user", "block", "나중"}).status, 0);
    // The list starts with a header row, followed by one tab-separated row for each account.
    EXPECT_EQ(admin({"user", "list"}).out,
              "name\tbalance\twins\tlosses\tdraws\tstate\n"
              "abc\t7\t0\t0\t0\tactive\n나중\t100000\t0\t0\t0\tblocked\n");
    EXPECT_EQ(admin({"user", "set-balance", "abc", "123456789012345678901234567890"}).status, 0);
    EXPECT_EQ(service().balanceOf("abc"), "123456789012345678901234567890");
    // After each refused value the stored 30-digit balance is still unchanged, as checked after
    // the loop.
    for (const char* refused : {"-1", "12a", "", "1.5"}) {
        EXPECT_EQ(admin({"user", "set-balance", "abc", refused}).status, 1) << refused;
    }
    EXPECT_EQ(admin({"user", "set-balance", "nobody", "5"}).status, 1);
    EXPECT_EQ(service().balanceOf("abc"), "123456789012345678901234567890");
}

TEST_P(AdminTest, DeletesACapture) {
    service().addUser("player", "password");
    // The capture is inserted directly into the table, dated by the service clock, so there is
    // something to delete.
    service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
        tx.run(
            "INSERT INTO captures (account_id, uploaded_at, jpeg_base64) "
            "SELECT id, $1, '/9j/2Q==' FROM accounts WHERE name = 'player'",
            {service().now()});
    });
    const std::string list = admin({"capture", "list"}).out;
    EXPECT_THAT(list, HasSubstr("\tplayer\t"));
    // The list's second line is the only capture; its id is the text from the first newline up to
    // the next tab.
    const std::string id =
        list.substr(list.find('\n') + 1, list.find('\t', list.find('\n')) - list.find('\n') - 1);
    EXPECT_EQ(service().client()->Get("/capture/" + id + ".jpg")->status, 200);
    EXPECT_EQ(admin({"capture", "delete", id}).status, 0);
    // Once deleted, the image is no longer served; a second delete of the same id fails, and a
    // non-numeric id is refused.
    EXPECT_EQ(service().client()->Get("/capture/" + id + ".jpg")->status, 404);
    EXPECT_EQ(admin({"capture", "delete", id}).status, 1);
    EXPECT_EQ(admin({"capture", "delete", "x"}).status, 1);
    EXPECT_EQ(StoredCount(service(), "SELECT COUNT(*) FROM captures"), 0);
}

TEST_P(AdminTest, NewsIsSetFromStandardInput) {
    EXPECT_EQ(admin({"news", "set", "--stdin"}, "첫 소식\n").status, 0);
    EXPECT_EQ(admin({"news", "set", "--stdin"}, "새 소식 & 행사\n").status, 0);
    // The raw bytes \xff\xfe are refused, and the news set before them stays in place.
    EXPECT_NE(admin({"news", "set", "--stdin"}, "\xff\xfe").status, 0);
    const httplib::Result page = service().client()->Get("/today/gostop.asp");
    ASSERT_TRUE(page);
    // The page shows the latest news with & escaped as &amp;.
    EXPECT_THAT(page->body, HasSubstr("새 소식 &amp; 행사"));
    // Without --stdin, news set returns status 2.
    EXPECT_EQ(admin({"news", "set"}).status, 2);
}

MATGO_ON_BOTH_BACKENDS(AdminTest);

TEST(CommandLine, OptionsStandAnywhereAndUnknownOnesAreRefused) {
    std::string error;
    // --db and --sex take the next argument as their value, --password-stdin is a plain flag, and
    // the other arguments become the words, in order, wherever the options stand.
    const auto line = CommandLine_Parse(
        {"--db", "sqlite:/tmp/x.db", "user", "add", "name", "--password-stdin", "--sex", "F"},
        error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->words, (std::vector<std::string>{"user", "add", "name"}));
    EXPECT_EQ(line->option("--db"), "sqlite:/tmp/x.db");
    EXPECT_EQ(line->option("--sex"), "F");
    EXPECT_TRUE(line->has("--password-stdin"));
    // An unrecognised option such as --password is refused, and so is a trailing --listen with
    // nothing after it.
    EXPECT_FALSE(CommandLine_Parse({"user", "add", "x", "--password", "secret"}, error));
    EXPECT_FALSE(CommandLine_Parse({"serve", "--listen"}, error));
}

}  // namespace
}  // namespace matgo::test
