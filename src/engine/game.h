// The game object: every table of the game, the shell's tables and settings, the signed-in
// account and the controls of the game window, together with the platform services the game
// calls. Every procedure of the game receives it; nothing of the game lives in globals, so several
// games can run side by side.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/card_table.h"
#include "engine/game_events.h"
#include "engine/game_state.h"
#include "engine/game_window.h"
#include "engine/hand_decisions.h"
#include "engine/random.h"
#include "media/sound_manager.h"
#include "online/account.h"
#include "online/item_window.h"
#include "online/login_window.h"
#include "platform/platform.h"
#include "scoring/missions.h"
#include "shell/online_settings.h"
#include "shell/program_tables.h"
#include "windows/options_window.h"
#include "windows/today_window.h"
#include "windows/window_host.h"

namespace matgo {

struct Game;

// The game window as the sound manager's listener: a slot is freed as soon as its sound ends.
class GameSoundListener final : public SoundManagerNotifier {
  public:
    explicit GameSoundListener(Game& game) : game_(game) {}
    void SoundPlayEnd(int slot) override;

  private:
    Game& game_;
};

struct Game {
    explicit Game(const Platform& services);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform platform;

    // Shell: identity, tables, the values of the user settings and the online settings.
    ProgramInfo Program;
    ImageFileTable ImageFiles;
    UrlTable Urls;
    OpponentRosterTable OpponentRoster;
    std::int16_t StakeFactor = 30;
    std::int32_t CardSpeed = 40;
    // Time of one step of a card slide: a few milliseconds in the window, none on virtual time.
    float SlideStepSeconds = 0.0f;
    std::string StakePerPoint = "100";
    std::string SoundFlag = "T";
    // The computer's level from the options window; a hand plays at the level set when it began.
    ComputerLevel Level = ComputerLevel::Normal;
    // Off in headless games that nobody watches or hears (the simulator's untraced runs, the
    // expert's rollouts): the game then skips what only shows or sounds (chat lines, sound
    // requests, the side panel's texts, card pictures) and keeps every value its rules read, so
    // it plays exactly the same hands. The window always presents.
    bool Presenting = true;
    // Set once the sign-in has read the stored settings: only then does the close-down store the
    // card speed and stake, so a program that ends before sign-in keeps what the user had stored.
    bool SettingsRead = false;
    OnlineSettings Online;

    // The signed-in user.
    AccountRecord Account;
    bool OnlineMode = false;
    // The user's balance when the current hand was dealt: the hand's result is reported to the
    // game service as the change from it.
    std::string HandStartBalance = "0";
    // The monthly contest is offered once per program run, at the first set-up of the window.
    bool ContestQuestionAsked = false;

    // Cards, players, boards and the state of the hand and the turn.
    CardTable Cards;
    std::array<PlayerState, kPlayers> Players;
    std::array<PlayerBoard, kPlayers> Boards;
    std::array<FloorSlotInfo, kFloorSlots> FloorSlots;
    std::array<std::int16_t, kStockEntries> Stock{};
    // Every Stock entry before this one is taken (-1): the stock is taken from its front only, so
    // its top is looked for from here. Whoever writes a card into Stock sets it back to 0 or to
    // that entry (Stock_Reset clears both).
    std::int16_t StockTop = 0;
    std::array<std::int16_t, kStockEntries> DealOrder{};
    GameInfoRecord GameInfo;
    TurnInfoRecord TurnInfo;
    PpeokOwnerTable PpeokOwner{};
    MissionTable Missions;

    // Rule switches set by the sign-in: the tenth-turn rule, three ppeok winning the hand, and
    // the own-ppeok rule (which the game does not play).
    std::int16_t TenthTurnRule = 0;
    std::int16_t ThreePpeokRule = 0;
    std::int16_t SelfPpeokRule = 0;
    // Set while a start request runs, so that a second request cannot start a second hand.
    bool StartInProgress = false;

    Random random;
    GameWindow window;
    // The windows around the game window, each made when first opened; closing one only marks it
    // unloaded.
    std::optional<LoginWindow> LoginForm;
    std::optional<ItemWindow> ItemForm;
    std::optional<OptionsWindow> OptionsForm;
    std::optional<TodayWindow> TodayForm;

    // Listener of the game's events; never null.
    GameEvents* events = &silentEvents;
    // Asked for the decisions of a hand and told what was decided; none by default, and then the
    // computer plays by its rules and the user by the window's input and time-outs.
    HandDecisions* decisions = nullptr;
    // When set, chooses `decisions` afresh as each hand starts.
    HandListeners* handListeners = nullptr;
    // The client that shows the windows; never null (without a client nothing is shown).
    WindowHost* windows = &noWindows;

    // The sound manager and the window's listener of it (registered from the start).
    GameSoundListener SoundListener{*this};
    SoundManager Sounds;
    // The path of the last sound requested, built in place: the game asks for several sounds a
    // turn, and a request then allocates nothing.
    std::string SoundPath;

  private:
    GameEvents silentEvents;
    WindowHost noWindows;
};

}  // namespace matgo
