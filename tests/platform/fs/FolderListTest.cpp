// Folder listings match Windows wildcards without case and come sorted as Windows lists them.
#include "platform/fs/FolderList.h"

#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform::fs;
using tests::support::TempProgramFolder;

// Each row goes through the same check, so a new wildcard rule needs only a new row in the table.
TEST(FolderList, MatchesWindowsWildcards)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*.*" also takes "readme", which has no dot. "?" stands for one whole character, not one
    // byte, so it takes 床 but not 床床. For "abcabd" against "*abd", the first "ab" fails at "c", so
    // the star has to widen to "abc" before the rest fits.
    const Case cases[] = {
        {"bed.c3d", "*.c3d", true},     {"BED.C3D", "*.c3d", true},      {"bed.c3d.bak", "*.c3d", false},
        {"bed.c3dx", "*.c3d", false},   {"readme", "*.*", true},         {"a.b.c", "*.*", true},
        {"床.c3d", "?.c3d", true},      {"床床.c3d", "?.c3d", false},     {"乗.jpg", "乗*", true},
        {"abcabd", "*abd", true},       {"abc", "a*b*c*", true},         {"ab", "a*b*c", false},
        {"", "*", true},                {"x", "", false},                 {"Wood_01.JPG", "wood_??.jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches);
    }
}

TEST(FolderList, ListsMatchingEntriesWithKindSizeAndTime)
{
    const TempProgramFolder prog;
    const std::filesystem::path written = prog.WriteBytes("\\Elements\\Objects\\b.C3D", "12345");
    // A fixed time (2009-02-13 23:31:30 UTC), so that the check reads no clock.
    const std::chrono::sys_seconds stamped{std::chrono::seconds(1234567890)};
    // The stamp follows the write, since writing the file again would renew its time. file_clock
    // may count from another epoch, hence from_sys.
    std::filesystem::last_write_time(written, std::chrono::file_clock::from_sys(stamped));
    prog.WriteBytes("\\Elements\\Objects\\A.c3d", "1");
    prog.WriteBytes("\\Elements\\Objects\\_x.c3d", "");
    prog.WriteBytes("\\Elements\\Objects\\c.txt", "");
    prog.WriteBytes("\\Elements\\Objects\\床.c3d", "");
    prog.MakeFolder("\\Elements\\Objects\\dir.c3d");

    const auto entries = ListFolder(ProgramPath("\\elements\\objects\\"), "*.c3d");
    std::vector<std::string> names;
    for (const FolderEntry& e : entries)
        names.push_back(e.name);
    // Windows sorts by capitals: "_" (0x5F) comes after "A".."Z".
    EXPECT_EQ(names, (std::vector<std::string>{"A.c3d", "b.C3D", "dir.c3d", "_x.c3d", "床.c3d"}));
    // Stops the test on a wrong count, because the lines below index entries 1 (b.C3D, five bytes)
    // and 2 (dir.c3d).
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_FALSE(entries[1].isFolder);
    EXPECT_TRUE(entries[2].isFolder);
    EXPECT_EQ(entries[1].lastWrite, stamped);

    EXPECT_EQ(FindFiles(ProgramPath("\\ELEMENTS\\objects\\*.TXT")).size(), 1u);
    // With no pattern all six entries come back: the five above and c.txt.
    EXPECT_EQ(ListFolder(ProgramPath("\\elements\\objects")).size(), 6u);
    EXPECT_TRUE(ListFolder(ProgramPath("\\missing"), "*").empty());
    // Nothing follows the last separator, so there is no pattern to match and the result is empty.
    EXPECT_TRUE(FindFiles(ProgramPath("\\elements\\objects\\")).empty());
}

}  // namespace
