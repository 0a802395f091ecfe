/*
 * Reads and writes the persistent user settings in one application and section of the platform
 * settings store. Each Settings_ procedure either normalises a value before writing it or reads
 * the stored text and checks it against the allowed values. readSetting tells a missing key, read
 * as empty text, apart from a store failure. On a failure or a failed write, the matching Broken
 * helper stores the fallback, sets it in the game and returns it; Level has no such repair.
 */
#include "shell/game_settings.h"

#include <optional>

#include "opponent/chat_notice.h"
#include "shell/numeric_text.h"
#include "shell/settings_scope.h"

namespace matgo {

namespace {

constexpr std::string_view kCardSpeedKey = "PeSpeed";
constexpr std::string_view kStakeKey = "JumDang";
constexpr std::string_view kServicePiKey = "SvcNum";
constexpr std::string_view kSoundKey = "Snd";
constexpr std::string_view kLevelKey = "Level";
constexpr std::string_view kExpertText = "expert";
constexpr std::string_view kNormalText = "normal";

// These fallbacks serve both unreadable texts and the Broken helpers; the stake is a number here
// but goes into the game as its text.
constexpr std::int32_t kDefaultCardSpeed = 40;
constexpr std::int16_t kDefaultStake = 100;
constexpr std::int16_t kDefaultServicePi = 1;
// A broken store yields 3 bonus cards, not the default of 1: the game has always repaired it so.
constexpr std::int16_t kBrokenStoreServicePi = 3;

constexpr std::string_view kRegularMemberNotice = "일반회원님은 서비스피 1장으로 게임이 시작됩니다";

// The stored text; "" when the key holds nothing; nothing when the store cannot be read.
std::optional<std::string> readSetting(Game& game, std::string_view key) {
    std::string value;
    switch (game.platform.settings.read(kSettingsApplication, kSettingsSection, key, value)) {
        case SettingsStatus::Ok:
            return value;
        case SettingsStatus::Missing:
            return std::string();
        case SettingsStatus::Failed:
            break;
    }
    return std::nullopt;
}

bool writeSetting(Game& game, std::string_view key, std::string_view value) {
    return game.platform.settings.write(kSettingsApplication, kSettingsSection, key, value);
}

// The fallback write's own result is ignored, so a store that keeps failing still returns the
// default each time.
std::int32_t cardSpeedBroken(Game& game) {
    writeSetting(game, kCardSpeedKey, std::to_string(kDefaultCardSpeed));
    game.CardSpeed = kDefaultCardSpeed;
    return kDefaultCardSpeed;
}

std::int16_t stakeBroken(Game& game) {
    writeSetting(game, kStakeKey, std::to_string(kDefaultStake));
    game.StakePerPoint = std::to_string(kDefaultStake);
    return kDefaultStake;
}

std::int16_t servicePiBroken(Game& game) {
    writeSetting(game, kServicePiKey, std::to_string(kBrokenStoreServicePi));
    game.GameInfo.ServicePiCount = kBrokenStoreServicePi;
    return kBrokenStoreServicePi;
}

std::string soundBroken(Game& game) {
    writeSetting(game, kSoundKey, "T");
    // Move-assigned: GCC 12 misreports copying a short literal into a string (-Wrestrict).
    game.SoundFlag = std::string("T");
    return "T";
}

bool isStake(double value) {
    return value == 100 || value == 300;
}

// The stake to store for a value: 100 or 300 as given, the default for anything else. The two
// stakes' own texts, which the game mostly passes, need no reading as a number.
std::int16_t stakeToStore(std::string_view value) {
    // Example: "300" returns 300 at once, "300.0" reads as 300 and is kept, and "250" or "abc"
    // becomes 100.
    if (value == "100" || value == "300") {
        return value == "100" ? std::int16_t{100} : std::int16_t{300};
    }
    const auto number = Text_NumericValue(value);
    return static_cast<std::int16_t>(number && isStake(*number) ? *number : kDefaultStake);
}

std::string_view stakeText(std::int16_t stake) {
    return stake == 300 ? "300" : "100";
}

// The text of a bonus card count from 1 to 5.
std::string_view servicePiText(std::int16_t count) {
    // Picks the digit at the count's position, so 3 gives "3"; the callers here pass only 1..5,
    // after the clamp or the read range.
    constexpr std::string_view kDigits = "012345";
    return kDigits.substr(static_cast<std::size_t>(count), 1);
}

}  // namespace

std::int32_t Settings_CardSpeed(Game& game, bool write, std::int32_t value) {
    if (write) {
        // A value of 0 or below stores 40. A failed write returns 40 through cardSpeedBroken,
        // which also sets game.CardSpeed; a successful write leaves game.CardSpeed untouched.
        const std::int32_t stored = value > 0 ? value : kDefaultCardSpeed;
        return writeSetting(game, kCardSpeedKey, std::to_string(stored)) ? stored
                                                                         : cardSpeedBroken(game);
    }
    const auto text = readSetting(game, kCardSpeedKey);
    if (!text) {
        return cardSpeedBroken(game);
    }
    // A missing key reads as "", which no numeric test accepts, so it gives 40 without writing
    // anything; "301" and "0" also give 40, and "4e1" gives 40.
    return Text_NumberInRange(*text, 1, 300).value_or(kDefaultCardSpeed);
}

std::int16_t Settings_Stake(Game& game, bool write, std::string_view value) {
    if (write) {
        const std::int16_t stored = stakeToStore(value);
        return writeSetting(game, kStakeKey, stakeText(stored)) ? stored : stakeBroken(game);
    }
    const auto text = readSetting(game, kStakeKey);
    if (!text) {
        return stakeBroken(game);
    }
    // Only the exact texts count: " 300" or "300.0" edited in by hand reads as 100.
    return *text == "300" ? 300 : *text == "100" ? 100 : kDefaultStake;
}

std::int16_t Settings_ServicePi(Game& game, bool write, std::int16_t value) {
    // On a read this clamp is replaced by the stored value, so it matters only for writes.
    std::int16_t count = value >= 1 && value <= 5 ? value : kDefaultServicePi;
    if (!write) {
        const auto text = readSetting(game, kServicePiKey);
        if (!text) {
            return servicePiBroken(game);
        }
        count =
            static_cast<std::int16_t>(Text_NumberInRange(*text, 1, 5).value_or(kDefaultServicePi));
        // This applies on every read but not on writes: a non-premium account is held at 1 card
        // and shown the notice each time.
        if (game.Account.PremiumMember != "T") {
            count = kDefaultServicePi;
            채팅_알림(game, "frmGame", kRegularMemberNotice, kGreen, false);
        }
    }
    // Both paths end here, so a read also writes its repaired value back.
    return writeSetting(game, kServicePiKey, servicePiText(count)) ? count : servicePiBroken(game);
}

std::string Settings_Sound(Game& game, bool write, std::string_view value) {
    if (write) {
        const std::string stored = value == "F" ? "F" : "T";
        return writeSetting(game, kSoundKey, stored) ? stored : soundBroken(game);
    }
    const auto text = readSetting(game, kSoundKey);
    if (!text) {
        return soundBroken(game);
    }
    return *text == "F" ? "F" : "T";
}

ComputerLevel Settings_Level(Game& game, bool write, ComputerLevel value) {
    if (write) {
        // The write's result is not checked, and value is returned either way.
        writeSetting(game, kLevelKey, value == ComputerLevel::Expert ? kExpertText : kNormalText);
        return value;
    }
    const auto text = readSetting(game, kLevelKey);
    return text && *text == kExpertText ? ComputerLevel::Expert : ComputerLevel::Normal;
}

}  // namespace matgo
