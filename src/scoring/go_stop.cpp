/*
 * Decides what follows a player's recount and carries out the Go and Stop calls. 점수_결과해석 tests in
 * a fixed order: a pending September animal choice, a Go/Stop offer, a draw when every player
 * reached the last turn, and a three-ppeok win. It returns true only when none applies. Each
 * choice goes to the user's window or to a computer decision. A Go hands the turn to the other
 * player, and a Stop settles the hand after a short wait.
 */
#include "scoring/go_stop.h"

#include <string>

#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/computer_decisions.h"
#include "opponent/decision_panels.h"
#include "scoring/go_stop_panel.h"
#include "scoring/settlement.h"
#include "scoring/special_plays.h"
#include "shell/paths.h"

namespace matgo {

namespace {

// Go or Stop may be called from this score on, and again only above the score of the last Go.
constexpr int kGoStopScore = 7;
// From this turn on a player plays the last card.
constexpr int kThreePpeok = 3;
constexpr float kGoEffectSeconds = 1.5f;
constexpr Rect kGoEffectPlace{192, 233, 200, 132};

bool HandIsRunning(const Game& game) {
    return game.GameInfo.HandState != "F";
}

void Notice(Game& game, const std::string& text) {
    채팅_알림(game, "frmGame", text, kYellow, false);
}

bool SeptemberAnimalPending(const Game& game, int player) {
    // The choice is pending only while the card's location is player + 10 and its window card is
    // tagged "T".
    return game.Cards[kSeptemberAnimal].Location == player + 10 &&
           game.window.카드[kSeptemberAnimal].Tag == "T";
}

void AskSeptemberAnimal(Game& game, int player) {
    // The user gets the choice window and decides later. A computer player's choice is taken from
    // Decisions_Take and applied at once.
    if (IsUserPlayer(game, player)) {
        게임_구열폼셋팅(game);
        return;
    }
    Notice(game, "[" + PlayerAt(game, player).Name + "]님 구열결정중..");
    게임_구열(game, player, Decisions_Take(game, Point_September(player), 2));
}

// The player may call Go or Stop; on the last turn there is nothing left to go for and the hand
// is won at once.
void OfferGoStop(Game& game, int player) {
    const bool lastTurn = PlayerAt(game, player).TurnCount >= kLastTurn;
    if (lastTurn) {
        생성_게임결과창(game, player);
    } else if (IsUserPlayer(game, player)) {
        게임_고스톱폼셋팅(game);
    } else {
        Robot_GoStopTurn(game, player);
    }
}

// The Go effect picture of the n-th Go, shown for a moment over the board when the program
// has it.
void ShowGoEffect(Game& game, int goCount) {
    // Nothing shows while minimised. The Go count picks the picture, so the second Go looks for
    // eft_GO2.gif, and a missing file skips the effect.
    if (game.window.Minimised()) {
        return;
    }
    const std::string picture = "eft_GO" + std::to_string(goCount) + ".gif";
    if (!game.platform.files.exists(Path_ImageFile(game.platform.files, picture))) {
        return;
    }
    PictureControl& effect = game.window.컨톨_효과;
    effect.move(kGoEffectPlace.left, kGoEffectPlace.top, kGoEffectPlace.width,
                kGoEffectPlace.height);
    effect.Picture = picture;
    // Drawing happens only with a canvas and while presenting; the picture and visibility fields
    // are set either way.
    if (effect.canvas && game.Presenting) {
        effect.canvas->clear();
        const Rect whole{0, 0, kGoEffectPlace.width, kGoEffectPlace.height};
        effect.canvas->drawPicture(picture, whole, whole, kMagenta);
    }
    effect.Visible = true;
    game.window.zOrder.bringToFront(effect);
    Util_Wait(game, kGoEffectSeconds);
    if (effect.canvas && game.Presenting) {
        effect.canvas->clear();
    }
    effect.Picture.clear();
    effect.Visible = false;
}

}  // namespace

bool 점수_결과해석(Game& game, int player) {
    if (!HandIsRunning(game)) {
        return false;
    }
    // The count covers all players and is taken before any early return, for the draw test below.
    int playedOut = 0;
    for (const PlayerState& state : game.Players) {
        if (state.TurnCount >= kLastTurn) {
            ++playedOut;
        }
    }
    const PlayerState& state = PlayerAt(game, player);
    // The order sets priority. A player who reaches 7 points on the last turn is offered Go/Stop,
    // which on that turn opens the result window, before the draw test is reached.
    if (SeptemberAnimalPending(game, player)) {
        AskSeptemberAnimal(game, player);
        return false;
    }
    if (state.Score >= kGoStopScore && state.Score > state.LastGoScore) {
        OfferGoStop(game, player);
        return false;
    }
    if (playedOut == kPlayers) {
        생성_무승부결과창(game);
        return false;
    }
    // This applies only when ThreePpeokRule is 1. For example, a player with PpeokCount 3 and no
    // Go/Stop score wins here with the special result "P".
    if (game.ThreePpeokRule == 1 && state.PpeokCount >= kThreePpeok) {
        Notice(game, "[" + state.Name + "]님께서 3회뻑으로 승리하셨습니다..짝짝짝!!!");
        생성_특별결과창(game, player, "P");
        return false;
    }
    return true;
}

void 게임_고(Game& game, int player) {
    if (!HandIsRunning(game)) {
        return;
    }
    if (game.window.picGostop.Visible) {
        game.window.picGostop.Visible = false;
    }
    PlayerState& state = PlayerAt(game, player);
    state.GoCount += 1;
    // Storing the score at this Go makes the next offer need a strictly higher score; a Go at 8
    // points is offered again only from 9.
    state.LastGoScore = state.Score;
    if (IsUserPlayer(game, player) && state.GoCount > 2) {
        game.GameInfo.ThreeGoFlag = -1;
    }
    game.events->goCalled(player, state.GoCount);
    Status_GoCount(game, player, false);
    Notice(game, "[" + state.Name + "]님 <" + std::to_string(state.GoCount) + "고>(" +
                     std::to_string(state.LastGoScore) + "점)");
    소리_재생하기(game, "GO" + std::to_string(state.GoCount), 1, false, state.VoiceFolder);
    ShowGoEffect(game, state.GoCount);
    // The user's hand is sorted and a computer player's hand compacted before the turn passes to
    // the other player.
    if (IsUserPlayer(game, player)) {
        Hand_SortUser(game);
    } else {
        Hand_Compact(game, player);
    }
    게임_차례(game, Player_OtherName(game, player));
}

void 게임_스톱(Game& game, int player) {
    if (!HandIsRunning(game)) {
        return;
    }
    if (game.window.picGostop.Visible) {
        game.window.picGostop.Visible = false;
    }
    const PlayerState& state = PlayerAt(game, player);
    소리_재생하기(game, "STOP", 1, false, state.VoiceFolder);
    Util_Wait(game, 1.0f);
    // The hand may have been settled while the call was being made (a second answer).
    if (!HandIsRunning(game)) {
        return;
    }
    game.events->stopCalled(player);
    Notice(game, "[" + state.Name + "]님 스톱(" + std::to_string(state.Score) + "점)");
    생성_게임결과창(game, player);
}

}  // namespace matgo
