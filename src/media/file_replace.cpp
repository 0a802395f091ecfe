/*
 * Replaces a file's contents by writing them to a new file in the same folder and then renaming
 * that file over the target. createTemp chooses a free name and opens it. fillAndPlace writes the
 * bytes, flushes them to disk and copies the old file's owner, mode and times onto the new file.
 * File_ReplaceContents then closes and renames it, and on any error removes it. An error travels
 * as text naming the failed step followed by the errno message; the empty string means success.
 */
#include "media/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace matgo {

namespace {

// Caps how many numbered names createTemp tries before it gives up.
constexpr int kTempAttempts = 100;

std::string systemError(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    // folderOf keeps the slash, so "shots/a.jpg" gives "shots/" and a bare name gives "", which
    // puts the new file in the current folder.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside the target, created with the mode a new file normally gets (0666 less the
// process's umask).
struct TempFile {
    int fd = -1;
    std::string path;
};

std::optional<TempFile> createTemp(const std::string& target, std::string& error) {
    // Example: target "shots/a.jpg" gives the stem "shots/.a.jpg.", then names such as
    // "shots/.a.jpg.4711-0": a dot file beside the target, so rename stays within one folder.
    const std::string stem = folderOf(target) + "." + nameOf(target) + ".";
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        TempFile temp{-1, stem + std::to_string(::getpid()) + "-" + std::to_string(attempt)};
        // O_EXCL makes open fail instead of reusing a file that already exists; only EEXIST moves
        // on to the next number, and any other error stops the search at once.
        temp.fd = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temp.fd >= 0) {
            return temp;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    // errno still holds the last open's error; after every attempt collides, that is EEXIST.
    error = systemError("create");
    return std::nullopt;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried; a write of 0 bytes counts as failure, because retrying
        // it could loop forever.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // After a partial write, only the unwritten rest of the bytes goes round again.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Owner first: changing the owner clears the set-id bits that the mode then restores. Giving a
// file away needs privileges the game usually lacks, so a refused owner change is no failure.
bool takeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    // Masking with 07777 keeps the permission and set-id bits and drops the file-type bits of
    // st_mode.
    return ::fchmod(fd, old.st_mode & 07777) == 0 && ::futimens(fd, times) == 0;
}

std::string fillAndPlace(const TempFile& temp, const std::string& path,
                         std::span<const std::uint8_t> bytes) {
    if (!writeAll(temp.fd, bytes)) {
        return systemError("write");
    }
    // The data must reach the disk before the rename makes it the file under the target's name.
    if (::fsync(temp.fd) != 0) {
        return systemError("sync");
    }
    struct stat old {};
    // When stat fails, for instance because no file exists under that name yet, nothing is copied
    // and the new file keeps its default mode.
    if (::stat(path.c_str(), &old) == 0 && !takeOver(temp.fd, old)) {
        return systemError("keep times and permissions");
    }
    return {};
}

}  // namespace

std::string File_ReplaceContents(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    const std::optional<TempFile> temp = createTemp(path, error);
    if (!temp) {
        return error;
    }
    error = fillAndPlace(*temp, path, bytes);
    // The descriptor is closed on every path; a close error is reported only when no earlier step
    // failed, so the first cause wins.
    if (::close(temp->fd) != 0 && error.empty()) {
        error = systemError("close");
    }
    if (error.empty() && ::rename(temp->path.c_str(), path.c_str()) != 0) {
        error = systemError("rename");
    }
    // Only a failed run still has the temporary file under its own name; after a successful rename
    // that name no longer exists.
    if (!error.empty()) {
        ::unlink(temp->path.c_str());
    }
    return error;
}

}  // namespace matgo
