// The channel to the game server: every request is a POST of "sdata=" and the shifted payload,
// waited for on the user-interface thread and answered with plain text; and the two ways pages of
// the server reach the user outside it, in the browser and through the desktop shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"

namespace matgo {

constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// Posts the payload to the address and returns the reply with every "\n" made "\r\n". No answer
// within the time-out, a request that cannot be sent and a payload the wire cannot carry all give
// the empty reply. Pending events run once after the reply unless the caller asks otherwise.
std::string Net_Post(Game& game, std::string_view address, std::string_view payload,
                     bool processEvents = true);
// The decoded form of a shifted reply; the empty text for a reply that does not decode.
std::string Net_DecodeReply(const Game& game, std::string_view reply);
// Hands the target (an address or a program) with its parameters to the desktop shell.
void Shell_Open(Game& game, std::string_view target, std::string_view parameters = {});
// Opens the address in a new browser window with an empty form post.
void Web_OpenPost(Game& game, std::string_view address);

// The fields of a reply split on the separator; the text after the last separator is a field too.
std::vector<std::string> Reply_Split(std::string_view reply, char separator);

}  // namespace matgo
