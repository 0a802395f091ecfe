// The controls of the game window that the game logic reads and writes. The window's backend
// shows them; the logic never draws anywhere else.
#pragma once

#include <array>

#include "engine/card_table.h"
#include "platform/canvas.h"
#include "platform/chat_box.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/timer_control.h"

namespace matgo {

constexpr int kBoardWidth = 1000;
constexpr int kBoardHeight = 600;

struct GameWindow {
    GameWindow(EventLoop& loop, CanvasFactory& canvases);

    ZOrderCounter zOrder;
    PictureControl 픽쳐_게임판;                       // the board picture
    std::array<PictureControl, kCardTableSize> 카드;  // one image per card number
    PictureControl 픽쳐_미션수행;                     // the mission panel
    Shape 쉐입_차례표시;                              // the turn indicator
    ChatBox 채팅출력창;                               // the chat window
    TimerControl tmrMix;                              // the shuffle animation
};

}  // namespace matgo
