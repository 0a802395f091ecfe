/*
 * Tests the settings accessors through table-driven rows. Each accessor is called to read or to
 * write, and each row checks the returned value, what the store holds afterwards, whether the
 * regular-member notice reached the chat box and whether the game's own fields changed. Harness
 * puts a chosen value, or none, under the setting's key in the headless settings store, sets the
 * premium flag and fills the game with sentinel values. Small helpers map the Setting enum to the
 * store key, to an accessor call rendered as text and to the matching game field, so one row type
 * covers every setting.
 */
#include "shell/game_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "shell/settings_scope.h"

namespace matgo {
namespace {

enum class Setting { CardSpeed, Stake, ServicePi, Sound, Level };

constexpr std::string_view kNotice = "일반회원님은 서비스피 1장으로 게임이 시작됩니다";

std::string_view keyOf(Setting setting) {
    switch (setting) {
        case Setting::CardSpeed:
            return "PeSpeed";
        case Setting::Stake:
            return "JumDang";
        case Setting::ServicePi:
            return "SvcNum";
        case Setting::Sound:
            return "Snd";
        case Setting::Level:
            // Level returns after the switch, which also covers any value outside the enum; call
            // and gameValue follow the same pattern.
            break;
    }
    return "Level";
}

std::string levelText(ComputerLevel level) {
    // Anything other than Expert prints as normal, just as call sends any text other than expert
    // as Normal.
    return level == ComputerLevel::Expert ? "expert" : "normal";
}

// Every setting's result as text, so one table covers them all.
std::string call(Game& game, Setting setting, bool write, const std::string& value) {
    switch (setting) {
        case Setting::CardSpeed:
            // On a read the value text is ignored and 0 is passed. On a write it is parsed with
            // stoi, so card speed rows must hold integers.
            return std::to_string(Settings_CardSpeed(game, write, write ? std::stoi(value) : 0));
        case Setting::Stake:
            return std::to_string(Settings_Stake(game, write, value));
        case Setting::ServicePi:
            return std::to_string(Settings_ServicePi(
                game, write, static_cast<std::int16_t>(write ? std::stoi(value) : 0)));
        case Setting::Sound:
            return Settings_Sound(game, write, value);
        case Setting::Level:
            break;
    }
    // Only the exact text expert selects Expert.
    return levelText(Settings_Level(
        game, write, value == "expert" ? ComputerLevel::Expert : ComputerLevel::Normal));
}

std::string gameValue(const Game& game, Setting setting) {
    switch (setting) {
        case Setting::CardSpeed:
            return std::to_string(game.CardSpeed);
        case Setting::Stake:
            return game.StakePerPoint;
        case Setting::ServicePi:
            return std::to_string(game.GameInfo.ServicePiCount);
        case Setting::Sound:
            return game.SoundFlag;
        case Setting::Level:
            break;
    }
    return levelText(game.Level);
}

// Values no rule produces, so a test sees whether a rule touched the game.
void setSentinels(Game& game) {
    game.CardSpeed = 77;
    game.StakePerPoint = "999";
    game.GameInfo.ServicePiCount = 9;
    game.SoundFlag = "X";
}

struct Harness {
    HeadlessPlatform hp;
    Game game{hp.services()};

    explicit Harness(const std::optional<std::string>& stored, Setting setting,
                     std::string_view premium = "T") {
        if (stored) {
            // The value is written straight into the store before the game reads it; with nothing
            // given, the key stays absent.
            hp.settings.write(kSettingsApplication, kSettingsSection, keyOf(setting), *stored);
        }
        // The premium flag as text: T in most rows, F or empty for the regular-member cases.
        game.Account.PremiumMember = premium;
        setSentinels(game);
    }
    std::optional<std::string> stored(Setting setting) const {
        return hp.settings.stored(kSettingsApplication, kSettingsSection, keyOf(setting));
    }
    bool noticePosted() const {
        // The notice is searched for anywhere in the chat output, since other text may surround
        // it.
        return game.window.채팅출력창.text().find(kNotice) != std::string::npos;
    }
};

struct ReadRow {
    Setting setting;
    std::optional<std::string> stored;  // nothing: the key holds no value
    std::string premium;
    std::string result;
    std::optional<std::string> storedAfter;
    bool notice;
};

// Each row reads once. A bad stored value returns the setting's default. For service pi, the store
// is rewritten with whatever the read returns; for every other setting, the stored text is left as
// it was.
TEST(GameSettings, ReadRepairsStoredValues) {
    const auto none = std::nullopt;
    // Card speed accepts a number from 1 to 300 before rounding, then rounds it, so " 40 " gives
    // 40, +1e2 gives 100 and 12.5 gives 13. Values such as 0.6, 300.4, -5, inf, "4 0" and empty
    // text give 40. Stake accepts only the exact texts 100 and 300. For a non-premium member,
    // service pi reads as 1 with the notice; 7, 0 and abc also become 1, and 2.6 becomes 3. Sound
    // reads anything but exact T or F as T.
    const ReadRow rows[] = {
        {Setting::CardSpeed, "0", "T", "40", "0", false},
        {Setting::CardSpeed, "301", "T", "40", "301", false},
        {Setting::CardSpeed, "abc", "T", "40", "abc", false},
        {Setting::CardSpeed, "", "T", "40", "", false},
        {Setting::CardSpeed, none, "T", "40", none, false},
        {Setting::CardSpeed, "300", "T", "300", "300", false},
        {Setting::CardSpeed, "1", "T", "1", "1", false},
        {Setting::CardSpeed, " 40 ", "T", "40", " 40 ", false},
        {Setting::CardSpeed, "40.0", "T", "40", "40.0", false},
        {Setting::CardSpeed, "+1e2", "T", "100", "+1e2", false},
        {Setting::CardSpeed, "12.5", "T", "13", "12.5", false},  // halves round away from zero
        {Setting::CardSpeed, "300.4", "T", "40", "300.4", false},
        {Setting::CardSpeed, "0.6", "T", "40", "0.6", false},
        {Setting::CardSpeed, "-5", "T", "40", "-5", false},
        {Setting::CardSpeed, "1e400", "T", "40", "1e400", false},
        {Setting::CardSpeed, "inf", "T", "40", "inf", false},
        {Setting::CardSpeed, "4 0", "T", "40", "4 0", false},
        {Setting::Stake, "100", "T", "100", "100", false},
        {Setting::Stake, "300", "T", "300", "300", false},
        {Setting::Stake, "200", "T", "100", "200", false},
        {Setting::Stake, "300.0", "T", "100", "300.0", false},
        {Setting::Stake, " 300", "T", "100", " 300", false},
        {Setting::Stake, none, "T", "100", none, false},
        {Setting::ServicePi, "4", "T", "4", "4", false},
        {Setting::ServicePi, "4", "F", "1", "1", true},
        {Setting::ServicePi, "1", "F", "1", "1", true},
        {Setting::ServicePi, "5", "", "1", "1", true},
        {Setting::ServicePi, "7", "T", "1", "1", false},
        {Setting::ServicePi, "0", "T", "1", "1", false},
        {Setting::ServicePi, "abc", "T", "1", "1", false},
        {Setting::ServicePi, "2.6", "T", "3", "3", false},
        {Setting::ServicePi, none, "T", "1", "1", false},
        {Setting::Sound, "T", "T", "T", "T", false},
        {Setting::Sound, "F", "T", "F", "F", false},
        {Setting::Sound, "f", "T", "T", "f", false},
        {Setting::Sound, "FALSE", "T", "T", "FALSE", false},
        {Setting::Sound, none, "T", "T", none, false},
        {Setting::Level, "expert", "T", "expert", "expert", false},
        {Setting::Level, "normal", "T", "normal", "normal", false},
        {Setting::Level, "Expert", "T", "normal", "Expert", false},
        {Setting::Level, "고수", "T", "normal", "고수", false},
        {Setting::Level, "", "T", "normal", "", false},
        {Setting::Level, none, "T", "normal", none, false},
    };
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(std::string(keyOf(row.setting)) + " stored " + row.stored.value_or("(none)") +
                     " premium " + row.premium);
        Harness h(row.stored, row.setting, row.premium);

        EXPECT_EQ(call(h.game, row.setting, false, ""), row.result);
        EXPECT_EQ(h.stored(row.setting), row.storedAfter);
        EXPECT_EQ(h.noticePosted(), row.notice);
        // A working store leaves the game's values to the caller.
        Game& game = h.game;
        EXPECT_EQ(game.CardSpeed, 77);
        EXPECT_EQ(game.StakePerPoint, "999");
        EXPECT_EQ(game.GameInfo.ServicePiCount, 9);
        EXPECT_EQ(game.SoundFlag, "X");
    }
}

struct WriteRow {
    Setting setting;
    std::string value;
    std::string result;
    std::string storedAfter;
};

// Writes store the corrected value, not the one given. Card speed replaces anything below 1 with
// 40 but keeps 500. Stake keeps only 100 and 300, with 300.0 becoming 300. Service pi keeps 1 to
// 5. Sound keeps only T and F.
TEST(GameSettings, WriteCorrectsTheValue) {
    const WriteRow rows[] = {
        {Setting::CardSpeed, "0", "40", "40"},
        {Setting::CardSpeed, "-3", "40", "40"},
        {Setting::CardSpeed, "1", "1", "1"},
        {Setting::CardSpeed, "500", "500", "500"},
        {Setting::Stake, "100", "100", "100"},
        {Setting::Stake, "300", "300", "300"},
        {Setting::Stake, "200", "100", "100"},
        {Setting::Stake, "400", "100", "100"},
        {Setting::Stake, "500", "100", "100"},
        {Setting::Stake, "300.0", "300", "300"},
        {Setting::Stake, "abc", "100", "100"},
        {Setting::ServicePi, "1", "1", "1"},
        {Setting::ServicePi, "5", "5", "5"},
        {Setting::ServicePi, "0", "1", "1"},
        {Setting::ServicePi, "6", "1", "1"},
        {Setting::Sound, "T", "T", "T"},
        {Setting::Sound, "F", "F", "F"},
        {Setting::Sound, "x", "T", "T"},
        {Setting::Sound, "", "T", "T"},
        {Setting::Level, "expert", "expert", "expert"},
        {Setting::Level, "normal", "normal", "normal"},
    };
    for (const WriteRow& row : rows) {
        SCOPED_TRACE(std::string(keyOf(row.setting)) + " written " + row.value);
        // Junk in the store shows each write replaces it; premium F shows a write posts no notice
        // even for a regular member.
        Harness h("junk", row.setting, "F");

        EXPECT_EQ(call(h.game, row.setting, true, row.value), row.result);
        EXPECT_EQ(h.stored(row.setting), row.storedAfter);
        EXPECT_FALSE(h.noticePosted());
    }
}

TEST(GameSettings, CardSpeedWrittenAboveTheReadRangeReadsBackAsDefault) {
    Harness h(std::nullopt, Setting::CardSpeed);
    // 500 passes the write check but lies above the 300 that reads accept, so the next read gives
    // the default 40.
    Settings_CardSpeed(h.game, true, 500);
    EXPECT_EQ(Settings_CardSpeed(h.game, false), 40);
}

struct FailureRow {
    Setting setting;
    bool write;
    bool failReads;
    bool failWrites;
    std::string result;  // also the value the game is given
    std::optional<std::string> storedAfter;
    bool notice;
};

// A failing store stores (when it can) and returns the setting's fallback and sets it in the game.
TEST(GameSettings, StoreFailuresFallBackAndSetTheGame) {
    // With reads failing, a read returns the fallback and stores it. With writes failing, the
    // store keeps 123, and even a valid write of 300 returns the fallback. Service pi falls back
    // to 3. A read that succeeds but cannot store its repair still posts the notice for a regular
    // member.
    const FailureRow rows[] = {
        {Setting::CardSpeed, false, true, false, "40", "40", false},
        {Setting::CardSpeed, true, false, true, "40", "123", false},
        {Setting::Stake, false, true, false, "100", "100", false},
        {Setting::Stake, true, false, true, "100", "123", false},
        {Setting::ServicePi, false, true, false, "3", "3", false},
        {Setting::ServicePi, false, false, true, "3", "123", true},
        {Setting::ServicePi, true, false, true, "3", "123", false},
        {Setting::Sound, false, true, false, "T", "T", false},
        {Setting::Sound, true, false, true, "T", "123", false},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(std::string(keyOf(row.setting)) + (row.write ? " write" : " read") +
                     (row.failReads ? " failing reads" : " failing writes"));
        Harness h("123", row.setting, "F");
        h.hp.settings.failReads = row.failReads;
        h.hp.settings.failWrites = row.failWrites;

        EXPECT_EQ(call(h.game, row.setting, row.write, "300"), row.result);
        EXPECT_EQ(gameValue(h.game, row.setting), row.result);
        // Reads are turned back on before looking at the store, so the check sees what it really
        // holds.
        h.hp.settings.failReads = false;
        EXPECT_EQ(h.stored(row.setting), row.storedAfter);
        EXPECT_EQ(h.noticePosted(), row.notice);
    }
}

// The level is a choice beyond the four settings: a store that fails reads as the described
// computer and is not repaired.
TEST(GameSettings, LevelReadFromAFailingStoreIsNormal) {
    Harness h("expert", Setting::Level);
    h.hp.settings.failReads = true;
    EXPECT_EQ(Settings_Level(h.game, false), ComputerLevel::Normal);
    h.hp.settings.failReads = false;
    // The failed read writes nothing back, unlike the failing-read rows of the four settings
    // above.
    EXPECT_EQ(h.stored(Setting::Level), "expert");
}

TEST(GameSettings, RegularMemberNoticeIsGreenAndPostedOnEveryRead) {
    Harness h("1", Setting::ServicePi, "F");
    Settings_ServicePi(h.game, false);
    // Two reads post the notice twice: it is posted on every read, not once per game.
    Settings_ServicePi(h.game, false);

    const ChatBox& box = h.game.window.채팅출력창;
    // Each notice begins with CRLF and a dash, so two reads give the same line twice in a row.
    const std::string line = "\r\n- " + std::string(kNotice);
    EXPECT_EQ(box.text(), line + line);
    // A single run covers both notices, green at (0,255,0) with its second field false.
    ASSERT_EQ(box.runs().size(), 1u);
    EXPECT_EQ(box.runs()[0].format, (TextFormat{Rgb(0, 255, 0), false}));
}

}  // namespace
}  // namespace matgo
