#include "scoring/go_stop_panel.h"

#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/panel_buttons.h"
#include "scoring/go_stop.h"
#include "scoring/winning_score.h"

namespace matgo {

namespace {

constexpr Point kWinningsAt{20, 126};
constexpr int kCountdownMilliseconds = 1000;

// The panel is refreshed once, when all of it is drawn.
void drawButtonUp(Canvas& canvas, const PanelButton& button) {
    canvas.drawPicture(button.picture, {0, 0, button.width, button.height}, button.at());
}

// The buttons and what stopping now would win; only ever looked at, never read back.
void drawPanel(Game& game, PictureControl& panel) {
    panel.canvas->clear();
    drawButtonUp(*panel.canvas, kGoButton);
    drawButtonUp(*panel.canvas, kStopButton);
    Draw_ShadowText(panel, "<" + Calc_StopWinnings(game) + "원> 획득가능", 0xFFFFFF, 0, 1,
                    kWinningsAt.x, kWinningsAt.y, true);
    panel.canvas->refresh();
}

}  // namespace

void 게임_고스톱폼셋팅(Game& game) {
    const int user = Player_IndexOf(game, game.Account.Name);
    if (game.window.Minimised()) {
        // Nobody is there to answer: the user stops with what is on the table.
        Decisions_TellAutomatic(game, DecisionKind::GoStop, user, 0);
        게임_스톱(game, user);
        return;
    }
    PictureControl& panel = game.window.picGostop;
    if (game.Presenting) {
        drawPanel(game, panel);
    }
    panel.Visible = true;
    game.window.zOrder.bringToFront(panel);
    game.window.tmrGostop.setInterval(kCountdownMilliseconds);
    game.window.tmrGostop.setEnabled(true);
    소리_재생하기(game, "WINDOW");
}

}  // namespace matgo
