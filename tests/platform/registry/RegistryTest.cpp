// Registry values round-trip through the hive files, keys and names match without case as
// on Windows, and the hive files keep the Windows spelling.
#include "platform/registry/Registry.h"

#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace platform::registry;
using tests::support::TempFolder;

constexpr char kQuvaKey[] = "SOFTWARE\\QUVA\\ROLVENK3D";

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousRoot_ = GetRoot();
        SetRoot(root_.Path().string());
    }
    void TearDown() override { SetRoot(previousRoot_); }

    [[nodiscard]] std::string HiveText(const char* file) const
    {
        std::ifstream in(root_.Path() / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder root_;

private:
    std::string previousRoot_;
};

TEST_F(RegistryTest, StringsRoundTripWhateverTheyHold)
{
    const std::string values[] = {"",        "张三",      "a, b",       "\"quoted\"", "x=y;z#w", "  blanks  ",
                                  "@start",  "C:\\Program Files\\QUVA\\", "[section]", "line\nbreak", "100%"};
    int index = 0;
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        const std::string name = "Value" + std::to_string(index++);
        ASSERT_TRUE(WriteString(Hive::CurrentUser, kQuvaKey, name, value));
        EXPECT_EQ(ReadString(Hive::CurrentUser, kQuvaKey, name), value);
    }
}

TEST_F(RegistryTest, KeysAndValueNamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    ASSERT_TRUE(WriteString(Hive::CurrentUser, kQuvaKey, "UserName", "张三"));
    EXPECT_EQ(ReadString(Hive::CurrentUser, "Software\\Quva\\Rolvenk3d", "username"), "张三");
    EXPECT_EQ(ReadString(Hive::CurrentUser, "software/quva/rolvenk3d\\", "USERNAME"), "张三");

    ASSERT_TRUE(WriteString(Hive::CurrentUser, "software\\quva\\rolvenk3d", "USERNAME", "李四"));
    EXPECT_EQ(ReadString(Hive::CurrentUser, kQuvaKey, "UserName"), "李四");
    const std::string text = HiveText("HKEY_CURRENT_USER.ini");
    EXPECT_NE(text.find("SOFTWARE"), std::string::npos);
    EXPECT_NE(text.find("ROLVENK3D"), std::string::npos);
    EXPECT_NE(text.find("UserName"), std::string::npos);
    EXPECT_EQ(text.find("software"), std::string::npos);
    EXPECT_EQ(text.find("USERNAME"), std::string::npos);

    EXPECT_TRUE(KeyExists(Hive::CurrentUser, "software\\QUVA"));
    EXPECT_FALSE(KeyExists(Hive::CurrentUser, "SOFTWARE\\QVRENDER"));
    EXPECT_FALSE(ReadString(Hive::LocalMachine, kQuvaKey, "UserName"));
    EXPECT_FALSE(ReadString(Hive::CurrentUser, kQuvaKey, "UserWord"));
}

TEST_F(RegistryTest, DefaultValueAndUnstorableNames)
{
    ASSERT_TRUE(WriteString(Hive::ClassesRoot, "WinRAR\\shell\\open\\command", "", "\"/usr/bin/rar\" \"%1\""));
    EXPECT_EQ(ReadString(Hive::ClassesRoot, "winrar\\SHELL\\open\\command", ""), "\"/usr/bin/rar\" \"%1\"");
    EXPECT_FALSE(WriteString(Hive::CurrentUser, kQuvaKey, "a\\b", "x"));
    EXPECT_FALSE(WriteString(Hive::CurrentUser, kQuvaKey, "a/b", "x"));
    EXPECT_FALSE(ReadString(Hive::CurrentUser, kQuvaKey, "a\\b"));
}

TEST_F(RegistryTest, IntegersAreDwordsReadAsSignedValues)
{
    const char* key = "SOFTWARE\\Macromedia\\FlashPlayer\\SafeVersions";
    ASSERT_TRUE(WriteInteger(Hive::LocalMachine, key, "10.0", 0));
    ASSERT_TRUE(WriteInteger(Hive::LocalMachine, key, "Min", -2147483647 - 1));
    EXPECT_EQ(ReadInteger(Hive::LocalMachine, key, "10.0"), 0);
    EXPECT_EQ(ReadInteger(Hive::LocalMachine, key, "min"), -2147483647 - 1);

    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {{"42", 42},   {" -7 ", -7},         {"4294967295", -1},      {"4294967296", std::nullopt},
                          {"abc", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(WriteString(Hive::LocalMachine, key, "Text", c.text));
        EXPECT_EQ(ReadInteger(Hive::LocalMachine, key, "Text"), c.value);
    }
    EXPECT_EQ(ReadString(Hive::LocalMachine, key, "10.0"), "0");
}

TEST_F(RegistryTest, DeletedValuesAreGoneAndEmptyKeysVanish)
{
    const char* key = "SOFTWARE\\QVRENDER\\v1.0\\Windows";
    ASSERT_TRUE(WriteString(Hive::CurrentUser, key, "Home", "/opt/prog/render"));
    EXPECT_TRUE(KeyExists(Hive::CurrentUser, key));
    EXPECT_TRUE(DeleteValue(Hive::CurrentUser, "software\\qvrender\\V1.0\\windows", "HOME"));
    EXPECT_FALSE(ReadString(Hive::CurrentUser, key, "Home"));
    EXPECT_FALSE(DeleteValue(Hive::CurrentUser, key, "Home"));
    EXPECT_FALSE(KeyExists(Hive::CurrentUser, key));
}

TEST_F(RegistryTest, EmptyRootMeansTheSharedDefault)
{
    SetRoot("");
    const std::string root = GetRoot();
    EXPECT_TRUE(root.ends_with("/rolvenk3d/registry")) << root;
    SetRoot(root_.Path().string());
    EXPECT_EQ(GetRoot(), root_.Path().string());
}

}  // namespace
