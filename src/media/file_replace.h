// Writing a whole file so that it either holds the new contents or stays as it was: the bytes go
// to a new file in the same folder, which then takes the place of the old one in one step. A file
// that is replaced hands its access and modification times, its permissions and (where the
// system permits) its owner to the new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace matgo {

// The empty text on success, else what went wrong; on failure the old file is untouched and no
// temporary file is left behind.
std::string File_ReplaceContents(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace matgo
