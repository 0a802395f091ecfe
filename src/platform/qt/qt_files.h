// The file system of the machine as the game uses it. Paths use "/"; the program folder ends in
// "/". The desktop is the user's desktop folder, or the home folder on a system without one.
#pragma once

#include "platform/files.h"

namespace matgo {

class QtFiles final : public Files {
  public:
    bool exists(const std::string& path) const override;
    // Creates the last folder of the path only, as the game creates its folders one at a time.
    bool createFolder(const std::string& path) override;
    std::string programFolder() const override;
    std::string specialFolder(SpecialFolder folder) const override;
};

}  // namespace matgo
