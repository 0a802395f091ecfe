/*
 * Gives two ByteReader implementations: one over a file stream, one over shared bytes in memory.
 * Each keeps its own position, and each read is clamped to the size, so a reader never moves past
 * the end. The file reader takes the size once, at opening, and clamps to that size even if the
 * file changes later.
 */
#include "platform/byte_reader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace matgo {

namespace {

class FileByteReader final : public ByteReader {
  public:
    FileByteReader(std::ifstream file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

    std::uint64_t size() const override { return size_; }
    std::uint64_t position() const override { return position_; }

    bool seek(std::uint64_t offset) override {
        if (offset > size_) {
            return false;
        }
        // A read that reached the end leaves the stream's fail bits set; without clearing them,
        // the seekg below would fail.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        if (!file_) {
            return false;
        }
        position_ = offset;
        return true;
    }

    std::size_t read(std::span<std::uint8_t> into) override {
        // The request is clamped to the size taken at opening, so size_ - position_ cannot go
        // below zero.
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - position_));
        file_.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(wanted));
        // gcount can fall short of the request if the file shrank since it was opened; only the
        // bytes that arrived advance the position.
        const auto arrived = static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0));
        position_ += arrived;
        return arrived;
    }

  private:
    std::ifstream file_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

class MemoryByteReader final : public ByteReader {
  public:
    explicit MemoryByteReader(std::shared_ptr<const Bytes> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t size() const override { return bytes_->size(); }
    std::uint64_t position() const override { return position_; }

    bool seek(std::uint64_t offset) override {
        if (offset > bytes_->size()) {
            return false;
        }
        // The offset is at most the vector's size, so it fits in size_t.
        position_ = static_cast<std::size_t>(offset);
        return true;
    }

    std::size_t read(std::span<std::uint8_t> into) override {
        // position_ never exceeds the size, because seek and read both clamp, so the subtraction
        // cannot wrap.
        const std::size_t count = std::min(into.size(), bytes_->size() - position_);
        if (count > 0) {
            std::memcpy(into.data(), bytes_->data() + position_, count);
        }
        position_ += count;
        return count;
    }

  private:
    std::shared_ptr<const Bytes> bytes_;
    std::size_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteReader> ByteReader_OpenFile(const std::string& path) {
    std::error_code error;
    // The error_code overloads report failure instead of throwing; folders and missing paths both
    // end here as null.
    if (!std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    // This size becomes the reader's fixed end.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    return std::make_unique<FileByteReader>(std::move(file), size);
}

std::unique_ptr<ByteReader> ByteReader_FromBytes(std::shared_ptr<const Bytes> bytes) {
    return std::make_unique<MemoryByteReader>(std::move(bytes));
}

}  // namespace matgo
