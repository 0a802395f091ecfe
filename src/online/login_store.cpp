/*
 * Turns an accepted login reply, or the offline values, into the session's state. Login_Store
 * fills the account from the reply fields, copies the account into the user's player record, reads
 * the saved game settings and sets fixed rule switches. It then sets the first player's name,
 * marks the hand state "F" and sets up the game window. The order matters: the player record
 * copies from the account, and the service pi setting is read after the account is filled.
 */
#include "online/login_store.h"

#include <cstdint>
#include <limits>

#include "scoring/game_screen_setup.h"
#include "scoring/mission_play.h"
#include "shell/game_settings.h"
#include "shell/numeric_text.h"

namespace matgo {

namespace {

// Reply fields.
enum Field {
    // Field 0, the server's build number, is used only by the login checks, so the numbering
    // starts at 1.
    kName = 1,
    kSex = 2,
    kCharacter = 3,
    kContest = 4,
    kBalance = 5,
    kWins = 6,
    kLosses = 7,
    kDraws = 8,
    kMissionWins = 9,
    kIndexScore = 10,
    kPremium = 11,
};

// Fixed values that are not taken from the reply and are reset at every sign-in.
constexpr std::int16_t kChongtongMultiplier = 3;
constexpr std::int16_t kFirstPpeokMultiplier = 3;
constexpr std::int16_t kTurnTickLimit = 12;
constexpr std::int16_t kMissionsPerSignIn = 5;

const std::string& field(const LoginFields& fields, Field f) {
    return fields[static_cast<std::size_t>(f)];
}

std::int16_t characterNumber(const std::string& text) {
    // A character text for which Text_NumberInRange gives no value within the int16 bounds falls
    // back to character 1.
    return static_cast<std::int16_t>(Text_NumberInRange(text,
                                                        std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max())
                                         .value_or(1));
}

void fillAccount(Game& game, const LoginFields& fields, std::string_view name,
                 std::string_view password) {
    AccountRecord& account = game.Account;
    account.Name = name;
    account.Password = password;
    account.Balance = field(fields, kBalance);
    account.Character = characterNumber(field(fields, kCharacter));
    // The selected character starts as the account's own.
    account.SelectedCharacter = account.Character;
    account.Sex = field(fields, kSex);
    account.Wins = field(fields, kWins);
    account.Losses = field(fields, kLosses);
    account.ContestEntered = field(fields, kContest);
    account.Draws = field(fields, kDraws);
    account.MissionWins = field(fields, kMissionWins);
    account.ChongtongMultiplier = kChongtongMultiplier;
    account.FirstPpeokMultiplier = kFirstPpeokMultiplier;
    account.TurnTickLimit = kTurnTickLimit;
    account.PremiumMember = field(fields, kPremium);
    // Each sign-in starts with kMissionsPerSignIn missions left.
    account.MissionsLeft = kMissionsPerSignIn;
    account.IndexScore = field(fields, kIndexScore);
}

void setUpUser(Game& game) {
    const AccountRecord& account = game.Account;
    PlayerState& user = game.Players[kUser];
    // The user's record takes its money and results from the account's text fields, and its voice
    // folder from the sex field.
    user.IsUser = 1;
    user.Name = account.Name;
    user.VoiceFolder = account.Sex;
    user.Avatar = account.Character;
    user.Money = account.Balance;
    user.Wins = account.Wins;
    user.Losses = account.Losses;
    user.Draws = account.Draws;
    user.MissionWins = account.MissionWins;
}

void readGameSettings(Game& game) {
    game.StakePerPoint = std::to_string(Settings_Stake(game, false));
    game.CardSpeed = Settings_CardSpeed(game, false);
    game.SoundFlag = Settings_Sound(game, false);
    game.Level = Settings_Level(game, false);
    // Read after the account is filled: a regular member is held to one bonus card.
    game.GameInfo.ServicePiCount = Settings_ServicePi(game, false);
    // The rule switches are set to fixed values at each sign-in rather than read from the
    // settings.
    game.TenthTurnRule = 0;
    game.ThreePpeokRule = 1;
    game.SelfPpeokRule = 1;
    game.SettingsRead = true;
}

}  // namespace

LoginFields Login_OfflineFields() {
    LoginFields fields;
    // Field 0 stays empty; the contest and premium flags are "F", so the offline account is a
    // regular member outside the contest.
    fields[kName] = "임시게임명";
    fields[kSex] = "F";
    fields[kCharacter] = "1";
    fields[kContest] = "F";
    fields[kBalance] = "100000";
    fields[kWins] = "0";
    fields[kLosses] = "0";
    fields[kDraws] = "0";
    fields[kMissionWins] = "0";
    fields[kIndexScore] = "0";
    fields[kPremium] = "F";
    return fields;
}

void Login_Store(Game& game, const LoginFields& fields, std::string_view typedName,
                 std::string_view password) {
    // Online the reply repeats the typed name; offline the game plays under a stand-in name.
    const std::string name = game.OnlineMode ? std::string(typedName) : field(fields, kName);
    fillAccount(game, fields, name, password);
    setUpUser(game);
    readGameSettings(game);
    game.GameInfo.FirstPlayerName = game.Account.Name;
    // "F" is the state in which useItems allows items to be spent.
    game.GameInfo.HandState = "F";
    // Runs last, once the account, the player record and the settings are in place.
    게임_게임폼셋팅(game);
}

}  // namespace matgo
