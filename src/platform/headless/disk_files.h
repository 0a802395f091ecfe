// The real file system, for tests and tools that must see files on disk: existence and folder
// creation go to the disk, while the program folder and the special folders are the ones given.
#pragma once

#include <map>

#include "platform/files.h"

namespace matgo {

class DiskFiles final : public Files {
  public:
    explicit DiskFiles(std::string programFolder) : programFolder_(std::move(programFolder)) {}

    bool exists(const std::string& path) const override;
    // Makes one level of folder, as the system's own call does; the parent must exist.
    bool createFolder(const std::string& path) override;
    std::string programFolder() const override { return programFolder_; }
    std::string specialFolder(SpecialFolder folder) const override;

    void setSpecialFolder(SpecialFolder folder, std::string path) {
        special_[folder] = std::move(path);
    }

  private:
    std::string programFolder_;
    std::map<SpecialFolder, std::string> special_;
};

}  // namespace matgo
