// A game on virtual time with a hand running and the table laid out by hand: tests put given
// cards into the players' hands, on the floor, into the captured piles and into the stock, then
// run procedures and read back the tables and controls. The fixtures of the test folders build
// on it with the listener they need.
//
// Player 0 is the user "홍길동" (seon), player 1 the computer "벨모라가게쥔장", both holding
// 1,000,000; 48 + servicePi cards are in play and every sound file exists.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/game.h"
#include "media/wav_bytes.h"
#include "opponent/board_geometry.h"
#include "platform/headless/headless_platform.h"
#include "shell/static_tables.h"

namespace matgo {

class LaidTable {
  public:
    static constexpr const char* kUserName = "홍길동";
    static constexpr const char* kComputerName = "벨모라가게쥔장";

    // showImages: laying a card also shows its image.
    LaidTable(int servicePi, std::uint64_t seed, bool showImages)
        : hp(seed), game(hp.services()), showImages_(showImages) {
        hp.files.setEveryFileExists(true, Wave_SilentClip(0.05));
        OpponentRoster_Fill(game);
        Board_FillGeometry(game);
        game.Account.Name = kUserName;
        game.Account.Sex = "M";
        game.Account.Balance = "1000000";
        setUpPlayer(kUser, kUserName, 1);
        setUpPlayer(kComputer, kComputerName, 2);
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
            game.Cards.SetLocation(c, player);
        }
    }

    // Each card onto its month's stack, or into the lowest free slot when the month is not there.
    void onFloor(std::initializer_list<int> cards) {
        for (const int c : cards) {
            int slot = -1;
            int depth = 0;
            for (int other = 0; other < kCardTableSize; ++other) {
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
            game.Cards.SetLocation(c, OnFloor);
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
            PileTally_Count(side.Tally, static_cast<int>(kind), card(c), 1);
            game.Cards.SetLocation(c, InUserPile + player);
            card(c).Slot = -1;
        }
    }

    // The stock from its top down.
    void inStock(std::initializer_list<int> cards) {
        game.StockTop = 0;
        std::size_t entry = 0;
        for (const int c : cards) {
            game.Stock[entry++] = static_cast<std::int16_t>(c);
            game.Cards.SetLocation(c, InStock);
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
        if (showImages_) {
            image(c).Visible = true;
        }
    }

    bool showImages_;
};

}  // namespace matgo
