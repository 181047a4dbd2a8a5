// Digests match RFC 1321 and RFC 2104, are taken over the GBK bytes of a text, and a file that
// cannot be read gives no digest rather than the digest of nothing.
#include "lib3d/records/Hashes.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace lib3d {
namespace {

TEST(HashesTest, Md5MatchesTheRfc1321Suite)
{
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(md5Hex(c.text), c.hex);
        EXPECT_EQ(Md5HexOfBytes(c.text), c.hex);
    }
    EXPECT_EQ(Md5HexOfBytes(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(HashesTest, TextsAreHashedAsTheirGbkBytes)
{
    EXPECT_EQ(md5Hex(""), std::nullopt);
    // "中文" is D6 D0 CE C4 in GBK.
    EXPECT_EQ(md5Hex("中文"), Md5HexOfBytes("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(md5Hex("中文"), "bcce109775e8e1972e9f5fcda3e12895");
    EXPECT_EQ(HmacMd5Hex("中文", "钥"), HmacMd5HexOfBytes("\xD6\xD0\xCE\xC4", "\xD4\xBF"));
    // A character that GBK cannot hold counts as "?", as on the wire to a GBK peer.
    EXPECT_EQ(md5Hex("a😀b"), Md5HexOfBytes("a?b"));
}

TEST(HashesTest, FileDigests)
{
    const TempFolder folder;
    const std::string empty = folder.Write("empty.bin", "");
    EXPECT_EQ(Md5HexOfFile(empty), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5HexOfExistingFile(empty), "d41d8cd98f00b204e9800998ecf8427e");

    // Larger than one read, with every byte value.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    EXPECT_EQ(Md5HexOfFile(folder.Write("big.bin", bytes)), Md5HexOfBytes(bytes));

    const std::string missing = (folder.Path() / "missing.bin").string();
    EXPECT_EQ(Md5HexOfFile(missing), std::nullopt);
    EXPECT_EQ(Md5HexOfExistingFile(missing), "");
    EXPECT_EQ(Md5HexOfFile(folder.Path().string()), std::nullopt);
}

TEST(HashesTest, HmacMd5MatchesTheRfc2104Vectors)
{
    EXPECT_EQ(HmacMd5HexOfBytes("Hi There", std::string(16, '\x0b')), "9294727a3638bb1c13f48ef8158bfc9d");
    EXPECT_EQ(HmacMd5HexOfBytes("what do ya want for nothing?", "Jefe"), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_EQ(HmacMd5HexOfBytes(std::string(50, '\xDD'), std::string(16, '\xAA')),
              "56be34521d144c88dbb8c733f0e8b3f6");
    // The same through the text form.
    EXPECT_EQ(HmacMd5Hex("what do ya want for nothing?", "Jefe"), "750c783e6ab0b503eaa86e310a5db738");
    // An empty key is a block of zeros.
    EXPECT_EQ(HmacMd5HexOfBytes("", ""), "74e6f7298a9c2d168935f58c001bad88");
}

TEST(HashesTest, HmacKeyLongerThanABlockCountsAsItsDigest)
{
    const std::string key(65, 'k');
    const std::string digest = Md5HexOfBytes(key);
    std::string digestBytes;
    for (std::size_t i = 0; i < digest.size(); i += 2)
        digestBytes += static_cast<char>(std::stoi(digest.substr(i, 2), nullptr, 16));
    EXPECT_EQ(HmacMd5HexOfBytes("data", key), HmacMd5HexOfBytes("data", digestBytes));
    // RFC 2202, test case 6.
    EXPECT_EQ(HmacMd5HexOfBytes("Test Using Larger Than Block-Size Key - Hash Key First", std::string(80, '\xAA')),
              "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd");
}

}  // namespace
}  // namespace lib3d
