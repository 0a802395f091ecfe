/*
 * Turns the user's mouse and keys into plays and window changes. Hand cards rise on hover, shrink
 * on press, and on release go to playFromHand with the power read from the power bar timer's Tag.
 * A placeholder click runs the bomb animation, then flips. Each play clears AwaitingUserPlay,
 * which userMayAct requires. The board picture hit-tests its buttons or drags the window, and the
 * arrow keys change CardSpeed.
 */
#include "opponent/player_input.h"

#include <algorithm>
#include <string>

#include "engine/flip.h"
#include "engine/table_access.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/user_play.h"
#include "shell/board_buttons.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

constexpr Colour kEmptySegment = Rgb(0, 105, 0);
constexpr int kHoverRaise = 6;
constexpr int kMaxPower = 60;
// The bomb animation lasts five ticks of 60 ms; the wait for it gives up well after that.
constexpr float kBombWaitStep = 0.01f;
// The wait loop adds 0.01 on each pass, so it gives up after about 200 waits of kBombWaitStep if
// the animation timer is still enabled.
constexpr double kBombWaitLimit = 2.0;

// Bounds are checked before CardAt, so -1 (no hovered card) or any index outside the table is
// simply not in the hand.
bool inUserHand(const Game& game, int card) {
    return card >= 0 && card < kCardTableSize && CardAt(game, card).Location == InUserHand;
}

// The user may act only in the user's own turn of a running hand, once per turn.
bool userMayAct(const Game& game) {
    // AwaitingUserPlay is cleared by each play below; HandState "F" is the one in which the result
    // picture takes presses, and cards are refused then.
    return game.GameInfo.CurrentPlayer == kUser && game.GameInfo.HandState != "F" &&
           game.GameInfo.AwaitingUserPlay;
}

// A placeholder counts only with a non-empty Tag other than kUsedPlaceholder, which 폭탄패_Click
// sets, so each one is used once.
bool placeholderAvailable(const Game& game, int index) {
    if (index < 0 || index >= kPlaceholders) {
        return false;
    }
    const std::string& tag = game.window.폭탄패[static_cast<std::size_t>(index)].Tag;
    return !tag.empty() && tag != kUsedPlaceholder;
}

void lowerHoveredCard(Game& game) {
    const int hovered = game.window.HoveredCard;
    if (hovered != -1 && inUserHand(game, hovered)) {
        CardImage(game, hovered).Top = CardAt(game, hovered).Y;
    }
}

void drawBox(Canvas& canvas, int x1, int y1, int x2, int y2, Colour colour) {
    canvas.drawBox({x1, y1, x2 - x1 + 1, y2 - y1 + 1}, colour, true);
}

// Paints 20 empty segments 2 px wide at a 3 px pitch (the last at x 59 to 60), places the bar 12
// px left of and 15 px above the pressed card, and restarts the count at "0".
void startPowerBar(Game& game, const PictureControl& card) {
    GameWindow& window = game.window;
    PictureControl& bar = window.픽쳐_파워바;
    for (int segment = 0; segment < 20; ++segment) {
        drawBox(*bar.canvas, 3 * segment + 2, 2, 3 * segment + 3, 11, kEmptySegment);
    }
    bar.canvas->refresh();
    bar.move(card.Left - 12, card.Top - 15);
    bar.Visible = true;
    window.zOrder.bringToFront(bar);
    window.타머_파워바.Tag = "0";
    window.타머_파워바.setEnabled(true);
}

void stopPowerBar(Game& game) {
    game.window.픽쳐_파워바.Visible = false;
    game.window.타머_파워바.Tag = "0";
    game.window.타머_파워바.setEnabled(false);
}

}  // namespace

// The same-card check keeps repeated moves over one card from raising it a further 6 px each time;
// the previous card is lowered first, so only one stays raised.
void 카드_MouseMove(Game& game, int index) {
    GameWindow& window = game.window;
    if (!inUserHand(game, index) || !userMayAct(game) || index == window.HoveredCard) {
        return;
    }
    lowerHoveredCard(game);
    PictureControl& image = CardImage(game, index);
    image.Top -= kHoverRaise;
    window.zOrder.bringToFront(image);
    window.HoveredCard = index;
}

void 카드_MouseDown(Game& game, int index, MouseButton button) {
    if (!inUserHand(game, index) || !userMayAct(game)) {
        return;
    }
    소리_재생하기(game, "CLICK");
    PictureControl& image = CardImage(game, index);
    image.move(image.Left + 2, image.Top + 2, image.Width - 4, image.Height - 4);
    // Bonus cards (index kFirstBonusCard and up) get the power bar only when ThreeGoFlag is set; a
    // left press, or a refused right one, resets the power to 0.
    if (button == MouseButton::Right &&
        (index < kFirstBonusCard || game.GameInfo.ThreeGoFlag != 0)) {
        startPowerBar(game, image);
    } else {
        stopPowerBar(game);
    }
}

void 카드_MouseUp(Game& game, int index) {
    if (!inUserHand(game, index) || !userMayAct(game)) {
        return;
    }
    GameWindow& window = game.window;
    // Cleared before anything else, so a second release or a placeholder click in the same turn is
    // refused.
    game.GameInfo.AwaitingUserPlay = false;
    Turn_StopTimer(game);
    window.타머_파워바.setEnabled(false);
    window.픽쳐_파워바.Visible = false;
    window.임지_타임아웃.Visible = false;
    PictureControl& image = CardImage(game, index);
    image.move(image.Left - 2, image.Top - 2, kCardWidth, kCardHeight);
    // A Tag of "35" plays with power 35; a Tag for which Text_NumberInRange gives no value plays
    // with 0.
    const int power = Text_NumberInRange(window.타머_파워바.Tag, 0, kMaxPower).value_or(0);
    // The power is spent with this play; a later time-out plays without it.
    window.타머_파워바.Tag = "0";
    playFromHand(game, index, power);
}

void 폭탄패_MouseDown(Game& game, int index) {
    if (!userMayAct(game) || !placeholderAvailable(game, index)) {
        return;
    }
    PictureControl& placeholder = game.window.폭탄패[static_cast<std::size_t>(index)];
    placeholder.move(placeholder.Left + 2, placeholder.Top + 2, placeholder.Width - 4,
                     placeholder.Height - 4);
}

void 폭탄패_MouseUp(Game& game, int index) {
    if (!userMayAct(game) || !placeholderAvailable(game, index)) {
        return;
    }
    PictureControl& placeholder = game.window.폭탄패[static_cast<std::size_t>(index)];
    placeholder.move(placeholder.Left - 2, placeholder.Top - 2, placeholder.Width + 4,
                     placeholder.Height + 4);
}

void 폭탄패_Click(Game& game, int index) {
    if (!userMayAct(game) || !placeholderAvailable(game, index)) {
        return;
    }
    GameWindow& window = game.window;
    game.GameInfo.AwaitingUserPlay = false;
    Decisions_TellMove(game, DecisionKind::Placeholder, kUser, index);
    소리_재생하기(game, "BOMB");
    Turn_StopTimer(game);
    TimerControl& animation = window.겜폭탄타이머;
    animation.Tag = std::to_string(index);
    animation.setEnabled(true);
    // Waits until the animation timer disables itself or the limit is reached, whichever comes
    // first.
    for (double waited = 0; animation.Enabled() && waited < kBombWaitLimit;
         waited += kBombWaitStep) {
        Util_Wait(game, kBombWaitStep);
    }
    PictureControl& placeholder = window.폭탄패[static_cast<std::size_t>(index)];
    placeholder.Tag = std::string(kUsedPlaceholder);
    placeholder.Visible = false;
    게임_뒤집기(game, kUser, "1");
}

void 픽쳐_게임판_MouseDown(Game& game, MouseButton button, int x, int y) {
    if (button == MouseButton::Right) {
        return;
    }
    // With right presses already returned, this refuses the middle button; a press that
    // Board_HitTest reports in mode 0 does not start a drag.
    if (Board_HitTest(game, x, y, 0) || button != MouseButton::Left) {
        return;
    }
    GameWindow& window = game.window;
    window.DragGrabXTwips = kTwipsPerPixel * x;
    window.DragGrabYTwips = kTwipsPerPixel * y;
    window.BoardDrag = true;
}

void 픽쳐_게임판_MouseMove(Game& game, bool leftHeld, int x, int y) {
    GameWindow& window = game.window;
    if (leftHeld && window.BoardDrag) {
        // Moves the window by the distance from the grab point: grabbed at x 100 and now at x 110,
        // LeftTwips grows by 10 * kTwipsPerPixel.
        window.TopTwips = window.TopTwips - window.DragGrabYTwips + kTwipsPerPixel * y;
        window.LeftTwips = window.LeftTwips - window.DragGrabXTwips + kTwipsPerPixel * x;
    }
    lowerHoveredCard(game);
    window.HoveredCard = -1;
}

void 픽쳐_게임판_MouseUp(Game& game, MouseButton button, int x, int y) {
    game.window.BoardDrag = false;
    if (button != MouseButton::Right) {
        Board_HitTest(game, x, y, 1);
    }
}

void Form_KeyDown(Game& game, int keyCode) {
    GameWindow& window = game.window;
    if (!window.픽쳐_게임판.Visible || (keyCode != kKeyLeft && keyCode != kKeyRight)) {
        return;
    }
    if (keyCode == kKeyLeft) {
        game.CardSpeed = std::max(0, game.CardSpeed - 1);
    } else {
        ++game.CardSpeed;
    }
    Label& label = window.라벨_패속도;
    label.ForeColor = kYellow;
    label.Caption = "패속도=> " + std::to_string(game.CardSpeed);
    // The label is shown for half a second only if it is hidden; a key pressed while it shows just
    // updates the caption.
    if (!label.Visible) {
        label.Visible = true;
        Util_Wait(game, 0.5f);
        label.Visible = false;
    }
}

}  // namespace matgo
