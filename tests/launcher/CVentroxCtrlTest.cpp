// A page starts the design program of the install folder with the words it may pass, and
// nothing else: every refusal starts nothing and shows the one message; the command word is
// compared exactly; the data text splits at its first blank.
#include "launcher/CVentroxCtrl.h"
#include "launcher/LaunchData.h"
#include "launcher/SchemeLink.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace launcher {
namespace {

using Words = std::vector<std::string>;

struct Start {
    std::string program;
    Words arguments;
    std::string folder;
};

class InputActionTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteFile("rolvenk3d", "#!/bin/sh\n");
        std::filesystem::permissions(Program(), std::filesystem::perms(0755));
        WriteFile("webconfig.ini", "HostName=\r\nProductHost=Designs.Example:8080\r\nAppHost=https://app.example/x\r\n");
    }

    void WriteFile(const char* name, const std::string& text) const
    {
        std::ofstream(install.Path() / name, std::ios::binary) << text;
    }
    [[nodiscard]] std::filesystem::path Program() const { return install.Path() / "rolvenk3d"; }

    ActionResult Act(std::string_view comm, std::string_view data)
    {
        CVentroxCtrl control(install.Path().string(), [this](const std::string& program, const Words& arguments,
                                                              const std::string& folder) {
            starts.push_back({program, arguments, folder});
            return true;
        });
        return control.InputAction(comm, data);
    }

    [[nodiscard]] std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back("[" + record.message.caption + "] " + record.message.text);
        return texts;
    }

    tests::support::TempFolder install;
    platform::ui::ScriptedUi ui;
    std::vector<Start> starts;
};

TEST_F(InputActionTest, StartsTheProgramWithThePagesWords)
{
    const std::string design = "url=http://designs.example:8080/web/房间_1.cfd&action=1";
    const struct {
        const char* data;
        Words arguments;
    } cases[] = {
        {"  rolvenk3d url=http://designs.example:8080/web/房间_1.cfd&action=1 customerId=C-7_x  ",
         {design, "customerId=C-7_x"}},
        {"rolvenk3d", {}},
        {"rolvenk3d  url=http://designs.example:8080/web/房间_1.cfd&action=1", {design}},
        {"ROLVENK3D.EXE url=https://APP.example/a.cfd&action=4&\tcustomerId=5 action=2",
         {"url=https://APP.example/a.cfd&action=4&", "customerId=5", "action=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        starts.clear();
        EXPECT_EQ(Act(LaunchCommandWord, c.data), ActionResult::Started);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, Program().string());
        EXPECT_EQ(starts[0].arguments, c.arguments);
        EXPECT_EQ(starts[0].folder, install.Path().string());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(InputActionTest, RefusalsStartNothingAndSayTheProgramIsNotInstalled)
{
    const std::string url = "url=http://designs.example:8080/a.cfd";
    const char* cases[] = {
        "",
        "../../bin/sh",
        "paverly",
        "/usr/bin/rolvenk3d",
        "rolvenk3d\\..\\rolvenk3d",
        "-platformpluginpath x",
        "rolvenk3d -platformpluginpath x",
        "rolvenk3d url=file:///etc/passwd",
        "rolvenk3d url=http://designs.example:8080/web/..\\x.cfd",
        "rolvenk3d url=http://designs.example:8080/web/..",
        "rolvenk3d url=http://designs.example:8080/",
        "rolvenk3d url=http://designs.example:8080/a.cfd?x=1",
        "rolvenk3d url=http://designs.example:8080/a%2fb.cfd",
        "rolvenk3d url=http://user@designs.example:8080/a.cfd",
        "rolvenk3d url=http://elsewhere.example/a.cfd",
        "rolvenk3d url=HTTP://designs.example:8080/a.cfd",
        "rolvenk3d url=http://designs.example:8080/a.cfd&action=3",
        "rolvenk3d customerId=5 url=http://designs.example:8080/a.cfd&action=1",
        "rolvenk3d url=http://designs.example:8080/a.cfd&customerId=5",
        "rolvenk3d customerId=",
        "rolvenk3d customerId=a;b",
        "rolvenk3d \"url=http://designs.example:8080/a.cfd\"",
        // Bytes that are no UTF-8: an overlong "..", "%FF%FE", a cut character, a surrogate.
        "rolvenk3d url=http://designs.example:8080/web/\xC0\xAE\xC0\xAE/a.cfd",
        "rolvenk3d url=http://designs.example:8080/\xFF\xFE.cfd",
        "rolvenk3d url=http://designs.example:8080/\xE6\x88.cfd",
        "rolvenk3d url=http://designs.example:8080/\xED\xA0\x80.cfd",
        "rolvenk3d url=http://designs.example:8080/\xF4\x90\x80\x80.cfd",
    };
    for (const char* data : cases) {
        SCOPED_TRACE(data);
        ui.ClearRecords();
        EXPECT_EQ(Act(LaunchCommandWord, data), ActionResult::Refused);
        EXPECT_EQ(Messages(), std::vector<std::string>{"[提示] Rolvenk家居软件没有正确安装。"});
    }
    // Bytes no page text should hold, and texts too long to be a page's.
    for (const std::string& data : {std::string("rolvenk3d\0", 10), "rolvenk3d customerId=" + std::string(65, 'a'),
                                    "rolvenk3d " + url + std::string(3000, ' ') + "customerId=5"}) {
        EXPECT_EQ(Act(LaunchCommandWord, data), ActionResult::Refused);
    }
    EXPECT_TRUE(starts.empty());
}

// Every byte of the text as "%XX" but letters and digits: a page's encoding of its data.
std::string PercentEncoded(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 15];
        }
    }
    return encoded;
}

TEST_F(InputActionTest, LinksWithControlsOverridesOrFullwidthSeparatorsStartNothing)
{
    const std::string site = "rolvenk3d url=http://designs.example:8080/web/";
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"next line U+0085", "a\u0085.cfd"},
        {"C1 U+0080", "\u0080a.cfd"},
        {"C1 U+009F", "a.cfd\u009F"},
        {"escape", "a\x1B.cfd"},
        {"right-to-left override", "a\u202Efdc.exe"},
        {"left-to-right embedding", "\u202Aa.cfd"},
        {"left-to-right mark", "a\u200E.cfd"},
        {"right-to-left mark", "a\u200F.cfd"},
        {"isolate", "\u2066a.cfd\u2069"},
        {"fullwidth dots and solidus", "\uFF0E\uFF0E/\uFF0Fetc.cfd"},
        {"fullwidth reverse solidus", "\uFF0E\uFF0E\uFF3Ca.cfd"},
        {"ideographic space", "a\u3000b.cfd"},
    };
    for (const auto& c : cases) {
        const std::string data = site + c.name + "&action=1";
        // As the bytes themselves, escaped once by the page, and escaped twice.
        for (const std::string& link : {"rolvenk3d:dedivu3v?data=" + data,
                                        "rolvenk3d:dedivu3v?data=" + PercentEncoded(data),
                                        "rolvenk3d:dedivu3v?data=" + PercentEncoded(PercentEncoded(data))}) {
            SCOPED_TRACE(std::string(c.what) + ": " + link);
            const std::optional<SchemeLink> parsed = ParseSchemeLink(link);
            ASSERT_TRUE(parsed.has_value());
            ui.ClearRecords();
            EXPECT_EQ(Act(parsed->comm, parsed->data), ActionResult::Refused);
            EXPECT_EQ(Messages(), std::vector<std::string>{"[提示] Rolvenk家居软件没有正确安装。"});
        }
    }
    EXPECT_TRUE(starts.empty());

    // Chinese names and the blanks between the words still pass.
    const std::optional<SchemeLink> plain =
        ParseSchemeLink("rolvenk3d:dedivu3v?data=" + PercentEncoded(site + "房间_1.cfd&action=1\tcustomerId=5\r\n"));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Act(plain->comm, plain->data), ActionResult::Started);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, (Words{"url=http://designs.example:8080/web/房间_1.cfd&action=1", "customerId=5"}));
}

TEST_F(InputActionTest, OtherCommandWordsAndMissingInstallations)
{
    EXPECT_EQ(Act("DEDIVU3V", "rolvenk3d"), ActionResult::Ignored);
    EXPECT_EQ(Act("", "rolvenk3d"), ActionResult::Ignored);
    EXPECT_TRUE(Messages().empty());

    CVentroxCtrl unknown(std::nullopt, [](const std::string&, const Words&, const std::string&) { return true; });
    EXPECT_EQ(unknown.InputAction(LaunchCommandWord, "rolvenk3d"), ActionResult::NotInstalled);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, NotInstalledMessage);

    // A program that others could have replaced, a folder in its place, or none at all.
    std::filesystem::permissions(Program(), std::filesystem::perms(0775));
    EXPECT_EQ(Act(LaunchCommandWord, "rolvenk3d"), ActionResult::Refused);
    std::filesystem::remove(Program());
    EXPECT_EQ(Act(LaunchCommandWord, "rolvenk3d"), ActionResult::Refused);
    std::filesystem::create_directory(Program());
    EXPECT_EQ(Act(LaunchCommandWord, "rolvenk3d"), ActionResult::Refused);
    EXPECT_TRUE(starts.empty());
}

TEST(LaunchData, SplitsAtTheFirstBlank)
{
    const struct {
        const char* data;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"  rolvenk3d a=1 b=2  ", "rolvenk3d", "a=1 b=2"},
        {"rolvenk3d", "rolvenk3d", ""},
        {"rolvenk3d  a=1", "rolvenk3d", " a=1"},
        {"rolvenk3d\ta=1", "rolvenk3d\ta=1", ""},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const LaunchParts parts = SplitLaunchData(c.data);
        EXPECT_EQ(parts.program, c.program);
        EXPECT_EQ(parts.parameters, c.parameters);
    }
}

TEST(LaunchData, HostsOfTheConfiguration)
{
    EXPECT_EQ(ConfiguredHosts("HostName=a.example\nShopHost=\nProductHost = HTTPS://B.example:81/base\n"
                              "OfflineCustomerId=local\nAppHost=127.0.0.1:5000\r\n"),
              (std::vector<std::string>{"a.example", "b.example:81", "127.0.0.1:5000"}));
}

TEST(SchemeLink, CommandWordAndDecodedData)
{
    const struct {
        const char* link;
        const char* comm;
        const char* data;
    } cases[] = {
        {"rolvenk3d:dedivu3v?data=rolvenk3d%20url%3Dhttp%3A%2F%2Fh%2Fa.cfd%26action%3D1", "dedivu3v",
         "rolvenk3d url=http://h/a.cfd&action=1"},
        {"ROLVENK3D://dedivu3v/?x=1&data=a+b%E6%88%BF", "dedivu3v", "a b房"},
        {"rolvenk3d:DEDIVU3V", "DEDIVU3V", ""},
        {"rolvenk3d:dedivu3v?data=%zz%4", "dedivu3v", "%zz%4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::optional<SchemeLink> link = ParseSchemeLink(c.link);
        ASSERT_TRUE(link.has_value());
        EXPECT_EQ(link->comm, c.comm);
        EXPECT_EQ(link->data, c.data);
    }
    EXPECT_FALSE(ParseSchemeLink("http://h/a.cfd").has_value());
    EXPECT_FALSE(ParseSchemeLink("--platform").has_value());
}

}  // namespace
}  // namespace launcher
