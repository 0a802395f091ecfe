/*
 * Handles leaving the game window. Exit_Confirm chooses a question or a farewell from the hand
 * state and whether an item is in use. 게임_퇴장 runs only once a window is loaded and no exit has
 * started. It posts the exit report when online, hides the window, runs pending events, waits a
 * second and unloads the window.
 */
#include "online/game_exit.h"

#include <string>

#include "engine/wait_and_players.h"
#include "online/web_channel.h"
#include "shell/close_down.h"

namespace matgo {

namespace {

constexpr std::string_view kExitCaption = "벨모라맞고종료";
constexpr std::string_view kExitPath = "home/sub/lgo.asp";

bool askYesNo(Game& game, const std::string& text, std::string_view caption) {
    // Only a Yes answer confirms; any other answer counts as no.
    return game.platform.dialogs.messageBox({text, std::string(caption), MessageButtons::YesNo,
                                             MessageIcon::Question}) == MessageAnswer::Yes;
}

// "F" when the user kept his character, else the newly chosen one.
std::string characterField(const AccountRecord& account) {
    // Example: Character 1 with SelectedCharacter 3 gives "3"; equal values give "F".
    return account.SelectedCharacter == account.Character
               ? std::string("F")
               : std::to_string(account.SelectedCharacter);
}

}  // namespace

void Exit_Confirm(Game& game) {
    const bool itemInUse = game.GameInfo.ItemFlag == "T";
    // A hand in progress ("S") always asks, titled with the program's title, with the item note
    // added when an item is in use.
    if (game.GameInfo.HandState == "S") {
        const std::string itemNote =
            itemInUse ? "\r\n\r\n현재 사용중인 아이템은 모두 소멸됩니다   " : "";
        if (askYesNo(game,
                     "벨모라맞고 게임이 현재 진행중에 있습니다\r\n벨모라맞고를 종료하시겠습니까?" +
                         itemNote,
                     game.Program.Title)) {
            게임_퇴장(game);
        }
        return;
    }
    // With no hand in progress and no item, the farewell is shown and the exit follows without a
    // question.
    if (!itemInUse) {
        game.platform.dialogs.messageBox(
            {"벨모라맞고 재미있으셨나요? ^^\r\n이용해 주셔서 감사합니다     ",
             std::string(kExitCaption), MessageButtons::Ok, MessageIcon::Information});
        게임_퇴장(game);
        return;
    }
    if (askYesNo(game,
                 "현재 아이템이 사용된 상태입니다\r\n지금 종료하시면 사용된 아이템은 "
                 "소멸됩니다   \r\n\r\n벨모라맞고를 종료하시겠습니까?  ",
                 kExitCaption)) {
        게임_퇴장(game);
    }
}

void 게임_퇴장(Game& game) {
    // The exit button and a request to end from the system may both come, one while the other
    // waits its second.
    if (game.window.Leaving || !game.window.Loaded) {
        return;
    }
    // Set before the post and the wait, so a call arriving during processEvents or Util_Wait
    // returns at once.
    game.window.Leaving = true;
    if (game.OnlineMode) {
        // The report joins its fields with '|' and ends with one: "OK|version|name|character|".
        Net_Post(game, game.Urls.url(kExitPath),
                 "OK|" + game.Program.ClientVersion + "|" + game.Account.Name + "|" +
                     characterField(game.Account) + "|");
    }
    game.window.Visible = false;
    // Pending events run here, which is where a second exit request can arrive and meet Leaving.
    game.platform.loop.processEvents();
    Util_Wait(game, 1.0f);
    GameWindow_Unload(game);
}

}  // namespace matgo
