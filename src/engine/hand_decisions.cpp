/*
 * Builds the decision points the game poses and passes them to the hand's listener. A Point_
 * function fills a DecisionPoint with the answers the rules allow there. Decisions_Ask hands the
 * point to game.decisions and keeps an answer only when the point allows it, and the Tell
 * functions report what was decided. Decisions_Take joins the two for the computer's questions
 * outside its turn: it stores the rules' value in ruled, asks, then tells and returns the value
 * settled on. With no listener set, asking yields nothing and telling does nothing.
 */
#include "engine/hand_decisions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game.h"

namespace matgo {

namespace {

DecisionPoint pointOf(Question question, int player) {
    DecisionPoint point;
    point.question = question;
    point.player = player;
    return point;
}

}  // namespace

// Options past kMaxOptions (24) are dropped without notice; each option carries the point's
// player, so allows can compare players directly.
void DecisionPoint::add(DecisionKind kind, int value) {
    if (optionCount < kMaxOptions) {
        options[static_cast<std::size_t>(optionCount++)] = {kind, static_cast<std::int8_t>(player),
                                                            static_cast<std::int16_t>(value)};
    }
}

bool DecisionPoint::allows(const Decision& answer) const {
    if (answer.player != player || !Question_Answers(question, answer.kind)) {
        return false;
    }
    for (int i = 0; i < optionCount; ++i) {
        const Decision& option = options[static_cast<std::size_t>(i)];
        // A card answer matches an option of any playing kind: Point_Turn offers only Card
        // options, so an answer of Bomb or Bonus for card 5 is allowed by the option Card 5.
        const bool sameKind = option.kind == answer.kind ||
                              (Decision_PlaysCard(option.kind) && Decision_PlaysCard(answer.kind));
        if (sameKind && option.value == answer.value) {
            return true;
        }
    }
    return false;
}

DecisionKind Question_Kind(Question question) {
    switch (question) {
        case Question::Turn:
            return DecisionKind::Card;
        case Question::Shake:
            return DecisionKind::Shake;
        case Question::FloorChoice:
            return DecisionKind::FloorChoice;
        case Question::GoStop:
            return DecisionKind::GoStop;
        case Question::September:
            return DecisionKind::September;
    }
    // Reached only for a value outside the enum's cases, which is then treated as a turn.
    return DecisionKind::Card;
}

bool Question_Answers(Question question, DecisionKind kind) {
    if (question == Question::Turn) {
        // A turn is answered by a played card of any kind or by a placeholder; every other
        // question only by its own kind.
        return Decision_PlaysCard(kind) || kind == DecisionKind::Placeholder;
    }
    return kind == Question_Kind(question);
}

DecisionPoint Point_Turn(const Game& game, int player) {
    DecisionPoint point = pointOf(Question::Turn, player);
    // The bound is read once: each option added is a store the compiler cannot tell from the game.
    const int cards = std::min<int>(game.GameInfo.CardCount, kCardTableSize);
    // Only cards in the player's hand numbered below the hand's card count, capped at the table
    // size, are offered.
    for (const int card : CardsOf(game.Cards.At(player) & Cards_Below(cards))) {
        point.add(DecisionKind::Card, card);
    }
    // The user is recognised by name, so his row 폭탄패 is read; any other player reads the
    // computer's row 폭탄패1.
    const bool user = game.Players[static_cast<std::size_t>(player)].Name == game.Account.Name;
    const auto& placeholders = user ? game.window.폭탄패 : game.window.폭탄패1;
    for (int element = 0; element < kPlaceholders; ++element) {
        const std::string& tag = placeholders[static_cast<std::size_t>(element)].Tag;
        // An empty tag means no placeholder at that element, and kUsedPlaceholder marks one whose
        // flip is spent; each remaining one is offered by its element index.
        if (!tag.empty() && tag != kUsedPlaceholder) {
            point.add(DecisionKind::Placeholder, element);
        }
    }
    return point;
}

DecisionPoint Point_Shake(int player, int card) {
    DecisionPoint point = pointOf(Question::Shake, player);
    point.card = card;
    point.add(DecisionKind::Shake, 1);
    point.add(DecisionKind::Shake, 0);
    return point;
}

DecisionPoint Point_FloorChoice(int player, int card, bool flipped, int cardA, int cardB) {
    DecisionPoint point = pointOf(Question::FloorChoice, player);
    point.card = card;
    point.flipped = flipped;
    point.add(DecisionKind::FloorChoice, cardA);
    point.add(DecisionKind::FloorChoice, cardB);
    return point;
}

DecisionPoint Point_GoStop(int player) {
    DecisionPoint point = pointOf(Question::GoStop, player);
    point.add(DecisionKind::GoStop, 1);
    point.add(DecisionKind::GoStop, 0);
    return point;
}

DecisionPoint Point_September(int player) {
    DecisionPoint point = pointOf(Question::September, player);
    point.add(DecisionKind::September, 2);
    point.add(DecisionKind::September, 1);
    return point;
}

std::optional<Decision> Decisions_Ask(Game& game, const DecisionPoint& point) {
    if (game.decisions == nullptr) {
        return std::nullopt;
    }
    std::optional<Decision> answer = game.decisions->ask(game, point);
    // An answer the point does not allow counts as no answer, so the game falls back to its own
    // way.
    if (answer && !point.allows(*answer)) {
        return std::nullopt;
    }
    return answer;
}

void Decisions_Tell(Game& game, const Decision& decision) {
    if (game.decisions != nullptr) {
        game.decisions->decided(game, decision);
    }
}

void Decisions_TellMove(Game& game, DecisionKind kind, int player, int value, int power) {
    bool& timerAnswering = game.window.TimerAnswering;
    // Only the user's moves can be time-outs. For the computer the && stops before the exchange,
    // leaving the flag untouched; for the user, std::exchange reads and clears it in one step, so
    // his next move is marked only if a timer sets it again.
    const bool timedOut = player == kUser && std::exchange(timerAnswering, false);
    Decisions_Tell(game, {kind, static_cast<std::int8_t>(player), static_cast<std::int16_t>(value),
                          static_cast<std::int8_t>(power), timedOut});
}

void Decisions_TellAutomatic(Game& game, DecisionKind kind, int player, int value) {
    // Power stays 0 and the decision is always marked as a time-out.
    Decisions_Tell(
        game, {kind, static_cast<std::int8_t>(player), static_cast<std::int16_t>(value), 0, true});
}

int Decisions_Take(Game& game, DecisionPoint point, int ruled) {
    // Without a listener the rules' value stands and nothing is told.
    if (game.decisions == nullptr) {
        return ruled;
    }
    // The point is taken by value, so filling ruled changes only this copy, which lets the
    // listener see what the rules would answer.
    point.ruled = Decision{Question_Kind(point.question), static_cast<std::int8_t>(point.player),
                           static_cast<std::int16_t>(ruled)};
    const std::optional<Decision> answer = Decisions_Ask(game, point);
    // For example, with ruled 1 (Go) and a listener answering 0, Stop is told and 0 returned; with
    // no answer, or one the point refuses, 1 is told and returned.
    const int value = answer ? answer->value : ruled;
    Decisions_Tell(game, {Question_Kind(point.question), static_cast<std::int8_t>(point.player),
                          static_cast<std::int16_t>(value)});
    return value;
}

}  // namespace matgo
