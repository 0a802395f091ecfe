#include "opponent/robot_user.h"

#include "engine/floor_and_hand.h"
#include "opponent/computer_choice.h"

namespace matgo {

namespace {

bool userGoes(const Game& game) {
    const PlayerState& computer = game.Players[kComputer];
    return computer.GwangPoints + computer.PiPoints <= 1;
}

Decision answer(const DecisionPoint& point, DecisionKind kind, int value) {
    return {kind, static_cast<std::int8_t>(point.player), static_cast<std::int16_t>(value)};
}

std::optional<Decision> turn(const Game& game, const DecisionPoint& point) {
    const int card = Robot_ChooseCardByRules(game, point.player);
    for (int i = 0; i < point.optionCount && card < 0; ++i) {
        const Decision& option = point.options[static_cast<std::size_t>(i)];
        if (option.kind == DecisionKind::Placeholder) {
            return option;
        }
    }
    if (card < 0) {
        return std::nullopt;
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
    return std::nullopt;
}

std::optional<Decision> RobotUser::ask(Game& game, const DecisionPoint& point) {
    if (point.player != kUser) {
        return std::nullopt;
    }
    return Robot_DecideForUser(game, point);
}

}  // namespace matgo
