// The account of the signed-in user, filled by the login and updated by the result report.
#pragma once

#include <cstdint>
#include <string>

namespace matgo {

struct AccountRecord {
    std::string Name;
    std::string Password;
    std::string Balance = "0";
    std::int16_t Character = 1;
    std::int16_t SelectedCharacter = 1;
    std::string Sex = "M";
    std::string Wins = "0";
    std::string Losses = "0";
    std::string ContestEntered = "F";
    std::string Draws = "0";
    std::string MissionWins = "0";
    std::int16_t ChongtongMultiplier = 3;
    std::int16_t FirstPpeokMultiplier = 3;
    std::int16_t TurnTickLimit = 12;
    std::string PremiumMember = "F";
    std::int16_t MissionsLeft = 5;
    std::string IndexScore = "0";
};

}  // namespace matgo
