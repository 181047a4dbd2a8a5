// Design document texts: the halves of a ".cfd" line, joined ".qvd"/".qv3d" lines, the web sample
// record, the kind of a path, what counts as a design at all, and how the files read back.
#include "designer/DesignDocument.h"

#include "platform/text/Encoding.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace designer {
namespace {

TEST(DesignDocumentTest, DesignLinesSplitIntoPlanAndScene)
{
    struct Case {
        const char* line;
        const char* plan;
        const char* scene;
    };
    const Case cases[] = {
        {"roomobj_1&a=1!", "roomobj_1&a=1!", ""},
        {"roomobj_1&a=1!|||", "roomobj_1&a=1!", ""},
        {"p|||s1!s2!", "p", "s1!s2!"},
        {"p|||s|||extra", "p", "s"},
        {"|||s", "", "s"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DesignHalves halves = SplitDesignLine(c.line);
        EXPECT_EQ(halves.plan, c.plan);
        EXPECT_EQ(halves.scene, c.scene);
    }
    EXPECT_EQ(DesignLine("p", "", false), "p");
    EXPECT_EQ(DesignLine("p", "", true), "p|||");
    EXPECT_EQ(DesignLine("p", "s", false), "p|||s");
}

TEST(DesignDocumentTest, DocumentLinesDropCustomNamesAfterTheFirst)
{
    EXPECT_EQ(JoinDocumentLines({"a", "x&CustomName=1", "c"}), "a\nc");
    EXPECT_EQ(JoinDocumentLines({"CustomName=first", "b"}), "CustomName=first\nb");
    EXPECT_EQ(JoinDocumentLines({"a", "CustomName=1"}, true), "a\nCustomName=1");
    EXPECT_EQ(JoinDocumentLines({}), "");
}

TEST(DesignDocumentTest, WebSampleRecordIsReadBeforeTheFirstRecordEnds)
{
    struct Case {
        const char* scene;
        const char* url;
    };
    const Case cases[] = {
        {"WebSampleQvp=abc!node=1", "abc"},
        {"WebSampleQvp=http://h/a.zip?x=1&y=2!node=1", "http://h/a.zip?x=1"},
        {"WebSampleQvp=a", "a"},
        {"node=1!WebSampleQvp=abc!", ""},
        {"node=1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(SceneWebSampleQvp(c.scene), c.url);
    }
    // An address holding "!" comes back only up to it.
    EXPECT_EQ(SceneWebSampleQvp(WithWebSampleQvp("node=1", "a!b")), "a");
    EXPECT_EQ(WithWebSampleQvp("node=1", ""), "node=1");
}

// A document's kind is its file name's own extension: a folder named like a document ("a.qv3d.files",
// a user "li.qvdong") is no scene or plan.
TEST(DesignDocumentTest, KindsFollowTheLowerCasedPathsOwnExtension)
{
    struct Case {
        const char* path;
        DocumentKind kind;
    };
    const Case cases[] = {
        {"/p/qvd/a.cfd", DocumentKind::Design},
        {"/p/qvd/a.cvr", DocumentKind::Virtual},
        {"/p/qvd/a.qvd", DocumentKind::Plan},
        {"/p/qvd/a.qv3d", DocumentKind::Scene},
        {"/p/a.qv3d.files/b.txt", DocumentKind::Other},
        {"/p/li.qvdong/a.txt", DocumentKind::Other},
        {"/p/v1.qvd/a.qv3d", DocumentKind::Scene},
        {"/p/a.qv3d.cfd", DocumentKind::Design},
        {"/p/a.txt", DocumentKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KindOfDocument(c.path), c.kind);
    }
    EXPECT_EQ(SiblingPlanPath("/p/x.qv3d"), "/p/x.qvd");
    EXPECT_EQ(SiblingPlanPath("/p/Room.QV3D"), "/p/Room.qvd");
    EXPECT_EQ(SiblingPlanPath("/P/v1.Qv3d/b.qv3d"), "/P/v1.Qv3d/b.qvd");
    EXPECT_EQ(LowerAsciiText("/P/样板.CFD"), "/p/样板.cfd");
}

// Text becomes a design only with a "key=value" pair; the plan only as the plan editor takes it.
TEST(DesignDocumentTest, DesignFieldsAndPlansTheEditorTakes)
{
    const struct {
        const char* text;
        bool field;
    } fields[] = {
        {"hello world, not a design", false}, {"", false},        {"=1", false},  {"x&=1!=2", false},
        {"roomobj_1&x=1!", true},             {"name=地面#1", true}, {"a=", true}, {"prose!then a=1", true},
    };
    for (const auto& c : fields) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HasDesignField(c.text), c.field);
    }
    EXPECT_TRUE(CheckPlanText("").accepted);
    EXPECT_TRUE(CheckPlanText("roomobj_1&x=1!name=地面#2&xpos=1!").accepted);
    EXPECT_FALSE(CheckPlanText("name=a&note=" + std::string((1u << 20) + 1, 'a')).accepted);  // a record past its length
    EXPECT_FALSE(CheckPlanText("a=1|||b=2").accepted);

    // Settings records alone are no plan; a scene needs a named record.
    EXPECT_FALSE(CheckPlanText("hello=world").hasObjects);
    EXPECT_FALSE(CheckPlanText("PATH=/usr/bin:/bin").hasObjects);
    EXPECT_TRUE(CheckPlanText("roomobj_1&x=1!name=地面#2&xpos=1!").hasObjects);
    const struct {
        const char* scene;
        bool node;
    } scenes[] = {
        {"hello=world", false},          {"Qv3dVersion=2&Camera=0!ReportData=$$", false},
        {"name=!x=1", false},            {"qv2dname=a&x=1", false},
        {"Qv3dVersion=2!name=camera&x=1", true}, {"a=1&name=床&file=床.3ds", true},
    };
    for (const auto& c : scenes) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(SceneHasNode(c.scene), c.node);
    }
}

// A plan past the plan editor's size is refused once that much of the file is read; a file past
// the largest design before any byte is read. What no plan holds (a ".qvd"'s custom names) is
// read whole.
TEST(DesignDocumentTest, AnOverLongPlanIsRefusedOnceThatMuchIsRead)
{
    tests::support::TempFolder folder;
    constexpr std::uintmax_t planMax = 32u << 20;
    const std::string plan(planMax + (4u << 20), 'a');  // the reader counts bytes, it does not parse
    std::string lines;
    lines.reserve(plan.size() + plan.size() / 1000);
    for (std::size_t at = 0; at < plan.size(); at += 1u << 16)
        lines.append(plan, at, 1u << 16).append("\r\n");
    const std::string span = std::string((1u << 16) - 1, 'a') + "|||name=b";  // the separator spans two reads
    const struct {
        const char* name;
        const std::string bytes;
        DocumentKind kind;
        DocumentRead status;
    } cases[] = {
        {"long.cfd", plan + "|||name=b&file=b.3ds\r\n", DocumentKind::Design, DocumentRead::TooLarge},
        {"long.qvd", plan + "\r\n", DocumentKind::Plan, DocumentRead::TooLarge},
        {"lines.qvd", lines, DocumentKind::Plan, DocumentRead::TooLarge},
        {"custom.qvd", "name=a!\r\nx&CustomName=" + plan + "\r\n", DocumentKind::Plan, DocumentRead::Read},
        {"span.cfd", span + "\r\n", DocumentKind::Design, DocumentRead::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.Path() / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        const DocumentLines read = ReadDesignDocument(path.string(), c.kind);
        EXPECT_EQ(read.status, c.status);
        if (c.status == DocumentRead::TooLarge)
            EXPECT_LT(read.bytesRead, planMax + (1u << 20));
        else
            EXPECT_EQ(read.bytesRead, c.bytes.size());
        std::filesystem::remove(path);
    }
    std::ofstream(folder.Path() / "span.cfd", std::ios::binary) << span;
    EXPECT_EQ(SplitDesignLine(ReadDesignDocument((folder.Path() / "span.cfd").string(), DocumentKind::Design).lines.at(0)).scene,
              "name=b");

    const std::filesystem::path huge = folder.Path() / "huge.cfd";
    std::ofstream(huge, std::ios::binary) << "name=a";
    std::filesystem::resize_file(huge, MaxDesignFileBytes + 1);
    const DocumentLines refused = ReadDesignDocument(huge.string(), DocumentKind::Design);
    EXPECT_EQ(refused.status, DocumentRead::TooLarge);
    EXPECT_EQ(refused.bytesRead, 0u);
}

// Every GBK character whose two bytes are also UTF-8 (lead C2..DF, trail 80..BF: "墙" is C7 BD,
// U+01FD), alone among ASCII as in a walls-only design, reads back as itself from a plan, a
// design and a scene file the program wrote, whether opened by the user or read back right after
// the library saved it.
TEST(DesignDocumentTest, AGbkNameThatIsAlsoUtf8ReadsBackAsItself)
{
    tests::support::TempFolder folder;
    std::vector<std::string> misread;
    for (int lead = 0xC2; lead <= 0xDF; ++lead) {
        for (int trail = 0x80; trail <= 0xBF; ++trail) {
            // New files each time: rewriting one would wait for the file system to flush it.
            const std::string stem = (folder.Path() / std::to_string(lead * 256 + trail)).string();
            const std::string plan = stem + ".qvd";
            const std::string design = stem + ".cfd";
            const std::string scene = stem + ".qv3d";
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const platform::text::Converted name = platform::text::GbkToUtf8(pair);
            ASSERT_TRUE(name.ok());
            const std::string planText = "wireState=0!name=" + name.text + "1&xpos=100!";
            const std::string sceneText = "Qv3dVersion=2!name=qv3dmesh&file=" + name.text + "1&nodetype=3!";
            // As the program and its library write them: GBK lines with CR LF.
            for (const auto& [path, text] : {std::pair{plan, planText}, std::pair{design, DesignLine(planText, sceneText, false)},
                                             std::pair{scene, sceneText}})
                std::ofstream(path, std::ios::binary) << platform::text::Utf8ToGbk(text).text << "\r\n";
            const auto firstLine = [](const std::string& path, DocumentKind kind) {
                const DocumentLines read = ReadDesignDocument(path, kind);
                return read.lines.empty() ? std::string() : read.lines[0];
            };
            if (firstLine(plan, DocumentKind::Plan) != planText || firstLine(scene, DocumentKind::Scene) != sceneText
                || firstLine(design, DocumentKind::Design) != DesignLine(planText, sceneText, false)
                || FirstOwnFileLine(scene) != sceneText)
                misread.push_back(name.text);
        }
    }
    EXPECT_TRUE(misread.empty()) << misread.size() << " misread, the first: " << misread.front();
}

// A walls-only design whose wall is named with GBK hanzi that are also UTF-8 ("楠板床" is E9AA
// B0E5 B4B2, "皓安" F0A9 B0B2), its faces named "墙" (C7 BD, "ǽ" as UTF-8), reads back as written
// from the scene file, the design and the plan the program wrote, also with the scene file valid
// UTF-8 as a whole.
TEST(DesignDocumentTest, WallNamesThatAreAlsoUtf8ReadBackAsWritten)
{
    tests::support::TempFolder folder;
    for (const std::string wall : {"楠板床", "皓安"}) {
        SCOPED_TRACE(wall);
        const std::string plan = "wireState=0!name=自由墙#1&qv2dname=" + wall + "&length=10&xpos=100&zheight=2800!";
        const std::string face = "name=qv3dmesh&qv2dname=" + wall + "&meshdata=vertex=-20,0,0;-20,28,0$face=0,1,2&file=墙";
        const std::string scene = "Qv3dVersion=2&Camera=0&ViewScale=10.00&quickState=0&wireState=0!" + face
                                  + "1&width=200.00&nodetype=3&NodeID=1!name=qv3dmesh&file=walltop2&nodetype=7!" + face
                                  + "3&width=220.00&nodetype=3&NodeID=3!ReportData=$$";
        const struct {
            const char* file;
            DocumentKind kind;
            std::string text;
        } cases[] = {
            {"walls.qv3d", DocumentKind::Scene, scene},
            {"walls.cfd", DocumentKind::Design, DesignLine(plan, scene, false)},
            {"walls.qvd", DocumentKind::Plan, plan},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file);
            const std::string path = (folder.Path() / c.file).string();
            ASSERT_TRUE(WriteTextLines(path, {c.text}));
            const DocumentLines read = ReadDesignDocument(path, c.kind);
            ASSERT_EQ(read.status, DocumentRead::Read);
            ASSERT_FALSE(read.lines.empty());
            EXPECT_EQ(read.lines[0], c.text);
        }
        EXPECT_TRUE(platform::text::ToUtf8(platform::text::Utf8ToGbk(scene).text, "UTF-8").ok());
    }
}

// Designs written as UTF-8 elsewhere read as written: Latin names, Chinese ones with the signs of
// sizes and angles, and any after a byte order mark, which is no part of the first record.
TEST(DesignDocumentTest, DesignsWrittenAsUtf8ElsewhereReadAsWritten)
{
    tests::support::TempFolder folder;
    const std::string scene = "Qv3dVersion=2&Camera=0!name=qv3dmesh&qv2dname=Café&file=Müller&nodetype=3!"
                              "name=qv3dmesh&qv2dname=Señor&nodetype=3!ReportData=$$";
    const std::string plan = "wireState=0!name=地砖&size=600×600!rname=客厅&area=18.5m²&rot=45°!";
    const struct {
        const char* file;
        DocumentKind kind;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"latin.qv3d", DocumentKind::Scene, scene + "\r\n", scene},
        {"signs.cfd", DocumentKind::Design, DesignLine(plan, scene, false) + "\r\n", DesignLine(plan, scene, false)},
        {"mark.qvd", DocumentKind::Plan, "\xEF\xBB\xBF" + plan + "\r\n", plan},
        {"mark.qv3d", DocumentKind::Scene, "\xEF\xBB\xBF" + scene, scene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = folder.Path() / c.file;
        std::ofstream(path, std::ios::binary) << c.bytes;
        const DocumentLines read = ReadDesignDocument(path.string(), c.kind);
        ASSERT_EQ(read.status, DocumentRead::Read);
        ASSERT_FALSE(read.lines.empty());
        EXPECT_EQ(read.lines[0], c.text);
    }
}

// A GBK document into which another editor wrote a line or a value in UTF-8 would open with that
// text garbled ("客厅" as "瀹㈠巺") and be saved so: it is refused, saying where the other
// encoding begins.
TEST(DesignDocumentTest, ADocumentMixingGbkAndUtf8IsRefusedSayingWhere)
{
    tests::support::TempFolder folder;
    const std::string gbkLine = platform::text::Utf8ToGbk("name=地面#1&rname=卧室!").text;
    const struct {
        const char* file;
        DocumentKind kind;
        std::string bytes;
        std::size_t otherAt;
    } cases[] = {
        {"line.qvd", DocumentKind::Plan, gbkLine + "\r\nname=地面#2&rname=客厅!\r\n" + gbkLine + "\r\n", gbkLine.size() + 7},
        {"scene.cfd", DocumentKind::Design, gbkLine + "|||name=qv3dmesh&qv2dname=客厅&nodetype=3\r\n", gbkLine.size() + 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = folder.Path() / c.file;
        std::ofstream(path, std::ios::binary) << c.bytes;
        const DocumentLines read = ReadDesignDocument(path.string(), c.kind);
        EXPECT_EQ(read.status, DocumentRead::Mixed);
        EXPECT_TRUE(read.lines.empty());
        EXPECT_EQ(DocumentRefusal(read), "文件格式不正确\n原因：文件第 " + std::to_string(c.otherAt + 1)
                                             + " 个字节起的文字与其余部分的编码不同（GBK 与 UTF-8 混在一起），无法正确读出");
    }
}

}  // namespace
}  // namespace designer
