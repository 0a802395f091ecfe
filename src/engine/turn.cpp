#include "engine/turn.h"

#include <string>
#include <string_view>

#include "engine/captured_pile.h"
#include "engine/flip.h"
#include "engine/floor_and_hand.h"
#include "engine/floor_choice.h"
#include "engine/hand_state.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/decision_panels.h"
#include "scoring/mission_play.h"
#include "scoring/special_plays.h"

namespace matgo {

namespace {

// From this power on a played card is slammed down: enlarged, and heard as "POWER".
constexpr int kPowerPlay = 9;
// The turn timer's tag names the player whose turn it counts, by number.
constexpr std::string_view kUserTag = "0";
constexpr std::string_view kComputerTag = "1";
static_assert(kUser == 0 && kComputer == 1);

bool HandIsRunning(const Game& game) {
    return !HandState_Is(game.GameInfo, 'F');
}

// True when the first turn of the hand finds four cards of a month in a hand or on the floor;
// the chongtong has then ended the hand.
bool ChongtongEndsHand(Game& game) {
    return 체크_내총통(game, Player_ByOrder(game, 1)) ||
           체크_내총통(game, Player_ByOrder(game, 2)) || 체크_바닥총통(game);
}

// The marker's tag is "0" again at every turn's start and stop, and mostly is already: looking
// first spares the general text assignment twice a turn.
void resetTurnMarkerTag(Game& game) {
    std::string& tag = game.window.쉐입_차례표시.Tag;
    if (tag.size() != 1 || tag[0] != '0') {
        tag.assign(1, '0');
    }
}

void MoveTurnIndicator(Game& game, bool user) {
    Shape& indicator = game.window.쉐입_차례표시;
    if (user) {
        indicator.Left = 387;
        indicator.Top = 479;
        indicator.Width = 198;
        indicator.Height = 118;
    } else {
        indicator.Left = 389;
        indicator.Top = 41;
        indicator.Width = 104;
        indicator.Height = 70;
    }
    indicator.BorderColor = kYellow;
    indicator.Visible = true;
}

// The played card lies on two floor cards of its month: the computer picks by its rule, the
// user by the choice panel (unless both are the same pi).
void ChooseForPlayedCard(Game& game, int player, int card) {
    const CardList& matches = game.TurnInfo.HandMatches;
    const int cardA = matches[0];
    const int cardB = matches[1];
    if (!IsUserPlayer(game, player)) {
        채팅_알림(game, "frmGame", "[" + PlayerAt(game, player).Name + "]님께서 패선택중.호호",
                  kYellow, false);
        const int ruled = Robot_ChooseFloorCard(game, player, cardA, cardB);
        const DecisionPoint point = Point_FloorChoice(player, card, false, cardA, cardB);
        게임_패선택(game, player, "T", card, Decisions_Take(game, point, ruled));
        return;
    }
    if (Floor_SameValuePi(game, cardA, cardB)) {
        게임_패선택(game, player, "T", card, cardA);
        return;
    }
    게임_선택폼셋팅(game, cardA, cardB, card, "T");
}

void ChooseForFlippedCard(Game& game, int player, int card, int chosen) {
    TurnInfoRecord& turn = game.TurnInfo;
    turn.FlipMonth = CardAt(game, card).Month;
    turn.FlipCapture.clear();
    turn.FlipCapture.push(card);
    turn.FlipCapture.push(chosen);
    // A played card that took a ppeok stack still earns its pi; no sweep or jjok is possible
    // here, since one card of the flipped month stays on the floor.
    const bool handTookStack = turn.HandCapture.size() >= 4;
    Turn_Collect(game, player);
    if (handTookStack) {
        소리_재생하기(game, "AHH", 1, false, PlayerAt(game, player).VoiceFolder);
        진행_패한장씩줘(game, player);
    }
    Turn_Finish(game, player);
}

}  // namespace

void 게임_차례(Game& game, std::string_view name) {
    if (!HandIsRunning(game)) {
        return;
    }
    // The name is read at once: it may be a player's own name, which a later hand renames.
    const int player = Player_IndexOf(game, name);
    if (game.Players[0].TurnCount == 1 && game.Players[1].TurnCount == 1 &&
        game.window.픽쳐_미션수행.Tag != "T") {
        Mission_Offer(game);
    }
    game.TurnInfo.SpecialEvent = 0;
    PlayerState& state = PlayerAt(game, player);
    if (state.TurnCount == 0 && ChongtongEndsHand(game)) {
        return;
    }
    state.TurnCount += 1;
    game.GameInfo.CurrentPlayer = static_cast<std::int16_t>(player);
    game.TurnInfo.HandMonth = -1;
    game.TurnInfo.FlipMonth = -1;

    const bool user = IsUserPlayer(game, player);
    if (user) {
        소리_재생하기(game, "MTURN");
        MoveTurnIndicator(game, true);
        Hand_ShowHints(game, true);
        game.GameInfo.AwaitingUserPlay = true;
    } else {
        Hand_ShowHints(game, false);
        MoveTurnIndicator(game, false);
    }
    타이머_차례시작(game, player == kUser ? kUserTag : kComputerTag);
}

void 타이머_차례시작(Game& game, std::string_view player) {
    game.window.겜차례타이머.Tag.assign(player);
    resetTurnMarkerTag(game);
    game.window.겜차례타이머.setEnabled(true);
}

void Turn_StopTimer(Game& game) {
    game.window.겜차례타이머.Tag.clear();
    game.window.겜차례타이머.setEnabled(false);
    game.window.쉐입_차례표시.Visible = false;
    resetTurnMarkerTag(game);
    game.window.임지_타임아웃.Visible = false;
}

void 게임_카드이동(Game& game, int player, int card, int power) {
    if (game.window.picWave.Visible) {
        game.window.picWave.Visible = false;
    }
    if (!HandIsRunning(game)) {
        return;
    }
    Turn_StopTimer(game);
    game.events->cardPlayed(player, card);

    const FloorLanding landing = Turn_Landing(game, card);
    const FloorMatch match = landing.match;
    TurnInfoRecord& turn = game.TurnInfo;
    turn.PlayedCard = static_cast<std::int16_t>(card);
    turn.HandMatches = landing.matches;

    CardInfo& info = CardAt(game, card);
    info.Slot = static_cast<std::int16_t>(match.slot);
    game.Cards.SetLocation(card, OnFloor);
    FloorSlotInfo& slot = SlotAt(game, match.slot);
    slot.Occupied = 1;
    Card_ShowFace(game, card);

    if (match.count == 0) {
        turn.HandMatches.clear();
        turn.HandCapture.clear();
    } else {
        turn.HandCapture = Turn_StackWith(game, landing.matches, card);
    }
    const int toX = slot.X + kStackStepX * match.count;
    const int toY = slot.Y + kStackStepY * match.count;
    Card_Animate(game, card, info.X, info.Y, toX, toY, true, kCardWidth, kCardHeight, power);
    Card_Place(game, card, toX, toY, true);
    if (match.count == 0) {
        소리_재생하기(game, "TUCK");
    } else {
        소리_재생하기(game, power < kPowerPlay ? "CHAK" : "POWER");
    }

    if (match.count == 2) {
        ChooseForPlayedCard(game, player, card);
        return;
    }
    게임_뒤집기(game, player, "0");
}

void 게임_패선택(Game& game, int player, std::string_view flag, int card, int chosen) {
    if (!HandIsRunning(game)) {
        return;
    }
    if (flag != "T") {
        ChooseForFlippedCard(game, player, card, chosen);
        return;
    }
    TurnInfoRecord& turn = game.TurnInfo;
    turn.HandMonth = CardAt(game, card).Month;
    turn.HandCapture.clear();
    turn.HandCapture.push(card);
    turn.HandCapture.push(chosen);
    게임_뒤집기(game, player, "0");
}

}  // namespace matgo
