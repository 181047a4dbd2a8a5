// Path texts split as the Windows shell splits them; the first line of a GBK text file arrives as
// UTF-8 with its line end, and a missing or unreadable file gives an empty text.
#include "lib3d/records/PathText.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace lib3d {
namespace {

struct PathCase {
    const char* path;
    const char* name;
    const char* baseName;
    const char* extension;
    const char* folder;
    const char* parent;
};

TEST(PathTextTest, PathPartsFollowTheShellRules)
{
    const PathCase cases[] = {
        {"C:\\a\\b.txt", "b.txt", "b", ".txt", "C:\\a", "a"},
        {"b.txt", "b.txt", "b", ".txt", "", ""},
        {"a\\b.txt", "b.txt", "b", ".txt", "a", ""},
        {"", "", "", "", "", ""},
        {"C:\\x\\家具\\床.tar.c3d", "床.tar.c3d", "床.tar", ".c3d", "C:\\x\\家具", "家具"},
        {"\\elements\\noext", "noext", "noext", "", "\\elements", "elements"},
        // A dot followed by a blank or a separator starts no extension.
        {"d:\\my.dir\\read me", "read me", "read me", "", "d:\\my.dir", "my.dir"},
        {"a\\b.c d", "b.c d", "b.c d", "", "a", ""},
        {"media/maps/wood.jpg", "wood.jpg", "wood", ".jpg", "media/maps", ""},
        // A trailing separator belongs to the last component.
        {"C:\\a\\b\\", "b\\", "b\\", "", "C:\\a", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetFileNamePart(c.path), c.name);
        EXPECT_EQ(GetFileBaseName(c.path), c.baseName);
        EXPECT_EQ(GetFileExtension(c.path), c.extension);
        EXPECT_EQ(GetFolderPart(c.path), c.folder);
        EXPECT_EQ(GetParentFolderName(c.path), c.parent);
    }
}

TEST(PathTextTest, FileBaseNameCutsTheNameAt255GbkBytes)
{
    // 130 Chinese characters are 260 GBK bytes (390 UTF-8 bytes): 127 characters fit.
    std::string name;
    for (int i = 0; i < 130; ++i)
        name += "木";
    std::string expected;
    for (int i = 0; i < 127; ++i)
        expected += "木";
    EXPECT_EQ(GetFileBaseName("C:\\" + name + ".jpg"), expected);
}

TEST(PathTextTest, ReadFirstLineKeepsTheLineEndAndConvertsFromGbk)
{
    const TempFolder folder;
    // "第一行" in GBK, a CRLF line end, then a second line.
    const std::string gbk = "\xB5\xDA\xD2\xBB\xD0\xD0\r\nsecond\n";
    EXPECT_EQ(ReadFirstLine(folder.Write("gbk.qvm", gbk)), "第一行\n");
    EXPECT_EQ(ReadFirstLine(folder.Write("noend.qvm", "only")), "only");
    EXPECT_EQ(ReadFirstLine(folder.Write("cr.qvm", "a\rb\n")), "a\rb\n");
    EXPECT_EQ(ReadFirstLine(folder.Write("empty.qvm", "")), "");
    EXPECT_EQ(ReadFirstLine((folder.Path() / "missing.qvm").string()), "");
    EXPECT_EQ(ReadFirstLine(folder.Path().string()), "");

    // A path text in the system's form finds the file whatever the case of its names.
    std::filesystem::create_directories(folder.Path() / "Maps");
    folder.Write("Maps/Wood.qvm", "matdata\n");
    EXPECT_EQ(ReadFirstLine(folder.Path().string() + "\\maps\\WOOD.qvm"), "matdata\n");
}

TEST(PathTextTest, ReadFirstLineStopsAt63999BytesOnACharacterBoundary)
{
    const TempFolder folder;
    // 63,998 ASCII bytes and a double-byte character that the limit would split.
    const std::string line = std::string(63998, 'x') + "\xB5\xDA" + "\n";
    const std::string first = ReadFirstLine(folder.Write("long.qvm", line));
    EXPECT_EQ(first, std::string(63998, 'x'));
}

}  // namespace
}  // namespace lib3d
