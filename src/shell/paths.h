// The folders and files the program finds at start-up: its own folder, the pictures beside it and
// the user's shell folders. Every path uses "/" as the separator on every platform, and a folder
// path always ends in one.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace matgo {

// The program folder with a trailing "/".
std::string Path_AppFolder(const Files& files);
// Path_AppFolder + "images/" + name.
std::string Path_ImageFile(const Files& files, std::string_view name);
// The path of a shell special folder, cut at the first NUL; the empty text when it cannot be
// resolved.
std::string Path_SpecialFolder(const Files& files, SpecialFolder folder);
// The path with a trailing "/" added when it does not already end in one ("" becomes "/").
std::string Path_WithSeparator(std::string path);

}  // namespace matgo
