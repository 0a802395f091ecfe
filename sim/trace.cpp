/*
 * Writes a hand's events as tab-separated lines to a stream, each starting with a tag such as
 * play, go or result, and then the player as user or computer. The styling arguments of notice are
 * dropped. finish must come after the hand: it prints every pile row, then both scores, then both
 * balances.
 */
#include "sim/trace.h"

#include <array>
#include <string>

namespace matgo::sim {

namespace {

// Any value other than kUser is printed as computer.
const char* playerName(int player) {
    return player == kUser ? "user" : "computer";
}

// Indexed by kind, with entry 0 blank so the kind number reads the name directly.
constexpr std::array<const char*, 5> kKindNames{"", "gwang", "yeol", "tti", "pi"};

}  // namespace

void TraceWriter::notice(std::string_view text, Colour, bool) {
    out_ << "notice\t" << text << '\n';
}

void TraceWriter::sound(std::string_view name, std::string_view voiceFolder) {
    out_ << "sound\t" << name << '\t' << voiceFolder << '\n';
}

void TraceWriter::cardPlayed(int player, int card) {
    out_ << "play\t" << playerName(player) << '\t' << card << '\n';
}

// Each card is followed by a comma, the last one too, in the same way as the pile lists.
void TraceWriter::bombPlayed(int player, int card1, int card2, int card3) {
    out_ << "bomb\t" << playerName(player) << '\t' << card1 << ',' << card2 << ',' << card3
         << ",\n";
}

void TraceWriter::shaken(int player, int card) {
    out_ << "shake\t" << playerName(player) << '\t' << card << '\n';
}

void TraceWriter::servicePlayed(int player, int card) {
    out_ << "service\t" << playerName(player) << '\t' << card << '\n';
}

void TraceWriter::cardFlipped(int player, int card) {
    out_ << "flip\t" << playerName(player) << '\t' << card << '\n';
}

void TraceWriter::goCalled(int player, int goCount) {
    out_ << "go\t" << playerName(player) << '\t' << goCount << '\n';
}

void TraceWriter::stopCalled(int player) {
    out_ << "stop\t" << playerName(player) << '\n';
}

void TraceWriter::resultBooked(int player, std::string_view result, std::string_view amount,
                               std::string_view missionFlag) {
    out_ << "result\t" << playerName(player) << '\t' << result << '\t' << amount << '\t'
         << missionFlag << '\n';
}

void TraceWriter::finish(const Game& game) {
    for (int player = 0; player < kPlayers; ++player) {
        const PlayerState& state = game.Players[static_cast<std::size_t>(player)];
        // The board is chosen by the player's IsUser flag, not by the player's index.
        const PlayerBoard& board = game.Boards[static_cast<std::size_t>(state.IsUser)];
        for (int kind = Gwang; kind <= Pi; ++kind) {
            std::string cards;
            // Only entries below the row's count are printed; an empty row leaves the last field
            // empty.
            for (int entry = 0; entry < board.PileCount[static_cast<std::size_t>(kind)]; ++entry) {
                cards += std::to_string(board.CapturedPile[static_cast<std::size_t>(kind)]
                                                          [static_cast<std::size_t>(entry)]);
                cards += ',';
            }
            out_ << "pile\t" << playerName(player) << '\t'
                 << kKindNames[static_cast<std::size_t>(kind)] << '\t' << cards << '\n';
        }
    }
    // Separate loops keep all pile lines together, then both scores, then both balances.
    for (int player = 0; player < kPlayers; ++player) {
        out_ << "score\t" << playerName(player) << '\t'
             << game.Players[static_cast<std::size_t>(player)].Score << '\n';
    }
    for (int player = 0; player < kPlayers; ++player) {
        out_ << "money\t" << playerName(player) << '\t'
             << game.Players[static_cast<std::size_t>(player)].Money << '\n';
    }
}

}  // namespace matgo::sim
