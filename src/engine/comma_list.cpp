/*
 * Reads and extends comma lists of card numbers. CommaList_Cards parses the whole text into
 * numbers, and the contains and count helpers each parse the list again through it rather than
 * scanning the text.
 */
#include "engine/comma_list.h"

#include <algorithm>
#include <charconv>

namespace matgo {

std::vector<int> CommaList_Cards(std::string_view list) {
    std::vector<int> cards;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        int card = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), card);
        // An empty item, such as the one after the trailing comma, or an item that is not wholly a
        // number is skipped, so "12,,x,13," reads as 12 and 13.
        if (error == std::errc() && end == item.data() + item.size() && !item.empty()) {
            cards.push_back(card);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return cards;
}

void CommaList_Append(std::string& list, int card) {
    list += std::to_string(card);
    list += ',';
}

bool CommaList_Contains(std::string_view list, int card) {
    const auto cards = CommaList_Cards(list);
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

int CommaList_Count(std::string_view list) {
    return static_cast<int>(CommaList_Cards(list).size());
}

}  // namespace matgo
