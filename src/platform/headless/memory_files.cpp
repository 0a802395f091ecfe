/*
 * Works like a small disk held in memory, with exact-path files and a folder set normalised by
 * trimming slashes. Folder creation requires the parent folder to exist, and a path already taken
 * by a file blocks it. In every-file mode, any path exists, and any file that was not added reads
 * as the shared default bytes.
 */
#include "platform/headless/memory_files.h"

namespace matgo {

std::string MemoryFiles::trimmed(const std::string& path) {
    std::string result = path;
    // A lone "/" is kept; "/home/user/" becomes "/home/user".
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

std::string MemoryFiles::parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {};
    }
    // "/opt" has the parent "/". A name without a slash has the empty parent, which is never a
    // folder, so creating it fails.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool MemoryFiles::exists(const std::string& path) const {
    // Files match only their exact path, while folders match with or without trailing slashes.
    return everyFile_ || files_.contains(path) || folders_.contains(trimmed(path));
}

std::unique_ptr<ByteReader> MemoryFiles::openForReading(const std::string& path) const {
    if (const auto it = files_.find(path); it != files_.end()) {
        // The reader shares the stored bytes, so later addFile calls replace the map entry without
        // changing readers already open.
        return ByteReader_FromBytes(it->second);
    }
    return everyFile_ ? ByteReader_FromBytes(everyFileContents_) : nullptr;
}

void MemoryFiles::addFile(const std::string& path, Bytes contents) {
    files_[path] = std::make_shared<const Bytes>(std::move(contents));
}

void MemoryFiles::setEveryFileExists(bool everyFile, Bytes contents) {
    everyFile_ = everyFile;
    everyFileContents_ = std::make_shared<const Bytes>(std::move(contents));
}

bool MemoryFiles::createFolder(const std::string& path) {
    const std::string folder = trimmed(path);
    if (folders_.contains(folder)) {
        return true;
    }
    // A missing parent refuses the folder, as on a real disk; "/a/b" needs "/a" first.
    if (files_.contains(folder) || !folders_.contains(parentOf(folder))) {
        return false;
    }
    folders_.insert(folder);
    return true;
}

std::string MemoryFiles::specialFolder(SpecialFolder folder) const {
    const auto it = special_.find(folder);
    return it == special_.end() ? std::string() : it->second;
}

void MemoryFiles::setSpecialFolder(SpecialFolder folder, std::string path) {
    special_[folder] = std::move(path);
}

}  // namespace matgo
