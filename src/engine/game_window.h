// The controls of the game window that the game logic reads and writes, and the window's own
// small counters. The window's backend shows the controls; the logic never draws anywhere else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/card_table.h"
#include "platform/canvas.h"
#include "platform/chat_box.h"
#include "platform/controls.h"
#include "platform/event_loop.h"
#include "platform/form_controls.h"
#include "platform/timer_control.h"

namespace matgo {

constexpr int kBoardWidth = 1000;
constexpr int kBoardHeight = 600;
// The window's position (GameWindow::LeftTwips, TopTwips) is kept in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
// A card image at full size (the user's hand, the floor, the captured piles), and small in the
// computer's hand.
constexpr int kCardWidth = 36;
constexpr int kCardHeight = 55;
constexpr int kComputerCardWidth = 15;
constexpr int kComputerCardHeight = 23;
// The character sheet: a column per character, the user's characters in a row per sex (male on
// top) and the computer's in the row below; and the user's character on the board.
inline constexpr std::string_view kAvatarSheet = "img_Avatas.gif";
constexpr int kCharacterWidth = 100;
constexpr int kCharacterHeight = 120;
constexpr Rect kUserCharacterAt{698, 478, kCharacterWidth, kCharacterHeight};
// Each card laid on a floor stack lies this far right of and below the one under it.
constexpr int kStackStepX = 8;
constexpr int kStackStepY = 6;
constexpr int kPlaceholders = 6;

// The place of the result picture's mission badges, in the picture's own pixels.
constexpr Rect kMissionBadgeAt{10, 84, 70, 60};

enum class WindowState { Normal, Minimised, Maximised };

// The tag of a bomb placeholder whose free flip has been used.
inline constexpr std::string_view kUsedPlaceholder = "101";

// The four texts a two-card choice hands back when one of its cards is picked: player, flag
// ("T" for a played card, "F" for a flipped one), the played or flipped card, the offered card.
struct ChoiceArguments {
    std::string player;
    std::string flag;
    std::string played;
    std::string offered;
};

struct GameWindow {
    GameWindow(EventLoop& loop, CanvasFactory& canvases);

    // Nobody sees a minimised window: its questions are answered without asking.
    bool Minimised() const { return State == WindowState::Minimised; }

    // The window itself.
    WindowState State = WindowState::Normal;
    bool Enabled = true;
    bool Visible = true;
    bool Loaded = true;        // false once the window has been unloaded (the program closes)
    bool ClosingDown = false;  // set as the program starts to close down, before anything else
    bool Leaving = false;      // 게임_퇴장 has begun: the exit is reported once
    int LeftTwips = 0;         // left edge, moved by the earthquake and by dragging
    int TopTwips = 0;
    ZOrderCounter zOrder;

    // Pictures and images.
    PictureControl 픽쳐_게임판;                         // the board picture
    std::array<PictureControl, kCardTableSize> 카드;    // one image per card number
    PictureControl 픽쳐_미션수행;                       // the mission panel
    std::array<PictureControl, 3> imgResult;            // mission badges on the result picture
    std::array<PictureControl, kPlaceholders> 폭탄패;   // the user's bomb placeholders
    std::array<PictureControl, kPlaceholders> 폭탄패1;  // the computer's bomb placeholders
    PictureControl 임지_타임아웃;                       // the last five seconds of a user turn
    PictureControl 픽쳐_파워바;                         // the power bar
    PictureControl 컨톨_효과;                           // the Go effect
    PictureControl 픽쳐_아바타;                         // the avatar sheet

    // Panels.
    PictureControl picGostop;
    PictureControl picGuja;
    PictureControl picWave;
    PictureControl picCommon;
    PictureControl picSelect;
    PictureControl picResult;

    // Web panels: the advertisement and the ranking in the right-hand column, and the result
    // page inside the result picture (picWeB's position is relative to picResult).
    PictureControl pic_adWeb;
    WebPanel web_adWeb;
    PictureControl pic_rankWeb;
    WebPanel web_rankWeb;
    PictureControl picWeB;
    WebPanel webWeb;

    // Labels, shapes and the chat window.
    std::array<Label, 2> lblPinum;  // pi counts, indexed by IsUser
    Label lblMessage;
    Label 라벨_패속도;    // the card speed
    Shape 쉐입_차례표시;  // the turn indicator
    ChatBox 채팅출력창;   // the chat window

    // Timers.
    TimerControl tmrMix;        // shuffle animation, 200 ms
    TimerControl 겜차례타이머;  // turn ticks, 1000 ms
    TimerControl 겜폭탄타이머;  // bomb placeholder animation, 60 ms
    TimerControl 타머_파워바;   // power bar, 30 ms
    TimerControl tmrGostop;     // Go/Stop countdown, 1000 ms
    TimerControl tmrGuja;       // September animal countdown, 1000 ms
    TimerControl tmrSelect;     // two-card choice countdown, 1000 ms
    TimerControl tmrWave;       // shake question countdown, 1000 ms
    TimerControl tmrHuu;        // idle close

    // Counters of the window.
    int MixTicks = 0;  // shuffle animation ticks and phase
    int MixPhase = 0;
    int HoveredCard = -1;
    bool BoardDrag = false;
    int DragGrabXTwips = 0;
    int DragGrabYTwips = 0;
    std::int16_t PanelTick = 0;
    std::int16_t BombAnimFrame = 0;
    std::int16_t IdleTicks = 0;
    std::int16_t OpponentIndex = -1;  // the first hand takes opponent 0
    int SoundSlot = 0;                // the last of the ten rotating sound slots used
    std::array<ChoiceArguments, 2> SelectArguments;
    // Set while a timer answers for the user (the turn's automatic move, a panel's countdown):
    // the decision so taken is told as a time-out.
    bool TimerAnswering = false;
};

}  // namespace matgo
