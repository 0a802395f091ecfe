#include "engine/start_request.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/deck.h"
#include "engine/hand_start.h"
#include "engine/hand_state.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "online/web_channel.h"
#include "opponent/chat_notice.h"
#include "opponent/computer_decisions.h"
#include "opponent/side_panel.h"
#include "scoring/bcals/bcals.h"
#include "scoring/mission_play.h"
#include "shell/close_down.h"

namespace matgo {

namespace {

constexpr std::string_view kLowestStake = "100";
constexpr std::string_view kTopUpPage = "redir.asp?no=3";
// The shuffle animation runs on its own timer; the start sequence looks in this often.
constexpr float kShuffleCheckSeconds = 0.05f;

// Marks a start sequence as running for as long as it lives, so that a second press of the
// start button during the shuffle (while no hand runs yet) is refused.
class StartInProgress {
  public:
    explicit StartInProgress(Game& game) : game_(game) { game_.StartInProgress = true; }
    ~StartInProgress() { game_.StartInProgress = false; }
    StartInProgress(const StartInProgress&) = delete;
    StartInProgress& operator=(const StartInProgress&) = delete;

  private:
    Game& game_;
};

bool IsAbove(std::string_view amount, std::string_view limit) {
    const std::string difference = BCals_Subtract(amount, limit);
    return difference != "0" && !difference.starts_with('-');
}

std::string ShortBalanceHead(const Game& game) {
    return "회원님께서는 게임진행에 필요한 점수가 부족합니다\r\n\r\n"
           "게임을 진행하시기 위해서는 [점당금액의 최소" +
           std::to_string(game.StakeFactor) + "배]가 필요합니다   ";
}

void ShowShortBalance(Game& game, const std::string& text) {
    game.platform.dialogs.messageBox(
        {text, std::string(kShortBalanceCaption), MessageButtons::Ok, MessageIcon::Critical});
}

// The balance cannot cover the stake at all: the user is sent to the top-up page and the game
// window closes.
void RefuseShortBalance(Game& game) {
    ShowShortBalance(game, ShortBalanceHead(game) +
                               "\r\n홈페이지에서 무료충전을 하시고 이용해 주십시요\r\n\r\n"
                               "지금 충전페이지로 이동하겠습니다");
    Shell_Open(game, game.Urls.url(kTopUpPage));
    GameWindow_Unload(game);
}

// True when the hand may start, at the lowest stake if need be.
bool CheckBalance(Game& game) {
    if (!Money_IsShort(game)) {
        return true;
    }
    const std::string oldStake = game.StakePerPoint;
    if (IsAbove(oldStake, kLowestStake)) {
        game.StakePerPoint = std::string(kLowestStake);
        if (!Money_IsShort(game)) {
            ShowShortBalance(game, ShortBalanceHead(game) + "\r\n\r\n현재 점당(" + oldStake +
                                       "점)으로 설정된것을 점당(100점)으로 낮춰서\r\n"
                                       "게임시작을 진행하도록 하겠습니다.");
            채팅_알림(game, "frmGame", "점당 <100점>으로 변경되었습니다", Rgb(255, 204, 0), false);
            return true;
        }
    }
    RefuseShortBalance(game);
    return false;
}

void PlayShuffleAnimation(Game& game) {
    TimerControl& mix = game.window.tmrMix;
    mix.Tag = "T";
    mix.setEnabled(true);
    Util_WaitWhileEnabled(game, mix, kShuffleCheckSeconds);
}

}  // namespace

bool Money_IsShort(const Game& game) {
    // Only the sign of the difference counts: plain amounts are compared as numbers.
    const std::optional<std::int64_t> money = BCals_PlainAmount(game.Players[kUser].Money);
    const std::optional<std::int64_t> stake = BCals_PlainAmount(game.StakePerPoint);
    std::int64_t plainNeeded = 0;
    if (money && stake &&
        !__builtin_mul_overflow(std::int64_t{game.StakeFactor}, *stake, &plainNeeded)) {
        return *money < plainNeeded;
    }
    const std::string needed = BCals_Multiply(std::to_string(game.StakeFactor), game.StakePerPoint);
    return BCals_Subtract(game.Players[kUser].Money, needed).starts_with('-');
}

void 진행_게임시작하기(Game& game) {
    if (!HandState_Is(game.GameInfo, 'F') || game.StartInProgress) {
        return;
    }
    const StartInProgress running(game);
    if (!CheckBalance(game)) {
        return;
    }
    Idle_Arm(game, false);
    Board_HideItemButton(game);
    PlayShuffleAnimation(game);
    const std::string dealOrder = Deck_Shuffle(game);
    Hand_StartShuffled(game, kMonthCards + game.GameInfo.ServicePiCount, dealOrder,
                       game.GameInfo.FirstPlayerName);
    게임_미션(game, Mission_Draw(game));
    게임_차례(game, game.GameInfo.FirstPlayerName);
}

}  // namespace matgo
