// The desktop shell: hands a web address, a folder or a program to the system, which opens it in
// the user's browser, file manager or as a program of its own. The game does not wait for it.
#pragma once

#include <string>

namespace matgo {

class Shell {
  public:
    virtual ~Shell() = default;
    // False when the system could not open it.
    virtual bool open(const std::string& target) = 0;
};

}  // namespace matgo
