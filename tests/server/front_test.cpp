// The HTTP front under clients that do not play fair: slow and silent connections, floods of
// body and head bytes, more connections than it keeps, and a stop while clients still send.
// The front does not depend on the store, so these run on SQLite alone.
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "support/game_client.h"
#include "support/raw_client.h"
#include "support/running_service.h"

namespace matgo::test {
namespace {

using namespace std::chrono_literals;
using ::testing::StartsWith;
using Clock = std::chrono::steady_clock;

// Ceiling on resident-memory growth during a flood: 64 MiB. That equals the whole chunked flood
// (1024 * 64 KiB), so buffering it all would break the bound.
constexpr std::int64_t kMemoryBoundKiB = 64 * 1024;

class FrontTest : public ::testing::Test {
  protected:
    void start(ServiceSettings settings) {
        std::string whyNot;
        // minSecondsPerHand is forced to 0 whatever settings the caller passes.
        settings.minSecondsPerHand = 0;
        service_ = RunningService::start(Backend::Sqlite, whyNot, settings);
        ASSERT_TRUE(service_) << whyNot;
    }

    // Short idle and request deadlines keep the tests that wait for closes down to seconds.
    static ServiceSettings shortDeadlines() {
        ServiceSettings s;
        s.threads = 4;
        s.idleSeconds = 2;
        s.requestSeconds = 4;
        return s;
    }

    // Opens count raw connections that send nothing; each must connect.
    std::vector<std::unique_ptr<RawClient>> connect(int count) {
        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(service_->port()));
            EXPECT_TRUE(clients.back()->connected());
        }
        return clients;
    }

    std::unique_ptr<RunningService> service_;
};

// Sends each client a head that never ends, one line a second, until `stop` is set or the
// client's connection is closed.
std::thread trickle(std::vector<std::unique_ptr<RawClient>>& clients, std::atomic<bool>& stop) {
    // The head is never ended by a blank line, so the server keeps waiting for more header lines.
    for (auto& client : clients) {
        client->send("POST /home/sub/svp2.asp HTTP/1.1\r\nHost: x\r\n");
    }
    return std::thread([&clients, &stop] {
        // One line per client each second, as ten 100 ms sleeps. Checking stop between them lets
        // the thread end within about 100 ms of stop being set.
        for (int line = 0; !stop; ++line) {
            for (auto& client : clients) {
                client->send("X-Line-" + std::to_string(line) + ": a\r\n");
            }
            for (int i = 0; i < 10 && !stop; ++i) {
                std::this_thread::sleep_for(100ms);
            }
        }
    });
}

// The highest resident memory of the process while the work runs.
std::int64_t peakGrowthKiB(const std::function<void()>& work) {
    const std::int64_t before = ResidentKiB();
    std::atomic<bool> done = false;
    // Samples every 5 ms. The final max after the join also catches a peak reached after the last
    // sample.
    std::atomic<std::int64_t> peak = before;
    std::thread sampler([&] {
        while (!done) {
            peak = std::max(peak.load(), ResidentKiB());
            std::this_thread::sleep_for(5ms);
        }
    });
    work();
    done = true;
    sampler.join();
    // Returns growth above the starting reading, not the absolute peak.
    return std::max(peak.load(), ResidentKiB()) - before;
}

TEST_F(FrontTest, SlowAndSilentClientsNeitherDelayOthersNorStay) {
    ServiceSettings settings = shortDeadlines();
    // Idle 1 s, request 5 s. Silent clients must close near 1 s. Trickling ones, sending a line a
    // second, must outlive the idle deadline and close near 5 s.
    settings.idleSeconds = 1;
    settings.requestSeconds = 5;
    start(settings);
    service_->addUser("player", "password");
    auto silent = connect(16);
    auto slow = connect(16);
    std::atomic<bool> stop = false;
    const Clock::time_point opened = Clock::now();
    std::thread tricklers = trickle(slow, stop);

    GameClient game(*service_);
    EXPECT_THAT(game.login("player", "password"), StartsWith("107|player|"));
    EXPECT_THAT(game.report("player", "W", "1000"), StartsWith("SOK|101000|"));
    // Answered while every slow client was still within its deadline.
    EXPECT_LT(Clock::now() - opened, std::chrono::seconds(service_->settings().requestSeconds));

    // The silent ones are closed at their idle deadline; the slow ones, which keep sending, are
    // not, but at their request deadline.
    const auto generous = std::chrono::seconds(service_->settings().requestSeconds + 6);
    for (auto& client : silent) {
        EXPECT_TRUE(client->closedWithin(generous));
    }
    // At twice the idle deadline (2 s), slow clients have passed the idle deadline but not the 5 s
    // request deadline, so none may be closed yet. closedWithin(0ms) checks without waiting.
    std::this_thread::sleep_until(opened + std::chrono::seconds(settings.idleSeconds * 2));
    for (auto& client : slow) {
        EXPECT_FALSE(client->closedWithin(0ms));
    }
    for (auto& client : slow) {
        EXPECT_TRUE(client->closedWithin(generous));
    }
    stop = true;
    tricklers.join();
}

TEST_F(FrontTest, AChunkedBodyFloodIsRefusedAsItArrives) {
    start(shortDeadlines());
    RawClient flood(service_->port());
    std::string answer;
    const std::int64_t growth = peakGrowthKiB([&] {
        flood.send("POST /capture HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
        std::thread sender([&flood] {
            // Each chunk declares hex 10000 = 65536 bytes and carries them. Up to 1024 chunks make
            // 64 MiB, and the sender stops as soon as a send fails.
            const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
            for (int i = 0; i < 1024 && flood.send(chunk); ++i) {
            }
        });
        // The answer is read while the sender is still sending, so the 413 must come within 3 s,
        // before the body ends.
        answer = flood.receive(3s);
        sender.join();
    });
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 413 "));
    EXPECT_LT(growth, kMemoryBoundKiB);
}

TEST_F(FrontTest, AHeaderFloodIsRefusedAsItArrives) {
    start(shortDeadlines());
    RawClient flood(service_->port());
    std::string answer;
    const std::int64_t growth = peakGrowthKiB([&] {
        flood.send("GET / HTTP/1.1\r\nHost: x\r\n");
        std::thread sender([&flood] {
            // Lines of about 1 KB, 64 to a block, up to 256 blocks: roughly 16 MB of header lines.
            const std::string line = "X-Flood: " + std::string(1000, 'x') + "\r\n";
            std::string block;
            for (int i = 0; i < 64; ++i) {
                block += line;
            }
            for (int i = 0; i < 256 && flood.send(block); ++i) {
            }
        });
        answer = flood.receive(3s);
        sender.join();
    });
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 431 "));
    // The refusal must carry a page body, not only a status line.
    EXPECT_THAT(answer, ::testing::HasSubstr("돌아가기"));
    EXPECT_LT(growth, kMemoryBoundKiB);
}

TEST_F(FrontTest, ADeclaredBodyAboveTheLimitIsRefusedBeforeItIsSent) {
    start(shortDeadlines());
    // A capture upload up to 3 MiB; a URL-encoded form, and any body sent elsewhere, up to 8 KiB.
    const std::string heads[] = {
        "POST /capture HTTP/1.1\r\nHost: x\r\nContent-Length: 3145729\r\n\r\n",
        "POST /home/sub/svp2.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 8193\r\n"
        "Content-Type: multipart/form-data; boundary=b\r\n\r\n",
        "POST /home/sub/chk4.asp HTTP/1.1\r\nHost: x\r\nContent-Length: 8193\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n\r\n",
    };
    // Each head declares a body one byte over its limit (3 MiB + 1 = 3145729, 8 KiB + 1 = 8193)
    // and sends none of it. The 413 must therefore come from the declared length alone.
    for (const std::string& head : heads) {
        RawClient client(service_->port());
        client.send(head);
        const std::string answer = client.receive(2s);
        EXPECT_THAT(answer, StartsWith("HTTP/1.1 413 ")) << head;
        // Refusals still carry the X-Frame-Options header.
        EXPECT_THAT(answer, ::testing::HasSubstr("X-Frame-Options: DENY")) << head;
    }
}

TEST_F(FrontTest, HeadGivesTheLengthWithoutTheBodyAndEveryReplyCloses) {
    start(shortDeadlines());
    RawClient full(service_->port());
    full.send("GET /site.css HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string answer = full.receive(2s);
    RawClient head(service_->port());
    head.send("HEAD /site.css HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string headAnswer = head.receive(2s);

    // The body length is counted from the GET answer after its blank line. The HEAD answer must
    // declare that same Content-Length and end at its head.
    const std::size_t bodyAt = answer.find("\r\n\r\n") + 4;
    const std::string length = "Content-Length: " + std::to_string(answer.size() - bodyAt);
    EXPECT_THAT(answer, StartsWith("HTTP/1.1 200 "));
    EXPECT_THAT(answer, ::testing::HasSubstr("Connection: close"));
    EXPECT_THAT(headAnswer, StartsWith("HTTP/1.1 200 "));
    EXPECT_THAT(headAnswer, ::testing::HasSubstr(length));
    EXPECT_THAT(headAnswer, ::testing::EndsWith("\r\n\r\n"));
}

TEST_F(FrontTest, BeyondTheConnectionCapTheOldestSilentOneMakesRoom) {
    ServiceSettings settings = shortDeadlines();
    settings.idleSeconds = 60;
    settings.requestSeconds = 60;
    // Sixteen connections kept and twenty-four silent ones opened, with 60 s deadlines, so only
    // the cap can close the first ones within 5 s.
    settings.maxConnections = 16;
    start(settings);
    auto silent = connect(24);
    // The first ones were closed to make room long before their deadline...
    EXPECT_TRUE(silent.front()->closedWithin(5s));
    // ...and a real request still gets through.
    GameClient game(*service_);
    // An unknown name is expected to answer N. Getting that answer shows a request is still served
    // with the cap full of silent connections.
    EXPECT_EQ(game.login("nobody", "password"), "N");
}

TEST_F(FrontTest, StopEndsRunPromptlyWhileClientsStillSend) {
    ServiceSettings settings = shortDeadlines();
    settings.idleSeconds = 60;
    settings.requestSeconds = 60;
    start(settings);
    auto silent = connect(8);
    auto slow = connect(8);
    std::atomic<bool> stop = false;
    std::thread tricklers = trickle(slow, stop);
    // The half second lets the trickle begin, so the stop meets connections partway through a
    // head.
    std::this_thread::sleep_for(500ms);

    // With 60 s deadlines, nothing but the stop can close these connections within the 5 s and 1 s
    // bounds.
    EXPECT_TRUE(service_->stopWithin(5s));
    for (auto& client : slow) {
        EXPECT_TRUE(client->closedWithin(1s));
    }
    stop = true;
    tricklers.join();
}

}  // namespace
}  // namespace matgo::test
