/*
 * Builds the mission table from one source text by splitting it: entries on "*", fields on "/" and
 * card numbers on ",". Each entry becomes a MissionEntry with its name, its card numbers and its
 * multiplier.
 */
#include "scoring/missions.h"

#include <charconv>
#include <string_view>

namespace matgo {

namespace {

// name "/" card numbers each followed by "," "/" multiplier "/", each entry closed by "*".
// Entry 12 repeats entry 11: the text has always carried it twice.
constexpr std::string_view kMissionSource =
    "1광과 8광잡기/0,28,/2/*"
    "고도리 잡기/4,12,29,/3/*"
    "청단을 성공하라/21,33,37,/2/*"
    "홍단을 성공하라/1,5,9,/2/*"
    "초단을 성공하라/13,17,25,/2/*"
    "쌍피군단을 잡아랏/32,41,47,/3/*"
    "풍껍데기를 사수하라/38,39,/2/*"
    "7열 4열 사수하기/38,39,/2/*"
    "똥광 획득하기/40,/2/*"
    "밤에피는 장미보기/20,28,21,/3/*"
    "홍단 청단 초단/1,13,33,/3/*"
    "단풍속에 학잡기/38,0,39,/2/*"
    "단풍속에 학잡기/38,0,39,/2/*"
    "향기로운 봄꽃축제/10,4,11,/2/*"
    "노을이 지는풍경/2,28,3,/2/*"
    "꼭꼭숨어라 다보인다/18,24,19,/2/*";

// Empty pieces are kept, including the one after a trailing separator: "0,28," gives "0", "28" and
// "".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

// Text that is not a number leaves the value at 0.
std::int16_t toInteger(std::string_view text) {
    std::int16_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

MissionTable Missions_Build() {
    const auto pieces = split(kMissionSource, '*');
    // The text ends with "*", so its last piece is empty. The 16 entries give 17 pieces and a
    // table of 17, whose last entry stays empty.
    const std::size_t highest = pieces.size() - 1;
    MissionTable missions(highest + 1);
    for (std::size_t i = 0; i < highest; ++i) {
        const auto fields = split(pieces[i], '/');
        if (fields.size() < 3) {
            continue;
        }
        MissionEntry& entry = missions[i];
        entry.name = std::string(fields[0]);
        entry.multiplier = toInteger(fields[2]);
        const auto cards = split(fields[1], ',');
        // The test slot + 1 < size skips the empty piece after the last comma, and at most five
        // cards are kept.
        for (std::size_t slot = 0; slot + 1 < cards.size() && slot < entry.cards.size(); ++slot) {
            entry.cards[slot] = toInteger(cards[slot]);
        }
    }
    return missions;
}

}  // namespace matgo
