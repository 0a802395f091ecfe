/*
 * Wraps the platform's HTTP and shell services for the online code. Net_Post shifts the payload
 * with Net_Encode under the session's key, posts it as the "sdata" form field, optionally runs
 * pending events and adds carriage returns to the reply. Net_DecodeReply undoes the shift with the
 * same key, and Reply_Split cuts the result into fields.
 */
#include "online/web_channel.h"

#include <optional>

#include "online/wire_codec.h"

namespace matgo {

namespace {

// A "\r" goes before every "\n", including one that already follows "\r": "a\r\nb" becomes
// "a\r\r\nb".
std::string withCarriageReturns(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string Net_Post(Game& game, std::string_view address, std::string_view payload,
                     bool processEvents) {
    const std::optional<std::string> encoded = Net_Encode(payload, game.Online.ShiftKey);
    std::optional<HttpReply> reply;
    // A payload that cannot be encoded is never sent, but events still run and the reply is empty.
    if (encoded) {
        reply = game.platform.http.post(address, "sdata=" + *encoded, kFormContentType,
                                        game.Online.HttpTimeout);
    }
    if (processEvents) {
        game.platform.loop.processEvents();
    }
    return reply ? withCarriageReturns(reply->body) : std::string();
}

std::string Net_DecodeReply(const Game& game, std::string_view reply) {
    // A reply that fails to decode yields the same empty text as an empty answer.
    return Net_Decode(reply, game.Online.ShiftKey).value_or(std::string());
}

void Shell_Open(Game& game, std::string_view target, std::string_view parameters) {
    game.platform.shell.open(std::string(target), std::string(parameters));
}

void Web_OpenPost(Game& game, std::string_view address) {
    game.platform.shell.openPost(std::string(address));
}

std::vector<std::string> Reply_Split(std::string_view reply, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = reply.find(separator, start);
        // At npos, end - start wraps around and substr takes the rest. So "" gives one empty
        // field, and "a|" gives "a" and "".
        fields.emplace_back(reply.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace matgo
