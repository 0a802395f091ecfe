/*
 * Builds the key names are compared by, using ICU's NFKC case folding, and detects names that mix
 * Latin, Greek and Cyrillic letters. Text that is not valid UTF-8 gets an empty key and counts as
 * no mix.
 */
#include "accounts/name_key.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <stdexcept>

#include "online/utf8_text.h"

namespace matgo {

std::string NameKey_Of(std::string_view name) {
    if (!Utf8_CodePoints(name)) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) {
        // An unavailable folding instance throws instead of returning a key.
        throw std::runtime_error(std::string("Unicode data unavailable: ") + u_errorName(status));
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
    const icu::UnicodeString folded = fold->normalize(text, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot fold a name: ") + u_errorName(status));
    }
    std::string key;
    folded.toUTF8String(key);
    return key;
}

bool NameKey_MixesLookAlikeScripts(std::string_view name) {
    const auto codePoints = Utf8_CodePoints(name);
    if (!codePoints) {
        return false;
    }
    bool latin = false;
    bool greek = false;
    bool cyrillic = false;
    for (const char32_t c : *codePoints) {
        UErrorCode status = U_ZERO_ERROR;
        // status is not checked; characters of other scripts, such as Hangul or digits, set none
        // of the flags.
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        latin = latin || script == USCRIPT_LATIN;
        greek = greek || script == USCRIPT_GREEK;
        cyrillic = cyrillic || script == USCRIPT_CYRILLIC;
    }
    // Counts how many of the three scripts appear: Latin alone or Latin with Hangul gives 1, Latin
    // with Cyrillic gives 2 and is a mix.
    return int{latin} + int{greek} + int{cyrillic} > 1;
}

}  // namespace matgo
