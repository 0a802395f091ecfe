// A game service on a free loopback port for the window tests: it answers each POST path with a
// reply the test sets (as it is, or shifted as the service sends figures), serves GET pages for
// the web panels, and keeps the decoded payload of every POST.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace matgo::test {

class LoopbackService {
  public:
    explicit LoopbackService(int shiftKey = 3);
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string baseUrl() const;
    // POSTs to the path ("home/sub/chk4.asp") get the text as it is.
    void answer(const std::string& path, const std::string& text);
    // POSTs to the path get the text in its shifted wire form.
    void answerEncoded(const std::string& path, const std::string& text);
    // GETs of the path ("ad/login.asp"; leading slashes do not count) get the page.
    void page(const std::string& path, const std::string& html);
    // The decoded payloads posted to the path, in order.
    std::vector<std::string> payloads(const std::string& path) const;

  private:
    static std::string key(const std::string& path);

    int shiftKey_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::string> pages_;
    std::vector<std::pair<std::string, std::string>> posts_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace matgo::test
