// The file system of the running program: files beside it, the user's desktop.
#pragma once

#include "platform/files.h"

namespace matgo {

class DiskFiles final : public Files {
  public:
    bool exists(const std::string& path) const override;
    bool createFolder(const std::string& path) override;
    std::string programFolder() const override;
    std::string specialFolder(SpecialFolder folder) const override;
};

}  // namespace matgo
