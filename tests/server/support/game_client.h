// The game's side of the wire, for the service tests: payloads shifted and posted as the game
// posts them, the session cookie kept from the login.
#pragma once

#include <string>

#include "support/running_service.h"

namespace matgo::test {

inline constexpr const char* kLoginPath = "/home/sub/chk4.asp";
inline constexpr const char* kResultPath = "/home/sub/svp2.asp";
inline constexpr const char* kExitPath = "/home/sub/lgo.asp";
inline constexpr const char* kItemListPath = "/home/sub/item.asp";
inline constexpr const char* kItemUsePath = "/home/sub/itemuse.asp";

class GameClient {
  public:
    explicit GameClient(const RunningService& service);
    // For a service on the loopback port that shifts with the key.
    GameClient(int port, int shiftKey);

    // The reply as received; status() is its HTTP status, 0 when nothing came back (the reply
    // then says why).
    std::string postBody(const std::string& path, const std::string& body);
    std::string post(const std::string& path, const std::string& payload);
    // The reply decoded with the service's key.
    std::string postDecoded(const std::string& path, const std::string& payload);

    // Posts the login; a successful one keeps the session cookie.
    std::string login(const std::string& name, const std::string& password);
    std::string report(const std::string& name, const std::string& outcome,
                       const std::string& amount, const std::string& mission = "0");

    int status() const { return status_; }
    const std::string& cookie() const { return cookie_; }
    void setCookie(std::string cookie) { cookie_ = std::move(cookie); }

  private:
    std::unique_ptr<httplib::Client> client_;
    int shiftKey_;
    std::string cookie_;
    int status_ = 0;
};

// A player added straight to the store, with the password "password", and signed in: his game
// holding the session. A sign-in that opens no session fails the test.
GameClient SignedIn(RunningService& service, const std::string& name,
                    const std::string& balance = "100000");

}  // namespace matgo::test
