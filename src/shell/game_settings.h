// The user settings that survive between runs: card speed ("PeSpeed"), stake per point
// ("JumDang"), bonus cards in play ("SvcNum"), sound on or off ("Snd") and the computer's level
// ("Level"). Each procedure either
// writes a corrected value (write set) or reads the stored one, repairs it and returns it. When the
// store cannot be read or written the setting's fallback is stored, set in the game and returned;
// the user is never told.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game.h"

namespace matgo {

// Write: stores value when above 0, else 40 (no upper bound). Read: a stored number in 1..300,
// else 40. Returns the value stored or read.
std::int32_t Settings_CardSpeed(Game& game, bool write, std::int32_t value = 0);
// Write: stores "100" or "300" when value is that number, else "100". Read: "100" or "300"
// exactly, else 100.
std::int16_t Settings_Stake(Game& game, bool write, std::string_view value = {});
// Write: stores value when within 1..5, else 1. Read: a stored number in 1..5, else 1; forced to
// 1 with a green chat notice for a regular member; the result is stored back.
std::int16_t Settings_ServicePi(Game& game, bool write, std::int16_t value = 0);
// Write: stores "T" or "F" as given, anything else as "T". Read: "T" or "F" exactly, else "T".
std::string Settings_Sound(Game& game, bool write, std::string_view value = {});
// Write: stores "expert" or "normal". Read: "expert" exactly is the expert, anything else (a
// missing key included) the described computer. A store that fails reads as normal and is left
// as it is.
ComputerLevel Settings_Level(Game& game, bool write, ComputerLevel value = ComputerLevel::Normal);

}  // namespace matgo
