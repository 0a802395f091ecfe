// The options window: sound on or off, card speed, the user's character and the computer's level,
// opened modally from the game board's options button. The game's turn countdown stands still
// while it is open. The sound choice and the level are stored at once (the level plays from the
// next hand on); the card speed is kept in the game and stored when the program closes; a new
// character is drawn on the board at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/game_window.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/form_controls.h"

namespace matgo {

struct Game;

constexpr int kSoundOn = 0;
constexpr int kSoundOff = 1;
constexpr int kPreviousCharacter = 0;
constexpr int kNextCharacter = 1;
constexpr int kApplyOptions = 0;
constexpr int kCancelOptions = 1;
constexpr int kLastCharacter = 4;
constexpr int kNormalLevel = 0;
constexpr int kExpertLevel = 1;
// The preview shows one cell of the character sheet.
constexpr int kCharacterCellWidth = kCharacterWidth;
constexpr int kCharacterCellHeight = kCharacterHeight;

struct OptionsWindow {
    explicit OptionsWindow(CanvasFactory& canvases);

    bool Loaded = false;
    std::string Caption;
    Frame SoundFrame;
    std::array<OptionButton, 2> 옵션_사운드;  // on, off
    Frame SpeedFrame;
    Slider 슬라_패속도;
    Label SpeedHint;
    Frame CharacterFrame;
    PictureControl picChar;                 // the preview of the character being chosen
    std::array<CommandButton, 2> btnArrow;  // previous, next
    Frame LevelFrame;
    std::array<OptionButton, 2> LevelOption;  // normal, expert
    std::array<CommandButton, 2> 버튼_메뉴;   // apply, cancel

    std::int16_t CharacterChoice = 0;
    bool StoppedTurnTimer = false;
};

// Opens the window over the game window and lets the client run it; an open window stays as it is.
void Options_Open(Game& game);
// Sets the open window's controls from the game and stops the turn countdown if it runs.
void 옵션창_Load(Game& game);
// Chooses one of the two sound options.
void 옵션_사운드_Click(Game& game, int index);
// Chooses one of the two levels of the computer.
void Options_ChooseLevel(Game& game, int index);
void btnArrow_Click(Game& game, int index);
void 버튼_메뉴_Click(Game& game, int index);
// Closes the window (also its close box): a countdown it stopped runs again.
void 옵션창_Unload(Game& game);

}  // namespace matgo
