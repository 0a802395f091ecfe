/*
 * Runs the program named by MATGO_SERVER_PROGRAM once, to its end, and gathers its exit status and
 * output. stdout and stderr go to files in a temporary folder rather than pipes, so the child
 * never blocks on a full pipe while this waits. The files are read after the child ends and are
 * then deleted.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace matgo::test {

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun RunServerProgram(const std::vector<std::string>& arguments) {
    char pattern[] = "/tmp/matgo-run-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    const std::string out = (folder / "out").string();
    const std::string err = (folder / "err").string();
    std::vector<std::string> words = {MATGO_SERVER_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Input comes from /dev/null, so a command that reads stdin meets its end at once.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = -1;
    ProgramRun run;
    if (posix_spawn(&pid, MATGO_SERVER_PROGRAM, &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A run ended by a signal, or a spawn that failed, leaves status at -1 and the output
        // strings empty or partial.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = readAll(out);
    run.err = readAll(err);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

}  // namespace matgo::test
