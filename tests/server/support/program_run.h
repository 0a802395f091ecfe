// One run of the real matgo-server program for a command that ends by itself (migrate, backup,
// the administration commands), with what it printed.
#pragma once

#include <string>
#include <vector>

namespace matgo::test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Runs matgo-server with the arguments and waits for it to end.
ProgramRun RunServerProgram(const std::vector<std::string>& arguments);

}  // namespace matgo::test
