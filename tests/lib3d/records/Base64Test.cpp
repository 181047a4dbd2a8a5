// Base64 encodes by RFC 4648; the decoder skips foreign characters, skips "=" in the first two
// places of a group and stops at "=" in the last two.
#include "lib3d/records/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace lib3d {
namespace {

TEST(Base64Test, EncodePadsTheLastGroup)
{
    EXPECT_EQ(Base64Encode("abc"), "YWJj");
    EXPECT_EQ(Base64Encode("ab"), "YWI=");
    EXPECT_EQ(Base64Encode("a"), "YQ==");
    EXPECT_EQ(Base64Encode(""), "");
    EXPECT_EQ(Base64Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(Base64Test, DecodeIsLenient)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"YWJj", "abc"},
        {"YW Jj", "abc"},
        {"YW\r\nJj", "abc"},
        {"YQ==", "a"},
        {"YQ", "a"},
        {"Y", ""},
        {"", ""},
        // "=" in the first two places of a group is skipped...
        {"YWJj=ZZZ", "abce\x96"},
        {"YWJjZZZ", "abce\x96"},
        // ...and ends the decoding as third or fourth character.
        {"YWI=Jj", "ab"},
        {"YQ=Jj", "a"},
        {"Y\xC3\xA9WJj", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64Decode(c.text), c.bytes);
    }
}

TEST(Base64Test, EveryByteSurvivesARoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (std::size_t length = 0; length <= 4; ++length) {
        const std::string piece = bytes.substr(0, bytes.size() - length);
        EXPECT_EQ(Base64Decode(Base64Encode(piece)), piece);
    }
}

}  // namespace
}  // namespace lib3d
