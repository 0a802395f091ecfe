// The computer's own rules applied to the user's side: the card by its priority list (a
// placeholder when nothing matches), Go while the computer holds at most one point of gwang and
// pi, the floor card by its rule, always the shake and the September animal to double pi. The
// simulator's robot user and the expert's rollouts play the user this way.
#pragma once

#include <optional>

#include "engine/game.h"

namespace matgo {

// The rules' answer to one of the user's questions; nothing when the user has no move.
std::optional<Decision> Robot_DecideForUser(Game& game, const DecisionPoint& point);
// The same answer to the user's turn, with the turn's options listed only when the rules name no
// card and a placeholder is to be played.
std::optional<Decision> Robot_TurnForUser(const Game& game);

// Answers the user's questions by the rules, and nothing else.
class RobotUser final : public HandDecisions {
  public:
    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override;
};

}  // namespace matgo
