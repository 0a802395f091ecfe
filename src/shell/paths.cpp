#include "shell/paths.h"

namespace matgo {

std::string Path_WithSeparator(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string Path_AppFolder(const Files& files) {
    return Path_WithSeparator(files.programFolder());
}

// Room for the whole path is made once: the Go effect looks its picture up at every Go.
std::string Path_ImageFile(const Files& files, std::string_view name) {
    constexpr std::string_view kImages = "images/";
    std::string path = files.programFolder();
    const bool separated = !path.empty() && path.back() == '/';
    path.reserve(path.size() + 1 + kImages.size() + name.size());
    if (!separated) {
        path += '/';
    }
    path += kImages;
    path += name;
    return path;
}

std::string Path_SpecialFolder(const Files& files, SpecialFolder folder) {
    std::string path = files.specialFolder(folder);
    // Shell APIs hand back fixed-size buffers; whatever follows the terminator is not the path.
    if (const auto nul = path.find('\0'); nul != std::string::npos) {
        path.resize(nul);
    }
    return path;
}

}  // namespace matgo
