/*
 * Handles the plays that fall outside a normal turn: the shake, the bomb, chongtong in a player's
 * cards or on the floor, the choice for the September animal card, and the service card. Each
 * entry point does nothing once HandState is "F". The plays report to game.events and recount
 * points through 점수_계산하기 where a pile changes. Control then passes on through 게임_차례, 게임_뒤집기 or the
 * special result window.
 */
#include "scoring/special_plays.h"

#include <array>
#include <bit>
#include <string>

#include "engine/captured_pile.h"
#include "engine/flip.h"
#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "engine/turn.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/decision_panels.h"
#include "scoring/go_stop.h"
#include "scoring/score_calculation.h"
#include "scoring/settlement.h"

namespace matgo {

namespace {

constexpr int kCardsPerMonth = 4;
// The three bombed cards fan out over their month's stack by this step.
constexpr int kBombStepX = 7;
constexpr int kBombStepY = 5;

bool HandIsRunning(const Game& game) {
    return game.GameInfo.HandState != "F";
}

void RelayHand(Game& game, int player) {
    if (IsUserPlayer(game, player)) {
        Hand_SortUser(game);
    } else {
        Hand_Compact(game, player);
    }
}

// The first month of which all four cards lie at the location; 0 when none does.
int FourOfAMonthAt(const Game& game, int location) {
    // A count of 4 is the only one with its third bit set.
    const CardMask whole = (Cards_CountByMonth(game.Cards.At(location)) >> 2) & kFirstCardsOfMonths;
    // The lowest set bit gives the month: bit 8 means month 8 / 4 + 1 = 3.
    return whole == 0 ? 0 : std::countr_zero(whole) / kCardsPerMonth + 1;
}

// A bomb earns two placeholders, each a later turn spent only flipping. They come in pairs; the
// first pair not yet given is used, and none when all three were given.
void GivePlaceholders(Game& game, int seat) {
    const bool user = IsUserPlayer(game, seat);
    auto& images = user ? game.window.폭탄패 : game.window.폭탄패1;
    for (int pair = 0; pair < kPlaceholders / 2; ++pair) {
        PictureControl& first = images[static_cast<std::size_t>(2 * pair)];
        PictureControl& second = images[static_cast<std::size_t>(2 * pair + 1)];
        // A pair counts as given when either of its images carries a Tag.
        if (!first.Tag.empty() || !second.Tag.empty()) {
            continue;
        }
        const int side = PlayerAt(game, seat).IsUser;
        if (user) {
            // The user's pairs fill the hand area from its right end: slots 9/8, 7/6, 5/4.
            Placeholder_Show(game, first, side, kHandSlots - 1 - 2 * pair);
            Placeholder_Show(game, second, side, kHandSlots - 2 - 2 * pair);
        } else {
            // The computer's placeholders are only marked with a Tag, not drawn.
            first.Tag = std::to_string(side);
            second.Tag = std::to_string(side);
        }
        return;
    }
}

}  // namespace

void 게임_흔들기(Game& game, int seat, int shakenCard) {
    // The shake panel is hidden even when the hand is already over.
    if (game.window.picWave.Visible) {
        game.window.picWave.Visible = false;
    }
    if (!HandIsRunning(game)) {
        return;
    }
    game.events->shaken(seat, shakenCard);
    PlayerState& player = PlayerAt(game, seat);
    player.ShakeCount += 1;
    Status_ShakeCount(game, seat, false);
    if (IsUserPlayer(game, seat)) {
        소리_재생하기(game, "WAVE");
        // The shake is not a turn of its own: the same turn starts again and counts anew.
        player.TurnCount -= 1;
        게임_차례(game, player.Name);
        return;
    }
    // A computer's shake is announced in chat and then put to the user for confirmation.
    채팅_알림(game, "frmGame", "[" + player.Name + "]님께서 흔들었습니다", kYellow, false);
    게임_흔듬확인폼셋팅(game, seat, shakenCard);
}

void 게임_폭탄(Game& game, int seat, int card1, int card2, int card3) {
    if (!HandIsRunning(game)) {
        return;
    }
    game.events->bombPlayed(seat, card1, card2, card3);
    const FloorMatch match = Floor_MatchInfo(game, card1);
    TurnInfoRecord& turn = game.TurnInfo;
    // HandMatches is read before the bombed cards reach the floor and HandCapture after, so only
    // HandCapture includes them.
    turn.HandMatches = Floor_MonthCards(game, card1);
    const std::array<int, 3> bombed{card1, card2, card3};
    for (int card : bombed) {
        CardInfo& info = CardAt(game, card);
        info.Slot = static_cast<std::int16_t>(match.slot);
        game.Cards.SetLocation(card, OnFloor);
    }
    SlotAt(game, match.slot).Occupied = 1;
    turn.HandCapture = Floor_MonthCards(game, card1);
    const FloorSlotInfo& slot = SlotAt(game, match.slot);
    for (std::size_t i = 0; i < bombed.size(); ++i) {
        const int card = bombed[i];
        const CardInfo& info = CardAt(game, card);
        const int step = static_cast<int>(i) + 1;
        // Each card fans out by 7 right and 5 down: the first lands at slot + (7, 5) and the third
        // at slot + (21, 15).
        const int toX = slot.X + kBombStepX * step;
        const int toY = slot.Y + kBombStepY * step;
        Card_Animate(game, card, info.X, info.Y, toX, toY, true, kCardWidth, kCardHeight, 0);
        Card_Place(game, card, toX, toY, true);
    }

    // A bomb adds to the same count as a shake.
    PlayerAt(game, seat).ShakeCount += 1;
    Status_ShakeCount(game, seat, false);
    소리_재생하기(game, "BOMB", 1, true);
    생성_지진효과(game);
    Util_Wait(game, 0.3f);
    GivePlaceholders(game, seat);
    // The bombing turn goes on as a flip.
    게임_뒤집기(game, seat, "0");
}

bool 체크_내총통(Game& game, int player) {
    if (!HandIsRunning(game)) {
        return false;
    }
    // Looks at the location numbered by the player. A true result tells the caller the hand has
    // ended as chongtong.
    const int month = FourOfAMonthAt(game, player);
    if (month == 0) {
        return false;
    }
    게임_총통(game, player, month);
    return true;
}

bool 체크_바닥총통(Game& game) {
    if (!HandIsRunning(game)) {
        return false;
    }
    const int month = FourOfAMonthAt(game, OnFloor);
    if (month == 0) {
        return false;
    }
    // Four cards of one month on the floor are credited to the player returned for order 1.
    게임_총통(game, Player_ByOrder(game, 1), month);
    return true;
}

void 게임_총통(Game& game, int seat, int month) {
    if (!HandIsRunning(game)) {
        return;
    }
    if (game.window.picCommon.Visible) {
        game.window.picCommon.Visible = false;
    }
    Turn_StopTimer(game);
    // The chongtong form is set up before the special result window, which then ends the hand.
    게임_총통폼셋팅(game, seat, month);
    생성_특별결과창(game, seat, "C");
}

void 게임_구열(Game& game, int player, int choice) {
    if (game.window.picGuja.Visible) {
        game.window.picGuja.Visible = false;
        game.window.tmrGuja.setEnabled(false);
    }
    // Answered once: a late second answer (countdown and click together) finds nothing pending.
    PictureControl& animal = game.window.카드[kSeptemberAnimal];
    // The card must also still lie in the player's captured pile, location player + 10.
    if (!HandIsRunning(game) || animal.Tag != "T" ||
        game.Cards[kSeptemberAnimal].Location != player + 10) {
        return;
    }
    animal.Tag.clear();
    const std::string& name = PlayerAt(game, player).Name;
    // Choice 1 keeps the card as yeol. Any other choice turns it into pi and moves it out of the
    // yeol row.
    if (choice == 1) {
        채팅_알림(game, "frmGame", "[" + name + "]님께서 구열을 십자리에 놓으셨습니다", kWhite,
                  false);
    } else {
        if (!IsUserPlayer(game, player)) {
            // Only the computer's choice is delayed.
            Util_Wait(game, 1.5f);
        }
        game.Cards[kSeptemberAnimal].Kind = Pi;
        Pile_Remove(game, player, Yeol, kSeptemberAnimal);
        Pile_Add(game, player, kSeptemberAnimal, false);
        채팅_알림(game, "frmGame", "[" + name + "]님께서 구열을 쌍피로 이동하셨습니다", kWhite,
                  false);
    }
    점수_계산하기(game, player);
    // The turn passes to the other player only when 점수_결과해석 returns true.
    if (점수_결과해석(game, player)) {
        RelayHand(game, player);
        게임_차례(game, Player_OtherName(game, player));
    }
}

void 게임_서비스피(Game& game, int player, int card) {
    if (!HandIsRunning(game)) {
        return;
    }
    game.events->servicePlayed(player, card);
    Pile_TakeServiceCard(game, player, card);
    점수_계산하기(game, player);
    RelayHand(game, player);
    if (체크_내총통(game, player)) {
        return;
    }
    // With no chongtong, the same player plays again, so the service card does not use up the
    // turn.
    게임_차례(game, PlayerAt(game, player).Name);
}

}  // namespace matgo
