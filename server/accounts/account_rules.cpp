/*
 * Checks a candidate name or password against rules in a fixed order and returns the first rule's
 * message that fails, or an empty string when all pass. The order is length in code points, then
 * forbidden characters, then whether Net_Encode can encode it, then (for names only) the
 * look-alike script mix. Text that is not valid UTF-8 fails the length check and gets the length
 * message.
 */
#include "accounts/account_rules.h"

#include <algorithm>
#include <vector>

#include "accounts/name_key.h"
#include "online/utf8_text.h"
#include "online/wire_codec.h"

namespace matgo {

namespace {

bool isSeparator(char32_t c) {
    return c == U'|' || c == U'^';
}

bool isControl(char32_t c) {
    // C0 controls below 0x20, plus DEL and the C1 range 0x7F to 0x9F.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isBlank(char32_t c) {
    // Plain space, ideographic space and no-break space; names reject these, passwords may hold
    // them.
    return c == U' ' || c == 0x3000 || c == 0xA0;
}

bool fitsCodePage(std::string_view text) {
    return Net_Encode(text, 0).has_value();
}

}  // namespace

std::string AccountRules_NameProblem(std::string_view name) {
    const std::optional<std::vector<char32_t>> chars = Utf8_CodePoints(name);
    // Lengths count code points, not bytes: a two-syllable Hangul name is 6 bytes of UTF-8 but 2
    // characters, so it passes.
    if (!chars || chars->size() < kNameMinCharacters || chars->size() > kNameMaxCharacters) {
        return "게임명은 2자에서 12자 사이로 정해 주십시오.";
    }
    if (std::any_of(chars->begin(), chars->end(),
                    [](char32_t c) { return isSeparator(c) || isControl(c) || isBlank(c); })) {
        return "게임명에는 빈칸과 보이지 않는 문자, 기호 |와 ^를 쓸 수 없습니다.";
    }
    if (!fitsCodePage(name)) {
        return "게임에서 쓸 수 없는 문자가 들어 있습니다. 한글, 영문, 숫자로 정해 주십시오.";
    }
    if (NameKey_MixesLookAlikeScripts(name)) {
        return "게임명에 로마자, 그리스 문자, 키릴 문자를 섞어 쓸 수 없습니다.";
    }
    return {};
}

std::string AccountRules_PasswordProblem(std::string_view password) {
    const std::optional<std::vector<char32_t>> chars = Utf8_CodePoints(password);
    if (!chars || chars->size() < kPasswordMinCharacters ||
        chars->size() > kPasswordMaxCharacters) {
        return "비밀번호는 4자에서 64자 사이로 정해 주십시오.";
    }
    if (std::any_of(chars->begin(), chars->end(),
                    [](char32_t c) { return isSeparator(c) || isControl(c); })) {
        return "비밀번호에는 보이지 않는 문자와 기호 |, ^를 쓸 수 없습니다.";
    }
    if (!fitsCodePage(password)) {
        return "게임에서 쓸 수 없는 문자가 들어 있습니다. 한글, 영문, 숫자와 흔한 기호로 정해 "
               "주십시오.";
    }
    return {};
}

}  // namespace matgo
