// Where the game keeps its own settings in the per-user store: the company name as application
// and one section for the game.
#pragma once

#include <string_view>

namespace matgo {

constexpr std::string_view kSettingsApplication = "Velmora";
constexpr std::string_view kSettingsSection = "VelmoraMatgo File";

}  // namespace matgo
