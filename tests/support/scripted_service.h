// A stand-in for the game service on a free loopback port: it answers each POST path with a reply
// the test sets, as it would go on the wire, serves GET pages for the web panels, and keeps every
// request it received. It lets the tests give the game the answers a real service seldom gives
// (wrong field counts, a newer build, broken figures). Paths are given without their leading "/".
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace matgo::test {

struct ReceivedRequest {
    std::string path;
    std::string contentType;
    std::string body;     // as received
    std::string payload;  // the body after "sdata=", decoded
    std::string cookie;
};

class ScriptedService {
  public:
    explicit ScriptedService(int shiftKey = 3);
    ~ScriptedService();
    ScriptedService(const ScriptedService&) = delete;
    ScriptedService& operator=(const ScriptedService&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    // Answers POSTs to the path ("home/sub/chk4.asp") with the text as it is.
    void reply(const std::string& path, const std::string& text, int status = 200);
    // Answers with the text shifted into its wire form, as the service sends figures.
    void replyEncoded(const std::string& path, const std::string& text);
    // Sets a cookie with every answer to the path.
    void setCookie(const std::string& path, const std::string& header);
    // GETs of the path ("ad/login.asp") get the page.
    void page(const std::string& path, const std::string& html);
    std::vector<ReceivedRequest> requests() const;
    // The decoded payloads posted to the path, in order.
    std::vector<std::string> payloads(const std::string& path) const;

  private:
    struct Answer {
        std::string text;
        int status = 200;
        std::string cookie;
    };

    static std::string key(const std::string& path);

    int shiftKey_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::string> pages_;
    std::vector<ReceivedRequest> received_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// Reserves a loopback port and gives it back: connecting to it is refused.
int ClosedLoopbackPort();

// A loopback port that accepts connections and never answers, for as long as it lives.
class SilentListener {
  public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string baseUrl() const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace matgo::test
