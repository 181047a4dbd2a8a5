// Pictures named by another machine's paths are found in the library folders in their fixed
// order, beside and in the companion folder of the open design; a relative picture is anchored at
// the program folder; a picture found nowhere is emptied, and only whole values equal to the old
// path change.
#include "designer/LibraryFilePaths.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

using tests::support::TempProgramFolder;

class LibraryFilePathsTest : public testing::Test {
protected:
    LibraryFolders Folders(std::string design = {}) const
    {
        return {platform::fs::GetProgramFolder(), std::move(design), {}};
    }
    std::string Path(std::string_view sub) const { return platform::fs::ProgramPath(sub); }

    TempProgramFolder folder;
};

TEST_F(LibraryFilePathsTest, CandidatesAreTriedInTheirOrder)
{
    const std::string foreign = "D:\\old\\maps\\wood\\oak.png";
    // Each step adds a candidate earlier in the order than the ones before it.
    struct Step {
        const char* write;
        const char* found;
    };
    const Step steps[] = {
        {"\\webbase\\files\\oak.png", "\\webbase\\files\\oak.png"},
        {"\\webbase\\oak.png", "\\webbase\\oak.png"},
        {"\\media\\oak.jpg", "\\media\\oak.jpg"},
        {"\\elements\\temples\\maps\\oak.jpg", "\\elements\\temples\\maps\\oak.jpg"},
        {"\\maps\\oak.jpg", "\\maps\\oak.jpg"},
        {"\\maps\\maps\\wood\\oak.jpg", "\\maps\\maps\\wood\\oak.jpg"},
        {"\\product\\xjpg\\oak.jpg", "\\product\\xjpg\\oak.jpg"},
        {"\\product\\maps\\oak.jpg", "\\product\\maps\\oak.jpg"},
    };
    EXPECT_EQ(LocateTextureFile(Folders(), foreign), "");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.write);
        folder.WriteBytes(step.write, "x");
        EXPECT_EQ(LocateTextureFile(Folders(), foreign), Path(step.found));
    }
}

TEST_F(LibraryFilePathsTest, TheOpenDesignsFoldersAndNoRootWithoutOne)
{
    folder.WriteBytes("\\designs\\x\\oak.jpg", "x");
    const std::string design = Path("\\designs\\x.cfd");
    EXPECT_EQ(LocateTextureFile(Folders(design), "E:\\y\\oak.jpg"), Path("\\designs\\x") + "\\oak.jpg");
    folder.WriteBytes("\\designs\\oak.jpg", "x");
    EXPECT_EQ(LocateTextureFile(Folders(design), "E:\\y\\oak.jpg"), Path("\\designs") + "\\oak.jpg");
    // Without a design the root folder is never searched.
    EXPECT_EQ(LocateTextureFile(Folders(), "E:\\y\\zzz-none.jpg"), "");

    folder.WriteBytes("\\product\\models\\chair.qvw", "x");
    EXPECT_EQ(LocateBlockFile(Folders(design), "F:\\a\\chair.qvw"), Path("\\product\\models") + "\\chair.qvw");
    EXPECT_EQ(LocateBlockFile(Folders(design), "F:\\a\\none.qvw"), "");
}

TEST_F(LibraryFilePathsTest, RecordsAreRewrittenWholeValueByWholeValue)
{
    folder.WriteBytes("\\maps\\tile.jpg", "x");
    folder.WriteBytes("\\media\\wallpaint.bmp", "x");
    struct Case {
        const char* in;
        std::string out;
    };
    const Case cases[] = {
        {"name=地面1&bitmap=.\\maps\\oak.jpg", "name=地面1&bitmap=" + Path("\\maps\\oak.jpg") + "!"},
        {"name=地面1&bitmap=oak&rname=oak room", "name=地面1&bitmap=&rname=oak room!"},
        {"name=自由墙1&wbitmap=.\\media\\wallpaint.bmp&tbitmap=.\\media\\none.bmp",
         "name=自由墙1&wbitmap=" + Path("\\media\\wallpaint.bmp") + "&tbitmap=!"},
        {"bitmap=tile&tbitmap=C:\\x\\tile.jpg", "bitmap=" + Path("\\maps\\tile.jpg") + "&tbitmap="
                                                     + Path("\\maps\\tile.jpg") + "!"},
        {"name=PNG图块1&file=C:\\q\\none.png&info=C:\\q\\none.png,x", "name=PNG图块1&file=&info=C:\\q\\none.png,x!"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RelocatePlanFiles(Folders(), c.in), c.out);
    }
    EXPECT_EQ(RelocatePlanFiles(Folders(), "a=1!b=2"), "a=1!b=2!");
}

TEST(PlanTextFilters, PictureBlocksAndRoomArea)
{
    EXPECT_EQ(DropPictureBlocks("name=PNG图块1&x=1!name=PNG图块2"), "");
    EXPECT_EQ(DropPictureBlocks("name=墙1!name=PNG图块2!name=地面1"), "name=墙1!name=地面1");
    EXPECT_EQ(GetRoomSumArea("name=地面1&RoomSumArea=20!name=地面2&RoomSumArea=35.5!name=墙1"), "35.5");
    EXPECT_EQ(GetRoomSumArea("name=墙1"), "");
}

}  // namespace
}  // namespace designer
