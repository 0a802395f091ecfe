/*
 * Acts on the result picture only while it is visible and HandState is "F". The capture button
 * flashes its pressed frame for 0.1 s and captures the screen. The OK button flashes the same way,
 * hides the picture and readies the board for the next hand through dismissResult.
 */
#include "opponent/result_panel.h"

#include "engine/hand_reset.h"
#include "engine/wait_and_players.h"
#include "media/capture.h"
#include "media/play_sound.h"
#include "opponent/computer_decisions.h"
#include "opponent/panel_buttons.h"
#include "opponent/side_panel.h"
#include "scoring/mission_play.h"
#include "shell/board_buttons.h"

namespace matgo {

namespace {

// Resets the hand before redrawing the board buttons and displays, then calls Idle_Arm.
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

void picResult_MouseDown(Game& game, MouseButton button, int x, int y) {
    PictureControl& result = game.window.picResult;
    if (button == MouseButton::Right || !result.Visible || game.GameInfo.HandState != "F") {
        return;
    }
    // The capture area is tested first; a middle press there is swallowed rather than reaching the
    // OK test.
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

}  // namespace matgo
