/*
 * Turns a request body into decoded payload text, then reads that text into one of four typed
 * payloads. Each reader first splits the text with fields, which demands exactly the expected
 * number of separator-terminated fields, and then checks each field's form. Any failed check
 * yields nothing rather than a partly filled value. The writers join the fields back in the same
 * order, each followed by the same separator.
 */
#include "game/payload.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/money_text.h"
#include "online/wire_codec.h"

namespace matgo {

namespace {

constexpr std::string_view kBodyPrefix = "sdata=";
constexpr std::size_t kMaxVersionDigits = 8;

// The fields of a payload that ends in the separator, when there are exactly `count` of them.
std::optional<std::vector<std::string_view>> fields(std::string_view payload, char separator,
                                                    std::size_t count) {
    std::vector<std::string_view> parts;
    // Cuts at each separator and keeps empty fields, so "a||b|" gives three fields with an empty
    // middle one; the callers' checks decide whether an empty field is allowed.
    while (true) {
        const std::size_t at = payload.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        parts.push_back(payload.substr(0, at));
        payload.remove_prefix(at + 1);
    }
    // Text after the last separator means the trailing separator was missing: "a|b|c" with count 3
    // leaves "c" over, so nothing is returned.
    if (!payload.empty() || parts.size() != count) {
        return std::nullopt;
    }
    return parts;
}

// Leading zeros pass, so "007" is accepted and kept as written.
bool isDigits(std::string_view text, std::size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names and passwords never hold the other separator either, nor line ends.
bool isPlainField(std::string_view text) {
    return !text.empty() && text.find_first_of("|^\r\n") == std::string_view::npos;
}

// Sets valid for "N" or a single digit 0..3 and returns the digit only in the digit case, so the
// caller can tell "N" (valid, nothing) from a bad code (invalid, nothing).
std::optional<int> itemCode(std::string_view code, bool& valid) {
    valid = code == "N" || (code.size() == 1 && code[0] >= '0' && code[0] <= '3');
    if (!valid || code == "N") {
        return std::nullopt;
    }
    return code[0] - '0';
}

}  // namespace

std::optional<std::string> Payload_FromBody(std::string_view body, int shiftKey) {
    // The limit counts the "sdata=" prefix too, so the encoded part may hold at most 4090 bytes;
    // the length is checked before any decoding work.
    if (body.size() > kMaxPayloadBody || !body.starts_with(kBodyPrefix)) {
        return std::nullopt;
    }
    return Net_Decode(body.substr(kBodyPrefix.size()), shiftKey);
}

std::optional<LoginPayload> Payload_ParseLogin(std::string_view payload) {
    // Three fields: a name, a password and a client version of one to eight digits.
    const auto f = fields(payload, '|', 3);
    if (!f || !isPlainField((*f)[0]) || !isPlainField((*f)[1]) ||
        !isDigits((*f)[2], kMaxVersionDigits)) {
        return std::nullopt;
    }
    return LoginPayload{std::string((*f)[0]), std::string((*f)[1]), std::string((*f)[2])};
}

std::optional<ResultPayload> Payload_ParseResult(std::string_view payload) {
    const auto f = fields(payload, '|', 5);
    if (!f || !isDigits((*f)[0], kMaxVersionDigits) || !isPlainField((*f)[1]) ||
        (*f)[2].size() != 1) {
        return std::nullopt;
    }
    // The outcome letter is accepted in either case and stored upper-case, so "w" becomes 'W' and
    // writing it back gives "W". The cast to unsigned char keeps toupper defined for bytes above
    // 127.
    const char outcome = static_cast<char>(std::toupper(static_cast<unsigned char>((*f)[2][0])));
    const std::optional<std::string> amount = Money_ParseAmount((*f)[3]);
    const std::string_view mission = (*f)[4];
    // The mission flag must be exactly "0" or "1"; "01" or "true" is refused.
    if ((outcome != 'W' && outcome != 'L' && outcome != 'D') || !amount ||
        (mission != "0" && mission != "1")) {
        return std::nullopt;
    }
    return ResultPayload{std::string((*f)[0]), std::string((*f)[1]), outcome, *amount,
                         mission == "1"};
}

std::optional<ExitPayload> Payload_ParseExit(std::string_view payload) {
    const auto f = fields(payload, '|', 4);
    // The first field must be the literal "OK", ahead of the version and the name.
    if (!f || (*f)[0] != "OK" || !isDigits((*f)[1], kMaxVersionDigits) || !isPlainField((*f)[2])) {
        return std::nullopt;
    }
    ExitPayload exit{std::string((*f)[1]), std::string((*f)[2]), std::nullopt};
    const std::string_view character = (*f)[3];
    // "F" leaves the character unchanged.
    if (character == "F") {
        return exit;
    }
    // Only one digit below kCharacterCount is accepted, '0' to '4' with five characters, so "5" or
    // "10" is refused.
    if (character.size() != 1 || character[0] < '0' || character[0] >= '0' + kCharacterCount) {
        return std::nullopt;
    }
    exit.newCharacter = character[0] - '0';
    return exit;
}

std::optional<ItemUsePayload> Payload_ParseItemUse(std::string_view payload) {
    // Item use is the one payload split by '^': "USE", the name, the service code and the stake
    // code.
    const auto f = fields(payload, '^', 4);
    if (!f || (*f)[0] != "USE" || !isPlainField((*f)[1])) {
        return std::nullopt;
    }
    bool serviceValid = false;
    bool stakeValid = false;
    // itemCode sets each flag while the value is being built, and the flags are read only after
    // construction.
    ItemUsePayload use{std::string((*f)[1]), itemCode((*f)[2], serviceValid),
                       itemCode((*f)[3], stakeValid)};
    if (!serviceValid || !stakeValid) {
        return std::nullopt;
    }
    return use;
}

std::string Payload_WriteLogin(const LoginPayload& p) {
    return p.name + "|" + p.password + "|" + p.clientVersion + "|";
}

std::string Payload_WriteResult(const ResultPayload& p) {
    return p.clientVersion + "|" + p.name + "|" + std::string(1, p.outcome) + "|" + p.amount + "|" +
           (p.missionMet ? "1" : "0") + "|";
}

std::string Payload_WriteExit(const ExitPayload& p) {
    // A chosen character is written as its digit; none is written as "F", mirroring the reader.
    const std::string character =
        p.newCharacter ? std::to_string(*p.newCharacter) : std::string("F");
    return "OK|" + p.clientVersion + "|" + p.name + "|" + character + "|";
}

std::string Payload_WriteItemUse(const ItemUsePayload& p) {
    const auto code = [](const std::optional<int>& item) {
        // Each code carries its own trailing '^', so name "a", service 2 and no stake give
        // "USE^a^2^N^".
        return item ? std::to_string(*item) + "^" : std::string("N^");
    };
    return "USE^" + p.name + "^" + code(p.serviceItem) + code(p.stakeItem);
}

}  // namespace matgo
