// A shell without a desktop: every target the game asks to open is kept, in order, for tests to
// read; nothing is opened.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace matgo {

class RecordingShell final : public Shell {
  public:
    struct Opened {
        std::string target;
        std::string parameters;
        bool post = false;  // opened in a new browser window with an empty post
        bool operator==(const Opened&) const = default;
    };

    using Shell::open;
    bool open(const std::string& target, const std::string& parameters) override {
        opened_.push_back(target);
        log_.push_back({target, parameters, false});
        return true;
    }
    bool openPost(const std::string& address) override {
        opened_.push_back(address);
        log_.push_back({address, {}, true});
        return true;
    }
    // The targets in order, however they were opened.
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<Opened>& log() const { return log_; }

  private:
    std::vector<std::string> opened_;
    std::vector<Opened> log_;
};

}  // namespace matgo
