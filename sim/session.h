// A simulated sign-in: one game on virtual time, signed in as a contest entrant and premium member
// with a large balance, playing hand after hand from the start button to the booked result. The
// user either walks away (every turn and panel answered by its time-out) or plays by the
// computer's own rules. After every hand the invariants are checked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "expert/expert_decider.h"
#include "platform/headless/headless_platform.h"
#include "sim/invariants.h"
#include "sim/options.h"
#include "sim/session_listener.h"
#include "sim/tally.h"

namespace matgo::sim {

// A registered user of a game service to play as, instead of the simulated offline account.
struct OnlineAccount {
    std::string url;
    std::string name;
    std::string password;
};

struct SessionConfig {
    std::uint64_t seed = 1;
    int servicePi = 1;
    std::string stake = "100";
    UserMode user = UserMode::Timeout;
    std::optional<OnlineAccount> online;
    // Keep the drawing operations on the recording canvases (tests read them; long runs don't).
    bool recordDrawing = false;
    ComputerLevel computer = ComputerLevel::Normal;
    ExpertLimits expert{};
    // Keep each hand's record (HandResult::record).
    bool record = false;
};

// A hand laid out in advance instead of shuffled.
struct HandScript {
    std::string dealOrder;
    bool computerFirst = true;
    int mission = -1;
};

struct HandResult {
    bool ended = false;
    // The balance could not cover the hand: the game sent the user to the top-up page and
    // closed, as it does for a player. The end of a run, not a fault.
    bool balanceExhausted = false;
    std::string outcome;  // one line naming the bookings, for signatures
    std::vector<std::string> violations;
    std::string record;  // the hand's record in binary form, when the session keeps them
};

class Session {
  public:
    explicit Session(const SessionConfig& config, GameEvents* trace = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Plays one hand; the result stays on the board until the next hand dismisses it.
    HandResult playHand(const std::optional<HandScript>& script = std::nullopt);

    Game& game() { return game_; }
    HeadlessPlatform& platform() { return platform_; }
    // Online sessions: empty once signed in, else what the sign-in said.
    const std::string& signInProblem() const { return signInProblem_; }
    // Reports the exit to the service and closes the game window.
    void leave();
    const Tally& tally() const { return listener_.tally(); }
    // The expert's searches so far; nothing at the normal level.
    const ExpertStats* expertStats() const;

  private:
    void prepareHand();
    void start(const std::optional<HandScript>& script);
    bool runToEnd();
    bool handOver() const;
    bool userMustAct() const;
    void actForUser();
    void dismissResult();
    void signInOnline(const OnlineAccount& account);
    std::vector<std::string> serviceProblems(std::size_t shownBefore) const;

    SessionConfig config_;
    HeadlessPlatform platform_;
    Game game_;
    SessionListener listener_;
    std::string signInProblem_;
    // Records the hands (and, at the expert level, searches the computer's decisions).
    std::unique_ptr<HandRecorder> recorder_;
    const ExpertDecider* expert_ = nullptr;
};

// The simulated account's sign-in name.
inline constexpr const char* kSimulatedUser = "모의사용자";
// A hand must end within this much virtual time.
inline constexpr double kHandTimeLimitSeconds = 3 * 3600.0;

}  // namespace matgo::sim
