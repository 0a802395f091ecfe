// A game on virtual time with the table laid out by hand: a test puts given cards into the
// players' hands, on the floor, into the captured piles and into the stock, then runs one
// procedure and reads back the tables, the controls and what the game said and played.
//
// Player 0 is the user "홍길동" (seon), player 1 the computer "벨모라가게쥔장"; a hand is running
// with 48 + servicePi cards in play and every sound file present, so each sound is reported.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "opponent/board_geometry.h"
#include "platform/headless/headless_platform.h"
#include "shell/static_tables.h"

namespace matgo {

struct EventLog final : GameEvents {
    struct Notice {
        std::string text;
        Colour colour;
    };
    struct Sound {
        std::string name;
        std::string voice;
    };

    void notice(std::string_view text, Colour colour, bool) override {
        notices.push_back({std::string(text), colour});
    }
    void sound(std::string_view name, std::string_view voice) override {
        sounds.push_back({std::string(name), std::string(voice)});
    }

    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> texts;
        for (const Notice& n : notices) {
            texts.push_back(n.text);
        }
        return texts;
    }
    std::vector<std::string> soundNames() const {
        std::vector<std::string> names;
        for (const Sound& s : sounds) {
            names.push_back(s.name);
        }
        return names;
    }
    int count(std::string_view soundName) const {
        int found = 0;
        for (const Sound& s : sounds) {
            found += s.name == soundName ? 1 : 0;
        }
        return found;
    }
    void clear() {
        notices.clear();
        sounds.clear();
    }

    std::vector<Notice> notices;
    std::vector<Sound> sounds;
};

class TableFixture {
  public:
    static constexpr const char* kUserName = "홍길동";
    static constexpr const char* kComputerName = "벨모라가게쥔장";

    explicit TableFixture(int servicePi = 1, std::uint64_t seed = 1)
        : hp(seed), game(hp.services()) {
        hp.files.setEveryFileExists(true);
        game.events = &log;
        OpponentRoster_Fill(game);
        Board_FillGeometry(game);
        game.Account.Name = kUserName;
        game.Account.Sex = "M";
        game.Account.Balance = "1000000";
        PlayerState& user = game.Players[kUser];
        user.IsUser = 1;
        user.Name = kUserName;
        user.VoiceFolder = "M";
        user.TurnOrder = 1;
        user.Money = "1000000";
        PlayerState& computer = game.Players[kComputer];
        computer.IsUser = 0;
        computer.Name = kComputerName;
        computer.VoiceFolder = "M";
        computer.TurnOrder = 2;
        computer.Money = "1000000";
        game.GameInfo.HandState = "S";
        game.GameInfo.ServicePiCount = static_cast<std::int16_t>(servicePi);
        game.GameInfo.CardCount = static_cast<std::int16_t>(48 + servicePi);
    }

    CardInfo& card(int number) { return game.Cards[static_cast<std::size_t>(number)]; }
    PictureControl& image(int number) { return game.window.카드[static_cast<std::size_t>(number)]; }
    PlayerBoard& board(int player) {
        return game.Boards[static_cast<std::size_t>(game.Players[player].IsUser)];
    }

    // Into the player's first free hand slots, at the slots' positions.
    void inHand(int player, std::initializer_list<int> cards) {
        PlayerBoard& side = board(player);
        for (const int c : cards) {
            for (std::size_t slot = 0; slot < side.Hand.size(); ++slot) {
                if (side.Hand[slot] == -1) {
                    side.Hand[slot] = static_cast<std::int16_t>(c);
                    place(c, side.HandPos[slot].x, side.HandPos[slot].y);
                    break;
                }
            }
            card(c).Location = static_cast<std::int16_t>(player);
        }
    }

    // Each card onto its month's stack, or into the lowest free slot when the month is not there.
    void onFloor(std::initializer_list<int> cards) {
        for (const int c : cards) {
            int slot = -1;
            int depth = 0;
            for (int other = 0; other < 53; ++other) {
                if (card(other).Location == OnFloor && card(other).Slot >= 0 &&
                    card(other).Month == card(c).Month) {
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

    // Appended to the player's rows by kind, in the order given.
    void inPile(int player, std::initializer_list<int> cards) {
        PlayerBoard& side = board(player);
        for (const int c : cards) {
            const auto kind = static_cast<std::size_t>(card(c).Kind);
            side.CapturedPile[kind][static_cast<std::size_t>(side.PileCount[kind])] =
                static_cast<std::int16_t>(c);
            ++side.PileCount[kind];
            card(c).Location = static_cast<std::int16_t>(player + 10);
            card(c).Slot = -1;
        }
    }

    // The stock from its top down.
    void inStock(std::initializer_list<int> cards) {
        std::size_t entry = 0;
        for (const int c : cards) {
            game.Stock[entry++] = static_cast<std::int16_t>(c);
            card(c).Location = InStock;
            place(c, 258, 255);
        }
    }

    std::vector<int> row(int player, int kind) {
        const PlayerBoard& side = board(player);
        const auto k = static_cast<std::size_t>(kind);
        return {side.CapturedPile[k].begin(), side.CapturedPile[k].begin() + side.PileCount[k]};
    }

    std::vector<int> hand(int player) {
        const PlayerBoard& side = board(player);
        return {side.Hand.begin(), side.Hand.end()};
    }

    HeadlessPlatform hp;
    Game game;
    EventLog log;

  private:
    void place(int c, int x, int y) {
        card(c).X = static_cast<std::int16_t>(x);
        card(c).Y = static_cast<std::int16_t>(y);
        image(c).move(x, y);
    }
};

}  // namespace matgo
