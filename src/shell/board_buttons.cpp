#include "shell/board_buttons.h"

#include <string_view>

#include "engine/start_request.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "online/game_exit.h"
#include "online/items.h"
#include "opponent/board_drawing.h"
#include "opponent/board_geometry.h"
#include "opponent/side_panel.h"
#include "windows/options_window.h"

namespace matgo {

namespace {

constexpr int kPhaseDown = 0;
constexpr int kPhaseUp = 1;

// An area of the board, edges as the buttons were laid out.
struct Area {
    int left;
    int right;  // included
    int top;
    int bottom;  // included

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A picture's own place, and as many pixels beyond its right and bottom edges: the menu buttons
// take presses on their picture only, the item button and the user's character one pixel further.
constexpr Area areaOf(const Rect& at, int beyond) {
    return {at.left, at.left + at.width - 1 + beyond, at.top, at.top + at.height - 1 + beyond};
}

constexpr Area kChatStopArea{677, 742, 451, 473};
constexpr Area kMinimiseArea = areaOf(kMinimiseButton.at, 0);
constexpr Area kOptionsArea = areaOf(kOptionsButton.at, 0);
constexpr Area kExitArea = areaOf(kExitButton.at, 0);
// The start button takes presses on an area of its own, shifted left of and below its picture.
constexpr Area kStartArea{218, 397, 373, 428};
constexpr Area kItemArea = areaOf(kItemButton.at, 1);
constexpr Area kOwnCharacterArea = areaOf(kUserCharacterAt, 1);

void drawBoardButton(Game& game, const BoardButton& button, bool pressed) {
    Canvas& board = *game.window.픽쳐_게임판.canvas;
    const Rect source{pressed ? button.at.width : 0, 0, button.at.width, button.at.height};
    board.drawPicture(button.picture, source, button.at);
    board.refresh();
}

// The menu buttons click, go down and up, let events run and then act.
void pressMenuButton(Game& game, const BoardButton& button, int soundCategory) {
    소리_재생하기(game, "CLICK", soundCategory);
    drawBoardButton(game, button, true);
    Util_Wait(game, 0.1f);
    drawBoardButton(game, button, false);
    game.platform.loop.processEvents();
}

// The start button shows only between hands, once the last result has been dismissed.
bool startAvailable(const Game& game) {
    return game.GameInfo.HandState == "F" && !game.window.picResult.Visible;
}

void startButton(Game& game, int phase) {
    if (!startAvailable(game)) {
        return;
    }
    if (phase == kPhaseDown) {
        drawBoardButton(game, kStartButton, true);
        return;
    }
    Board_Repaint(game, kStartButton.at);
    game.window.픽쳐_게임판.canvas->refresh();
    frmItem_Unload(game);
    진행_게임시작하기(game);
}

void itemButton(Game& game, int phase) {
    if (game.GameInfo.HandState != "F" || game.GameInfo.ItemFlag == "T") {
        return;
    }
    drawBoardButton(game, kItemButton, phase == kPhaseDown);
    if (phase == kPhaseUp) {
        Board_OpenItems(game);
    }
}

void nextCharacter(Game& game) {
    std::int16_t& character = game.Account.SelectedCharacter;
    character = character >= 1 && character <= 3 ? static_cast<std::int16_t>(character + 1) : 1;
    game.Players[kUser].Avatar = character;
    Panel_DrawPlayer(game, kUser);
}

}  // namespace

bool Board_HitTest(Game& game, int x, int y, int phase) {
    const bool down = phase == kPhaseDown;
    if (kChatStopArea.contains(x, y)) {
        if (down) {
            소리_재생하기(game, "CLICK");
            Util_Wait(game, 0.1f);
        }
        return true;
    }
    if (kMinimiseArea.contains(x, y)) {
        if (down) {
            pressMenuButton(game, kMinimiseButton, 1);
            Board_MinimiseWindow(game);
        }
        return true;
    }
    if (kOptionsArea.contains(x, y)) {
        if (down) {
            pressMenuButton(game, kOptionsButton, 1);
            Board_OpenOptions(game);
        }
        return true;
    }
    if (kExitArea.contains(x, y)) {
        if (down) {
            pressMenuButton(game, kExitButton, 2);
            Board_ConfirmExit(game);
        }
        return true;
    }
    if (kStartArea.contains(x, y)) {
        startButton(game, phase);
        return true;
    }
    if (kItemArea.contains(x, y)) {
        itemButton(game, phase);
        return true;
    }
    if (kOwnCharacterArea.contains(x, y)) {
        if (down) {
            nextCharacter(game);
        }
        return true;
    }
    return false;
}

void Board_MinimiseWindow(Game& game) {
    game.window.State = WindowState::Minimised;
}

void Board_OpenOptions(Game& game) {
    Options_Open(game);
}

void Board_ConfirmExit(Game& game) {
    Exit_Confirm(game);
}

void Board_OpenItems(Game& game) {
    Item_ButtonAction(game);
}

}  // namespace matgo
