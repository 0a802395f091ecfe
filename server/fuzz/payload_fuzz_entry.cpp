/*
 * Fuzz check for the game payload formats and the wire codec. Text that parses as a login, result,
 * exit or item-use payload must read back after writing. A result's amount must also already be in
 * canonical form. The input is then decoded as a body with a fixed shift key. Any decoded text
 * must survive encoding and decoding again, and it is checked once more as payload text.
 */
#include "fuzz/payload_fuzz_entry.h"

#include <string_view>

#include "base/money_text.h"
#include "game/payload.h"
#include "online/wire_codec.h"

namespace matgo {

namespace {

constexpr int kFuzzShiftKey = 3;

// A payload is parsed, written, parsed again, and written again, and the two written texts must
// match. Texts are compared rather than payloads, so the payload types need no equality. Text that
// does not parse at all is not an error.
template <typename Payload, typename Parse, typename Write>
std::string checkRewrite(std::string_view text, Parse parse, Write write, const char* what) {
    const std::optional<Payload> first = parse(text);
    if (!first) {
        return {};
    }
    const std::string written = write(*first);
    const std::optional<Payload> again = parse(written);
    if (!again || write(*again) != written) {
        return std::string(what) + " payload does not read back after writing: " + written;
    }
    return {};
}

std::string checkResult(std::string_view text) {
    if (const auto result = Payload_ParseResult(text)) {
        // Parsing the amount must give back exactly the same text. Any other form counts as not
        // canonical.
        if (Money_ParseAmount(result->amount) != result->amount) {
            return "result amount is not canonical: " + result->amount;
        }
    }
    return checkRewrite<ResultPayload>(text, Payload_ParseResult, Payload_WriteResult, "result");
}

std::string checkPayload(std::string_view text) {
    // All four checks run when the list is built. The loop then returns the first failure, in list
    // order.
    for (std::string broken : {
             checkRewrite<LoginPayload>(text, Payload_ParseLogin, Payload_WriteLogin, "login"),
             checkResult(text),
             checkRewrite<ExitPayload>(text, Payload_ParseExit, Payload_WriteExit, "exit"),
             checkRewrite<ItemUsePayload>(text, Payload_ParseItemUse, Payload_WriteItemUse,
                                          "item use"),
         }) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return {};
}

}  // namespace

std::string Payload_FuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (std::string broken = checkPayload(input); !broken.empty()) {
        return broken;
    }
    // Input that does not decode as a body with key 3 ends the check with no error.
    const std::optional<std::string> decoded = Payload_FromBody(input, kFuzzShiftKey);
    if (!decoded) {
        return {};
    }
    const std::optional<std::string> encoded = Net_Encode(*decoded, kFuzzShiftKey);
    // Encoding can fail, and that also counts as broken, as does a decode that differs from the
    // original.
    if (!encoded || Net_Decode(*encoded, kFuzzShiftKey) != decoded) {
        return "a decoded body does not survive encoding again";
    }
    // The decoded text gets the same payload checks as the raw input.
    return checkPayload(*decoded);
}

}  // namespace matgo
