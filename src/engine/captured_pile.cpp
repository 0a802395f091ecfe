#include "engine/captured_pile.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/card_list.h"
#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "scoring/bcals/bcals.h"
#include "scoring/first_ppeok.h"
#include "scoring/score_calculation.h"
#include "scoring/special_plays.h"

namespace matgo {

namespace {

// From the tenth turn on, a player's events no longer take pi from the opponent.

constexpr std::array<int, 5> kRowSpacing{0, 12, 18, 15, 15};
// The pi row wraps after seven cards, each new line 29 pixels above the last.
constexpr int kPiLineLength = 7;
constexpr int kPiLineRise = 29;
constexpr int kLastPiLine = 2;

bool handStopped(const Game& game) {
    return game.GameInfo.HandState == "F";
}

std::array<std::int16_t, kPileRowCapacity>& RowOf(Game& game, int player, int kind) {
    return BoardOf(game, player).CapturedPile[static_cast<std::size_t>(kind)];
}

std::int16_t& RowCount(Game& game, int player, int kind) {
    return BoardOf(game, player).PileCount[static_cast<std::size_t>(kind)];
}

using RowOffsets = std::array<Point, kPileRowCapacity>;

// Where each entry of a row lies from the row's origin, worked out once for every kind.
constexpr std::array<RowOffsets, 5> kEntryOffsets = [] {
    std::array<RowOffsets, 5> offsets{};
    for (std::size_t kind = 0; kind < offsets.size(); ++kind) {
        const int spacing = kRowSpacing[kind];
        for (int entry = 0; entry < kPileRowCapacity; ++entry) {
            const int line = kind == Pi ? std::min(entry / kPiLineLength, kLastPiLine) : 0;
            const int column = entry - line * kPiLineLength;
            offsets[kind][static_cast<std::size_t>(entry)] = {column * spacing,
                                                              -line * kPiLineRise};
        }
    }
    return offsets;
}();

Point entryPosition(BoardPoint origin, const RowOffsets& offsets, int entry) {
    const Point offset = offsets[static_cast<std::size_t>(entry)];
    return {origin.x + offset.x, origin.y + offset.y};
}

// Whether the card's record and image both sit at the point already. Placing it again would only
// bring it to the front, and a game nobody watches never reads the stacking order.
bool isPlacedAt(Game& game, int card, Point at) {
    const CardInfo& info = CardAt(game, card);
    const PictureControl& image = CardImage(game, card);
    return info.X == at.x && info.Y == at.y && image.Left == at.x && image.Top == at.y;
}

// The sound asks for no wait, so like the pi count's place it only matters to a window. Kept out
// of line so that an unwatched slide saves and restores fewer registers.
[[gnu::noinline]] void showSlideInWindow(Game& game, int player, int kind, Point at) {
    소리_재생하기(game, "TUCK");
    if (kind == Pi) {
        Label& piCount =
            game.window.lblPinum[static_cast<std::size_t>(PlayerAt(game, player).IsUser)];
        piCount.Left = at.x + 37;
        piCount.Top = at.y + 12;
    }
}

// The captured card's slide to its entry of the row, with the pi count following the pi row's end.
void slideIntoRow(Game& game, int player, int kind, int card, Point at) {
    const CardInfo& info = CardAt(game, card);
    Card_Animate(game, card, info.X, info.Y, at.x, at.y, false, kCardWidth, kCardHeight, 0);
    Card_Place(game, card, at.x, at.y, true);
    if (game.Presenting) {
        showSlideInWindow(game, player, kind, at);
    }
}

// Moves the valid entries of a row to its front in their order and counts them. The entries from
// the count on are always empty, so only those before it are looked at.
void closeUpRow(Game& game, int player, int kind) {
    auto& row = RowOf(game, player, kind);
    std::int16_t& count = RowCount(game, player, kind);
    const auto end = static_cast<std::size_t>(std::min<int>(count, kPileRowCapacity));
    std::size_t kept = 0;
    for (std::size_t entry = 0; entry < end; ++entry) {
        if (row[entry] != -1) {
            row[kept++] = row[entry];
        }
    }
    std::fill(row.begin() + static_cast<std::ptrdiff_t>(kept),
              row.begin() + static_cast<std::ptrdiff_t>(end), std::int16_t{-1});
    count = static_cast<std::int16_t>(kept);
}

// Empties the hand slots holding the card. Selects rather than branches, over the first eight
// slots and then the last eight: the compiler compares each run of eight at once, and a slot in
// both runs is only cleared again.
void clearHandSlots(std::array<std::int16_t, kHandSlots>& hand, int card) {
    constexpr std::size_t kRun = 8;
    static_assert(kHandSlots >= static_cast<int>(kRun));
    constexpr std::size_t kLastRun = std::size_t{kHandSlots} - kRun;
    const auto held = static_cast<std::int16_t>(card);
    for (std::size_t slot = 0; slot < kRun; ++slot) {
        hand[slot] = hand[slot] == held ? std::int16_t{-1} : hand[slot];
    }
    for (std::size_t slot = kLastRun; slot < kLastRun + kRun; ++slot) {
        hand[slot] = hand[slot] == held ? std::int16_t{-1} : hand[slot];
    }
}

void takeIntoPile(Game& game, int player, int card) {
    game.Cards.SetLocation(card, player + 10);
    CardAt(game, card).Slot = -1;
}

// Entries of the opponent's pi row chosen by a transfer, from the most recently captured backwards.
using RowEntries = BasicCardList<kPileRowCapacity>;

struct PiRowScan {
    RowEntries all;
    RowEntries single;
    RowEntries doubled;
};

PiRowScan scanPiRow(Game& game, int player) {
    PiRowScan scan;
    const auto& row = RowOf(game, player, Pi);
    for (int entry = RowCount(game, player, Pi) - 1; entry >= 0; --entry) {
        const int card = row[static_cast<std::size_t>(entry)];
        if (card == -1) {
            continue;
        }
        scan.all.push(entry);
        (CardAt(game, card).Subtype == DoublePi ? scan.doubled : scan.single).push(entry);
    }
    return scan;
}

void appendUpTo(RowEntries& chosen, const RowEntries& from, int count) {
    for (int i = 0; i < from.size() && i < count; ++i) {
        chosen.push(from[i]);
    }
}

// Which of the opponent's pi a transfer of `cards` takes: single pi go first when the opponent
// holds both kinds, so a one-card transfer never costs a double pi it does not have to.
RowEntries chooseTransfer(const PiRowScan& scan, int cards, int held, int doubles) {
    RowEntries chosen;
    const bool onlySingle = doubles == 0;
    const bool onlyDouble = doubles == held;
    switch (cards) {
        case 1:
            appendUpTo(chosen, onlySingle || onlyDouble ? scan.all : scan.single, 1);
            break;
        case 2:
            if (onlySingle) {
                appendUpTo(chosen, scan.all, 2);
            } else if (!onlyDouble || held >= 2) {
                // A lone double pi is kept: the two-card transfer takes it only beside others.
                appendUpTo(chosen, scan.doubled, 1);
            }
            break;
        default:
            if (onlySingle) {
                appendUpTo(chosen, scan.all, 3);
            } else if (onlyDouble) {
                appendUpTo(chosen, scan.doubled, 2);
            } else {
                appendUpTo(chosen, scan.doubled, 1);
                appendUpTo(chosen, scan.single, 1);
            }
            break;
    }
    return chosen;
}

void transferPi(Game& game, int receiver, int cards) {
    if (handStopped(game) || PlayerAt(game, receiver).TurnCount >= kLastTurn) {
        return;
    }
    const int giver = OtherPlayer(receiver);
    // The opponent's pi are the cards of its pi row.
    const PiRowScan scan = scanPiRow(game, giver);
    const int held = scan.all.size();
    if (held == 0) {
        return;
    }
    auto& row = RowOf(game, giver, Pi);
    for (const int entry : chooseTransfer(scan, cards, held, scan.doubled.size())) {
        const int card = row[static_cast<std::size_t>(entry)];
        row[static_cast<std::size_t>(entry)] = -1;
        PileTally_Count(BoardOf(game, giver).Tally, Pi, CardAt(game, card), -1);
        Pile_Add(game, receiver, card, false);
        소리_재생하기(game, "ONE");
    }
    closeUpRow(game, giver, Pi);
    for (int player = 0; player < kPlayers; ++player) {
        // The receiver's row took its new cards in place already: only a window lays it out again.
        if (game.Presenting || player == giver) {
            Pile_Layout(game, player, Pi, -1);
        }
        점수_계산하기(game, player);
    }
}

// The cards that may have the month: four in a row for each of the twelve months, one for each
// bonus card's month of its own, none for anything else.
CardRange monthCards(int month) {
    if (month >= 1 && month <= 12) {
        return Card_MonthRange((month - 1) * 4);
    }
    if (month > 12) {
        return Card_MonthRange(kFirstBonusCard + month - 13);
    }
    return {0, 0};
}

// The bonus for a ppeok on the first turn: the stake times the multiplier, at most what the
// opponent holds.
std::string firstPpeokAmount(const Game& game, int opponent) {
    std::string amount =
        BCals_Multiply(game.StakePerPoint, std::to_string(game.Account.FirstPpeokMultiplier));
    const std::string& opponentMoney = PlayerAt(game, opponent).Money;
    if (BCals_Compare(opponentMoney, amount) < 0) {
        amount = opponentMoney;
    }
    return amount;
}

}  // namespace

void Stock_FlipBonus(Game& game) {
    game.TurnInfo.FlipBonus.clear();
    for (int turnedUp = 0;; ++turnedUp) {
        const int card = Stock_Take(game, false);
        if (!IsBonusCard(card)) {
            return;
        }
        Stock_Take(game, true);
        Card_ShowFace(game, card);
        소리_재생하기(game, "HOLD");
        game.TurnInfo.FlipBonus.push(card);
        CardInfo& info = CardAt(game, card);
        game.Cards.SetLocation(card, OnFloor);
        info.Slot = -1;
        const int x = 207 + 8 * turnedUp;
        const int y = 312 + 6 * turnedUp;
        Card_Animate(game, card, info.X, info.Y, x, y, false, kCardWidth, kCardHeight, 0);
        Card_Place(game, card, x, y, true);
        소리_재생하기(game, "SANGPI");
    }
}

void Pile_Add(Game& game, int player, int card, bool showFace) {
    const int kind = CardAt(game, card).Kind;
    game.Cards.SetLocation(card, player + 10);
    std::int16_t& count = RowCount(game, player, kind);
    const bool appended = count < kPileRowCapacity;
    if (appended) {
        RowOf(game, player, kind)[static_cast<std::size_t>(count)] =
            static_cast<std::int16_t>(card);
        ++count;
        PileTally_Count(BoardOf(game, player).Tally, kind, CardAt(game, card), 1);
    }
    clearHandSlots(BoardOf(game, player).Hand, card);
    if (showFace) {
        Card_ShowFace(game, card);
    }
    if (game.Presenting) {
        Pile_Layout(game, player, kind, card);
    } else if (appended) {
        // Every layout leaves the row's cards in their places and an added card only goes to the
        // row's end, so only the new card moves; placing the others again would only bring them
        // to the front, which a game nobody watches never reads.
        const int entry = count - 1;
        const Point at =
            entryPosition(BoardOf(game, player).PilePos[static_cast<std::size_t>(kind)],
                          kEntryOffsets[static_cast<std::size_t>(kind)], entry);
        slideIntoRow(game, player, kind, card, at);
    }
}

void Pile_Remove(Game& game, int player, int kind, int card) {
    auto& row = RowOf(game, player, kind);
    for (std::int16_t& entry : row) {
        if (entry == card) {
            entry = -1;
            PileTally_Count(BoardOf(game, player).Tally, kind, CardAt(game, card), -1);
            break;
        }
    }
    // Counting what is left keeps the count right even when the card was not in the row.
    closeUpRow(game, player, kind);
    Pile_Layout(game, player, kind, -1);
}

void Pile_Layout(Game& game, int player, int kind, int newCard) {
    const auto& row = RowOf(game, player, kind);
    const int count = RowCount(game, player, kind);
    const BoardPoint origin = BoardOf(game, player).PilePos[static_cast<std::size_t>(kind)];
    const RowOffsets& offsets = kEntryOffsets[static_cast<std::size_t>(kind)];
    for (int entry = 0; entry < count; ++entry) {
        const int card = row[static_cast<std::size_t>(entry)];
        if (card == -1) {
            continue;
        }
        const Point at = entryPosition(origin, offsets, entry);
        if (card != newCard) {
            if (!game.Presenting && isPlacedAt(game, card, at)) {
                continue;
            }
            Card_Place(game, card, at.x, at.y, false);
            continue;
        }
        slideIntoRow(game, player, kind, card, at);
    }
}

void Pile_TakeServiceCard(Game& game, int player, int card) {
    takeIntoPile(game, player, card);
    Card_ShowFace(game, card);
    Pile_Add(game, player, card, false);

    const int drawn = Stock_Take(game, true);
    game.GameInfo.CurrentPlayer = static_cast<std::int16_t>(player);
    // Playing a bonus card does not use up the turn: the turn is started again and counted anew.
    PlayerAt(game, player).TurnCount -= 1;
    if (drawn >= 0) {
        game.Cards.SetLocation(drawn, player);
        PlayerBoard& board = BoardOf(game, player);
        for (std::size_t slot = 0; slot < board.Hand.size(); ++slot) {
            if (board.Hand[slot] != -1) {
                continue;
            }
            const BoardPoint at = board.HandPos[slot];
            const CardInfo& info = CardAt(game, drawn);
            if (IsUserPlayer(game, player)) {
                Card_Animate(game, drawn, info.X, info.Y, at.x, at.y, true, kCardWidth, kCardHeight,
                             0);
            } else {
                Card_Animate(game, drawn, info.X, info.Y, at.x, at.y, false, kComputerCardWidth,
                             kComputerCardHeight, 0);
            }
            Card_Place(game, drawn, at.x, at.y, true);
            board.Hand[slot] = static_cast<std::int16_t>(drawn);
            break;
        }
    }
    소리_재생하기(game, "SANGPI");
}

void Floor_ResetMonth(Game& game, bool handSide) {
    const int month = handSide ? game.TurnInfo.HandMonth : game.TurnInfo.FlipMonth;
    const CardRange cards = monthCards(month);
    for (int card = cards.first; card < std::min(cards.end, CardsInPlay(game)); ++card) {
        const CardInfo& info = CardAt(game, card);
        if (info.Month != month || info.Location != OnFloor || info.Slot < 0) {
            continue;
        }
        const FloorSlotInfo& slot = SlotAt(game, info.Slot);
        Card_Animate(game, card, info.X, info.Y, slot.X, slot.Y, false, kCardWidth, kCardHeight, 0);
        Card_Place(game, card, slot.X, slot.Y, true);
    }
}

bool 체크_판쓸이(Game& game, int player) {
    if (handStopped(game) || PlayerAt(game, player).TurnCount >= kLastTurn) {
        return false;
    }
    if ((game.Cards.At(OnFloor) & Cards_Below(CardsInPlay(game))) != 0) {
        return false;
    }
    소리_재생하기(game, "PANSL", 1, false, PlayerAt(game, player).VoiceFolder);
    채팅_알림(game, "frmGame", "아싸~~ 깨끗한 판쓸~~ 히히!", kYellow, false);
    return true;
}

void 진행_뻑수올리기(Game& game, int player, const CardList& stack) {
    if (handStopped(game)) {
        return;
    }
    PlayerState& maker = PlayerAt(game, player);
    maker.PpeokCount += 1;
    Status_PpeokCount(game, player, false);
    const int mark = kPpeokMark + maker.IsUser;
    for (const int card : stack) {
        if (card < 0 || card >= kCardTableSize) {
            continue;
        }
        const int month = CardAt(game, card).Month;
        if (month >= 1 && month <= 12) {
            game.PpeokOwner[static_cast<std::size_t>(month)] = static_cast<std::int16_t>(player);
        }
        CardImage(game, card).Picture = Card_OverlayPicture(card, mark);
    }
    if (maker.PpeokCount == 1 && maker.TurnCount == 1) {
        const int opponent = OtherPlayer(player);
        const std::string amount = firstPpeokAmount(game, opponent);
        게임_첫뻑(game, player, amount);
        게임_첫뻑(game, opponent, "-" + amount);
    }
}

void 진행_패한장씩줘(Game& game, int receiver) {
    transferPi(game, receiver, 1);
}

void 진행_패두장씩줘(Game& game, int receiver) {
    transferPi(game, receiver, 2);
}

void 진행_패세장씩줘(Game& game, int receiver) {
    transferPi(game, receiver, 3);
}

}  // namespace matgo
