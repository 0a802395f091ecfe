// A laid-out table (see table_fixture.h) for playing whole turns: every event of the game is
// written down as one line in the simulator's trace form ("notice\ttext", "sound\tname\tvoice",
// "play\tplayer\tcard", "flip\tplayer\tcard", "go\tplayer\tcount", "stop\tplayer",
// "result\tplayer\tW\tamount\tmission"), the game runs with the sign-in's rule switches and the
// mission of the hand already settled, so that turns follow one another as in play.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/table_fixture.h"

namespace matgo {

struct FlowTrace final : GameEvents {
    void notice(std::string_view text, Colour, bool) override { add("notice\t", text); }
    void sound(std::string_view name, std::string_view voice) override {
        add("sound\t", std::string(name) + "\t" + std::string(voice));
    }
    void cardPlayed(int player, int card) override { add("play\t", numbers(player, card)); }
    void bombPlayed(int player, int card1, int card2, int card3) override {
        add("bomb\t",
            numbers(player, card1) + "\t" + std::to_string(card2) + "\t" + std::to_string(card3));
    }
    void shaken(int player, int card) override { add("shake\t", numbers(player, card)); }
    void servicePlayed(int player, int card) override { add("service\t", numbers(player, card)); }
    void cardFlipped(int player, int card) override { add("flip\t", numbers(player, card)); }
    void goCalled(int player, int count) override { add("go\t", numbers(player, count)); }
    void stopCalled(int player) override { add("stop\t", std::to_string(player)); }
    void resultBooked(int player, std::string_view result, std::string_view amount,
                      std::string_view mission) override {
        add("result\t", std::to_string(player) + "\t" + std::string(result) + "\t" +
                            std::string(amount) + "\t" + std::string(mission));
    }
    void windowClosing() override { lines.emplace_back("close"); }

    bool has(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // The lines that begin with the prefix, in order.
    std::vector<std::string> starting(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::vector<std::string> lines;

  private:
    static std::string numbers(int a, int b) {
        return std::to_string(a) + "\t" + std::to_string(b);
    }
    void add(std::string_view kind, std::string_view rest) {
        lines.push_back(std::string(kind) + std::string(rest));
    }
};

class FlowTable : public TableFixture {
  public:
    explicit FlowTable(int servicePi = 1, std::uint64_t seed = 1) : TableFixture(servicePi, seed) {
        game.events = &trace;
        game.TenthTurnRule = 0;
        game.ThreePpeokRule = 1;
        game.SelfPpeokRule = 1;
        game.GameInfo.FirstPlayerName = kUserName;
        game.window.픽쳐_미션수행.Tag = "T";
    }

    // Both players have begun the given number of turns.
    void turnsPlayed(int user, int computer) {
        game.Players[kUser].TurnCount = static_cast<std::int16_t>(user);
        game.Players[kComputer].TurnCount = static_cast<std::int16_t>(computer);
    }

    static std::string noticeLine(std::string_view text) { return "notice\t" + std::string(text); }
    static std::string soundLine(std::string_view name, std::string_view voice = "") {
        return "sound\t" + std::string(name) + "\t" + std::string(voice);
    }

    FlowTrace trace;
};

}  // namespace matgo
