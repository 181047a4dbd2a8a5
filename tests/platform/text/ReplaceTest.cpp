// Replacing goes left to right without overlaps and never searches a replacement again, so a
// replacement that holds what it replaces cannot loop; an empty pattern replaces nothing.
#include "platform/text/Replace.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceTest, ReplaceAllReplacesEachOccurrenceOnce)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    const Case cases[] = {
        {"a&b&c", "&", ",", "a,b,c"},
        {"aXbXXc", "X", "YY", "aYYbYYYYc"},
        {"aaa", "a", "aa", "aaaaaa"},              // the replacement is not searched again
        {"&amp;amp;", "&amp;", "&", "&amp;"},      // nor what it makes with the rest
        {"aaaa", "aa", "b", "bb"},                 // left to right, without overlaps
        {"aaa", "aa", "b", "ba"},
        {"图片.jpg", ".jpg", ".tga", "图片.tga"},
        {"x&y", "&", "＆", "x＆y"},
        {"a\r\nb\r\n", "\r", "", "a\nb\n"},
        {"abc", "b", "b", "abc"},
        {"abc", "", "x", "abc"},                   // nothing to find, nothing replaced
        {"", "a", "b", ""},
        {"abc", "abcd", "x", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::text::ReplaceAll(c.text, c.from, c.to), c.result);
    }
}

}  // namespace
