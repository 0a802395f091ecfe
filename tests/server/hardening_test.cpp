/*
 * Checks the service's protective behaviour from outside: security headers on every kind of reply,
 * the Secure flag of the session cookie depending on the public URL, refusal of requests whose
 * body length is given two ways, and the permissions of a new SQLite store file. exchangeRaw
 * writes bytes straight to a socket so malformed heads reach the service exactly as written, and
 * countOf counts status lines to show whether a second, smuggled request got an answer. The
 * fixture tests are registered through MATGO_ON_BOTH_BACKENDS, while the store-file test opens its
 * own store in a temporary folder.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "online/wire_codec.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class HardeningTest : public ServiceTest {};

// Pages with password forms, game replies and error pages alike.
TEST_P(HardeningTest, EveryReplyForbidsFramingAndTypeGuessing) {
    const auto client = service().client();
    const httplib::Result replies[] = {
        client->Get("/member/join"),
        client->Post("/home/sub/chk4.asp", "sdata=", "application/x-www-form-urlencoded"),
        client->Get("/no/such/page"),
    };
    for (const httplib::Result& reply : replies) {
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->get_header_value("X-Frame-Options"), "DENY") << reply->status;
        EXPECT_EQ(reply->get_header_value("X-Content-Type-Options"), "nosniff") << reply->status;
        std::string policies;
        // Content-Security-Policy may come as several headers; joining them all with ';' lets the
        // check find frame-ancestors in any one of them.
        for (std::size_t i = 0; i < reply->get_header_value_count("Content-Security-Policy"); ++i) {
            policies += reply->get_header_value("Content-Security-Policy", i) + ";";
        }
        EXPECT_THAT(policies, HasSubstr("frame-ancestors 'none'")) << reply->status;
    }
}

TEST_P(HardeningTest, TheSessionCookieIsNotSecureOverPlainHttp) {
    service().addUser("player", "password");
    const auto login = service().client()->Post(
        kLoginPath, "sdata=" + Net_Encode("player|password|001|", 3).value(),
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    EXPECT_THAT(login->get_header_value("Set-Cookie"), Not(HasSubstr("Secure")));
}

class HttpsPublicUrlTest : public ServiceTest {
  protected:
    ServiceSettings settings() const override {
        ServiceSettings s = ServiceTest::settings();
        // An https public URL is what the next test expects to turn on the cookie's Secure
        // attribute.
        s.publicUrl = "https://matgo.example/";
        return s;
    }
};

TEST_P(HttpsPublicUrlTest, TheSessionCookieIsSecure) {
    service().addUser("player", "password");
    const auto login = service().client()->Post(
        kLoginPath, "sdata=" + Net_Encode("player|password|001|", 3).value(),
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    EXPECT_THAT(login->get_header_value("Set-Cookie"), HasSubstr("; Secure"));
}

// Sends the head of a request, then after a pause its tail, on one connection, and returns all
// the service answers until it closes the connection or stays silent for a second.
std::string exchangeRaw(int port, const std::string& head, const std::string& tail = "") {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(sock);
        return "(no connection)";
    }
    // The one-second receive timeout ends the read loop when the service keeps the connection open
    // but sends nothing more.
    const timeval wait{1, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // MSG_NOSIGNAL keeps a send on a connection the service has already closed from raising
    // SIGPIPE and ending the test process.
    send(sock, head.data(), head.size(), MSG_NOSIGNAL);
    // The pause lets the service read and answer the head alone, so a tail taken as a new request
    // shows up as a second response.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    send(sock, tail.data(), tail.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = recv(sock, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(sock);
    return answer;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching again from at + 1 also counts overlapping matches, e.g. "aaa" holds "aa" twice.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(HardeningTest, ABodyLengthGivenTwoWaysIsRefusedAndItsBodyNeverServed) {
    // Each body, sent after a pause, is a whole second request: served, it was smuggled in.
    const std::string smuggled = "GET /member/join HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string length = std::to_string(smuggled.size());
    const std::string start = "POST /home/sub/chk4.asp HTTP/1.1\r\nHost: x\r\n";
    // Two equal lengths, the conflicting lengths 0 and N, a comma list of equal values, and a
    // length together with chunked encoding.
    const std::pair<std::string, std::string> requests[] = {
        {start + "Content-Length: " + length + "\r\nContent-Length: " + length + "\r\n\r\n",
         smuggled},
        {start + "Content-Length: 0\r\nContent-Length: " + length + "\r\n\r\n", smuggled},
        {start + "Content-Length: " + length + ", " + length + "\r\n\r\n", smuggled},
        {start + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", smuggled},
    };
    for (const auto& [head, tail] : requests) {
        const std::string answer = exchangeRaw(service().port(), head, tail);
        EXPECT_THAT(answer, ::testing::StartsWith("HTTP/1.1 400 ")) << head;
        // A second "HTTP/1.1 " in the answer would be the reply to the smuggled GET.
        EXPECT_EQ(countOf(answer, "HTTP/1.1 "), 1u) << answer;
    }
    // One plain length is served as ever.
    EXPECT_THAT(exchangeRaw(service().port(), start + "Content-Length: 6\r\n\r\nsdata="),
                ::testing::StartsWith("HTTP/1.1 200 "));
}

TEST(SqliteStoreFile, IsCreatedReadableByTheServiceAlone) {
    char pattern[] = "/tmp/matgo-store-XXXXXX";
    // mkdtemp fills in the XXXXXX of pattern in place, giving a fresh folder per run.
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::string path = (folder / "game.db").string();
    Database_Open("sqlite:" + path, 1);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits; 0600 is read and write for the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove_all(folder);
}

MATGO_ON_BOTH_BACKENDS(HardeningTest);
MATGO_ON_BOTH_BACKENDS(HttpsPublicUrlTest);

}  // namespace
}  // namespace matgo::test
