// The trace of a single hand: one tab-separated line per event, and at the end each player's
// captured piles, score and balance.
#pragma once

#include <ostream>
#include <string_view>

#include "engine/game.h"
#include "engine/game_events.h"

namespace matgo::sim {

class TraceWriter final : public GameEvents {
  public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    void notice(std::string_view text, Colour colour, bool bold) override;
    void sound(std::string_view name, std::string_view voiceFolder) override;
    void cardPlayed(int player, int card) override;
    void bombPlayed(int player, int card1, int card2, int card3) override;
    void shaken(int player, int card) override;
    void servicePlayed(int player, int card) override;
    void cardFlipped(int player, int card) override;
    void goCalled(int player, int goCount) override;
    void stopCalled(int player) override;
    void resultBooked(int player, std::string_view result, std::string_view amount,
                      std::string_view missionFlag) override;

    // The closing lines: piles, scores and balances of both players.
    void finish(const Game& game);

  private:
    std::ostream& out_;
};

}  // namespace matgo::sim
