// The desktop shell: hands a web address, a folder or a program to the system, which opens it in
// the user's browser, file manager or as a program of its own. The game does not wait for it.
#pragma once

#include <string>

namespace matgo {

class Shell {
  public:
    virtual ~Shell() = default;
    // False when the system could not open it.
    bool open(const std::string& target) { return open(target, {}); }
    // A program target is started with the parameters as its one argument; no command interpreter
    // ever reads the target or the parameters.
    virtual bool open(const std::string& target, const std::string& parameters) = 0;
    // Opens the address in a new browser window, sending it an empty form post.
    virtual bool openPost(const std::string& address) = 0;
};

}  // namespace matgo
