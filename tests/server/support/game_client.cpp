/*
 * Speaks to the service over HTTP the way the game does. post shifts a payload with Net_Encode and
 * sends it as the sdata form field through postBody, which attaches whatever session cookie is
 * held; postDecoded, login and report then undo the shift on the reply. The cookie and the last
 * HTTP status are kept on the client and shared by all its calls, so a login has to come before
 * the requests that need its session.
 */
#include "support/game_client.h"

#include <gtest/gtest.h>

#include "online/wire_codec.h"

namespace matgo::test {

GameClient::GameClient(const RunningService& service)
    : client_(service.client()), shiftKey_(service.settings().shiftKey) {}

GameClient::GameClient(int port, int shiftKey)
    : client_(std::make_unique<httplib::Client>("127.0.0.1", port)), shiftKey_(shiftKey) {
    client_->set_connection_timeout(5);
    client_->set_read_timeout(30);
}

std::string GameClient::postBody(const std::string& path, const std::string& body) {
    httplib::Headers headers;
    if (!cookie_.empty()) {
        headers.emplace("Cookie", cookie_);
    }
    const httplib::Result result =
        client_->Post(path, headers, body, "application/x-www-form-urlencoded");
    if (!result) {
        status_ = 0;
        return "(no answer: " + httplib::to_string(result.error()) + ")";
    }
    status_ = result->status;
    const std::string setCookie = result->get_header_value("Set-Cookie");
    if (!setCookie.empty()) {
        // Only the name=value part is kept, so "sid=ab; Path=/" becomes "sid=ab"; a reply without
        // Set-Cookie leaves the held cookie as it was.
        cookie_ = setCookie.substr(0, setCookie.find(';'));
    }
    return result->body;
}

std::string GameClient::post(const std::string& path, const std::string& payload) {
    // .value() throws std::bad_optional_access when the payload cannot be encoded.
    return postBody(path, "sdata=" + Net_Encode(payload, shiftKey_).value());
}

std::string GameClient::postDecoded(const std::string& path, const std::string& payload) {
    const std::string reply = post(path, payload);
    if (status_ == 0) {
        return reply;
    }
    return Net_Decode(reply, shiftKey_).value_or("(undecodable) " + reply);
}

std::string GameClient::login(const std::string& name, const std::string& password) {
    const std::string reply = post(kLoginPath, name + "|" + password + "|001|");
    // These replies are returned exactly as they came, with no attempt to decode them.
    if (reply == "N" || reply.starts_with("ER")) {
        return reply;
    }
    return Net_Decode(reply, shiftKey_).value_or("(undecodable) " + reply);
}

std::string GameClient::report(const std::string& name, const std::string& outcome,
                               const std::string& amount, const std::string& mission) {
    return postDecoded(kResultPath,
                       "001|" + name + "|" + outcome + "|" + amount + "|" + mission + "|");
}

GameClient SignedIn(RunningService& service, const std::string& name, const std::string& balance) {
    service.addUser(name, "password", balance);
    GameClient game(service);
    const std::string reply = game.login(name, "password");
    EXPECT_FALSE(game.cookie().empty()) << name << " did not sign in: " << reply;
    return game;
}

}  // namespace matgo::test
