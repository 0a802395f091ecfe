// Listens to a session's game: counts the rule families as they occur, notes the bookings of the
// hand, and passes every event on to a trace when one is attached.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_events.h"
#include "sim/tally.h"

namespace matgo::sim {

class SessionListener final : public GameEvents {
  public:
    explicit SessionListener(GameEvents* trace) : trace_(trace) {}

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
    void windowClosing() override;

    void beginHand();
    int bookings() const { return bookings_; }
    bool windowClosed() const { return windowClosed_; }
    const std::string& outcome() const { return outcome_; }
    const Tally& tally() const { return tally_; }
    Tally& tally() { return tally_; }

  private:
    GameEvents* trace_;
    Tally tally_;
    int bookings_ = 0;
    bool windowClosed_ = false;
    std::string outcome_;
};

}  // namespace matgo::sim
