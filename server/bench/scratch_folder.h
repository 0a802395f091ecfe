// A bench's folder for its temporary stores: made under the system's temporary folder, named
// after the program and its process, and removed with everything in it however the bench ends.
#pragma once

#include <filesystem>
#include <string_view>

namespace matgo::bench {

class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view program);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace matgo::bench
