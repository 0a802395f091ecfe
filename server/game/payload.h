// The payloads of the game's five requests, read from a request body. The body is "sdata="
// followed by the shifted payload in its wire form; the payload's fields are joined by "|" (by
// "^" for item use) and the last one is followed by the separator too. Anything else, a field
// too many or too few included, is not a payload.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// Bodies longer than this are refused unread; the longest real payload is a few hundred bytes.
constexpr std::size_t kMaxPayloadBody = 4096;

// The decoded payload of a body; nothing when the body is too long, lacks "sdata=" or does not
// decode.
std::optional<std::string> Payload_FromBody(std::string_view body, int shiftKey);

struct LoginPayload {  // also the item list request
    std::string name;
    std::string password;
    std::string clientVersion;
};

struct ResultPayload {
    std::string clientVersion;
    std::string name;
    char outcome = 'D';  // 'W', 'L' or 'D'
    std::string amount;  // canonical signed amount: the net change of the balance
    bool missionMet = false;
};

struct ExitPayload {
    std::string clientVersion;
    std::string name;
    std::optional<int> newCharacter;  // nothing for "F" (unchanged)
};

struct ItemUsePayload {
    std::string name;
    std::optional<int> serviceItem;  // 0..3, nothing for "N"
    std::optional<int> stakeItem;    // 0..3 (items 4..7), nothing for "N"
};

constexpr int kCharacterCount = 5;

std::optional<LoginPayload> Payload_ParseLogin(std::string_view payload);
std::optional<ResultPayload> Payload_ParseResult(std::string_view payload);
std::optional<ExitPayload> Payload_ParseExit(std::string_view payload);
std::optional<ItemUsePayload> Payload_ParseItemUse(std::string_view payload);

// The payloads as the game writes them; reading one back gives the same value.
std::string Payload_WriteLogin(const LoginPayload& p);
std::string Payload_WriteResult(const ResultPayload& p);
std::string Payload_WriteExit(const ExitPayload& p);
std::string Payload_WriteItemUse(const ItemUsePayload& p);

}  // namespace matgo
