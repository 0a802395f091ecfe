// A file system held in memory: files with their bytes, folders, the program folder and the special
// folders a test gives. Folders are created one level at a time, as on a real disk.
#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/files.h"

namespace matgo {

class MemoryFiles final : public Files {
  public:
    bool exists(const std::string& path) const override;
    std::unique_ptr<ByteReader> openForReading(const std::string& path) const override;
    bool createFolder(const std::string& path) override;
    std::string programFolder() const override { return programFolder_; }
    std::string specialFolder(SpecialFolder folder) const override;

    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
    void setSpecialFolder(SpecialFolder folder, std::string path);
    void addFile(const std::string& path, Bytes contents = {});
    // A complete installation: every file asked about exists (the simulator's view), and a file
    // not added reads as the given bytes.
    void setEveryFileExists(bool everyFile, Bytes contents = {});
    bool isFolder(const std::string& path) const { return folders_.contains(trimmed(path)); }

  private:
    static std::string trimmed(const std::string& path);
    static std::string parentOf(const std::string& path);

    bool everyFile_ = false;
    std::shared_ptr<const Bytes> everyFileContents_ = std::make_shared<const Bytes>();
    std::string programFolder_ = "/opt/velmora-matgo";
    std::map<SpecialFolder, std::string> special_{{SpecialFolder::Desktop, "/home/user/Desktop"}};
    std::map<std::string, std::shared_ptr<const Bytes>> files_;
    std::set<std::string> folders_{"/",     "/opt",       "/opt/velmora-matgo",
                                   "/home", "/home/user", "/home/user/Desktop"};
};

}  // namespace matgo
