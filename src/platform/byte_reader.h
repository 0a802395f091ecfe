// Reading the bytes of a file, or of a block of memory, with a position that can be moved:
// what a parser of a chunked file format needs. Reads stop at the end; nothing is read past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace matgo {

using Bytes = std::vector<std::uint8_t>;

class ByteReader {
  public:
    virtual ~ByteReader() = default;

    virtual std::uint64_t size() const = 0;
    virtual std::uint64_t position() const = 0;
    // Moves to an absolute offset; false (and the position unchanged) beyond the end.
    virtual bool seek(std::uint64_t offset) = 0;
    // Reads up to into.size() bytes from the position on; returns how many arrived.
    virtual std::size_t read(std::span<std::uint8_t> into) = 0;
};

// A regular file on disk; null when it cannot be opened for reading.
std::unique_ptr<ByteReader> ByteReader_OpenFile(const std::string& path);
// Bytes held in memory, shared with the reader.
std::unique_ptr<ByteReader> ByteReader_FromBytes(std::shared_ptr<const Bytes> bytes);

}  // namespace matgo
