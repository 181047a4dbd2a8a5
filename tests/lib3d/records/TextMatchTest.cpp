// Replacing a character replaces every one; finding looks from the byte given; finding in a node
// list compares pointers only.
#include "lib3d/records/TextMatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace lib3d {
namespace {

TEST(TextMatchTest, ReplaceCharMakesEveryCharacterTheOther)
{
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
