/*
 * Answers the four question panels. A mouse handler passes a press on to its panel's answer only
 * when the press is not a right click and the panel is open. Panel_Answer reaches the same answers
 * directly by coordinates, as the countdowns do. Panel_Choose turns a listener's value into a
 * press on the matching button and sends it through the mouse handlers. Each answer hit-tests its
 * buttons, stops the countdown, resets PanelTick, hides the panel, reports the choice with
 * Decisions_TellMove and then makes the game move. Panel_Question builds the decision point,
 * reading the tag and SelectArguments that the set-ups wrote.
 */
#include "opponent/panel_answers.h"

#include <cstddef>
#include <string>

#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/panel_buttons.h"
#include "scoring/go_stop.h"
#include "scoring/special_plays.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

// A question panel takes presses from its set-up until it is answered; its countdown runs for
// exactly that time.
bool questionOpen(const PictureControl& panel, const TimerControl& countdown) {
    // Every answer stops the countdown and hides the panel, so a second press after an answer
    // finds the question closed and does nothing.
    return panel.Visible && countdown.Enabled();
}

// The common press on a panel button: the countdown stops, the button goes down and up, and
// the panel closes.
void pressPanelButton(Game& game, PictureControl& panel, TimerControl& countdown,
                      const PanelButton& button) {
    // Stopping the countdown and zeroing its tick before drawing the press closes the question at
    // once, and the next panel opened counts from zero.
    countdown.setEnabled(false);
    game.window.PanelTick = 0;
    소리_재생하기(game, "CLICK");
    drawButton(panel, button, true);
    Util_Wait(game, 0.1f);
    drawButton(panel, button, false);
    panel.Visible = false;
}

// Accepts only numbers in the signed 16-bit range; empty, malformed or out-of-range text gives the
// fallback.
int numberOr(std::string_view text, int fallback) {
    return Text_NumberInRange(text, -32768, 32767).value_or(fallback);
}

void answerGoStop(Game& game, int x, int y) {
    GameWindow& window = game.window;
    // A press outside both buttons changes nothing, and the panel stays open with its countdown
    // running.
    for (const PanelButton* button : {&kGoButton, &kStopButton}) {
        if (button->hit(x, y)) {
            pressPanelButton(game, window.picGostop, window.tmrGostop, *button);
            // Go is reported as 1 and Stop as 0, the values that Panel_Choose tests for.
            Decisions_TellMove(game, DecisionKind::GoStop, kUser, button == &kGoButton ? 1 : 0);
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
            // Yes gives 2 and No gives 1; Panel_Choose maps 2 back to the yes button.
            const int choice = button == &kYesButton ? 2 : 1;
            Decisions_TellMove(game, DecisionKind::September, kUser, choice);
            게임_구열(game, kUser, choice);
            return;
        }
    }
}

void answerShake(Game& game, int x, int y) {
    GameWindow& window = game.window;
    // The card comes from the tag the set-up wrote; an unreadable tag gives -1.
    const int card = numberOr(window.picWave.Tag, -1);
    for (const PanelButton* button : {&kYesButton, &kNoButton}) {
        if (button->hit(x, y)) {
            pressPanelButton(game, window.picWave, window.tmrWave, *button);
            Decisions_TellMove(game, DecisionKind::Shake, kUser, button == &kYesButton ? 1 : 0);
            if (button == &kYesButton) {
                게임_흔들기(game, kUser, card);
            } else {
                // Declining still plays the card, with 0 as the last argument, just as a plain
                // move does.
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
    // Unlike the buttons, a card press gets no pressed drawing, sound or pause; the panel simply
    // closes.
    window.tmrSelect.setEnabled(false);
    window.PanelTick = 0;
    window.picSelect.Visible = false;
    const ChoiceArguments& choice = window.SelectArguments[picked];
    Decisions_TellMove(game, DecisionKind::FloorChoice, kUser, numberOr(choice.offered, -1));
    // Stored text that cannot be read falls back to kUser for the player and -1 for the cards.
    게임_패선택(game, numberOr(choice.player, kUser), choice.flag, numberOr(choice.played, -1),
                numberOr(choice.offered, -1));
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

void Panel_Choose(Game& game, QuestionPanel panel, int value) {
    // The press goes to the top-left corner of the chosen button and through the mouse handler, so
    // the open-question check still applies.
    const auto press = [](const PanelButton& button) { return Point{button.left, button.top}; };
    switch (panel) {
        case QuestionPanel::GoStop: {
            const Point at = press(value == 1 ? kGoButton : kStopButton);
            picGostop_MouseDown(game, MouseButton::Left, at.x, at.y);
            break;
        }
        case QuestionPanel::September: {
            const Point at = press(value == 2 ? kYesButton : kNoButton);
            picGuja_MouseDown(game, MouseButton::Left, at.x, at.y);
            break;
        }
        case QuestionPanel::Shake: {
            const Point at = press(value == 1 ? kYesButton : kNoButton);
            picWave_MouseDown(game, MouseButton::Left, at.x, at.y);
            break;
        }
        case QuestionPanel::Choice: {
            // Only a value equal to the first offered card picks card A; any other value presses
            // card B.
            const bool first = numberOr(game.window.SelectArguments[0].offered, -1) == value;
            const Point at = press(first ? kChoiceCardA : kChoiceCardB);
            // The choice is made on release; the press only plays the click sound.
            picSelect_MouseUp(game, MouseButton::Left, at.x, at.y);
            break;
        }
    }
}

DecisionPoint Panel_Question(const Game& game, QuestionPanel panel) {
    const GameWindow& window = game.window;
    switch (panel) {
        case QuestionPanel::GoStop:
            return Point_GoStop(kUser);
        case QuestionPanel::September:
            return Point_September(kUser);
        case QuestionPanel::Shake:
            return Point_Shake(kUser, numberOr(window.picWave.Tag, -1));
        case QuestionPanel::Choice: {
            const ChoiceArguments& a = window.SelectArguments[0];
            return Point_FloorChoice(kUser, numberOr(a.played, -1), a.flag != "T",
                                     numberOr(a.offered, -1),
                                     numberOr(window.SelectArguments[1].offered, -1));
        }
    }
    // Reached only for a value outside the four panels, which then gets the Go/Stop point.
    return Point_GoStop(kUser);
}

void picGostop_MouseDown(Game& game, MouseButton button, int x, int y) {
    GameWindow& window = game.window;
    // Right clicks are ignored, and so are presses while the panel is hidden or its countdown is
    // stopped.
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
    // A press over either card only sounds a click; the choice waits for the release in
    // picSelect_MouseUp.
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

}  // namespace matgo
