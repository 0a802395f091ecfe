// The state of the players, their hands and captured piles, the floor, the stock, the current
// hand and the current turn. Integers are 16-bit as the game has always stored them; amounts of
// money and account counters are decimal texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/card_list.h"
#include "engine/card_table.h"
#include "engine/pile_tally.h"

namespace matgo {

constexpr int kPlayers = 2;
constexpr int kUser = 0;
constexpr int kComputer = 1;
constexpr int kHandSlots = 10;
constexpr int kFloorSlots = 12;
// A player's tenth turn is the last of the hand.
constexpr int kLastTurn = 10;
// Room for every card of a kind: the pi row may hold all 24 month pi, the five bonus cards and
// the September animal.
constexpr int kPileRowCapacity = 30;
constexpr int kStockEntries = kCardTableSize + 1;  // indices 0 .. CardCount

struct PlayerState {
    std::int16_t IsUser = 0;     // also the index of the player's board
    std::int16_t TurnOrder = 0;  // 1 plays first (seon), 2 second
    std::int16_t TurnCount = 0;  // 10 marks the player's last card
    std::string Name;
    std::string VoiceFolder;
    std::int16_t Avatar = 0;
    std::string Money = "0";
    std::string Winnings = "0";
    std::string Wins = "0";
    std::string Losses = "0";
    std::string Draws = "0";
    std::int16_t GoCount = 0;
    std::int16_t LastGoScore = 0;
    std::int16_t Score = 0;
    std::int16_t ShakeCount = 0;
    std::int16_t PpeokCount = 0;
    std::int16_t YeolSevenFlag = 0;
    std::int16_t GwangPoints = 0;
    std::int16_t PiPoints = 0;
    std::int16_t PiValue = 0;
    std::int8_t GodoriShown = 0;
    std::int8_t CheongdanShown = 0;
    std::int8_t ChodanShown = 0;
    std::int8_t HongdanShown = 0;
    std::int16_t GwangCount = 0;
    std::int16_t PiCardCount = 0;
    std::int16_t YeolCount = 0;
    std::int16_t TtiCount = 0;
    std::int16_t CapturedCount = 0;
    std::string MissionWins = "0";
};

struct BoardPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// One side of the board. Kinds are 1..4; index 0 of the kind arrays is unused.
struct PlayerBoard {
    std::array<BoardPoint, kHandSlots> HandPos{};
    std::array<std::int16_t, kHandSlots> Hand{};
    std::array<BoardPoint, 5> PilePos{};
    std::array<std::array<std::int16_t, kPileRowCapacity>, 5> CapturedPile{};
    std::array<std::int16_t, 5> PileCount{};
    PileTally Tally{};

    PlayerBoard() {
        Hand.fill(-1);
        for (auto& row : CapturedPile) {
            row.fill(-1);
        }
    }
};

struct FloorSlotInfo {
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Occupied = 0;
};

struct GameInfoRecord {
    std::string HandState = "F";
    std::string ItemFlag = "F";
    std::int16_t CurrentPlayer = -1;
    std::int16_t CardCount = 49;
    bool AwaitingUserPlay = false;
    std::string FirstPlayerName;
    std::int16_t CurrentMission = -1;
    std::int16_t ThreeGoFlag = 0;
    std::int16_t ServicePiCount = 1;
};

struct TurnInfoRecord {
    CardList HandMatches;
    CardList FlipMatches;
    CardList HandCapture;
    CardList FlipCapture;
    std::int16_t PlayedCard = 0;
    CardList FlipBonus;
    std::int16_t HandMonth = -1;
    std::int16_t FlipMonth = -1;
    std::int16_t SpecialEvent = 0;
};

// PpeokOwner is indexed by month 1..12; index 0 is unused.
using PpeokOwnerTable = std::array<std::int16_t, 13>;

}  // namespace matgo
