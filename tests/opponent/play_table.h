// A hand in progress on a laid-out table with the window's timers connected: the test clicks,
// ticks or lets time run. Every event of the game is written down as one line in the
// simulator's trace form ("play\t0\t12", "notice\ttext", "result\t1\tL\t-700\t0", ...). The
// mission step of the hand is already past.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/game_events.h"
#include "engine/turn.h"
#include "opponent/computer_decisions.h"
#include "support/laid_table.h"

namespace matgo {

struct TraceLines final : GameEvents {
    void notice(std::string_view text, Colour, bool) override { add("notice\t" + str(text)); }
    void sound(std::string_view name, std::string_view voice) override {
        add("sound\t" + str(name) + "\t" + str(voice));
    }
    void cardPlayed(int player, int card) override { add("play\t" + pair(player, card)); }
    void bombPlayed(int player, int card, int, int) override { add("bomb\t" + pair(player, card)); }
    void shaken(int player, int card) override { add("shake\t" + pair(player, card)); }
    void servicePlayed(int player, int card) override { add("service\t" + pair(player, card)); }
    void cardFlipped(int player, int card) override { add("flip\t" + pair(player, card)); }
    void goCalled(int player, int count) override { add("go\t" + pair(player, count)); }
    void stopCalled(int player) override { add("stop\t" + std::to_string(player)); }
    void resultBooked(int player, std::string_view result, std::string_view amount,
                      std::string_view mission) override {
        add("result\t" + std::to_string(player) + "\t" + str(result) + "\t" + str(amount) + "\t" +
            str(mission));
    }
    void windowClosing() override { add("close"); }

    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool has(std::string_view line) const { return count(line) > 0; }
    // The lines that begin with the prefix, in order.
    std::vector<std::string> starting(std::string_view prefix) const {
        std::vector<std::string> found;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.starts_with(prefix); });
        return found;
    }
    // Position of the first line equal to the text; lines.size() when there is none.
    std::size_t indexOf(std::string_view line) const {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) -
                                        lines.begin());
    }

    std::vector<std::string> lines;

  private:
    static std::string str(std::string_view text) { return std::string(text); }
    static std::string pair(int a, int b) { return std::to_string(a) + "\t" + std::to_string(b); }
    void add(std::string line) { lines.push_back(std::move(line)); }
};

class PlayTable : public LaidTable {
  public:
    explicit PlayTable(int servicePi = 1) : LaidTable(servicePi, 1, true) {
        game.events = &trace;
        GameWindow_ConnectTimers(game);
        game.ThreePpeokRule = 1;
        game.GameInfo.FirstPlayerName = kUserName;
        game.window.픽쳐_미션수행.Tag = "T";
        game.Stock.fill(-1);
    }

    // Lets virtual time run until the condition holds; false when it never does.
    bool runUntil(const std::function<bool()>& done, double seconds = 600) {
        return hp.loop.runUntil(done, seconds);
    }
    void wait(double seconds) { hp.loop.wait(seconds); }

    TraceLines trace;
};

// User: 0 (January gwang), 5 (February ribbon). Computer: 8 and 12. Floor: a January pi, a
// February pi and June. Each user card takes one floor card.
struct MatchTable : PlayTable {
    MatchTable() {
        inHand(kUser, {0, 5});
        inHand(kComputer, {8, 12});
        onFloor({2, 6, 20});
        inStock({36, 40, 44, 45, 38, 39});
    }
    void userTurn() { 게임_차례(game, kUserName); }
};

}  // namespace matgo
