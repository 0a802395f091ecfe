/*
 * Places each browser slightly outside its picture box. A load is recorded as a new address, a
 * cleared completion flag and a raised reload count. The result panel stays hidden from the game
 * window's load until its browser reports a finished real page.
 */
#include "windows/web_panels.h"

#include <array>
#include <cstdio>

#include "engine/game.h"

namespace matgo {

namespace {

// With the panel at -2,-2, 22 wider and 30 taller, a 100x80 box gives a 122x110 browser. It
// overhangs the box by 2 on the left and top, 20 on the right and 28 at the bottom.
constexpr int kPanelOffset = -2;
constexpr int kPanelExtraWidth = 22;
constexpr int kPanelExtraHeight = 30;
constexpr std::string_view kAdvertisementPath = "ad/ad.asp";
constexpr std::string_view kRankingPath = "ad/web3.asp?sid=";
constexpr std::string_view kResultPath = "ad/result2.asp?sflag=";
// Documents a browser completes before (or instead of) a page of the server.
constexpr std::array<std::string_view, 3> kEmptyDocuments{"about:blank", "about:tab", "http:///"};

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// The name as a query value: every byte outside the unreserved characters is percent-encoded, so
// a name holding "&", "#" or "=" stays one value of the address.
std::string queryValue(std::string_view text) {
    std::string encoded;
    for (const char ch : text) {
        // The cast to unsigned char keeps bytes above 127 from formatting as negative values; each
        // still prints as two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            encoded += ch;
            continue;
        }
        // Four bytes hold "%", two hex digits and the terminator. For example, a space becomes
        // "%20" and the byte 0xEA becomes "%EA".
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        encoded += escape;
    }
    return encoded;
}

}  // namespace

void WebPanel_PlaceInside(WebPanel& panel, const PictureControl& box) {
    panel.Left = kPanelOffset;
    panel.Top = kPanelOffset;
    panel.Width = box.Width + kPanelExtraWidth;
    panel.Height = box.Height + kPanelExtraHeight;
}

void WebPanel_Navigate(WebPanel& panel, std::string address) {
    panel.Address = std::move(address);
    panel.DocumentComplete = false;
    // The counter rises on every call, so navigating to the same address still counts as a new
    // load.
    ++panel.Reloads;
}

void frmGame_LoadPanels(Game& game) {
    GameWindow& window = game.window;
    WebPanel_PlaceInside(window.web_adWeb, window.pic_adWeb);
    WebPanel_Navigate(window.web_adWeb, game.Urls.url(kAdvertisementPath));
    WebPanel_PlaceInside(window.web_rankWeb, window.pic_rankWeb);
    WebPanel_Navigate(window.web_rankWeb, game.Urls.url(kRankingPath));
    WebPanel_PlaceInside(window.webWeb, window.picWeB);
    // The panel stays hidden until webWeb_DocumentComplete sees a finished real page.
    window.picWeB.Visible = false;
    WebPanel_Navigate(window.webWeb, game.Urls.url(kResultPath));
}

void Ranking_ShowUser(Game& game) {
    WebPanel_Navigate(game.window.web_rankWeb,
                      game.Urls.url(kRankingPath) + queryValue(game.Account.Name));
}

void webWeb_Refresh(Game& game) {
    WebPanel& panel = game.window.webWeb;
    // This acts like a navigation, but the address is kept as it is.
    panel.DocumentComplete = false;
    ++panel.Reloads;
}

void webWeb_DocumentComplete(Game& game, std::string_view address, bool busy) {
    // Placeholder documents never reveal the panel, and neither does a busy browser.
    for (std::string_view empty : kEmptyDocuments) {
        if (address == empty) {
            return;
        }
    }
    if (busy) {
        return;
    }
    game.window.webWeb.DocumentComplete = true;
    game.window.picWeB.Visible = true;
}

}  // namespace matgo
