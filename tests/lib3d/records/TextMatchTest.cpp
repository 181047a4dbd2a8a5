// Replacing goes left to right and never searches a replacement again, so a replacement that
// holds what it replaces cannot loop; finding in a node list compares pointers only.
#include "lib3d/records/TextMatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace lib3d {
namespace {

TEST(TextMatchTest, ReplaceAllReplacesEachOccurrenceOnce)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"a&b&c", "&", ",", "a,b,c"},
        {"aaa", "a", "aa", "aaaaaa"},        // the replacement is not searched again
        {"aaaa", "aa", "b", "bb"},           // left to right, without overlaps
        {"图片.jpg", ".jpg", ".tga", "图片.tga"},
        {"abc", "", "x", "abc"},             // nothing to find, nothing replaced
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result);
    }
    EXPECT_EQ(ReplaceChar("a,b,c", ',', '&'), "a&b&c");
}

TEST(TextMatchTest, ContainsLooksFromTheGivenByte)
{
    EXPECT_TRUE(Contains("walltop.3ds", "walltop"));
    EXPECT_FALSE(Contains("walltop.3ds", "walltop", 1));
    EXPECT_TRUE(ContainsAny("门槛-收边条", {"多义线", "收边条"}));
    EXPECT_FALSE(ContainsAny("地面", {}));

    int a = 0;
    int b = 0;
    const std::vector<int*> list{&a};
    EXPECT_TRUE(Listed(list, &a));
    EXPECT_FALSE(Listed(list, &b));
    EXPECT_FALSE(Listed(std::vector<int*>{}, &a));
}

}  // namespace
}  // namespace lib3d
