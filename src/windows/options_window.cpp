/*
 * Runs the options dialog. Options_Open builds the window once and reuses it, and Load copies
 * sound, speed, character and level from the game into the controls. The click handlers change
 * only the controls; the apply button writes them back to the game before the window unloads.
 * Every handler goes through openWindow, so none acts once Loaded is false. Load pauses a running
 * turn timer and records that in StoppedTurnTimer, and Unload restarts it.
 */
#include "windows/options_window.h"

#include <string_view>

#include "engine/game.h"
#include "opponent/board_drawing.h"
#include "shell/game_settings.h"

namespace matgo {

namespace {

constexpr int kSpeedMax = 300;
constexpr int kSpeedLargeStep = 5;

// A window built earlier but closed counts as not open, so clicks arriving after it closed are
// ignored.
OptionsWindow* openWindow(Game& game) {
    return game.OptionsForm && game.OptionsForm->Loaded ? &*game.OptionsForm : nullptr;
}

// The sheet's column is the character, its row the sex: "M" on top, everyone else below.
Rect avatarCell(int character, const std::string& sex) {
    // For example, character 2 with sex "F" gives the cell at x = 2 * kCharacterCellWidth, y =
    // kCharacterCellHeight. Any sex other than "M", the empty text included, takes the lower row.
    return {character * kCharacterCellWidth, sex == "M" ? 0 : kCharacterCellHeight,
            kCharacterCellWidth, kCharacterCellHeight};
}

void drawPreview(Game& game, OptionsWindow& window) {
    Canvas& preview = *window.picChar.canvas;
    preview.clear();
    preview.drawPicture(kAvatarSheet, avatarCell(window.CharacterChoice, game.Account.Sex),
                        {0, 0, kCharacterCellWidth, kCharacterCellHeight}, kMagenta);
    preview.refresh();
}

void drawOnBoard(Game& game, std::int16_t character) {
    // The board area at kUserCharacterAt is repainted before the new cell is drawn over it.
    Board_Repaint(game, kUserCharacterAt);
    Canvas& board = *game.window.픽쳐_게임판.canvas;
    board.drawPicture(kAvatarSheet, avatarCell(character, game.Account.Sex), kUserCharacterAt,
                      kMagenta);
    board.refresh();
}

// A character other than the one on the board is drawn there and kept for the rest of the run
// (the exit report carries it). Choosing the server's own character again restores it too.
void applyCharacter(Game& game, std::int16_t chosen) {
    // An unchanged choice skips both the account update and the board redraw.
    if (chosen == game.Account.SelectedCharacter) {
        return;
    }
    game.Account.SelectedCharacter = chosen;
    game.Players[kUser].Avatar = chosen;
    drawOnBoard(game, chosen);
}

void apply(Game& game, OptionsWindow& window) {
    // Load later compares SoundFlag with "T", so only "T" or "F" is passed here.
    game.SoundFlag = Settings_Sound(game, true, window.옵션_사운드[kSoundOn].Value ? "T" : "F");
    // The slider bounds this value to 0..kSpeedMax. Only the game keeps it here; nothing is
    // stored.
    game.CardSpeed = window.슬라_패속도.Value;
    applyCharacter(game, window.CharacterChoice);
    // Only the expert option gives Expert; any other state of the options gives Normal.
    game.Level = Settings_Level(
        game, true,
        window.LevelOption[kExpertLevel].Value ? ComputerLevel::Expert : ComputerLevel::Normal);
}

}  // namespace

OptionsWindow::OptionsWindow(CanvasFactory& canvases) {
    Caption = " 게임옵션";
    SoundFrame.Caption = "사운드 끄기/켜기";
    옵션_사운드[kSoundOn].Caption = "사운드 커기";
    옵션_사운드[kSoundOff].Caption = "사운드 끄기";
    SpeedFrame.Caption = "패속도 조절";
    슬라_패속도.Min = 0;
    슬라_패속도.Max = kSpeedMax;
    슬라_패속도.SmallChange = 1;
    슬라_패속도.LargeChange = kSpeedLargeStep;
    SpeedHint.Name = "SpeedHint";
    SpeedHint.Caption = "<-(왼쪼화살표) 또는 ->(오른쪽화살표)로 게임중 조절이 가능합니다";
    CharacterFrame.Caption = "캐릭터 변경";
    picChar.Name = "picChar";
    picChar.move(0, 0, kCharacterCellWidth, kCharacterCellHeight);
    // The canvas is exactly one sheet cell, the area drawPreview copies into it.
    picChar.canvas = canvases.makeCanvas(picChar.Name, kCharacterCellWidth, kCharacterCellHeight);
    btnArrow[kPreviousCharacter].Caption = "이전";
    btnArrow[kNextCharacter].Caption = "다음";
    LevelFrame.Caption = "상대 수준";
    LevelOption[kNormalLevel].Caption = "보통";
    LevelOption[kExpertLevel].Caption = "고수";
    버튼_메뉴[kApplyOptions].Caption = "적용";
    버튼_메뉴[kCancelOptions].Caption = "취소";
}

void Options_Open(Game& game) {
    if (openWindow(game) != nullptr) {
        return;
    }
    // The window object outlives its closing, so only the first open builds it and its canvas.
    if (!game.OptionsForm) {
        game.OptionsForm.emplace(game.platform.canvases);
    }
    // Load has to come first, because showOptions is modal and returns only after the window has
    // unloaded.
    옵션창_Load(game);
    game.windows->showOptions(*game.OptionsForm);
}

void 옵션창_Load(Game& game) {
    OptionsWindow& window = *game.OptionsForm;
    window.Loaded = true;
    // This runs after Loaded is set, because the click handler acts only on an open window.
    // Options_ChooseLevel below relies on the same order.
    옵션_사운드_Click(game, game.SoundFlag == "T" ? kSoundOn : kSoundOff);
    TimerControl& turnTimer = game.window.겜차례타이머;
    // Only a running timer is stopped and remembered, so closing never starts a countdown that was
    // idle.
    window.StoppedTurnTimer = turnTimer.Enabled();
    if (window.StoppedTurnTimer) {
        turnTimer.setEnabled(false);
    }
    // The choice starts at the current character, so applying without using the arrows changes
    // nothing on the board.
    window.CharacterChoice = game.Account.SelectedCharacter;
    window.슬라_패속도.Value = game.CardSpeed;
    Options_ChooseLevel(game, game.Level == ComputerLevel::Expert ? kExpertLevel : kNormalLevel);
    drawPreview(game, window);
}

void 옵션_사운드_Click(Game& game, int index) {
    if (OptionsWindow* window = openWindow(game)) {
        window->옵션_사운드[kSoundOn].Value = index == kSoundOn;
        window->옵션_사운드[kSoundOff].Value = index != kSoundOn;
    }
}

void Options_ChooseLevel(Game& game, int index) {
    if (OptionsWindow* window = openWindow(game)) {
        window->LevelOption[kNormalLevel].Value = index != kExpertLevel;
        window->LevelOption[kExpertLevel].Value = index == kExpertLevel;
    }
}

void btnArrow_Click(Game& game, int index) {
    OptionsWindow* window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    std::int16_t& choice = window->CharacterChoice;
    if (index == kNextCharacter) {
        // The choice wraps over 0..kLastCharacter: next from 4 gives 0, and previous from 0 gives
        // 4.
        choice = static_cast<std::int16_t>(choice >= kLastCharacter ? 0 : choice + 1);
    } else {
        // Any index other than kNextCharacter counts as previous.
        choice = static_cast<std::int16_t>(choice <= 0 ? kLastCharacter : choice - 1);
    }
    drawPreview(game, *window);
}

void 버튼_메뉴_Click(Game& game, int index) {
    OptionsWindow* window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    if (index == kApplyOptions) {
        // Cancel, or any other index, closes the window without applying.
        apply(game, *window);
    }
    옵션창_Unload(game);
}

void 옵션창_Unload(Game& game) {
    OptionsWindow* window = openWindow(game);
    if (window == nullptr) {
        return;
    }
    // Loaded is cleared first, so a later unload, such as the close box after a button, returns
    // early.
    window->Loaded = false;
    if (window->StoppedTurnTimer) {
        window->StoppedTurnTimer = false;
        game.window.겜차례타이머.setEnabled(true);
    }
    game.windows->unloaded(FormId::Options);
}

}  // namespace matgo
