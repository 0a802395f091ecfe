#include <gtest/gtest.h>

#include <string>

#include "platform/headless/memory_files.h"
#include "shell/paths.h"

namespace matgo {
namespace {

// The program folder may come with or without its closing separator; the picture's path has
// exactly one either way.
TEST(PathsTest, ImageFileJoinsTheProgramFolderOnce) {
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/opt/velmora-matgo", "/opt/velmora-matgo/images/eft_GO1.gif"},
        {"/opt/velmora-matgo/", "/opt/velmora-matgo/images/eft_GO1.gif"},
        {"", "/images/eft_GO1.gif"},
        {"/a/very/long/program/folder/that/needs/its/own/storage",
         "/a/very/long/program/folder/that/needs/its/own/storage/images/eft_GO1.gif"},
    };
    MemoryFiles files;
    for (const auto& c : cases) {
        files.setProgramFolder(c.folder);
        EXPECT_EQ(Path_ImageFile(files, "eft_GO1.gif"), c.expected) << '"' << c.folder << '"';
        EXPECT_EQ(Path_ImageFile(files, "eft_GO1.gif"),
                  Path_AppFolder(files) + "images/eft_GO1.gif");
    }
}

}  // namespace
}  // namespace matgo
