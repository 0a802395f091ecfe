/*
 * Tests Wave_Read and Wave_ReadFile on RIFF files built byte by byte, whose size fields may lie.
 * The good cases check the format and the exact sample bytes across chunk orders, padding, long
 * format records and an oversized RIFF size. The broken cases pair each malformed file with the
 * reader's exact message. A wrapping reader refuses early seeks to reach the seek failure, and a
 * real temporary file covers reading from disk.
 */
#include "media/wav_reader.h"

#include <gtest/gtest.h>

#include <memory>

#include "media/riff_bytes.h"
#include "platform/headless/memory_files.h"

namespace matgo {
namespace {

using namespace matgo::test;

WaveReadResult readBytes(const Bytes& bytes) {
    auto input = ByteReader_FromBytes(std::make_shared<const Bytes>(bytes));
    return Wave_Read(*input);
}

struct GoodCase {
    const char* what;
    Bytes file;
    AudioFormat format;
    Bytes data;
};

TEST(WaveReader, ReadsTheFormatAndTheWholeDataChunk) {
    const AudioFormat mono16{1, 1, 22050, 16};
    const GoodCase cases[] = {
        {"canonical", Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(8))}),
         mono16, Samples(8)},
        {"other chunks first, odd-sized ones padded",
         Riff("WAVE", {Chunk("LIST", Samples(5)), Chunk("fmt ", Pcm16MonoFormat(18)),
                       Chunk("junk", Samples(3)), Chunk("data", Samples(7, 40))}),
         mono16, Samples(7, 40)},
        {"data before fmt",
         Riff("WAVE", {Chunk("data", Samples(4)), Chunk("fmt ", Pcm16MonoFormat())}), mono16,
         Samples(4)},
        {"long format record",
         Riff("WAVE",
              {Chunk("fmt ", FormatRecord(0xFFFE, 2, 44100, 16, 40)), Chunk("data", Samples(4))}),
         AudioFormat{0xFFFE, 2, 44100, 16}, Samples(4)},
        {"RIFF size far beyond the file",
         Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(6))}, 0xFFFFFFF0u),
         mono16, Samples(6)},
        {"empty data",
         Riff("WAVE", {Chunk("fmt ", FormatRecord(1, 2, 8000, 8)), Chunk("data", {})}),
         AudioFormat{1, 2, 8000, 8},
         {}},
    };
    for (const GoodCase& c : cases) {
        const WaveReadResult result = readBytes(c.file);
        ASSERT_TRUE(result.sound) << c.what << ": " << result.error;
        EXPECT_EQ(result.sound->format, c.format) << c.what;
        EXPECT_EQ(result.sound->data, c.data) << c.what;
    }
}

struct BrokenCase {
    const char* what;
    Bytes file;
    const char* message;
};

TEST(WaveReader, RefusesBrokenFilesWithTheirMessage) {
    const Bytes good = Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(10))});
    const BrokenCase cases[] = {
        {"empty file", {}, "Cannot descend"},
        {"half a chunk header", Truncated(good, 6), "Cannot descend"},
        {"no form type", Truncated(good, 10), "Cannot descend"},
        {"not RIFF", Chunk("RIFX", Samples(20)), "Incorrect format"},
        {"another form type", Riff("AVI ", {Chunk("fmt ", Pcm16MonoFormat())}), "Incorrect format"},
        {"no fmt chunk", Riff("WAVE", {Chunk("data", Samples(4))}), "Could not find fmt chunk"},
        {"fmt beyond the RIFF size",
         Riff("WAVE", {Chunk("data", Samples(4)), Chunk("fmt ", Pcm16MonoFormat())}, 16),
         "Could not find fmt chunk"},
        {"chunk size beyond the file before fmt",
         Riff("WAVE", {Chunk("LIST", Samples(4), 0xFFFFFFFEu), Chunk("fmt ", Pcm16MonoFormat())}),
         "Could not find fmt chunk"},
        {"odd chunk without its padding byte",
         Riff("WAVE", {Truncated(Chunk("junk", Samples(5)), 13), Chunk("fmt ", Pcm16MonoFormat())}),
         "Could not find fmt chunk"},
        {"short format record", Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat(14))}),
         "Not enough data, only 14, wanted 16"},
        {"empty format record", Riff("WAVE", {Chunk("fmt ", {})}),
         "Not enough data, only 0, wanted 16"},
        {"format record cut off by the end of the file", Truncated(good, 30),
         "Not enough data read"},
        {"no data chunk", Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat())}),
         "Could not descend into data"},
        {"data header cut off", Truncated(good, 40), "Could not descend into data"},
        {"data cut off by the end of the file", Truncated(good, 50), "Could not read full buffer"},
        {"data size near 4 GB",
         Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(8), 0xFFFFFFFFu)}),
         "Could not read full buffer"},
    };
    for (const BrokenCase& c : cases) {
        const WaveReadResult result = readBytes(c.file);
        EXPECT_FALSE(result.sound) << c.what;
        EXPECT_EQ(result.error, c.message) << c.what;
    }
}

// A reader whose file cannot be repositioned once the format has been read.
class UnseekableReader final : public ByteReader {
  public:
    explicit UnseekableReader(Bytes bytes)
        : inner_(ByteReader_FromBytes(std::make_shared<const Bytes>(std::move(bytes)))) {}
    std::uint64_t size() const override { return inner_->size(); }
    std::uint64_t position() const override { return inner_->position(); }
    // Refuses any seek to offset 12 or earlier, which is where the first chunk after the form type
    // begins.
    bool seek(std::uint64_t offset) override { return offset > 12 && inner_->seek(offset); }
    std::size_t read(std::span<std::uint8_t> into) override { return inner_->read(into); }

  private:
    std::unique_ptr<ByteReader> inner_;
};

TEST(WaveReader, ReportsAFileThatCannotBeOpenedOrRepositioned) {
    MemoryFiles files;
    // A missing file gives the same message whether or not its folder exists.
    EXPECT_EQ(Wave_ReadFile(files, "/opt/velmora-matgo/sounds/NONE.wav").error, "Cannot open file");
    EXPECT_EQ(Wave_ReadFile(files, "/no/such/folder/NONE.wav").error, "Cannot open file");

    UnseekableReader reader(
        Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(4))}));
    EXPECT_EQ(Wave_Read(reader).error, "Could not seek");
}

TEST(WaveReader, ReadsAFileOnDisk) {
    const Bytes file = Riff("WAVE", {Chunk("fmt ", Pcm16MonoFormat()), Chunk("data", Samples(12))});
    const std::string path = testing::TempDir() + "/wav_reader_test.wav";
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    // DiskFiles reports every path as existing, so here the bytes come from the real file written
    // above.
    struct DiskFiles final : Files {
        bool exists(const std::string&) const override { return true; }
        bool createFolder(const std::string&) override { return false; }
        std::string programFolder() const override { return "/"; }
        std::string specialFolder(SpecialFolder) const override { return {}; }
    } disk;
    const WaveReadResult result = Wave_ReadFile(disk, path);
    ASSERT_TRUE(result.sound) << result.error;
    EXPECT_EQ(result.sound->data, Samples(12));
    // Passing the folder itself must fail to open as a file.
    EXPECT_EQ(Wave_ReadFile(disk, testing::TempDir()).error, "Cannot open file");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace matgo
