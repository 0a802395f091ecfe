#include "sim/session_listener.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/game_state.h"

namespace matgo::sim {

namespace {

// The phrases counted from inside a notice, in the order they are tested. Each begins with "님",
// so one search for it finds every place worth looking at.
constexpr std::string_view kHonorific = "님";
enum Phrase { Chongtong, ThreePpeok, FirstPpeok, AllIn, SeptemberToPi, kPhrases };
constexpr std::array<std::string_view, kPhrases> kPhraseTexts{
    "님 총통승! ", "님 3뻑승! ", "님 첫뻑!으로 [", "님의 올인으로 남은점수만 지급됩니다",
    "님께서 구열을 쌍피로 이동하셨습니다"};

constexpr std::size_t kShortestPhrase = [] {
    std::size_t shortest = kPhraseTexts[0].size();
    for (const std::string_view phrase : kPhraseTexts) {
        shortest = std::min(shortest, phrase.size());
    }
    return shortest;
}();

// Looks for the honorific by its last byte, which few other syllables of these texts end in:
// its first byte begins a great many of them; and only as far as the shortest phrase still fits,
// so that the search stops short of the end and short notices are not searched at all.
std::array<bool, kPhrases> phrasesIn(std::string_view text) {
    std::array<bool, kPhrases> found{};
    const std::size_t length = kHonorific.size();
    if (text.size() < kShortestPhrase) {
        return found;
    }
    const std::string_view starts = text.substr(0, text.size() - kShortestPhrase + length);
    for (std::size_t end = starts.find(kHonorific.back(), length - 1);
         end != std::string_view::npos; end = starts.find(kHonorific.back(), end + 1)) {
        const std::string_view rest = text.substr(end + 1 - length);
        if (!rest.starts_with(kHonorific)) {
            continue;
        }
        // The byte after the honorific tells most phrases apart before any whole comparison.
        for (std::size_t phrase = 0; phrase < found.size(); ++phrase) {
            const std::string_view wanted = kPhraseTexts[phrase];
            found[phrase] =
                found[phrase] || (rest.size() >= wanted.size() && rest[length] == wanted[length] &&
                                  rest.starts_with(wanted));
        }
    }
    return found;
}

}  // namespace

void SessionListener::notice(std::string_view text, Colour colour, bool bold) {
    const std::array<bool, kPhrases> found = phrasesIn(text);
    if (found[Chongtong]) {
        ++tally_.chongtong;
    } else if (found[ThreePpeok]) {
        ++tally_.threePpeok;
    } else if (text == "흐미~ 조아라 쪽~~ 한장씩 ^^") {
        ++tally_.jjoks;
    } else if (text == "OK 따닥~~~") {
        ++tally_.ttadaks;
    } else if (text == "아싸~~ 깨끗한 판쓸~~ 히히!") {
        ++tally_.sweeps;
    } else if (found[FirstPpeok]) {
        ++tally_.firstPpeoks;
    } else if (found[AllIn]) {
        ++tally_.allIns;
    } else if (found[SeptemberToPi]) {
        ++tally_.septemberToPi;
    }
    if (trace_ != nullptr) {
        trace_->notice(text, colour, bold);
    }
}

void SessionListener::sound(std::string_view name, std::string_view voiceFolder) {
    if (trace_ != nullptr) {
        trace_->sound(name, voiceFolder);
    }
}

void SessionListener::cardPlayed(int player, int card) {
    if (trace_ != nullptr) {
        trace_->cardPlayed(player, card);
    }
}

void SessionListener::bombPlayed(int player, int card1, int card2, int card3) {
    ++tally_.bombs;
    if (trace_ != nullptr) {
        trace_->bombPlayed(player, card1, card2, card3);
    }
}

void SessionListener::shaken(int player, int card) {
    ++tally_.shakes;
    if (trace_ != nullptr) {
        trace_->shaken(player, card);
    }
}

void SessionListener::servicePlayed(int player, int card) {
    ++tally_.servicePis;
    if (trace_ != nullptr) {
        trace_->servicePlayed(player, card);
    }
}

void SessionListener::cardFlipped(int player, int card) {
    if (trace_ != nullptr) {
        trace_->cardFlipped(player, card);
    }
}

void SessionListener::goCalled(int player, int goCount) {
    ++tally_.goCalls;
    if (trace_ != nullptr) {
        trace_->goCalled(player, goCount);
    }
}

void SessionListener::stopCalled(int player) {
    ++tally_.stopCalls;
    if (trace_ != nullptr) {
        trace_->stopCalled(player);
    }
}

void SessionListener::resultBooked(int player, std::string_view result, std::string_view amount,
                                   std::string_view missionFlag) {
    ++bookings_;
    outcome_ += std::to_string(player);
    outcome_ += result;
    outcome_ += amount;
    outcome_ += missionFlag;
    outcome_ += ';';
    if (player == kUser) {
        if (result == "W") {
            ++tally_.userWins;
        } else if (result == "L") {
            ++tally_.computerWins;
        } else {
            ++tally_.draws;
        }
    }
    if (result == "W" && missionFlag == "1") {
        ++tally_.missionsMet;
    }
    if (trace_ != nullptr) {
        trace_->resultBooked(player, result, amount, missionFlag);
    }
}

void SessionListener::windowClosing() {
    windowClosed_ = true;
    if (trace_ != nullptr) {
        trace_->windowClosing();
    }
}

void SessionListener::beginHand() {
    bookings_ = 0;
    outcome_.clear();
}

}  // namespace matgo::sim
