// What the game tells its front ends as it plays: notices, sound requests, plays, flips, Go and
// Stop calls and the booking of results. The simulator's trace and the tests listen here; the
// game itself never depends on anyone listening.
#pragma once

#include <string_view>

#include "platform/colour.h"

namespace matgo {

class GameEvents {
  public:
    virtual ~GameEvents() = default;
    virtual void notice(std::string_view /*text*/, Colour /*colour*/, bool /*bold*/) {}
    virtual void sound(std::string_view /*name*/, std::string_view /*voiceFolder*/) {}
    virtual void cardPlayed(int /*player*/, int /*card*/) {}
    virtual void bombPlayed(int /*player*/, int /*card1*/, int /*card2*/, int /*card3*/) {}
    virtual void shaken(int /*player*/, int /*card*/) {}
    virtual void servicePlayed(int /*player*/, int /*card*/) {}
    virtual void cardFlipped(int /*player*/, int /*card*/) {}
    virtual void goCalled(int /*player*/, int /*goCount*/) {}
    virtual void stopCalled(int /*player*/) {}
    virtual void resultBooked(int /*player*/, std::string_view /*result*/,
                              std::string_view /*amount*/, std::string_view /*missionFlag*/) {}
    // The game window is being unloaded: the program closes down (once, whatever the reason).
    virtual void windowClosing() {}
};

}  // namespace matgo
