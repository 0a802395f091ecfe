/*
 * The folder is made when the object is built and removed with its contents when it is destroyed;
 * removal errors are ignored so the destructor never throws.
 */
#include "scratch_folder.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace matgo::bench {

ScratchFolder::ScratchFolder(std::string_view program)
    : path_(std::filesystem::temp_directory_path() /
            (std::string(program) + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace matgo::bench
