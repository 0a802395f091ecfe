// When two game names are the same name to a reader. "Admin1" beside "admin1", a full-width
// "Ａdmin1", or a name typed in another Unicode form would let one player pass for another, so
// names are unique by their key: the name in Unicode's NFKC case-folded form (ICU). A name that
// mixes letters of the look-alike alphabets (Latin, Greek, Cyrillic: a Cyrillic "а" in "аlice")
// is refused outright.
#pragma once

#include <string>
#include <string_view>

namespace matgo {

// The key under which a name is unique; "" for text that is not UTF-8.
std::string NameKey_Of(std::string_view name);

// Whether the name has letters of more than one of Latin, Greek and Cyrillic.
bool NameKey_MixesLookAlikeScripts(std::string_view name);

}  // namespace matgo
