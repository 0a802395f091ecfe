#include "opponent/player_input.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/flip.h"
#include "engine/hand_reset.h"
#include "engine/table_access.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/capture.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/computer_choice.h"
#include "opponent/computer_decisions.h"
#include "opponent/panel_answers.h"
#include "opponent/side_panel.h"
#include "scoring/go_stop.h"
#include "scoring/mission_play.h"
#include "scoring/special_plays.h"
#include "shell/board_buttons.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

constexpr Colour kEmptySegment = Rgb(0, 105, 0);
constexpr int kHoverRaise = 6;
constexpr int kTwipsPerPixel = 15;
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kMaxPower = 60;
// The bomb animation lasts five ticks of 60 ms; the wait for it gives up well after that.
constexpr float kBombWaitStep = 0.01f;
constexpr double kBombWaitLimit = 2.0;

// A two-frame button painted on a panel: the normal frame at source x 0, the pressed one at
// source x = width. A press counts from its left and top edges to left + width and top + height,
// both included.
struct PanelButton {
    std::string_view picture;
    int left;
    int top;
    int width;
    int height;

    bool hit(int x, int y) const {
        return x >= left && x <= left + width && y >= top && y <= top + height;
    }
};

constexpr PanelButton kGoButton{"btn_GoStopMenu_Go.gif", 12, 40, 94, 59};
constexpr PanelButton kStopButton{"btn_GoStopMenu_Stop.gif", 114, 40, 94, 59};
constexpr PanelButton kYesButton{"btn_GukJin_Yes.gif", 28, 96, 75, 34};
constexpr PanelButton kNoButton{"btn_GukJin_No.gif", 123, 96, 75, 34};
constexpr PanelButton kCaptureButton{"btn_CaptureOK.gif", 94, 164, 99, 40};
constexpr PanelButton kResultOkButton{"btn_ResultOK.gif", 198, 164, 99, 40};
// The two offered cards of the choice panel.
constexpr PanelButton kChoiceCardA{"", 32, 16, kCardWidth, kCardHeight};
constexpr PanelButton kChoiceCardB{"", 93, 16, kCardWidth, kCardHeight};

bool inUserHand(const Game& game, int card) {
    return card >= 0 && card < kCardTableSize && CardAt(game, card).Location == InUserHand;
}

// The user may act only in the user's own turn of a running hand, once per turn.
bool userMayAct(const Game& game) {
    return game.GameInfo.CurrentPlayer == kUser && game.GameInfo.HandState != "F" &&
           game.GameInfo.AwaitingUserPlay;
}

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

// The other cards of the played card's month that the user holds as a shake candidate; they
// are marked as used so that the same triple is never offered again.
std::vector<int> takeTripleMates(Game& game, int card) {
    std::vector<int> mates;
    const int month = CardAt(game, card).Month;
    for (int other = 0; other < game.GameInfo.CardCount; ++other) {
        CardInfo& info = CardAt(game, other);
        if (other != card && info.Location == InUserHand && info.Mark == 1 && info.Month == month) {
            info.Mark = 3;
            mates.push_back(other);
        }
    }
    return mates;
}

void playFromHand(Game& game, int card, int power) {
    if (IsBonusCard(card)) {
        게임_서비스피(game, kUser, card);
        return;
    }
    if (CardAt(game, card).Mark != 1) {
        게임_카드이동(game, kUser, card, power);
        return;
    }
    const std::vector<int> mates = takeTripleMates(game, card);
    if (Check_MatchesFloor(game, card)) {
        if (mates.size() < 2) {
            게임_카드이동(game, kUser, card, power);
            return;
        }
        CardAt(game, card).Mark = 3;
        게임_폭탄(game, kUser, card, mates[0], mates[1]);
        return;
    }
    if (mates.empty()) {
        게임_카드이동(game, kUser, card, power);
        return;
    }
    CardAt(game, card).Mark = 3;
    if (game.window.Minimised()) {
        게임_카드이동(game, kUser, card, power);
    } else {
        게임_흔듬폼셋팅(game, card);
    }
}

void drawButton(PictureControl& panel, const PanelButton& button, bool pressed) {
    const Rect source{pressed ? button.width : 0, 0, button.width, button.height};
    panel.canvas->drawPicture(button.picture, source,
                              {button.left, button.top, button.width, button.height});
    panel.canvas->refresh();
}

// The information panel takes the background of what it shows.
void prepareInformation(PictureControl& panel, std::string_view background) {
    panel.canvas->clear();
    panel.Picture = std::string(background);
}

void drawCardFace(PictureControl& panel, int card, int x, int y) {
    panel.canvas->drawPicture(Card_FacePicture(card), {0, 0, kCardWidth, kCardHeight},
                              {x, y, kCardWidth, kCardHeight});
}

// The cards of a month that a player holds, in card order, at most three.
std::vector<int> handCardsOfMonth(const Game& game, int player, int month) {
    std::vector<int> cards;
    for (int card = 0; card < game.GameInfo.CardCount && cards.size() < 3; ++card) {
        const CardInfo& info = CardAt(game, card);
        if (info.Location == player && info.Month == month) {
            cards.push_back(card);
        }
    }
    return cards;
}

void showInFront(Game& game, PictureControl& panel) {
    panel.canvas->refresh();
    panel.Visible = true;
    game.window.zOrder.bringToFront(panel);
}

void openQuestion(Game& game, PictureControl& panel, TimerControl& countdown) {
    showInFront(game, panel);
    countdown.setInterval(1000);
    countdown.setEnabled(true);
    소리_재생하기(game, "WINDOW");
}

// A question panel takes presses from its set-up until it is answered; its countdown runs for
// exactly that time.
bool questionOpen(const PictureControl& panel, const TimerControl& countdown) {
    return panel.Visible && countdown.Enabled();
}

// The common press on a panel button: the countdown stops, the button goes down and up, and
// the panel closes.
void pressPanelButton(Game& game, PictureControl& panel, TimerControl& countdown,
                      const PanelButton& button) {
    countdown.setEnabled(false);
    game.window.PanelTick = 0;
    소리_재생하기(game, "CLICK");
    drawButton(panel, button, true);
    Util_Wait(game, 0.1f);
    drawButton(panel, button, false);
    panel.Visible = false;
}

// Shows an information panel for two seconds.
void showInformation(Game& game, std::string_view text, const std::vector<int>& cards, int left,
                     std::string_view sound) {
    PictureControl& panel = game.window.picCommon;
    Draw_ShadowText(panel, text, kWhite, kBlack, 1, 28, 24, true);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        drawCardFace(panel, cards[k], left + 51 * static_cast<int>(k), 66);
    }
    showInFront(game, panel);
    소리_재생하기(game, sound);
    Util_Wait(game, 2.0f);
    panel.Visible = false;
}

int numberOr(std::string_view text, int fallback) {
    return Text_NumberInRange(text, -32768, 32767).value_or(fallback);
}

void answerGoStop(Game& game, int x, int y) {
    GameWindow& window = game.window;
    for (const PanelButton* button : {&kGoButton, &kStopButton}) {
        if (button->hit(x, y)) {
            pressPanelButton(game, window.picGostop, window.tmrGostop, *button);
            if (button == &kGoButton) {
                게임_고(game, kUser);
            } else {
                게임_스톱(game, kUser);
            }
            return;
        }
    }
}

void answerSeptember(Game& game, int x, int y) {
    GameWindow& window = game.window;
    for (const PanelButton* button : {&kYesButton, &kNoButton}) {
        if (button->hit(x, y)) {
            pressPanelButton(game, window.picGuja, window.tmrGuja, *button);
            게임_구열(game, kUser, button == &kYesButton ? 2 : 1);
            return;
        }
    }
}

void answerShake(Game& game, int x, int y) {
    GameWindow& window = game.window;
    const int card = numberOr(window.picWave.Tag, -1);
    for (const PanelButton* button : {&kYesButton, &kNoButton}) {
        if (button->hit(x, y)) {
            pressPanelButton(game, window.picWave, window.tmrWave, *button);
            if (button == &kYesButton) {
                게임_흔들기(game, kUser, card);
            } else {
                게임_카드이동(game, kUser, card, 0);
            }
            return;
        }
    }
}

void answerChoice(Game& game, int x, int y) {
    GameWindow& window = game.window;
    std::size_t picked = 0;
    if (kChoiceCardA.hit(x, y)) {
        picked = 0;
    } else if (kChoiceCardB.hit(x, y)) {
        picked = 1;
    } else {
        return;
    }
    window.tmrSelect.setEnabled(false);
    window.PanelTick = 0;
    window.picSelect.Visible = false;
    const ChoiceArguments& choice = window.SelectArguments[picked];
    게임_패선택(game, numberOr(choice.player, kUser), choice.flag, numberOr(choice.played, -1),
                numberOr(choice.offered, -1));
}

void dismissResult(Game& game) {
    Mission_Hide(game);
    Game_ResetHand(game);
    Board_DrawButtons(game);
    Board_ResetDisplays(game);
    Idle_Arm(game, true);
}

void pressCapture(Game& game) {
    PictureControl& result = game.window.picResult;
    소리_재생하기(game, "CLICK");
    drawButton(result, kCaptureButton, true);
    Util_Wait(game, 0.1f);
    drawButton(result, kCaptureButton, false);
    Capture_ResultScreen(game);
}

}  // namespace

void Panel_Answer(Game& game, QuestionPanel panel, int x, int y) {
    switch (panel) {
        case QuestionPanel::GoStop:
            answerGoStop(game, x, y);
            break;
        case QuestionPanel::September:
            answerSeptember(game, x, y);
            break;
        case QuestionPanel::Shake:
            answerShake(game, x, y);
            break;
        case QuestionPanel::Choice:
            answerChoice(game, x, y);
            break;
    }
}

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
    game.GameInfo.AwaitingUserPlay = false;
    Turn_StopTimer(game);
    window.타머_파워바.setEnabled(false);
    window.픽쳐_파워바.Visible = false;
    window.임지_타임아웃.Visible = false;
    PictureControl& image = CardImage(game, index);
    image.move(image.Left - 2, image.Top - 2, kCardWidth, kCardHeight);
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
    소리_재생하기(game, "BOMB");
    Turn_StopTimer(game);
    TimerControl& animation = window.겜폭탄타이머;
    animation.Tag = std::to_string(index);
    animation.setEnabled(true);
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
    if (!label.Visible) {
        label.Visible = true;
        Util_Wait(game, 0.5f);
        label.Visible = false;
    }
}

void picGostop_MouseDown(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    if (button != MouseButton::Right && questionOpen(window.picGostop, window.tmrGostop)) {
        answerGoStop(game, x, y);
    }
}

void picGuja_MouseDown(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    if (button != MouseButton::Right && questionOpen(window.picGuja, window.tmrGuja)) {
        answerSeptember(game, x, y);
    }
}

void picWave_MouseDown(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    if (button != MouseButton::Right && questionOpen(window.picWave, window.tmrWave)) {
        answerShake(game, x, y);
    }
}

void picSelect_MouseDown(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    if (button == MouseButton::Right || !questionOpen(window.picSelect, window.tmrSelect)) {
        return;
    }
    if (kChoiceCardA.hit(x, y) || kChoiceCardB.hit(x, y)) {
        소리_재생하기(game, "CLICK");
    }
}

void picSelect_MouseUp(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    if (button != MouseButton::Right && questionOpen(window.picSelect, window.tmrSelect)) {
        answerChoice(game, x, y);
    }
}

void picResult_MouseDown(Game& game, MouseButton button, int x, int y) {
    PictureControl& result = game.window.picResult;
    if (button == MouseButton::Right || !result.Visible || game.GameInfo.HandState != "F") {
        return;
    }
    if (kCaptureButton.hit(x, y)) {
        if (button == MouseButton::Left) {
            pressCapture(game);
        }
        return;
    }
    if (!kResultOkButton.hit(x, y)) {
        return;
    }
    소리_재생하기(game, "CLICK");
    drawButton(result, kResultOkButton, true);
    Util_Wait(game, 0.1f);
    drawButton(result, kResultOkButton, false);
    // A second press during the pause has dismissed the result already.
    if (!result.Visible) {
        return;
    }
    result.Visible = false;
    dismissResult(game);
}

void imgResult_Click(Game& game, int index) {
    if (index == 2) {
        game.platform.shell.open(game.Urls.url("redir.asp?no=9"));
    }
}

void 게임_흔듬폼셋팅(Game& game, int card) {
    GameWindow& window = game.window;
    PictureControl& panel = window.picWave;
    panel.canvas->clear();
    const std::vector<int> cards = handCardsOfMonth(game, kUser, CardAt(game, card).Month);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        drawCardFace(panel, cards[k], 69 + 51 * static_cast<int>(k), 11);
    }
    panel.Tag = std::to_string(card);
    drawButton(panel, kYesButton, false);
    drawButton(panel, kNoButton, false);
    openQuestion(game, panel, window.tmrWave);
}

void 게임_흔듬확인폼셋팅(Game& game, int player, int card) {
    if (!game.window.Minimised()) {
        prepareInformation(game.window.picCommon, "pop_Window_WaveOK.gif");
        const std::string& name = game.Players[static_cast<std::size_t>(player)].Name;
        showInformation(game, name + "님의 흔듬패",
                        handCardsOfMonth(game, player, CardAt(game, card).Month), 43, "WAVE");
    }
    // The computer's shake is only shown; its play goes on with the shaken card.
    if (game.Players[static_cast<std::size_t>(player)].Name != game.Account.Name) {
        게임_카드이동(game, player, card, 0);
    }
}

void 게임_총통폼셋팅(Game& game, int player, int month) {
    if (game.window.Minimised() || month < 1 || month > 12) {
        return;
    }
    prepareInformation(game.window.picCommon, "pop_Window_Chong.gif");
    std::vector<int> cards;
    for (int k = 0; k < 4; ++k) {
        cards.push_back(4 * (month - 1) + k);
    }
    const std::string& name = game.Players[static_cast<std::size_t>(player)].Name;
    showInformation(game, name + "님의 총통패", cards, 16, "CHONG");
}

void 게임_구열폼셋팅(Game& game) {
    if (game.window.Minimised()) {
        게임_구열(game, kUser, 2);
        return;
    }
    GameWindow& window = game.window;
    window.picGuja.canvas->clear();
    drawButton(window.picGuja, kYesButton, false);
    drawButton(window.picGuja, kNoButton, false);
    openQuestion(game, window.picGuja, window.tmrGuja);
}

void 게임_선택폼셋팅(Game& game, int cardA, int cardB, int played, std::string_view flag) {
    GameWindow& window = game.window;
    const std::string user = std::to_string(kUser);
    const std::string playedText = std::to_string(played);
    window.SelectArguments[0] = {user, std::string(flag), playedText, std::to_string(cardA)};
    window.SelectArguments[1] = {user, std::string(flag), playedText, std::to_string(cardB)};
    PictureControl& panel = window.picSelect;
    panel.canvas->clear();
    drawCardFace(panel, cardA, kChoiceCardA.left, kChoiceCardA.top);
    drawCardFace(panel, cardB, kChoiceCardB.left, kChoiceCardB.top);
    openQuestion(game, panel, window.tmrSelect);
}

}  // namespace matgo
