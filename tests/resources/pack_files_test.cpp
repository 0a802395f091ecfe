// The files of the picture pack: every file the game names is in the manifest, and every file of
// the manifest is a real picture of the format its name says and the size the manifest states.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/game.h"
#include "platform/headless/headless_platform.h"
#include "resources/picture_pack.h"
#include "shell/image_lists.h"
#include "shell/start_tables.h"

namespace matgo::test {
namespace {

namespace fs = std::filesystem;

// Any extension other than .gif or .jpg counts as PNG, so a .jpeg or .bmp file would be expected
// to hold a PNG.
PictureFormat formatOfName(const std::string& file) {
    const std::string ext = fs::path(file).extension().string();
    if (ext == ".gif") {
        return PictureFormat::Gif;
    }
    return ext == ".jpg" ? PictureFormat::Jpeg : PictureFormat::Png;
}

// Keeps only the file names of the manifest rows, for lookups by name.
std::set<std::string> manifestFiles() {
    std::set<std::string> files;
    for (const ManifestRow& row : ReadManifest(PackFolder() + "/MANIFEST.md")) {
        files.insert(row.file);
    }
    return files;
}

TEST(PicturePack, EveryManifestFileHasItsFormatAndSize) {
    const auto rows = ReadManifest(PackFolder() + "/MANIFEST.md");
    // Requiring at least 55 rows keeps an empty or cut manifest from passing the loop with nothing
    // checked.
    ASSERT_GE(rows.size(), 55u);
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file);
        const auto header = ReadPictureHeader(PackFolder() + "/" + row.file);
        ASSERT_TRUE(header.has_value()) << "missing or not a GIF, JPEG or PNG";
        EXPECT_EQ(header->format, formatOfName(row.file));
        EXPECT_EQ(header->width, row.width);
        EXPECT_EQ(header->height, row.height);
    }
}

TEST(PicturePack, HoldsEveryPictureTheProgramNames) {
    HeadlessPlatform platform;
    Game game(platform.services());
    Start_FillTables(game);
    const std::set<std::string> files = manifestFiles();
    // ImageFiles entries may carry folders, so only the file name is looked up in the manifest.
    for (const std::string& path : game.ImageFiles) {
        EXPECT_TRUE(files.count(fs::path(path).filename().string())) << path;
    }
    for (const ImageListInfo& list : kImageLists) {
        EXPECT_TRUE(files.count(std::string(list.file))) << list.file;
    }
    // The effect pictures are checked by their numbered names, eft_GO1.gif through eft_GO9.gif.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(files.count("eft_GO" + std::to_string(n) + ".gif")) << n;
    }
}

TEST(PicturePack, ImageListFilesHoldTheirCells) {
    for (const ImageListInfo& list : kImageLists) {
        SCOPED_TRACE(list.file);
        const auto header = ReadPictureHeader(PackFolder() + "/" + std::string(list.file));
        ASSERT_TRUE(header.has_value());
        // An image list is one row of equal cells, so the width must be cellWidth times count and
        // the height one cell.
        EXPECT_EQ(header->width, list.cellWidth * list.count);
        EXPECT_EQ(header->height, list.cellHeight);
    }
}

// Sums the sizes of the folder's direct entries, without going into subfolders, and requires a
// total below 4194304 bytes.
TEST(PicturePack, StaysUnderFourMegabytes) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(PackFolder())) {
        total += entry.file_size();
    }
    EXPECT_LT(total, 4u * 1024 * 1024);
}

}  // namespace
}  // namespace matgo::test
