// The operator's metrics: on their own loopback address, in the Prometheus text format, counting
// what the service did; never on the public address, and never on an address others can reach.
#include <gmock/gmock.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>

#include "support/game_client.h"
#include "support/nginx_front.h"
#include "support/program_run.h"
#include "support/server_process.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The key passed to each GameClient along with the port.
constexpr int kShiftKey = 3;

class MetricsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/matgo-metrics-XXXXXX";
        // mkdtemp fills in the X's in place; its result is copied into folder_ before the pattern
        // goes out of scope.
        folder_ = mkdtemp(pattern);
        // The metrics listener asks for port 0, so the port actually chosen has to be read back
        // from the server's log.
        server_ = std::make_unique<ServerProcess>(
            "sqlite:" + folder_ + "/game.db",
            std::vector<std::string>{"--metrics-listen", "127.0.0.1:0", "--min-seconds-per-hand",
                                     "0"});
        std::smatch found;
        const std::string log = server_->log();
        // The log is printed on failure so that a missing "metrics on" line can be diagnosed.
        ASSERT_TRUE(std::regex_search(log, found, std::regex("metrics on 127\\.0\\.0\\.1:(\\d+)")))
            << log;
        metricsPort_ = std::stoi(found[1]);
    }
    // The server is stopped first so it no longer holds the database when the folder is removed;
    // the error_code overload keeps cleanup from throwing.
    void TearDown() override {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string metrics() {
        const auto page = httplib::Client("127.0.0.1", metricsPort_).Get("/metrics");
        // A failed or non-200 fetch gives placeholder text, so the matchers below fail with that
        // text printed instead of dereferencing a missing response.
        return page && page->status == 200 ? page->body : "(no metrics)";
    }

    std::string folder_;
    std::unique_ptr<ServerProcess> server_;
    int metricsPort_ = 0;
};

TEST_F(MetricsTest, TheMetricsCountWhatTheServiceDid) {
    const int port = server_->port();
    // The sign-up form counts as the one entry in matgo_signups_total.
    const auto joined = httplib::Client("127.0.0.1", port)
                            .Post("/member/join", httplib::Params{{"name", "player"},
                                                                  {"password", "password"},
                                                                  {"password2", "password"},
                                                                  {"sex", "M"}});
    ASSERT_TRUE(joined);
    GameClient game(port, kShiftKey);
    EXPECT_THAT(game.login("player", "wrong"), HasSubstr("ER|"));
    EXPECT_THAT(game.login("player", "password"), HasSubstr("|player|"));
    EXPECT_THAT(game.report("player", "W", "700"), HasSubstr("SOK|"));
    // This report is refused and counted under the reason "no session".
    EXPECT_THAT(game.report("nobody", "W", "700"), HasSubstr("ER|"));
    httplib::Client("127.0.0.1", port).Get("/no/such/page");
    // A 20000-byte header is refused with 431 and counted as "head too large".
    EXPECT_EQ(StatusOf(Exchange(
                  "127.0.0.1", port,
                  "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'x') + "\r\n\r\n")),
              431);

    const std::string text = metrics();
    // The two sign-ins and the two reports each leave a count of 2 on their route; the unknown
    // page is counted with the route "none".
    EXPECT_THAT(
        text,
        AllOf(HasSubstr("matgo_signups_total 1\n"),
              HasSubstr("matgo_logins_total{outcome=\"wrong password\"} 1\n"),
              HasSubstr("matgo_logins_total{outcome=\"ok\"} 1\n"),
              HasSubstr("matgo_http_requests_total{route=\"POST /home/sub/svp2.asp\","
                        "status=\"200\"} 2\n"),
              HasSubstr("matgo_http_requests_total{route=\"none\",status=\"404\"} 1\n"),
              HasSubstr("matgo_http_request_seconds_count{route=\"POST /home/sub/chk4.asp\"} 2\n"),
              HasSubstr("matgo_result_batch_reports_sum 2\n"),
              HasSubstr("matgo_result_batch_seconds_count"),
              HasSubstr("matgo_refused_requests_total{reason=\"no session\"} 1\n"),
              HasSubstr("matgo_refused_requests_total{reason=\"head too large\"} 1\n"),
              HasSubstr("matgo_http_open_connections ")))
        << text;

    // The same path on the public port must be 404 and must reveal no metric names.
    const auto publicAddress = httplib::Client("127.0.0.1", port).Get("/metrics");
    ASSERT_TRUE(publicAddress);
    EXPECT_EQ(publicAddress->status, 404);
    EXPECT_THAT(publicAddress->body, Not(HasSubstr("matgo_")));
}

TEST(MetricsAddressTest, OnlyALoopbackAddressIsTaken) {
    // Wildcard addresses, a host name, a non-loopback address and a bare port are all refused with
    // status 2 and a message naming loopback.
    for (const std::string at : {"0.0.0.0:0", "[::]:0", "localhost:0", "192.0.2.1:9631", "9631"}) {
        const ProgramRun run =
            RunServerProgram({"serve", "--listen", "127.0.0.1:0", "--db",
                              "sqlite:/nonexistent/never-opened.db", "--metrics-listen", at});
        EXPECT_EQ(run.status, 2) << at;
        EXPECT_THAT(run.err, HasSubstr("loopback")) << at;
    }
}

}  // namespace
}  // namespace matgo::test
