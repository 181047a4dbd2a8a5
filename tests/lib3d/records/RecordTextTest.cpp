// A record value is found by the one reading rule: prefix match at the start of the trimmed text,
// else right after "&"; the value runs from the next "=" to the next "&".
#include "lib3d/records/RecordText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lib3d {
namespace {

struct ValueCase {
    const char* key;
    const char* text;
    const char* value;
    const char* exactValue;
};

TEST(RecordTextTest, GetRecordValueFollowsThePrefixRules)
{
    const ValueCase cases[] = {
        {"a", "a=1&b=2", "1", "1"},
        {"b", "a=1&b=2", "2", "2"},
        {"c", "a=1&b=2", "", ""},
        {"a", "", "", ""},
        // The pair named exactly wins; without one a longer key that begins with the key is read.
        {"width", "width1=5&width=3", "3", "3"},
        {"pid", "pidx=1&pid=2", "2", "2"},
        {"width", "width1=5&x=3", "5", ""},
        {"width", "xwidth=1&width1=5", "5", ""},
        // First found inside "width", not at the start: only "&th" counts.
        {"th", "a=1&width=2&th=3", "3", "3"},
        // First found inside a value.
        {"x", "name=x&x=4", "4", "4"},
        {"k", "k=a=b&z=1", "a=b", "a=b"},
        {"k", "  k=5 \t\r\n", "5", "5"},
        {"k", "k= 5 &z=1", " 5 ", " 5 "},
        // The key's own pair has no "=": the value comes from the next pair.
        {"k", "k&z=1", "1", ""},
        // Records of a list must be split at "!" first.
        {"a", "a=1!b=2", "1!b=2", "1!b=2"},
        {"名称", "类型=门&名称=木门", "木门", "木门"},
        {"a", "xa=1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in '" + c.text + "'");
        EXPECT_EQ(GetRecordValue(c.key, c.text), c.value);
        EXPECT_EQ(GetRecordValueExact(c.key, c.text), c.exactValue);
    }
}

struct SplitCase {
    const char* text;
    const char* delimiter;
    std::vector<std::string> pieces;
};

TEST(RecordTextTest, SplitByDelimiterKeepsEmptyPiecesExceptForBlanks)
{
    const SplitCase cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"  a  b ", " ", {"a", "b"}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a&&b&&&&c", "&&", {"a", "b", "", "c"}},
        {"甲;乙", ";", {"甲", "乙"}},
        {"a,b", "", {"a,b"}},
        {"   ", " ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' at '" + c.delimiter + "'");
        EXPECT_EQ(SplitByDelimiter(c.text, c.delimiter), c.pieces);
    }
}

TEST(RecordTextTest, HasParamSyntaxFindsEachReservedCharacter)
{
    for (const char* text : {"a=b", "a&b", "a!b", "a,b", "a;b", "a$b", "a%b", "a?b"})
        EXPECT_TRUE(HasParamSyntax(text)) << text;
    for (const char* text : {"", "plain name.jpg", "床-1 (2)"})
        EXPECT_FALSE(HasParamSyntax(text)) << text;
}

TEST(SetRecordValueTest, ReplacesOrAppends)
{
    struct Case {
        const char* key;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"PartsName", "", "&PartsName=v"},  // an empty record gets the "&" too
        {"PartsName", "a=1", "a=1&PartsName=v"},
        {"PartsName", "PartsName=&a=1", "PartsName=v&a=1"},
        {"a", "b=2&a=old&c=3", "b=2&a=v&c=3"},
        {"a", "ab=2", "ab=2&a=v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SetRecordValue(c.key, "v", c.text), c.expected);
    }
}

}  // namespace
}  // namespace lib3d
