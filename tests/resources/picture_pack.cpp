/*
 * Reads the pack's files as raw bytes and takes the format and pixel size from each file's own
 * header; it also reads the rows of the manifest's table. A GIF gives little-endian width and
 * height at bytes 6 and 8, and a PNG gives big-endian 32-bit ones at bytes 16 and 20. A JPEG needs
 * its segments walked up to the frame header. Anything else, including an empty read, gives
 * nothing.
 */
#include "resources/picture_pack.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace matgo::test {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing or unreadable file gives an empty vector, which no signature matches.
Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int littleEndian16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

int bigEndian16(const Bytes& b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}

int bigEndian32(const Bytes& b, std::size_t at) {
    return static_cast<int>((std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
                            (std::uint32_t{b[at + 2]} << 8) | b[at + 3]);
}

bool startsWith(const Bytes& b, std::string_view magic) {
    return b.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), b.begin(),
                      [](char m, std::uint8_t c) { return static_cast<std::uint8_t>(m) == c; });
}

bool isStartOfFrame(std::uint8_t marker) {
    // Markers C0 to CF are frame headers except C4, C8 and CC, which the JPEG standard uses for
    // other segments.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the JPEG segments up to the frame header, which holds the size.
std::optional<PictureHeader> jpegHeader(const Bytes& b) {
    // Skips the FF D8 start marker. Each segment is FF, a marker, then a two-byte length that
    // counts itself but not the first two bytes, hence the step of 2 plus the length.
    std::size_t at = 2;
    // Keeps at + 8 readable, since the frame header holds the height at offsets 5 and 6 and the
    // width at offsets 7 and 8.
    while (at + 9 < b.size()) {
        // A byte other than FF where a segment should start ends the walk with nothing.
        if (b[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = b[at + 1];
        if (isStartOfFrame(marker)) {
            return PictureHeader{PictureFormat::Jpeg, bigEndian16(b, at + 7),
                                 bigEndian16(b, at + 5)};
        }
        at += 2 + static_cast<std::size_t>(bigEndian16(b, at + 2));
    }
    return std::nullopt;
}

}  // namespace

std::string PackFolder() {
    return MATGO_PACK_DIR;
}

std::optional<PictureHeader> ReadPictureHeader(const std::string& path) {
    const Bytes b = readAll(path);
    if ((startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) && b.size() >= 10) {
        return PictureHeader{PictureFormat::Gif, littleEndian16(b, 6), littleEndian16(b, 8)};
    }
    if (startsWith(b, "\x89PNG\r\n\x1a\n") && b.size() >= 24) {
        return PictureHeader{PictureFormat::Png, bigEndian32(b, 16), bigEndian32(b, 20)};
    }
    if (startsWith(b, "\xFF\xD8\xFF")) {
        return jpegHeader(b);
    }
    return std::nullopt;
}

std::vector<ManifestRow> ReadManifest(const std::string& path) {
    std::ifstream in(path);
    std::vector<ManifestRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        // | name | WxH | ... |
        std::istringstream cells(line);
        std::string empty, file, size;
        // The first cell is the empty text before the leading bar; a line with fewer than three
        // bars is skipped.
        if (!std::getline(cells, empty, '|') || !std::getline(cells, file, '|') ||
            !std::getline(cells, size, '|')) {
            continue;
        }
        ManifestRow row;
        char x = 0;
        std::istringstream name(file);
        std::istringstream dims(size);
        // ">>" takes the first word of each cell, so "| a.gif | 94x59 |" gives a.gif, 94 and 59; a
        // header row or a "---" separator row fails the number read and is dropped.
        if (name >> row.file && dims >> row.width >> x >> row.height && x == 'x') {
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace matgo::test
