// The file system as the game uses it: whether a file or folder exists, reading a file, creating
// folders, and the folders the program is started from and the user's shell folders. Paths use "/"
// as the separator on every platform.
#pragma once

#include <memory>
#include <string>

#include "platform/byte_reader.h"

namespace matgo {

// Shell special folders the game asks for.
enum class SpecialFolder { Desktop = 0 };

class Files {
  public:
    virtual ~Files() = default;
    virtual bool exists(const std::string& path) const = 0;
    // The file's bytes; null when it cannot be opened. Reads the disk unless a backend keeps its
    // files elsewhere.
    virtual std::unique_ptr<ByteReader> openForReading(const std::string& path) const {
        return ByteReader_OpenFile(path);
    }
    // True when the folder exists afterwards (created now or before).
    virtual bool createFolder(const std::string& path) = 0;
    // The folder the program was started from, as the platform reports it.
    virtual std::string programFolder() const = 0;
    // The path of a special folder; the empty text when it cannot be resolved.
    virtual std::string specialFolder(SpecialFolder folder) const = 0;
};

}  // namespace matgo
