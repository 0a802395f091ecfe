// The chat notice: every message of the game reaches the user as a line "- text" appended to the
// chat window in a colour of its own. The box never grows past 300 lines; the notice that would
// make it longer wipes it and leaves one orange line saying so.
#pragma once

#include <string_view>

#include "engine/game.h"
#include "platform/colour.h"

namespace matgo {

constexpr int kChatLineLimit = 300;
constexpr Colour kChatClearedColour = kOrange;
constexpr std::string_view kChatClearedLine = "채팅창을 청소합니다..쑥싹~~";

// Appends "- " + text on a new line in the colour and boldness given. Text the user has selected
// is kept, takes the notice's format, and the new line follows it. The source names the caller
// and changes nothing.
void 채팅_알림(Game& game, std::string_view source, std::string_view text, Colour colour,
               bool bold);

}  // namespace matgo
