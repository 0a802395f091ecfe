/*
 * Answers the user's decision points with the computer's own choice rules. A turn takes
 * Robot_ChooseCardByRules' card, or the point's first placeholder option when it names none. A
 * floor choice is decided between the point's first two options, and shake, Go/Stop and September
 * get fixed or score-based values. RobotUser hands only the user's points to it, and
 * Robot_TurnForUser builds the turn point only when a placeholder is needed.
 */
#include "opponent/robot_user.h"

#include "engine/floor_and_hand.h"
#include "opponent/computer_choice.h"

namespace matgo {

namespace {

bool userGoes(const Game& game) {
    const PlayerState& computer = game.Players[kComputer];
    // With the computer at 1 gwang point and 0 pi points the sum is 1, so Go (1); at 1 and 1 it is
    // 2, so Stop (0).
    return computer.GwangPoints + computer.PiPoints <= 1;
}

Decision answer(const DecisionPoint& point, DecisionKind kind, int value) {
    return {kind, static_cast<std::int8_t>(point.player), static_cast<std::int16_t>(value)};
}

// With no card named by the rules, the first placeholder the turn offers.
std::optional<Decision> placeholderOf(const DecisionPoint& point) {
    for (int i = 0; i < point.optionCount; ++i) {
        const Decision& option = point.options[static_cast<std::size_t>(i)];
        if (option.kind == DecisionKind::Placeholder) {
            return option;
        }
    }
    return std::nullopt;
}

std::optional<Decision> turn(const Game& game, const DecisionPoint& point) {
    const int card = Robot_ChooseCardByRules(game, point.player);
    if (card < 0) {
        return placeholderOf(point);
    }
    return answer(point, DecisionKind::Card, card);
}

}  // namespace

std::optional<Decision> Robot_DecideForUser(Game& game, const DecisionPoint& point) {
    switch (point.question) {
        case Question::Turn:
            return turn(game, point);
        case Question::Shake:
            return answer(point, DecisionKind::Shake, 1);
        case Question::FloorChoice: {
            const int chosen = Robot_ChooseFloorCard(game, point.player, point.options[0].value,
                                                     point.options[1].value);
            return answer(point, DecisionKind::FloorChoice, chosen);
        }
        case Question::GoStop:
            return answer(point, DecisionKind::GoStop, userGoes(game) ? 1 : 0);
        case Question::September:
            return answer(point, DecisionKind::September, 2);
    }
    // Reached only for a question outside the listed ones.
    return std::nullopt;
}

std::optional<Decision> Robot_TurnForUser(const Game& game) {
    const int card = Robot_ChooseCardByRules(game, kUser);
    if (card < 0) {
        return placeholderOf(Point_Turn(game, kUser));
    }
    return Decision{DecisionKind::Card, static_cast<std::int8_t>(kUser),
                    static_cast<std::int16_t>(card)};
}

std::optional<Decision> RobotUser::ask(Game& game, const DecisionPoint& point) {
    // Points of any other player get no answer.
    if (point.player != kUser) {
        return std::nullopt;
    }
    return Robot_DecideForUser(game, point);
}

}  // namespace matgo
