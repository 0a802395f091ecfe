/*
 * Tests saving a picture as JPEG. Each picture is turned into a bottom-up DIB section and passed
 * to Jpeg_SaveDib, and the written file is read back and decoded with TurboJPEG to check its size,
 * frame type, quality and orientation. Other tests check the failure results, that an earlier file
 * survives a failed save with no stray files left beside it, and the mode a new file gets under a
 * given umask. The helpers read whole files, decode them, measure PSNR and scan for markers.
 */
#include "media/jpeg_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "media/dib_section.h"
#include "media/scratch_folder.h"
#include "platform/headless/pattern_screen_grab.h"

namespace matgo {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened just gives an empty vector.
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes JPEG bytes to tightly packed RGB. A failed header or pixel decode returns an empty
// image, so the size assertions that follow catch it. The handle is destroyed on every path.
RgbImage decoded(const std::vector<unsigned char>& jpeg) {
    tjhandle handle = tjInitDecompress();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    RgbImage image;
    if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                            &colourspace) == 0) {
        image = {width, height,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3))};
        // A pitch of 0 lets TurboJPEG use width × 3 as the row length, which matches the vector
        // sized above.
        if (tjDecompress2(handle, jpeg.data(), jpeg.size(), image.pixels.data(), width, 0, height,
                          TJPF_RGB, 0) != 0) {
            image = {};
        }
    }
    tjDestroy(handle);
    return image;
}

// Peak signal-to-noise ratio in decibels over every channel byte, iterating over a's size, so b
// must be at least as long. For example, an mse of 65.025 gives 10·log10(65025 / 65.025) = 30 dB,
// the floor used below. Identical images give an mse of 0 and an infinite result.
double psnr(const RgbImage& a, const RgbImage& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const double d = double(a.pixels[i]) - double(b.pixels[i]);
        squares += d * d;
    }
    const double mse = squares / double(a.pixels.size());
    return 10.0 * std::log10(255.0 * 255.0 / mse);
}

// Matches the marker at any offset, not only at segment starts. JPEG byte stuffing keeps 0xFF
// inside entropy-coded data from being followed by a code like this.
bool hasMarker(const std::vector<unsigned char>& jpeg, unsigned char marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) {
            return true;
        }
    }
    return false;
}

// The result of CreateFromPicture is ignored, so a refused picture yields whatever a default
// section holds.
cDIBSection dibOf(const RgbImage& picture) {
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    return dib;
}

TEST(DibSection, RowsAreBottomUpBlueGreenRedAndPaddedToFourBytes) {
    // Each pair is a width and its expected scan-line length, which is width × 3 rounded up to a
    // multiple of four: 5 pixels give 15, rounded to 16, while 4 pixels give exactly 12.
    for (const auto& [width, bytes] :
         {std::pair{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {800, 2400}}) {
        EXPECT_EQ(cDIBSection::BytesPerScanLine(width), bytes) << width;
    }
    // Top row: red, green; bottom row: blue, white.
    const cDIBSection dib = dibOf({2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}});
    ASSERT_EQ(dib.Width(), 2);
    ASSERT_EQ(dib.Height(), 2);
    // Two rows of 6 bytes, each padded to 8, make 16 bytes.
    const std::vector<std::uint8_t> bits(dib.DIBSectionBitsPtr(), dib.DIBSectionBitsPtr() + 16);
    // The first stored row is the picture's bottom row, blue then white, written as B,G,R. The
    // second is red then green. Each row ends with two padding zeros.
    EXPECT_EQ(bits, (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 255, 0, 0,  //
                                               0, 0, 255, 0, 255, 0, 0, 0}));

    cDIBSection empty;
    // Three bytes cannot fill a 2×2 picture, and an empty picture is refused too; neither attempt
    // leaves a width behind.
    EXPECT_FALSE(empty.CreateFromPicture({2, 2, {1, 2, 3}}));
    EXPECT_FALSE(empty.CreateFromPicture({}));
    EXPECT_EQ(empty.Width(), 0);
}

TEST(JpegWriter, TheFileDecodesToTheGrabbedBoardAtQualityNinety) {
    ScratchFolder folder;
    PatternScreenGrab grab;
    // An odd width makes every row carry padding.
    for (const Rect area : {Rect{0, 0, 800, 600}, Rect{3, 5, 101, 67}}) {
        const RgbImage board = *grab.grabBoard(area);
        const std::string file = folder.path() + "/board.jpg";
        // Quality 90 is the setting under test, and the 30 dB PSNR floor below is what it must
        // reach.
        const JpegSaveResult result = Jpeg_SaveDib(dibOf(board), file, 90);
        ASSERT_TRUE(result.saved) << result.error;

        const std::vector<unsigned char> jpeg = bytesOf(file);
        // 0xC0 and 0xC2 are the JPEG start-of-frame markers for baseline and progressive frames.
        EXPECT_TRUE(hasMarker(jpeg, 0xC0)) << "baseline frame";
        EXPECT_FALSE(hasMarker(jpeg, 0xC2)) << "no progressive frame";
        const RgbImage back = decoded(jpeg);
        ASSERT_EQ(back.width, area.width);
        ASSERT_EQ(back.height, area.height);
        EXPECT_GT(psnr(board, back), 30.0);
        // The top-left corner stays where it was (a flipped or mirrored picture would not).
        EXPECT_NEAR(back.pixel(0, 0)[0], board.pixel(0, 0)[0], 12);
        // The opposite corner, checked in the green channel, guards the far end of both the rows
        // and the columns.
        EXPECT_NEAR(back.pixel(area.width - 1, area.height - 1)[1],
                    board.pixel(area.width - 1, area.height - 1)[1], 12);
    }
}

TEST(JpegWriter, AFailedSaveLeavesTheEarlierFileAndNoLeftovers) {
    ScratchFolder folder;
    // The existing file holds "earlier capture", which the byte comparison below checks after each
    // failed save.
    const std::string file = folder.file("old.jpg", "earlier capture");

    // An empty section and a quality above 100 must both fail without touching the existing file.
    const JpegSaveResult empty = Jpeg_SaveDib(cDIBSection(), file, 90);
    EXPECT_FALSE(empty.saved);
    EXPECT_TRUE(empty.error.starts_with("Failed to save to JPG ")) << empty.error;
    const JpegSaveResult badQuality = Jpeg_SaveDib(dibOf({1, 1, {1, 2, 3}}), file, 101);
    EXPECT_FALSE(badQuality.saved);
    EXPECT_EQ(bytesOf(file), (std::vector<unsigned char>{'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ',
                                                         'c', 'a', 'p', 't', 'u', 'r', 'e'}));

    // A missing parent folder fails at creation, and the error carries the system's message. The
    // folder listing afterwards shows that no partial or temporary file was left.
    const JpegSaveResult noFolder =
        Jpeg_SaveDib(dibOf({1, 1, {1, 2, 3}}), folder.path() + "/missing/new.jpg", 90);
    EXPECT_FALSE(noFolder.saved);
    EXPECT_EQ(noFolder.error, "Failed to save to JPG create: No such file or directory");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"old.jpg"});
}

TEST(JpegWriter, ANewFileGetsTheUsualPermissions) {
    ScratchFolder folder;
    // Under umask 027, a file created with mode 0666 comes out as 0640. The umask is restored
    // before any assertion can return early.
    const mode_t previous = ::umask(027);
    const JpegSaveResult result =
        Jpeg_SaveDib(dibOf({1, 1, {1, 2, 3}}), folder.path() + "/new.jpg", 90);
    ::umask(previous);
    ASSERT_TRUE(result.saved) << result.error;
    struct stat made {};
    ASSERT_EQ(::stat((folder.path() + "/new.jpg").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
    // Only new.jpg remains, so any intermediate file used while writing is gone.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"new.jpg"});
}

}  // namespace
}  // namespace matgo
