/*
 * Passes existence checks and folder creation to std::filesystem with error codes, so no call
 * throws. Special folders come from a table the caller fills; an unset one is the empty text.
 */
#include "platform/headless/disk_files.h"

#include <filesystem>
#include <system_error>

namespace matgo {

bool DiskFiles::exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool DiskFiles::createFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directory(path, error);
    // The result of create_directory is ignored: a folder that already existed still gives true,
    // and a file in the way gives false.
    return std::filesystem::is_directory(path, error);
}

std::string DiskFiles::specialFolder(SpecialFolder folder) const {
    const auto it = special_.find(folder);
    return it == special_.end() ? std::string() : it->second;
}

}  // namespace matgo
