#include "opponent/user_play.h"

#include <vector>

#include "engine/table_access.h"
#include "engine/turn.h"
#include "opponent/computer_choice.h"
#include "opponent/decision_panels.h"
#include "scoring/special_plays.h"

namespace matgo {

namespace {

// The other cards of the played card's month that the user holds as a shake candidate; they
// are marked as used so that the same triple is never offered again.
std::vector<int> takeTripleMates(Game& game, int card) {
    std::vector<int> mates;
    const int month = CardAt(game, card).Month;
    for (int other = 0; other < game.GameInfo.CardCount; ++other) {
        CardInfo& info = CardAt(game, other);
        if (other != card && info.Location == InUserHand && info.Mark == 1 && info.Month == month) {
            info.Mark = 3;
            mates.push_back(other);
        }
    }
    return mates;
}

void playPlainly(Game& game, int card, int power) {
    Decisions_TellMove(game, DecisionKind::Card, kUser, card, power);
    게임_카드이동(game, kUser, card, power);
}

}  // namespace

void playFromHand(Game& game, int card, int power) {
    if (IsBonusCard(card)) {
        Decisions_TellMove(game, DecisionKind::Bonus, kUser, card, power);
        게임_서비스피(game, kUser, card);
        return;
    }
    if (CardAt(game, card).Mark != 1) {
        playPlainly(game, card, power);
        return;
    }
    const std::vector<int> mates = takeTripleMates(game, card);
    if (Check_MatchesFloor(game, card)) {
        if (mates.size() < 2) {
            playPlainly(game, card, power);
            return;
        }
        CardAt(game, card).Mark = 3;
        Decisions_TellMove(game, DecisionKind::Bomb, kUser, card, power);
        게임_폭탄(game, kUser, card, mates[0], mates[1]);
        return;
    }
    if (mates.empty()) {
        playPlainly(game, card, power);
        return;
    }
    CardAt(game, card).Mark = 3;
    Decisions_TellMove(game, DecisionKind::Card, kUser, card, power);
    if (game.window.Minimised()) {
        // Nobody is there to be asked: the card goes down without a shake.
        Decisions_TellAutomatic(game, DecisionKind::Shake, kUser, 0);
        게임_카드이동(game, kUser, card, power);
    } else {
        게임_흔듬폼셋팅(game, card);
    }
}

}  // namespace matgo
