// Sealed secrets: they open again under the same key and name only, the hive and the key file
// never hold the secret in clear, both files are the user's alone, a clear or altered value
// does not open, and a forgotten secret does not open again from a copy of its sealed text.
#include "platform/registry/SealedValue.h"

#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace platform::registry;
using tests::support::TempFolder;

constexpr char kSealedKey[] = "SOFTWARE\\QUVA\\ROLVENK3D";

class SealedValueTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousRoot = GetRoot();
        SetRoot(root.Path().string());
    }
    void TearDown() override { SetRoot(previousRoot); }

    [[nodiscard]] std::string FileText(const char* file) const
    {
        std::ifstream in(root.Path() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder root;

private:
    std::string previousRoot;
};

TEST_F(SealedValueTest, SecretsOpenUnderTheirOwnNameOnlyAndNeverLieInClear)
{
    const std::string secrets[] = {"a&b#密码", "pass-word", std::string(300, 'p')};
    for (const std::string& secret : secrets) {
        SCOPED_TRACE(secret);
        ASSERT_TRUE(WriteSealedString(Hive::CurrentUser, kSealedKey, "UserWord", secret));
        EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), secret);
        EXPECT_EQ(FileText("HKEY_CURRENT_USER.ini").find(secret), std::string::npos);
        EXPECT_EQ(FileText("sealing.key").find(secret), std::string::npos);
    }
    // The same sealed text under another name does not open.
    const auto sealed = ReadString(Hive::CurrentUser, kSealedKey, "UserWord");
    ASSERT_TRUE(sealed);
    ASSERT_TRUE(WriteString(Hive::CurrentUser, kSealedKey, "OtherWord", *sealed));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "OtherWord"), std::nullopt);

    namespace fs = std::filesystem;
    for (const char* file : {"HKEY_CURRENT_USER.ini", "sealing.key"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(fs::status(root.Path() / file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(SealedValueTest, EmptyClearAlteredAndMissingValues)
{
    ASSERT_TRUE(WriteSealedString(Hive::CurrentUser, kSealedKey, "UserWord", ""));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), "");

    ASSERT_TRUE(WriteString(Hive::CurrentUser, kSealedKey, "UserWord", "plain"));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), std::nullopt);

    ASSERT_TRUE(WriteSealedString(Hive::CurrentUser, kSealedKey, "UserWord", "secret"));
    std::string sealed = *ReadString(Hive::CurrentUser, kSealedKey, "UserWord");
    sealed[20] = sealed[20] == 'A' ? 'B' : 'A';  // inside the cipher text
    ASSERT_TRUE(WriteString(Hive::CurrentUser, kSealedKey, "UserWord", sealed));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), std::nullopt);

    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "Missing"), std::nullopt);
}

TEST_F(SealedValueTest, ForgottenSecretsStayClosedEvenFromACopy)
{
    ASSERT_TRUE(WriteSealedString(Hive::CurrentUser, kSealedKey, "UserWord", "secret"));
    const auto sealed = ReadString(Hive::CurrentUser, kSealedKey, "UserWord");
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(ForgetSealedString(Hive::CurrentUser, kSealedKey, "UserWord"));
    EXPECT_FALSE(ReadString(Hive::CurrentUser, kSealedKey, "UserWord").has_value());
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "sealing.key"));
    ASSERT_TRUE(WriteString(Hive::CurrentUser, kSealedKey, "UserWord", *sealed));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), std::nullopt);
    // Nothing left to forget is no failure, and new secrets seal under a new key.
    EXPECT_TRUE(ForgetSealedString(Hive::CurrentUser, kSealedKey, "UserWord"));
    ASSERT_TRUE(WriteSealedString(Hive::CurrentUser, kSealedKey, "UserWord", "next"));
    EXPECT_EQ(ReadSealedString(Hive::CurrentUser, kSealedKey, "UserWord"), "next");
}

}  // namespace
