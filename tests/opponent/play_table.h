// A hand in progress on virtual time, laid out by hand: the test puts cards into the hands, on
// the floor, into the captured piles and into the stock, connects the window's timers and then
// clicks, ticks or lets time run. Every event of the game is written down as one line in the
// simulator's trace form ("play\t0\t12", "notice\ttext", "result\t1\tL\t-700\t0", ...).
//
// Player 0 is the user "홍길동" (seon), player 1 the computer "벨모라가게쥔장"; both hold
// 1,000,000; every sound file exists, so each sound is reported; the mission step of the hand
// is already past.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/game.h"
#include "opponent/board_geometry.h"
#include "opponent/computer_decisions.h"
#include "platform/headless/headless_platform.h"
#include "shell/static_tables.h"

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

class PlayTable {
  public:
    static constexpr const char* kUserName = "홍길동";
    static constexpr const char* kComputerName = "벨모라가게쥔장";

    explicit PlayTable(int servicePi = 1) : game(hp.services()) {
        hp.files.setEveryFileExists(true);
        game.events = &trace;
        OpponentRoster_Fill(game);
        Board_FillGeometry(game);
        GameWindow_ConnectTimers(game);
        game.Account.Name = kUserName;
        game.Account.Sex = "M";
        game.Account.Balance = "1000000";
        game.ThreePpeokRule = 1;
        setUpPlayer(kUser, kUserName, 1);
        setUpPlayer(kComputer, kComputerName, 2);
        game.GameInfo.HandState = "S";
        game.GameInfo.ServicePiCount = static_cast<std::int16_t>(servicePi);
        game.GameInfo.CardCount = static_cast<std::int16_t>(48 + servicePi);
        game.GameInfo.FirstPlayerName = kUserName;
        game.window.픽쳐_미션수행.Tag = "T";
        game.Stock.fill(-1);
    }

    CardInfo& card(int number) { return game.Cards[static_cast<std::size_t>(number)]; }
    PictureControl& image(int number) { return game.window.카드[static_cast<std::size_t>(number)]; }
    PlayerBoard& board(int player) {
        return game.Boards[static_cast<std::size_t>(game.Players[player].IsUser)];
    }

    // Into the player's first free hand slots, face up at the slots' positions.
    void inHand(int player, std::initializer_list<int> cards) {
        PlayerBoard& side = board(player);
        for (const int c : cards) {
            const auto free = std::find(side.Hand.begin(), side.Hand.end(), -1);
            const BoardPoint at = side.HandPos[static_cast<std::size_t>(free - side.Hand.begin())];
            *free = static_cast<std::int16_t>(c);
            card(c).Location = static_cast<std::int16_t>(player);
            place(c, at.x, at.y);
        }
    }

    // Each card onto its month's stack, or into the lowest free slot when the month is not there.
    void onFloor(std::initializer_list<int> cards) {
        for (const int c : cards) {
            int slot = -1;
            int depth = 0;
            for (int other = 0; other < kCardTableSize; ++other) {
                if (card(other).Location == OnFloor && card(other).Month == card(c).Month) {
                    slot = card(other).Slot;
                    ++depth;
                }
            }
            if (slot < 0) {
                slot = 0;
                while (game.FloorSlots[static_cast<std::size_t>(slot)].Occupied != 0) {
                    ++slot;
                }
            }
            FloorSlotInfo& target = game.FloorSlots[static_cast<std::size_t>(slot)];
            target.Occupied = 1;
            card(c).Location = OnFloor;
            card(c).Slot = static_cast<std::int16_t>(slot);
            place(c, target.X + 8 * depth, target.Y + 6 * depth);
        }
    }

    // Appended to the player's captured rows by kind.
    void inPile(int player, std::initializer_list<int> cards) {
        PlayerBoard& side = board(player);
        for (const int c : cards) {
            const auto kind = static_cast<std::size_t>(card(c).Kind);
            side.CapturedPile[kind][static_cast<std::size_t>(side.PileCount[kind]++)] =
                static_cast<std::int16_t>(c);
            card(c).Location = static_cast<std::int16_t>(InUserPile + player);
        }
    }

    // The stock from its top down.
    void inStock(std::initializer_list<int> cards) {
        std::size_t i = 0;
        for (const int c : cards) {
            game.Stock[i++] = static_cast<std::int16_t>(c);
        }
    }

    // Lets virtual time run until the condition holds; false when it never does.
    bool runUntil(const std::function<bool()>& done, double seconds = 600) {
        return hp.loop.runUntil(done, seconds);
    }
    void wait(double seconds) { hp.loop.wait(seconds); }

    HeadlessPlatform hp;
    Game game;
    TraceLines trace;

  private:
    void setUpPlayer(int index, const char* name, int order) {
        PlayerState& player = game.Players[static_cast<std::size_t>(index)];
        player.IsUser = index == kUser ? 1 : 0;
        player.Name = name;
        player.VoiceFolder = "M";
        player.TurnOrder = static_cast<std::int16_t>(order);
        player.Money = "1000000";
    }

    void place(int c, int x, int y) {
        card(c).X = static_cast<std::int16_t>(x);
        card(c).Y = static_cast<std::int16_t>(y);
        image(c).move(x, y);
        image(c).Visible = true;
    }
};

}  // namespace matgo
