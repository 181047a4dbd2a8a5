// Path texts come apart as the Windows shell path functions take them, on "\" and "/",
// without ever splitting a UTF-8 character.
#include "platform/fs/PathText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform::fs;

struct PathCase {
    std::string path;
    std::string fileName;
    std::string extension;
    std::string withoutExtension;
    std::string folder;
};

TEST(PathText, TakesPathsApartLikeTheShell)
{
    const PathCase cases[] = {
        {"C:\\a\\bed.c3d", "bed.c3d", ".c3d", "C:\\a\\bed", "C:\\a"},
        {"/prog\\elements\\objects\\床.c3d", "床.c3d", ".c3d", "/prog\\elements\\objects\\床", "/prog\\elements\\objects"},
        {"a/b/c.tar.gz", "c.tar.gz", ".gz", "a/b/c.tar", "a/b"},
        {"dir.x\\file", "file", "", "dir.x\\file", "dir.x"},
        {"a\\b\\", "b\\", "", "a\\b\\", "a\\b"},
        {"my file.jpg", "my file.jpg", ".jpg", "my file", ""},
        {"a.b c", "a.b c", "", "a.b c", ""},
        {"C:x.jpg", "x.jpg", ".jpg", "C:x", ""},
        {".hidden", ".hidden", ".hidden", "", ""},
        {"noext", "noext", "", "noext", ""},
        {"", "", "", "", ""},
        // "乗" is 81 5C in GBK: its trail byte is "\". In UTF-8 it is E4 B9 97 and stays whole.
        {"\\temp\\乗\\乗.乗", "乗.乗", ".乗", "\\temp\\乗\\乗", "\\temp\\乗"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameOf(c.path), c.fileName);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
        EXPECT_EQ(RemoveExtension(c.path), c.withoutExtension);
        EXPECT_EQ(FolderOf(c.path), c.folder);
    }
}

// A file's kind is its own name's extension, in any case; no folder's name and no bare extension
// makes one.
TEST(PathText, AFilesKindIsItsOwnExtension)
{
    const struct {
        const char* path;
        bool isX;
    } cases[] = {
        {"C:\\models\\stool.x", true},  {"/home/li.xiao/chair.c3d", false}, {"/app.x86_64/models/stool.X", true},
        {"li.xiao\\room\\", false},     {"stool.xml", false},               {".x", false},
        {"/a/.x", false},                 {"stool.x y", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HasExtension(c.path, ".x"), c.isX);
        EXPECT_EQ(HasExtension(c.path, {".3ds", ".x"}), c.isX);
    }
}

TEST(PathText, SplitsOnBothSeparatorsAndDropsEmptyParts)
{
    const std::vector<std::string_view> expected = {"C:", "定制产品", "乗", "b.xml"};
    EXPECT_EQ(SplitPath("C:\\定制产品\\\\乗/b.xml\\"), expected);
    EXPECT_TRUE(SplitPath("\\/\\").empty());
}

TEST(PathText, ComparesOnlyAsciiLettersWithoutCase)
{
    EXPECT_TRUE(EqualsNoCase("Elements", "eLEMENTS"));
    EXPECT_TRUE(EqualsNoCase("定制产品", "定制产品"));
    EXPECT_FALSE(EqualsNoCase("É", "é"));
    EXPECT_FALSE(EqualsNoCase("media", "media2"));
    EXPECT_FALSE(EqualsNoCase("[", "{"));  // 0x5B and 0x7B differ by the case bit but are no letters
}

TEST(PathText, APlainNameCannotLeaveItsFolder)
{
    for (const std::string_view name : {"掩门", "a.b", "..a", "整体衣柜 2"})
        EXPECT_TRUE(IsPlainName(name)) << name;
    const std::string_view refused[] = {"", ".", "..", "a\\b", "a/b", "C:", "x:y", std::string_view("a\0b", 3)};
    for (const std::string_view name : refused)
        EXPECT_FALSE(IsPlainName(name)) << name;
}

}  // namespace
