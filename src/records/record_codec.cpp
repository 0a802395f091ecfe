/*
 * Turns a HandRecord into bytes and back. A Writer and a Reader share two layouts: whole bytes and
 * 7-bit variable-length numbers, and bit fields packed from the low end of each byte that endBits
 * closes off at a byte boundary. The encoder writes fields in a fixed order (version, flags, deal,
 * mission, counts, money, time, decisions, outcome). The decoder reads them back in the same order
 * and checks each value's range as it goes. Any short read, out-of-range value or trailing byte
 * makes the whole decode fail.
 */
#include "records/record_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/card_table.h"

namespace matgo {

namespace {

constexpr int kMonthCardCount = 48;
// Flag byte: bit 0 means the computer played first, bit 1 means Expert level, and bits 2 and up
// hold the service pi count minus one.
constexpr unsigned kComputerFirstBit = 1;
constexpr unsigned kExpertBit = 2;
constexpr unsigned kServicePiShift = 2;
// Decision head byte: the kind sits in the low three bits, with the player, time-out and power
// flags above it.
constexpr unsigned kKindMask = 7;
constexpr unsigned kPlayerBit = 8;
constexpr unsigned kTimedOutBit = 16;
constexpr unsigned kPowerBit = 32;

class Writer {
  public:
    void byte(unsigned value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }

    // Stores 7 bits per byte, low bits first, and sets the high bit on every byte except the last.
    // For example, 300 is written as 0xAC then 0x02.
    void number(std::uint64_t value) {
        while (value >= 0x80) {
            byte(static_cast<unsigned>(value) | 0x80);
            value >>= 7;
        }
        byte(static_cast<unsigned>(value));
    }

    void signedNumber(std::int64_t value) {
        // Zigzag mapping keeps small negative numbers short: 0→0, -1→1, 1→2, -2→3.
        number((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }

    // Bits, least significant first, filling bytes from their low end.
    void bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i) {
            // A bit count of 0 means the last byte is full or the bits have just been closed, so a
            // fresh zero byte is started.
            if (bitsUsed_ == 0) {
                bytes_.push_back(0);
            }
            if ((value >> i) & 1U) {
                bytes_.back() = static_cast<char>(static_cast<unsigned char>(bytes_.back()) |
                                                  (1U << bitsUsed_));
            }
            bitsUsed_ = (bitsUsed_ + 1) % 8;
        }
    }

    // Later bits then start a new byte. The unused high bits of the partly filled byte stay zero.
    void endBits() { bitsUsed_ = 0; }
    std::string take() { return std::move(bytes_); }

  private:
    std::string bytes_;
    int bitsUsed_ = 0;
};

class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool byte(unsigned& value) {
        if (at_ >= bytes_.size()) {
            return false;
        }
        value = static_cast<unsigned char>(bytes_[at_++]);
        return true;
    }

    bool number(std::uint64_t& value) {
        value = 0;
        // Accepts at most ten bytes, which covers shifts up to 63. A number still continuing after
        // that is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned part = 0;
            if (!byte(part)) {
                return false;
            }
            value |= static_cast<std::uint64_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                return true;
            }
        }
        return false;
    }

    bool signedNumber(std::int64_t& value) {
        std::uint64_t raw = 0;
        if (!number(raw)) {
            return false;
        }
        // Reverses the zigzag mapping: odd raw values are negative, so 3 gives -2.
        value = static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
        return true;
    }

    template <typename Small>
    bool small(Small& value, std::uint64_t highest) {
        std::uint64_t raw = 0;
        // Refuses values above `highest`, so the narrowing cast below cannot wrap around.
        if (!number(raw) || raw > highest) {
            return false;
        }
        value = static_cast<Small>(raw);
        return true;
    }

    bool smallSigned(std::int16_t& value) {
        std::int64_t raw = 0;
        if (!signedNumber(raw) || raw < INT16_MIN || raw > INT16_MAX) {
            return false;
        }
        value = static_cast<std::int16_t>(raw);
        return true;
    }

    bool bits(unsigned& value, int count) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            // Running out of bytes fails only when a new byte is needed. Bits still left in a byte
            // that was already started remain readable.
            if (bitsUsed_ == 0 && at_ >= bytes_.size()) {
                return false;
            }
            const unsigned current = static_cast<unsigned char>(bytes_[at_]);
            value |= ((current >> bitsUsed_) & 1U) << i;
            if (++bitsUsed_ == 8) {
                bitsUsed_ = 0;
                ++at_;
            }
        }
        return true;
    }

    void endBits() {
        // Skips the rest of a partly read byte, matching the writer's endBits.
        if (bitsUsed_ != 0) {
            bitsUsed_ = 0;
            ++at_;
        }
    }

    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    int bitsUsed_ = 0;
};

int bitsFor(int choices) {
    // The bits needed to index `choices` places: 1 choice needs 0 bits, 2 choices need 1 bit, 48
    // choices give bit_width(47) = 6.
    return choices <= 1 ? 0 : std::bit_width(static_cast<unsigned>(choices - 1));
}

int twoDigits(std::string_view order, std::size_t index) {
    // Each card is two decimal digits, so card `index` sits at characters 2·index and 2·index+1.
    return (order[2 * index] - '0') * 10 + (order[2 * index + 1] - '0');
}

// Each card as its place among the cards still to be dealt, in card order.
void writeDeal(Writer& out, std::string_view order) {
    const int count = static_cast<int>(order.size() / 2);
    std::vector<int> left;
    for (int card = 0; card < count; ++card) {
        left.push_back(card);
    }
    // The last card is not written because only one place is left for it. For example, with order
    // "020001": card 2 is place 2 of [0,1,2] in 2 bits, card 0 is place 0 of [0,1] in 1 bit, and
    // card 1 is implied.
    for (int i = 0; i + 1 < count; ++i) {
        const int card = twoDigits(order, static_cast<std::size_t>(i));
        // Assumes the order holds each card from 0 to count-1 exactly once.
        const auto place = std::find(left.begin(), left.end(), card);
        out.bits(static_cast<unsigned>(place - left.begin()), bitsFor(count - i));
        left.erase(place);
    }
    out.endBits();
}

bool readDeal(Reader& in, int count, std::string& order) {
    std::vector<int> left;
    for (int card = 0; card < count; ++card) {
        left.push_back(card);
    }
    order.clear();
    for (int i = 0; i < count; ++i) {
        unsigned place = 0;
        // For the last card the field has 0 bits and reads as place 0. The bound check is needed
        // because a field can hold more values than remain: 3 places use 2 bits, which can also
        // encode 3.
        if (!in.bits(place, bitsFor(count - i)) || place >= left.size()) {
            return false;
        }
        const int card = left[place];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(place));
        order += static_cast<char>('0' + card / 10);
        order += static_cast<char>('0' + card % 10);
    }
    in.endBits();
    return true;
}

void writeDecision(Writer& out, const Decision& decision) {
    unsigned head = static_cast<unsigned>(decision.kind);
    head |= decision.player != 0 ? kPlayerBit : 0;
    head |= decision.timedOut ? kTimedOutBit : 0;
    head |= decision.power != 0 ? kPowerBit : 0;
    out.byte(head);
    // The value takes one byte. The reader accepts it only below kCardTableSize.
    out.byte(static_cast<unsigned>(decision.value));
    if (decision.power != 0) {
        out.byte(static_cast<unsigned>(decision.power));
    }
}

bool readDecision(Reader& in, Decision& decision) {
    unsigned head = 0;
    unsigned value = 0;
    // A head of 64 or more would carry bits that no flag uses, so it is refused, as is a kind
    // number outside the known kinds.
    if (!in.byte(head) || !in.byte(value) || head >= 2 * kPowerBit ||
        (head & kKindMask) >= static_cast<unsigned>(kDecisionKinds) || value >= kCardTableSize) {
        return false;
    }
    decision.kind = static_cast<DecisionKind>(head & kKindMask);
    decision.player = static_cast<std::int8_t>((head & kPlayerBit) != 0 ? 1 : 0);
    decision.timedOut = (head & kTimedOutBit) != 0;
    decision.value = static_cast<std::int16_t>(value);
    decision.power = 0;
    if ((head & kPowerBit) != 0) {
        unsigned power = 0;
        // The power byte must agree with its flag. Zero is refused because the writer omits the
        // byte when power is 0, and the upper limit keeps the value inside int8_t.
        if (!in.byte(power) || power == 0 || power > 127) {
            return false;
        }
        decision.power = static_cast<std::int8_t>(power);
    }
    return true;
}

void writeOutcome(Writer& out, const HandOutcome& outcome) {
    out.byte(static_cast<unsigned>(outcome.winner));
    for (int player = 0; player < 2; ++player) {
        const auto p = static_cast<std::size_t>(player);
        out.signedNumber(outcome.scores[p]);
        out.number(static_cast<std::uint64_t>(outcome.goCounts[p]));
        out.number(static_cast<std::uint64_t>(outcome.shakeCounts[p]));
    }
    out.number(static_cast<std::uint64_t>(outcome.missionMultiplier));
    out.signedNumber(outcome.userMoney);
}

bool readOutcome(Reader& in, HandOutcome& outcome) {
    unsigned winner = 0;
    // Winner values run up to Unfinished, the last one accepted.
    if (!in.byte(winner) || winner > static_cast<unsigned>(HandWinner::Unfinished)) {
        return false;
    }
    outcome.winner = static_cast<HandWinner>(winner);
    for (int player = 0; player < 2; ++player) {
        const auto p = static_cast<std::size_t>(player);
        if (!in.smallSigned(outcome.scores[p]) || !in.small(outcome.goCounts[p], INT16_MAX) ||
            !in.small(outcome.shakeCounts[p], INT16_MAX)) {
            return false;
        }
    }
    return in.small(outcome.missionMultiplier, INT16_MAX) && in.signedNumber(outcome.userMoney);
}

}  // namespace

std::string Record_Encode(const HandRecord& record) {
    Writer out;
    out.byte(kRecordVersion);
    unsigned flags = record.computerFirst ? kComputerFirstBit : 0;
    flags |= record.level == ComputerLevel::Expert ? kExpertBit : 0;
    // The service pi count is stored minus one, so counts 1 to 8 fit in the three bits the decoder
    // allows.
    flags |= static_cast<unsigned>(record.servicePi() - 1) << kServicePiShift;
    out.byte(flags);
    writeDeal(out, record.dealOrder);
    // The mission is stored plus one so that -1 fits an unsigned number. The decoder accepts 0 to
    // 100, which restores missions -1 to 99.
    out.number(static_cast<std::uint64_t>(record.mission + 1));
    out.number(static_cast<std::uint64_t>(record.missionsLeft));
    out.signedNumber(record.stake);
    out.signedNumber(record.userBalance);
    out.signedNumber(record.time);
    out.number(record.decisions.size());
    for (const Decision& decision : record.decisions) {
        writeDecision(out, decision);
    }
    writeOutcome(out, record.outcome);
    return out.take();
}

std::optional<HandRecord> Record_Decode(std::string_view bytes) {
    Reader in(bytes);
    unsigned version = 0;
    unsigned flags = 0;
    // Refusing a flag byte of 32 or more limits the service pi field to three bits.
    if (!in.byte(version) || version != kRecordVersion || !in.byte(flags) || flags >= 32) {
        return std::nullopt;
    }
    HandRecord record;
    record.computerFirst = (flags & kComputerFirstBit) != 0;
    record.level = (flags & kExpertBit) != 0 ? ComputerLevel::Expert : ComputerLevel::Normal;
    const int servicePi = static_cast<int>(flags >> kServicePiShift) + 1;
    // The deal must fit the card table: the 48 month cards plus the service pi, so the total card
    // count comes from the flags.
    if (servicePi > kCardTableSize - kMonthCardCount ||
        !readDeal(in, kMonthCardCount + servicePi, record.dealOrder)) {
        return std::nullopt;
    }
    std::uint64_t mission = 0;
    std::uint64_t count = 0;
    // The decision count is capped at 1000 before the resize, so damaged bytes cannot request a
    // huge vector.
    if (!in.number(mission) || mission > 100 || !in.small(record.missionsLeft, 255) ||
        !in.signedNumber(record.stake) || !in.signedNumber(record.userBalance) ||
        !in.signedNumber(record.time) || !in.number(count) || count > 1000) {
        return std::nullopt;
    }
    record.mission = static_cast<std::int16_t>(static_cast<int>(mission) - 1);
    record.decisions.resize(count);
    for (Decision& decision : record.decisions) {
        if (!readDecision(in, decision)) {
            return std::nullopt;
        }
    }
    // Trailing bytes after the outcome mean the input is not exactly one record.
    if (!readOutcome(in, record.outcome) || !in.atEnd()) {
        return std::nullopt;
    }
    return record;
}

}  // namespace matgo
