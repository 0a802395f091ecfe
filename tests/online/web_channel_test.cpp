/*
 * Checks the web channel that carries game traffic, using a scripted service, a silent listener
 * and a closed port. Net_Post sends a payload as a form field, returns the reply with widened line
 * ends, and returns the empty string whenever no reply arrives or the payload cannot be encoded.
 * Cookies set by one server are kept for later requests to that server. Shell_Open and
 * Web_OpenPost are checked through the headless platform's recording shell.
 */
#include "online/web_channel.h"

#include <gtest/gtest.h>

#include "online/wire_codec.h"
#include "online_game.h"
#include "support/scripted_service.h"

namespace matgo {
namespace {

using test::OnlineGame;
using test::ScriptedService;

TEST(NetPost, SendsTheShiftedPayloadAsAFormBodyAndWidensLineEnds) {
    ScriptedService service;
    // Each bare LF becomes CR LF, even one already preceded by a CR: "b\r\nc" comes back as
    // "b\r\r\nc".
    service.reply("home/sub/chk4.asp", "a\nb\r\nc");
    OnlineGame online(service.baseUrl());
    const std::string address = online.game.Urls.url("home/sub/chk4.asp");

    EXPECT_EQ(Net_Post(online.game, address, "홍길동|pw|001|"), "a\r\nb\r\r\nc");
    EXPECT_EQ(Net_Post(online.game, address, ""), "a\r\nb\r\r\nc");

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    // The body is the payload encoded with key 3 under the sdata field. The service's payload
    // field holds it decoded back to the original text.
    EXPECT_EQ(requests[0].body, "sdata=" + Net_Encode("홍길동|pw|001|", 3).value());
    EXPECT_EQ(requests[0].payload, "홍길동|pw|001|");
    EXPECT_EQ(requests[1].body, "sdata=");
}

TEST(NetPost, NoAnswerIsTheEmptyReply) {
    test::SilentListener silent;
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(test::ClosedLoopbackPort()) + "/";
    // A refused connection, a listener that never answers (bounded by the 1-second time-out
    // OnlineGame sets) and an unparsable address all give the empty reply.
    for (const std::string& base : {closed, silent.baseUrl(), std::string("not an address")}) {
        SCOPED_TRACE(base);
        OnlineGame online(base);
        EXPECT_EQ(Net_Post(online.game, base + "home/sub/chk4.asp", "a|b|001|"), "");
    }
}

TEST(NetPost, KeepsTheServersCookiesForItsLaterRequests) {
    ScriptedService service;
    ScriptedService other;
    service.reply("home/sub/chk4.asp", "figures");
    // The cookie attributes are dropped, and only the name=value pair is sent back.
    service.setCookie("home/sub/chk4.asp", "matgo_session=abc123; Path=/; HttpOnly");
    service.reply("home/sub/svp2.asp", "SOK");
    other.reply("home/sub/svp2.asp", "SOK");
    OnlineGame online(service.baseUrl());

    Net_Post(online.game, service.baseUrl() + "home/sub/svp2.asp", "before");
    Net_Post(online.game, service.baseUrl() + "home/sub/chk4.asp", "login");
    Net_Post(online.game, service.baseUrl() + "home/sub/svp2.asp", "after");
    Net_Post(online.game, other.baseUrl() + "home/sub/svp2.asp", "elsewhere");

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first request was made before any cookie was set, so it carries none. Requests to the
    // other service never receive this service's cookie.
    EXPECT_EQ(requests[0].cookie, "");
    EXPECT_EQ(requests[2].cookie, "matgo_session=abc123");
    EXPECT_EQ(other.requests().at(0).cookie, "");
}

TEST(NetPost, APayloadTheWireCannotCarryIsNotSent) {
    ScriptedService service;
    service.reply("home/sub/chk4.asp", "N");
    OnlineGame online(service.baseUrl());
    // The emoji cannot be encoded, so Net_Post returns empty without opening a request.
    EXPECT_EQ(Net_Post(online.game, service.baseUrl() + "home/sub/chk4.asp", "🎴|pw|001|"), "");
    EXPECT_TRUE(service.requests().empty());
}

TEST(ShellChannel, OpensTargetsWithTheirParametersAndPagesWithAPost) {
    OnlineGame online("http://127.0.0.1:1/");
    Shell_Open(online.game, "/opt/velmora-matgo/updater.exe", "istw627azacqw");
    Web_OpenPost(online.game, "http://127.0.0.1:1/redir.asp?no=9");
    using Opened = RecordingShell::Opened;
    // Each log entry records the target, its parameters and a flag: false for a shell open, true
    // for a page opened with a post.
    EXPECT_EQ(online.hp.shell.log(),
              (std::vector<Opened>{{"/opt/velmora-matgo/updater.exe", "istw627azacqw", false},
                                   {"http://127.0.0.1:1/redir.asp?no=9", "", true}}));
}

}  // namespace
}  // namespace matgo
