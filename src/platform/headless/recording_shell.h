// A shell without a desktop: every target the game asks to open is kept, in order, for tests to
// read; nothing is opened.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace matgo {

class RecordingShell final : public Shell {
  public:
    bool open(const std::string& target) override {
        opened_.push_back(target);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace matgo
