// Comma lists: a text of decimal card numbers, each followed by a comma ("12,13,"); the empty
// text is the empty list. The engine keeps them as texts because notices and tests compare them
// that way; these helpers read and extend them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace matgo {

std::vector<int> CommaList_Cards(std::string_view list);
void CommaList_Append(std::string& list, int card);
bool CommaList_Contains(std::string_view list, int card);
int CommaList_Count(std::string_view list);

}  // namespace matgo
