// The built libquva3d.so exports the three hash functions by their plain names; they fill the
// caller's 33-byte buffer and never write past it.
#include <gtest/gtest.h>

#include "../records/TempFolder.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Md5StringFn = int (*)(const char*, char*);
using Md5FileFn = int (*)(const char*, char*);
using Md5KeyFn = int (*)(const char*, const char*, char*);

// unique_ptr skips its deleter on a null pointer, so a failed dlopen never leads to dlclose.
struct LibraryClose {
    void operator()(void* handle) const { dlclose(handle); }
};

class HashExportsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // load with a dlerror text and not a later call. RTLD_LOCAL keeps its symbols out of the
        // lookup of other libraries.
        library_.reset(dlopen(QUVA3D_PATH, RTLD_NOW | RTLD_LOCAL));
        ASSERT_TRUE(library_) << dlerror();
        md5String_ = reinterpret_cast<Md5StringFn>(dlsym(library_.get(), "QvMd5String"));
        md5File_ = reinterpret_cast<Md5FileFn>(dlsym(library_.get(), "QvMd5File"));
        md5Key_ = reinterpret_cast<Md5KeyFn>(dlsym(library_.get(), "QvMd5Key"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test calls through a null
        // pointer.
        ASSERT_TRUE(md5String_ && md5File_ && md5Key_);
    }

    // A 33-byte buffer between guard bytes.
    struct Buffer {
        // The 33 bytes are 32 hex digits and the terminating zero. Out() hands over indexes 1 to
        // 33, which leaves index 0 and index 34 as guards.
        char bytes[35];
        Buffer() { std::memset(bytes, '#', sizeof bytes); }
        char* Out() { return bytes + 1; }
        std::string Text() const { return std::string(bytes + 1); }
        bool GuardsIntact() const { return bytes[0] == '#' && bytes[34] == '#'; }
        // Both strings are built with an explicit length, so a zero byte written anywhere in the
        // buffer shows as a difference.
        bool Untouched() const { return std::string(bytes, sizeof bytes) == std::string(sizeof bytes, '#'); }
    };

    std::unique_ptr<void, LibraryClose> library_;
    Md5StringFn md5String_ = nullptr;
    Md5FileFn md5File_ = nullptr;
    Md5KeyFn md5Key_ = nullptr;
};

TEST_F(HashExportsTest, Md5StringGivesTheRfc1321DigestsOfTheGbkBytes)
{
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        // "中文" is hashed as its GBK bytes D6 D0 CE C4.
        {"中文", "bcce109775e8e1972e9f5fcda3e12895"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Buffer buffer;
        EXPECT_EQ(md5String_(c.text, buffer.Out()), 1);
        EXPECT_EQ(buffer.Text(), c.hex);
        EXPECT_TRUE(buffer.GuardsIntact());
    }

    // Empty and null text are both refused with 0, and not even a terminating zero is written.
    Buffer untouched;
    EXPECT_EQ(md5String_("", untouched.Out()), 0);
    EXPECT_EQ(md5String_(nullptr, untouched.Out()), 0);
    EXPECT_TRUE(untouched.Untouched());
}

TEST_F(HashExportsTest, Md5FileAndMd5Key)
{
    const TempFolder folder;
    Buffer buffer;
    // An empty file is hashed as zero bytes and answers 1, unlike the empty string, which
    // Md5String refuses.
    EXPECT_EQ(md5File_(folder.Write("empty.bin", "").c_str(), buffer.Out()), 1);
    EXPECT_EQ(buffer.Text(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(buffer.GuardsIntact());

    Buffer untouched;
    EXPECT_EQ(md5File_((folder.Path() / "missing").c_str(), untouched.Out()), 0);
    EXPECT_TRUE(untouched.Untouched());

    // The text comes first and the key second; the result is their HMAC-MD5, not the plain digest
    // of the two joined.
    Buffer mac;
    EXPECT_EQ(md5Key_("what do ya want for nothing?", "Jefe", mac.Out()), 1);
    EXPECT_EQ(mac.Text(), "750c783e6ab0b503eaa86e310a5db738");
    EXPECT_TRUE(mac.GuardsIntact());
    EXPECT_EQ(md5Key_("data", "key", nullptr), 0);
}

}  // namespace
