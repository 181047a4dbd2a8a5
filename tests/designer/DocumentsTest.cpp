// Design documents against the recording movie, the fake 3D library and a fake upload window:
// every kind of document opens into the movie and the library; a save uploads exactly the files
// it wrote; nothing is written, cleared or marked saved after a save that did not happen.
#include "DocumentFixture.h"

#include "designer/LibraryFilePaths.h"
#include "designer/Uformtoolbtn.h"

#include "platform/fs/HostPaths.h"
#include "platform/fs/PathText.h"
#include "platform/fs/SpecialFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using platform::fs::ProbeDepth;
using platform::fs::WriteProblem;
using platform::ui::Answer;
using platform::ui::ModalResult;

class DocumentsTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        MakeDocumentForm();
        form->SetPlanModeMenus();
    }
    void TearDown() override { CustomerId.clear(); }

    [[nodiscard]] std::string Disk(std::string_view sub) const { return folder.OnDisk(sub).string(); }
    [[nodiscard]] std::string Relocated(const std::string& text) const
    {
        return RelocatePlanFiles(form->Folders(), text);
    }
};

TEST_F(DocumentsTest, EveryKindOfDocumentOpensIntoTheMovieAndTheLibrary)
{
    folder.WriteGbkText("\\qvd\\Plan.CFD", "name=地面#1&x=1!\r\n");
    folder.WriteGbkText("\\qvd\\Ends.cfd", "name=地面#1&x=1!|||\r\n");
    folder.WriteGbkText("\\qvd\\Web.cfd", "name=地面#1&x=1!|||WebSampleQvp=abc!name=床&file=床.3ds\r\n");
    folder.WriteGbkText("\\qvd\\Old.qvd", "name=a&x=1\r\nb=2&CustomName=x\r\nc=3\r\n");
    folder.WriteGbkText("\\qvd\\Lone.qv3d", "name=light&x=1\r\ns=2&CustomName=y\r\n");
    folder.WriteGbkText("\\qvd\\Pair.qv3d", "name=light&x=1\r\n");
    folder.WriteGbkText("\\qvd\\Pair.qvd", "p=1\r\np=2&CustomName=z\r\n");
    folder.WriteGbkText("\\qvd\\a.qv3d.files\\b.txt", "name=light&x=1\r\n");
    folder.WriteBytes("\\qvd\\Empty.cfd", "");
    folder.WriteBytes("\\qvd\\Junk.cfd", std::string("\xff\xfe\x00\x81junk", 8));
    folder.WriteBytes("\\qvd\\View.cvr", "binary");

    struct Case {
        const char* file;
        int result;
        const char* imported;  // importqvd_str before relocation; nullptr: not set
        std::string scene;     // the Show3dScene call; "" none
        const char* webSample;
        const char* planPath;
    };
    const std::string lone = Disk("\\qvd\\Lone.qv3d");
    const std::string pair = Disk("\\qvd\\Pair.qv3d");
    const std::string web = Disk("\\qvd\\Web.cfd");
    const Case cases[] = {
        {"\\qvd\\Plan.CFD", 3, "name=地面#1&x=1!", "", "", "\\qvd\\Plan.CFD"},
        {"\\qvd\\Ends.cfd", 3, "name=地面#1&x=1!", "", "", "\\qvd\\Ends.cfd"},
        {"\\qvd\\Web.cfd", 3, "name=地面#1&x=1!",
         "Show3dScene 1 1 qv3dfilepath=" + web + "!WebSampleQvp=abc!name=床&file=床.3ds!QvpWord=wobe7263!", "abc",
         "\\qvd\\Web.cfd"},
        {"\\qvd\\Old.qvd", 1, "name=a&x=1\nc=3", "", "", "\\qvd\\Old.qvd"},
        {"\\qvd\\Lone.qv3d", 2, nullptr, "Show3dScene 1 1 qv3dfilepath=" + lone + "!name=light&x=1!QvpWord=wobe7263!", "", ""},
        {"\\qvd\\Pair.qv3d", 2, "p=1\np=2&CustomName=z",
         "Show3dScene 1 1 qv3dfilepath=" + pair + "!name=light&x=1!QvpWord=wobe7263!", "", "\\qvd\\Pair.qvd"},
        // A folder named like a scene makes no scene of the text inside it.
        {"\\qvd\\a.qv3d.files\\b.txt", 0, nullptr, "", "stale", ""},
        {"\\qvd\\Empty.cfd", 0, nullptr, "", "stale", ""},  // refused: no design in it
        {"\\qvd\\Junk.cfd", 0, nullptr, "", "stale", ""},
        {"\\qvd\\View.cvr", 1, nullptr, "Show3dScene 3 1 scenefile=" + Disk("\\qvd\\View.cvr") + "!QvpWord=wobe7263!", "", ""},
        {"\\qvd\\Missing.cfd", 0, nullptr, "", "stale", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        form->SetPlanModeMenus();
        form->Design.Qv3dFilePath.clear();
        form->Design.WebSampleQvp = "stale";
        form->Design.LocalDesignPath = "saved.cfd";
        tests::support::FakeQuva3dClearCalls(folder.Path());
        downloads->sceneDownloads.clear();
        const std::size_t before = movie->sets.size();

        EXPECT_EQ(form->OpenDesignFile(App(c.file)), c.result);
        std::string imported = "<unset>";
        for (const auto& [name, value] : movie->SetsSince(before))
            if (name == "importqvd_str")
                imported = value;
        if (c.imported)
            EXPECT_EQ(imported, Relocated(c.imported));
        else
            EXPECT_EQ(imported, "<unset>");
        // A design's scene shown is not written to be compared with later: the library's number
        // of its content is noted, which is no call the fake records.
        EXPECT_EQ(Calls(), c.scene.empty() ? "" : c.scene + "\n");
        EXPECT_EQ(form->GetViewMode(), c.scene.empty() ? 2 : 3);
        EXPECT_EQ(form->Design.WebSampleQvp, c.webSample);
        EXPECT_EQ(form->Design.Qv3dFilePath, *c.planPath ? Disk(c.planPath) : "");
        // Whatever opened is not the design saved last (and these lie in the program folder).
        EXPECT_EQ(form->Design.LocalDesignPath, c.result ? "" : "saved.cfd");
        EXPECT_EQ(platform::fs::GetCurrentFolder(), App());
    }
    // A design with a scene starts the downloads of what it lacks; a lone scene's lines are the
    // plan data.
    (void)form->OpenDesignFile(App("\\qvd\\Web.cfd"));
    EXPECT_EQ(downloads->sceneDownloads,
              (std::vector<std::string>{"materials WebSampleQvp=abc!name=床&file=床.3ds", "models WebSampleQvp=abc!name=床&file=床.3ds"}));
    EXPECT_EQ(form->Design.CurrentSceneType, 1);
    const std::size_t before = movie->sets.size();
    (void)form->OpenDesignFile(App("\\qvd\\Lone.qv3d"));
    EXPECT_EQ(form->PlanSide.PlanDataList, (StringList{"name=light&x=1", "s=2&CustomName=y"}));
    // The plan of the design before it does not stay, to be saved as the plan of this scene.
    EXPECT_EQ(std::ranges::count(movie->SetsSince(before), std::pair<std::string, std::string>{"cleardata_str", "1"}), 1);
}

// A scene opened without a plan stands in the library while the plan is in view: 平面 tells the
// user and clears nothing, 清单 and 本地保存 there take the scene as it is, building none (and
// leave no plan of another design beside it), and 三维 shows it again.
TEST_F(DocumentsTest, ASceneWithoutAPlanStaysStandingInThePlanView)
{
    form->FormUpload.reset();
    folder.WriteGbkText("\\qvd\\Lone.qv3d", "name=light&x=1\r\n");
    ASSERT_EQ(form->OpenDesignFile(App("\\qvd\\Lone.qv3d")), 2);
    AnswerPlan("");
    tests::support::FakeQuva3dClearCalls(folder.Path());
    ui.ClearRecords();
    form->Return3dChangesToPlan();
    EXPECT_EQ(form->GetViewMode(), 2);
    EXPECT_EQ(Messages(), std::vector<std::string>{"此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。"});
    form->OpenDocument = [](const std::string&) { return true; };
    form->RequestProductReport();
    // A plan left beside the file chosen by an earlier save would be opened as this scene's.
    folder.WriteBytes("\\qvd\\kept.qvd", "name=地面#1&x=1!\r\n");
    ui.AnswerFileDialog(App("\\qvd\\kept.qv3d"));
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_TRUE(form->SaveLocalData(2));
    EXPECT_EQ(Read("\\qvd\\kept.qv3d"), "fake 5166");
    EXPECT_FALSE(std::filesystem::exists(Disk("\\qvd\\kept.qvd")));
    movie->Raise("ToQv3d", "");  // the plan editor answers 三维 with its plan
    EXPECT_EQ(form->GetViewMode(), 3);
    const std::string calls = Calls();
    for (const char* none : {"Show3dScene", "MainCommand 5003 ", "MainCommand 5023 "})
        EXPECT_EQ(calls.find(none), std::string::npos) << none << " in\n" << calls;
    EXPECT_NE(calls.find("MainCommand 5037 \n"), std::string::npos) << calls;
}

TEST_F(DocumentsTest, SaveUploadsTheFilesItWrote)
{
    const std::string plan = "roomobj_1&RoomSumArea=12.5!墙_1&x=2!";
    const std::string withBlock = "name=PNG图块1&file=a.png!" + plan;
    struct Case {
        const char* name;
        bool in3d;
        std::string plan;
        std::string model;    // temp2d.cfd
        std::string project;  // the decoded project file; "" none
    };
    const Case cases[] = {
        {"plan view", false, plan, "roomobj_1&RoomSumArea=12.5!墙_1&x=2\r\n", ""},
        {"picture block dropped", false, withBlock, "roomobj_1&RoomSumArea=12.5!墙_1&x=2\r\n", withBlock + "\r\n"},
        {"3D view", true, plan, "roomobj_1&RoomSumArea=12.5!墙_1&x=2\r\n",
         plan + "|||WebSampleQvp=http://h/s.zip!fake 5166\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.in3d)
            form->Enter3dLayout();
        else
            form->SetPlanModeMenus();
        form->Design.WebSampleQvp = "http://h/s.zip";
        AnswerPlan(c.plan);
        folder.WriteBytes("\\temp\\stale.txt", "old");

        ASSERT_TRUE(form->SaveDesign());
        EXPECT_EQ(Variable("saved_str"), "1");
        const auto gbk = [](const std::string& text) { return platform::text::Utf8ToGbk(text).text; };
        EXPECT_EQ(Decoded(upload->ModelFileB64), gbk(c.model));
        EXPECT_EQ(Decoded(upload->ProjectFileB64), gbk(c.project));
        EXPECT_EQ(Read("\\temp\\temp2d.cfd"), gbk(c.model));
        EXPECT_EQ(upload->ModelArea, "12.5");
        EXPECT_EQ(upload->UploadCustomerId, "c1");
        // The plan view's snapshot goes up; the fake library makes no 3D picture, and the save
        // goes on without one.
        if (c.in3d)
            EXPECT_EQ(upload->ModelPicB64, "");
        else
            EXPECT_EQ(Decoded(upload->ModelPicB64), Read("\\temp\\tempimg.jpg"));
        EXPECT_EQ(Decoded(upload->ModelPicB64).substr(0, 2), c.in3d ? "" : "\xFF\xD8");
        // Only the 3D save empties \temp first.
        EXPECT_EQ(platform::fs::Exists(App("\\temp\\stale.txt")), !c.in3d);
    }
}

TEST_F(DocumentsTest, NothingIsWrittenOrMarkedSavedWithoutASave)
{
    AnswerPlan("roomobj_1&x=1!");
    const auto saved = [this] { return Variable("saved_str"); };

    // The login is cancelled.
    CustomerId.clear();
    ui.AnswerModal([](QDialog&) { return ModalResult::Cancel; });
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_FALSE(platform::fs::Exists(App("\\temp\\temp2d.cfd")));
    EXPECT_EQ(upload->shown, 0);
    CustomerId = "c1";

    // The upload is cancelled: files stay, the plan is not marked saved.
    upload->result = ModalResult::Cancel;
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_EQ(upload->shown, 1);
    EXPECT_EQ(saved(), "<unset>");
    upload->result = ModalResult::Ok;

    // The movie never answers.
    NeverAnswer();
    ui.ClearRecords();
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_EQ(upload->shown, 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"平面图数据没有送达，设计没有保存。"}));
    EXPECT_FALSE(form->SaveLocalData(2));
    EXPECT_TRUE(platform::fs::ListFolder(App("\\qvd")).empty());

    // A plan file that cannot be written (its folder is gone).
    AnswerPlan("roomobj_1&x=1!");
    ui.ClearRecords();
    ui.AnswerFileDialog(App("\\qvd\\gone\\a.qvd"));
    EXPECT_FALSE(form->SaveLocalData(2));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].starts_with("文件无法写入"));
    EXPECT_EQ(saved(), "<unset>");

    // A read-only \qvd (root writes there anyway).
    if (::geteuid() != 0) {
        using std::filesystem::perms;
        std::filesystem::permissions(folder.Path() / "qvd", perms::owner_read | perms::owner_exec);
        ui.ClearRecords();
        ui.AnswerFileDialog(App("\\qvd\\a.qvd"));
        EXPECT_FALSE(form->SaveLocalData(2));
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(saved(), "<unset>");
        std::filesystem::permissions(folder.Path() / "qvd", perms::owner_all);
    }

    // Offline, a design whose name is not given is not saved.
    form->FormUpload.reset();
    ui.ClearRecords();
    ui.CancelFileDialog();
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(saved(), "<unset>");
}

TEST_F(DocumentsTest, LocalSavesWriteThePlanAsItIsNowAndTheSceneOnlyWhenTheLibraryWroteIt)
{
    form->PlanSide.PlanDataList = {"old plan"};
    AnswerPlan("roomobj_1&x=1!");
    folder.WriteBytes("\\qvd\\a.qvd", "previous");
    ui.AnswerFileDialog(App("\\qvd\\a.qvd"));
    ui.AnswerMessageBox(Answer::No);  // not over the old file: the dialog comes again
    ui.AnswerFileDialog(App("\\qvd\\b.qvd"));
    ASSERT_TRUE(form->SaveLocalData(2));
    EXPECT_EQ(Read("\\qvd\\a.qvd"), "previous");
    EXPECT_EQ(Read("\\qvd\\b.qvd"), "roomobj_1&x=1!\r\n");
    EXPECT_EQ(Variable("saved_str"), "1");
    // The user is told where the file is, as the platform names it.
    EXPECT_EQ(Messages().back(), "数据文件已保存：\n" + (folder.Path() / "qvd" / "b.qvd").string());
    EXPECT_FALSE(form->SaveLocalData(3));  // the plan page saves no scene

    form->Enter3dLayout();
    ui.AnswerFileDialog(App("\\qvd\\s.qv3d"));
    ASSERT_TRUE(form->SaveLocalData(3));
    EXPECT_EQ(Read("\\qvd\\s.qv3d"), "fake 5166");
    EXPECT_EQ(Messages().back(), "数据文件已保存：\n" + (folder.Path() / "qvd" / "s.qv3d").string());
    EXPECT_FALSE(form->SaveLocalData(2));
}

class FailingLibraryDocumentsTest : public DocumentFixture {
protected:
    void SetUp() override { MakeDocumentForm(FakeQuva3dVariant::Failing); }
    void TearDown() override { CustomerId.clear(); }
};

TEST_F(FailingLibraryDocumentsTest, ASceneTheLibraryDidNotWriteIsNoSave)
{
    form->Enter3dLayout();
    AnswerPlan("roomobj_1&x=1!");
    folder.WriteBytes("\\qvd\\s.qv3d", "previous");
    ui.AnswerFileDialog(App("\\qvd\\s.qv3d"));
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_FALSE(form->SaveLocalData(3));
    EXPECT_EQ(Read("\\qvd\\s.qv3d"), "previous");
    EXPECT_EQ(Variable("saved_str"), "<unset>");
    EXPECT_TRUE(Messages().back().starts_with("文件无法写入"));
}

TEST_F(DocumentsTest, ClearingGoesOnOnlyAfterASuccessfulSave)
{
    AnswerPlan("roomobj_1&x=1!");
    movie->answers["saved_str"] = "0";
    upload->result = ModalResult::Cancel;

    // Yes, but the design was not saved (the upload was cancelled): nothing is cleared, the
    // window stays.
    const std::size_t before = movie->sets.size();
    ui.AnswerMessageBox(Answer::Yes);
    form->NewDesign();
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_FALSE(form->FormCloseQuery());
    ui.AnswerMessageBox(Answer::Yes);
    form->OpenDesignWithDialog();
    for (const auto& [name, value] : movie->SetsSince(before))
        EXPECT_NE(name, "cleardata_str");
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // No: a new design clears the plan and, without a wizard, starts from scratch.
    ui.AnswerMessageBox(Answer::No);
    form->NewDesign();
    EXPECT_EQ(Variable("cleardata_str"), "1");
    EXPECT_EQ(Variable("optionnow"), "选择物体");
    EXPECT_EQ(form->HintText->text(), QStringLiteral("点击房间按钮创建规则房间或画墙绘制任意户型"));
}

TEST_F(DocumentsTest, ACancelledOrRefusedOpenLeavesThePlanAsItWas)
{
    // Random bytes, a design with a NUL in its plan, text that is neither GBK nor UTF-8, files
    // past the size a design can have (sparse: no disk is spent on them), text without a design.
    std::string random(370 * 1024, '\0');
    unsigned state = 12345;
    for (char& byte : random)
        byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    folder.WriteBytes("\\qvd\\Random.cfd", random);
    folder.WriteBytes("\\qvd\\Random.qvd", random);
    folder.WriteBytes("\\qvd\\Nul.cfd", std::string("name=a\0b|||x=1\r\n", 16));
    folder.WriteBytes("\\qvd\\Bytes.qvd", "name=\xff\xff\xff\r\n");
    // UTF-8 whose "客" lost its first byte.
    folder.WriteBytes("\\qvd\\Damaged.cfd", "name=地面#1&rname=\xFF\xAE\xA2厅!\r\n");
    folder.WriteGbkText("\\qvd\\Huge.qv3d", "s1\r\n");
    folder.WriteGbkText("\\qvd\\Huge.cvr", "");
    folder.WriteGbkText("\\qvd\\Pair.qv3d", "s1\r\n");
    folder.WriteBytes("\\qvd\\Pair.qvd", random);
    // Text that passes as text but is no design, and plans the plan editor refuses: past its
    // size, with a record past its length, or inside a design line.
    const std::string prose = "hello world, not a design";
    for (const char* name : {"\\qvd\\Prose.cfd", "\\qvd\\Prose.qvd", "\\qvd\\Prose.qv3d", "\\qvd\\Prose.txt"})
        folder.WriteGbkText(name, prose);
    folder.WriteGbkText("\\qvd\\ProsePlan.cfd", prose + "|||node=床\r\n");
    folder.WriteGbkText("\\qvd\\ProseFirst.qvd", "hello\r\nroomobj_1&x=1!\r\n");
    folder.WriteGbkText("\\qvd\\ProseBeside.qv3d", "s=1\r\n");
    folder.WriteGbkText("\\qvd\\ProseBeside.qvd", prose + "\r\n");
    const std::string longRecord = "roomobj_1&x=1!name=地面#2&note=" + std::string((1u << 20) + 10, 'a') + "!";
    folder.WriteGbkText("\\qvd\\LongRecord.qvd", longRecord + "\r\n");
    folder.WriteGbkText("\\qvd\\LongRecord.cfd", longRecord + "|||node=床\r\n");
    std::string big;
    while (big.size() <= (32u << 20))
        big += "roomobj_" + std::to_string(big.size()) + "&x=1!";
    folder.WriteGbkText("\\qvd\\Big.qvd", big + "\r\n");
    folder.WriteGbkText("\\qvd\\Big.cfd", big + "|||name=床&file=床.3ds\r\n");
    // "key=value" texts that hold no object of the plan and no node of a scene.
    folder.WriteGbkText("\\qvd\\Key.cfd", "hello=world\r\n");
    folder.WriteGbkText("\\qvd\\Path.cfd", "PATH=/usr/bin:/bin\r\n");
    folder.WriteGbkText("\\qvd\\Path.qvd", "PATH=/usr/bin:/bin\r\n");
    folder.WriteGbkText("\\qvd\\NoNode.qv3d", "Qv3dVersion=2&Camera=0!ReportData=$$\r\n");
    folder.WriteGbkText("\\qvd\\NoNode.cfd", "hello=world|||Qv3dVersion=2&Camera=0\r\n");
    for (const char* huge : {"\\qvd\\Huge.qv3d", "\\qvd\\Huge.cvr"})
        std::filesystem::resize_file(folder.OnDisk(huge), 3ull << 30);

    // A file that is no text names its first damaged byte; in random bytes the place depends on them.
    const std::string damaged = "文件格式不正确\n原因：文件第 ";
    const std::string noText = " 个字节处不是可识别的文字，文件可能已损坏";
    const struct {
        const char* file;  // nullptr: the dialog is cancelled
        std::string message;
    } cases[] = {
        {nullptr, ""},
        {"\\qvd\\Random.cfd", damaged},
        {"\\qvd\\Random.qvd", damaged},
        {"\\qvd\\Nul.cfd", damaged + "7" + noText},
        {"\\qvd\\Bytes.qvd", damaged + "6" + noText},
        {"\\qvd\\Damaged.cfd", damaged + "21" + noText},
        // A scene whose plan beside it is no plan: the reason names that file.
        {"\\qvd\\Pair.qv3d", "文件格式不正确\n原因：" + folder.OnDisk("\\qvd\\Pair.qvd").string() + " 第 2" + noText},
        {"\\qvd\\Prose.cfd", "文件格式不正确"},
        {"\\qvd\\Prose.qvd", "文件格式不正确"},
        {"\\qvd\\Prose.qv3d", "文件格式不正确"},
        {"\\qvd\\Prose.txt", "文件格式不正确"},
        {"\\qvd\\ProsePlan.cfd", "文件格式不正确"},
        {"\\qvd\\ProseFirst.qvd", "文件格式不正确"},
        {"\\qvd\\ProseBeside.qv3d", "文件格式不正确"},
        // The plan editor's reason, naming the record past its length.
        {"\\qvd\\LongRecord.qvd", "文件格式不正确\n原因：图形数据无效：记录过长（第 2 条）"},
        {"\\qvd\\LongRecord.cfd", "文件格式不正确\n原因：图形数据无效：记录过长（第 2 条）"},
        {"\\qvd\\Big.qvd", "文件过大，无法打开。"},
        {"\\qvd\\Big.cfd", "文件过大，无法打开。"},
        {"\\qvd\\Key.cfd", "文件格式不正确"},
        {"\\qvd\\Path.cfd", "文件格式不正确"},
        {"\\qvd\\Path.qvd", "文件格式不正确"},
        {"\\qvd\\NoNode.qv3d", "文件格式不正确"},
        {"\\qvd\\NoNode.cfd", "文件格式不正确"},
        {"\\qvd\\Huge.qv3d", "文件过大，无法打开。"},
        {"\\qvd\\Huge.cvr", "文件过大，无法打开。"},
    };
    for (const bool in3d : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(in3d ? "3D view " : "plan view ") + (c.file ? c.file : "cancelled"));
            form->SetPlanModeMenus();
            if (in3d)
                form->Enter3dLayout();
            form->Design.Qv3dFilePath = "current.cfd";
            form->Design.WebSampleQvp = "current";
            AnswerPlan("roomobj_1&x=1!");
            movie->answers["saved_str"] = "0";  // unsaved changes, not saved now
            ui.AnswerMessageBox(Answer::No);
            if (c.file)
                ui.AnswerFileDialog(App(c.file));
            else
                ui.CancelFileDialog();
            tests::support::FakeQuva3dClearCalls(folder.Path());
            const std::size_t before = movie->sets.size();
            const std::size_t records = ui.Records().size();
            form->OpenDesignWithDialog();
            for (const auto& [name, value] : movie->SetsSince(before))
                EXPECT_TRUE(name != "cleardata_str" && name != "importqvd_str" && name != "saved_str") << name;  // nothing cleared, replaced or marked saved
            EXPECT_EQ(Calls(), "");
            EXPECT_EQ(form->Design.Qv3dFilePath, "current.cfd");
            EXPECT_EQ(form->Design.WebSampleQvp, "current");
            EXPECT_EQ(form->GetViewMode(), in3d ? 3 : 2);
            EXPECT_EQ(ui.PendingAnswers(), 0u);
            std::string shown;
            for (std::size_t i = records; i < ui.Records().size(); ++i)
                if (ui.Records()[i].kind == platform::ui::UiRecord::Kind::MessageBox)
                    shown = ui.Records()[i].message.text;
            if (c.message == damaged) {
                EXPECT_TRUE(shown.starts_with(damaged) && shown.ends_with(noText)) << shown;
            } else {
                EXPECT_EQ(shown, !c.message.empty() ? c.message : "当前图形数据尚未存盘，你要存盘吗？");
            }
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of the test process after refusing the 3 GB files: %ld MB\n", usage.ru_maxrss / 1024);
}

TEST_F(DocumentsTest, ToolbarAndModelOpeningReachTheDocuments)
{
    AnswerPlan("roomobj_1&x=1!");
    form->SButtonSave->click();
    EXPECT_EQ(upload->shown, 1);

    auto wizard = std::make_unique<FakeWizard>();
    FakeWizard& shown = *wizard;
    form->FormNewWizard = std::move(wizard);
    shown.result = ModalResult::Cancel;
    form->SButtonSample->click();
    EXPECT_EQ(shown.page, 1);
    form->SButtonFile->click();
    EXPECT_EQ(shown.shown, 2);
    EXPECT_EQ(shown.caption, "          从零开始");

    // "打开模型文件..." on an unsaved plan: the model dialog comes only after the plan was saved.
    movie->answers["saved_str"] = "0";
    ui.ClearRecords();
    ui.AnswerMessageBox(Answer::Yes);
    ui.CancelFileDialog();  // the plan's save dialog
    std::size_t before = movie->sets.size();
    form->N49Click();
    for (const auto& [name, value] : movie->SetsSince(before))
        EXPECT_NE(name, "cleardata_str");
    ui.AnswerMessageBox(Answer::Yes);
    ui.AnswerFileDialog(App("\\qvd\\p.qvd"));
    ui.CancelFileDialog();  // the model dialog
    before = movie->sets.size();
    form->N49Click();
    EXPECT_EQ(Read("\\qvd\\p.qvd"), "roomobj_1&x=1!\r\n");
    // A cancelled model dialog leaves the plan as it was.
    for (const auto& [name, value] : movie->SetsSince(before))
        EXPECT_TRUE(name != "cleardata_str" && name != "importqvd_str") << name;
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// Offline (no upload window) the save button, the menu's 保存... and "你要存盘吗? → 是" all save the
// design on this machine: a ".cfd" named once, in 3D with the scene file beside it.
TEST_F(DocumentsTest, OfflineSavesWriteTheDesignFileNamedOnce)
{
    form->FormUpload.reset();
    const auto gbk = [](const std::string& text) { return platform::text::Utf8ToGbk(text).text; };
    AnswerPlan("roomobj_1&rname=客厅!");
    ui.AnswerFileDialog(App("\\qvd\\home.cfd"));
    form->SButtonSave->click();
    EXPECT_EQ(Read("\\qvd\\home.cfd"), gbk("roomobj_1&rname=客厅!\r\n"));
    EXPECT_EQ(Variable("saved_str"), "1");
    EXPECT_TRUE(Messages().empty());
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().file.filter, "Rolvenk家居设计数据cfd文件 (*.cfd)|*.cfd");

    // Saved again without a name asked: the menu's 保存... in 3D writes the scene beside it.
    form->RequestSwitchTo3d();
    form->Enter3dLayout();
    AnswerPlan("roomobj_1&rname=卧室!");
    ui.ClearRecords();
    QAction* save = form->findChild<QAction*>(QStringLiteral("N12"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(Read("\\qvd\\home.qv3d"), "fake 5166");
    EXPECT_EQ(Read("\\qvd\\home.cfd"), gbk("roomobj_1&rname=卧室!|||fake 5166\r\n"));

    // "你要存盘吗? → 是" before a new design saves there too, then clears: from the plan view the
    // scene the plan builds with what the library kept of the 3D view goes with it.
    form->SetPlanModeMenus();
    movie->answers["saved_str"] = "0";
    AnswerPlan("roomobj_1&rname=书房!");
    ui.AnswerMessageBox(Answer::Yes);
    form->NewDesign();
    EXPECT_EQ(Read("\\qvd\\home.cfd"), gbk("roomobj_1&rname=书房!|||fake 5166\r\n"));
    EXPECT_EQ(Variable("cleardata_str"), "1");
    EXPECT_EQ(form->Design.LocalDesignPath, "");

    // A new design is named again; an existing name is asked about first.
    movie->answers["saved_str"] = "1";
    AnswerPlan("roomobj_2!");
    ui.AnswerFileDialog(App("\\qvd\\home.cfd"));
    ui.AnswerMessageBox(Answer::No);
    ui.AnswerFileDialog(App("\\qvd\\flat.cfd"));
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_EQ(Read("\\qvd\\home.cfd"), gbk("roomobj_1&rname=书房!|||fake 5166\r\n"));
    EXPECT_EQ(Read("\\qvd\\flat.cfd"), "roomobj_2!\r\n");
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // The local saves' menu entry names their keys and saves the plan as Ctrl+S does.
    QAction* local = form->findChild<QAction*>(QStringLiteral("NSaveLocal"));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->text(), QStringLiteral("本地保存...\tCtrl+S / F4"));
    ui.AnswerFileDialog(App("\\qvd\\plan.qvd"));
    local->trigger();
    EXPECT_EQ(Read("\\qvd\\plan.qvd"), "roomobj_2!\r\n");
}

// The design file names the scene's side files too: its save asks the library to keep the old
// ones (5251) before the scene is saved, and lets the new ones take their names (5252 "1") only
// once the design file is written.
TEST_F(DocumentsTest, TheScenesSideFilesWaitForTheDesignFile)
{
    form->FormUpload.reset();
    form->RequestSwitchTo3d();
    form->Enter3dLayout();
    AnswerPlan("roomobj_1&rname=客厅!");
    tests::support::FakeQuva3dClearCalls(folder.Path());
    ui.AnswerFileDialog(App("\\qvd\\home.cfd"));
    ASSERT_TRUE(form->SaveDesign());
    const std::string calls = Calls();
    const std::size_t hold = calls.find("MainCommand 5251 ");
    ASSERT_NE(hold, std::string::npos) << calls;
    const std::string scene = calls.substr(hold + 17, calls.find('\n', hold) - hold - 17);
    EXPECT_EQ(platform::fs::FileNameOf(scene), "home.qv3d");
    const std::size_t save = calls.find("MainCommand 5166 " + scene + "\n");
    const std::size_t release = calls.find("MainCommand 5252 1\n");
    EXPECT_LT(hold, save) << calls;
    EXPECT_NE(save, std::string::npos) << calls;
    EXPECT_LT(save, release) << calls;
    EXPECT_NE(release, std::string::npos) << calls;
    EXPECT_TRUE(Read("\\qvd\\home.cfd").ends_with("|||fake 5166\r\n")) << Read("\\qvd\\home.cfd");
}

// The open dialogs start where the user last opened or saved a design, not in the program's
// empty "\qvd"; a folder removed meanwhile falls back to it.
TEST_F(DocumentsTest, TheOpenDialogStartsWhereADesignWasLastOpenedOrSaved)
{
    form->FormUpload.reset();
    const auto openDialogStart = [this] {
        ui.CancelFileDialog();
        form->OpenDesignWithDialog();
        for (auto record = ui.Records().rbegin(); record != ui.Records().rend(); ++record)
            if (record->kind == platform::ui::UiRecord::Kind::FileDialog)
                return record->file.initialDir;
        return std::string("<no dialog>");
    };
    const auto mergeDialogStart = [this] {
        ui.CancelFileDialog();
        movie->Raise("MergeFile");
        return ui.Records().back().file.initialDir;
    };
    AnswerPlan("roomobj_1&rname=客厅!");
    EXPECT_EQ(openDialogStart(), App("\\qvd"));

    folder.MakeFolder("\\mine");
    ui.AnswerFileDialog(App("\\mine\\home.cfd"));
    ASSERT_TRUE(form->SaveDesign());
    EXPECT_EQ(openDialogStart(), App("\\mine"));
    EXPECT_EQ(mergeDialogStart(), App("\\mine"));

    folder.MakeFolder("\\other");
    folder.WriteGbkText("\\other\\flat.cfd", "name=地面#1&x=1!\r\n");
    ASSERT_NE(form->OpenDesignFile(App("\\other\\flat.cfd")), 0);
    EXPECT_EQ(openDialogStart(), Disk("\\other"));

    std::filesystem::remove_all(folder.OnDisk("\\other"));
    EXPECT_EQ(openDialogStart(), App("\\qvd"));
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// A room name with characters that GBK lacks (an emoji, Hangul) is saved, saved locally and opened
// again as typed, its Chinese keeping its GBK bytes; a design written as UTF-8 opens with its
// names as written, also when its bytes would pass for GBK.
TEST_F(DocumentsTest, EveryCharacterOfANameIsSavedAndOpenedAgain)
{
    form->FormUpload.reset();
    const std::string plan = "name=地面#1&rname=客厅😀한!";
    const std::string onDisk = "name=\xB5\xD8\xC3\xE6#1&rname=\xBF\xCD\xCC\xFC\x94\x39\xFC\x36\x83\x36\x84\x33!\r\n";
    AnswerPlan(plan);
    ui.AnswerFileDialog(App("\\qvd\\home.cfd"));
    ASSERT_TRUE(form->SaveDesign());
    ui.AnswerFileDialog(App("\\qvd\\home.qvd"));
    ASSERT_TRUE(form->SaveLocalData(2));
    // Only the local save's confirmation: no encoding failure.
    EXPECT_EQ(Messages(), std::vector<std::string>{"数据文件已保存：\n" + (folder.Path() / "qvd" / "home.qvd").string()});
    EXPECT_EQ(Read("\\qvd\\home.cfd"), onDisk);
    EXPECT_EQ(Read("\\qvd\\home.qvd"), onDisk);

    folder.WriteBytes("\\qvd\\utf8.cfd", "name=地面#1!\r\n");
    for (const char* file : {"\\qvd\\home.cfd", "\\qvd\\home.qvd", "\\qvd\\utf8.cfd"}) {
        SCOPED_TRACE(file);
        const std::size_t before = movie->sets.size();
        EXPECT_NE(form->OpenDesignFile(App(file)), 0);
        std::string imported = "<unset>";
        for (const auto& [name, value] : movie->SetsSince(before))
            if (name == "importqvd_str")
                imported = value;
        EXPECT_EQ(imported, std::string_view(file).ends_with("utf8.cfd") ? "name=地面#1!" : plan);
    }
}

// A design named on the command line opens at the start instead of the new-design wizard.
TEST_F(DocumentsTest, ADesignNamedOnTheCommandLineOpensAtTheStart)
{
    // The user's own folder: a design from the program folder would be named anew.
    tests::support::TempFolder mine;
    const std::string home = (mine.Path() / "Home.cfd").string();
    ASSERT_TRUE(WriteTextLines(home, {"name=地面#1&x=1!"}));
    form = std::make_unique<TFormMain>(StringList{"customerId=c1", home}, RecordingMovie::Factory());
    movie = RecordingMovie::last;
    form->CreateForms();
    auto wizard = std::make_unique<FakeWizard>();
    const FakeWizard& shown = *wizard;
    form->FormNewWizard = std::move(wizard);
    form->TimerStartTimer();
    EXPECT_EQ(shown.shown, 0);
    EXPECT_EQ(Variable("importqvd_str"), Relocated("name=地面#1&x=1!"));
    // 保存 writes it back without asking for a name.
    AnswerPlan("roomobj_1&x=2!");
    ui.ClearRecords();
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(platform::fs::ReadFile(home), "roomobj_1&x=2!\r\n");

    // A word that names nothing leaves the wizard its place.
    form = std::make_unique<TFormMain>(StringList{folder.OnDisk("\\qvd\\gone.cfd").string()}, RecordingMovie::Factory());
    movie = RecordingMovie::last;
    form->CreateForms();
    auto second = std::make_unique<FakeWizard>();
    const FakeWizard& asked = *second;
    second->result = ModalResult::Cancel;
    form->FormNewWizard = std::move(second);
    form->TimerStartTimer();
    EXPECT_EQ(asked.shown, 1);
}

// A design is read from the file the user named, never its twin that differs only in case, and
// 保存 writes that same file.
TEST_F(DocumentsTest, ACaseTwinIsNeitherReadNorSavedInPlaceOfTheNamedFile)
{
    form->FormUpload.reset();
    tests::support::TempFolder mine;
    // Written by hand, byte for byte as another program would leave them.
    const auto write = [&mine](const char* name, const std::string& text) {
        const std::filesystem::path path = mine.Path() / name;
        std::ofstream(path, std::ios::binary) << platform::text::Utf8ToGbk(text + "\r\n").text;
        return path.string();
    };
    const std::string upper = write("Room.cfd", "name=地面#1&rname=客厅!");
    const std::string lower = write("room.cfd", "name=地面#2&rname=卧室!");
    const std::string plan = write("Plan.qvd", "name=地面#3!");
    (void)write("plan.qvd", "name=地面#4!");
    const struct {
        const std::string& path;
        int result;
        const char* imported;
    } cases[] = {{upper, 3, "name=地面#1&rname=客厅!"}, {lower, 3, "name=地面#2&rname=卧室!"}, {plan, 1, "name=地面#3!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(form->OpenDesignFile(c.path), c.result);
        EXPECT_EQ(Variable("importqvd_str"), Relocated(c.imported));
    }

    ASSERT_EQ(form->OpenDesignFile(upper), 3);
    AnswerPlan("name=地面#1&rname=书房!");
    ui.ClearRecords();
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_TRUE(ui.Records().empty());
    const auto gbk = [](const std::string& text) { return platform::text::Utf8ToGbk(text).text; };
    EXPECT_EQ(platform::fs::ReadFile(upper), gbk("name=地面#1&rname=书房!\r\n"));
    EXPECT_EQ(platform::fs::ReadFile(lower), gbk("name=地面#2&rname=卧室!\r\n"));
}

// In a folder holding only "room.cfd" and "room.qvd", 本地保存 as "Room.qvd" and 保存 as "Room.cfd"
// ask nothing and make new files beside the twins, which stay as they were; the overwrite
// question asks about exactly the chosen name; a remembered design renamed meanwhile is named
// again, never written over its twin.
TEST_F(DocumentsTest, ASaveWritesExactlyTheChosenNameNeverItsCaseTwin)
{
    form->FormUpload.reset();
    tests::support::TempFolder mine;
    const auto gbk = [](const std::string& text) { return platform::text::Utf8ToGbk(text).text; };
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    const auto names = [&mine] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(mine.Path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    std::ofstream(at("room.cfd"), std::ios::binary) << gbk("name=地面#1&rname=客厅!\r\n");
    std::ofstream(at("room.qvd"), std::ios::binary) << gbk("name=地面#2!\r\n");
    const std::string twinDesign = *platform::fs::ReadFile(at("room.cfd"));
    const std::string twinPlan = *platform::fs::ReadFile(at("room.qvd"));

    AnswerPlan("name=地面#3&rname=卧室!");
    ui.AnswerFileDialog(at("Room.qvd"));
    EXPECT_TRUE(form->SaveLocalData(2));
    ui.AnswerFileDialog(at("Room.cfd"));
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_EQ(Messages(), std::vector<std::string>{"数据文件已保存：\n" + at("Room.qvd")});
    EXPECT_EQ(names(), (std::vector<std::string>{"Room.cfd", "Room.qvd", "room.cfd", "room.qvd"}));
    EXPECT_EQ(platform::fs::ReadFile(at("Room.qvd")), gbk("name=地面#3&rname=卧室!\r\n"));
    EXPECT_EQ(platform::fs::ReadFile(at("Room.cfd")), gbk("name=地面#3&rname=卧室!\r\n"));
    EXPECT_EQ(platform::fs::ReadFile(at("room.cfd")), twinDesign);
    EXPECT_EQ(platform::fs::ReadFile(at("room.qvd")), twinPlan);

    // The exact name is asked about; No brings the dialog back and nothing is written.
    for (const char* existing : {"Room.qvd", "room.qvd"}) {
        SCOPED_TRACE(existing);
        ui.ClearRecords();
        ui.AnswerFileDialog(at(existing));
        ui.AnswerMessageBox(Answer::No);
        ui.CancelFileDialog();
        EXPECT_FALSE(form->SaveLocalData(2));
        EXPECT_EQ(Messages(), std::vector<std::string>{"文件已存在，是否覆盖原文件？\n" + at(existing)});
    }
    EXPECT_EQ(platform::fs::ReadFile(at("room.qvd")), twinPlan);

    // "Room.cfd" renamed meanwhile: 保存 asks for a name again instead of writing "room.cfd".
    std::filesystem::rename(at("Room.cfd"), at("Renamed.cfd"));
    ui.ClearRecords();
    ui.CancelFileDialog();
    EXPECT_FALSE(form->SaveDesign());
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].kind, platform::ui::UiRecord::Kind::FileDialog);
    EXPECT_EQ(platform::fs::ReadFile(at("room.cfd")), twinDesign);
}

// In 3D, 保存 of a design and 本地保存 of a scene write the scene, its plan and its side folder
// beside the chosen file: the one question names each of them that is there, and No leaves them
// all as they were.
TEST_F(DocumentsTest, A3dSaveNamesTheFilesWrittenBesideTheChosenOneInItsOneQuestion)
{
    form->FormUpload.reset();
    form->Enter3dLayout();
    AnswerPlan("name=地面#1&x=1!");
    tests::support::TempFolder mine;
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    for (const char* name : {"k.cfd", "k.qv3d", "k.qvd", "s.qv3d", "s.qvd"})
        std::ofstream(at(name), std::ios::binary) << "the user's";
    for (const char* name : {"k", "s"})
        std::filesystem::create_directory(mine.Path() / name);
    const struct {
        const char* what;
        std::function<bool()> save;
        const char* chosen;
        std::vector<std::string> named;
    } cases[] = {
        {"保存", [this] { return form->SaveDesign(); }, "k.cfd", {at("k.cfd"), at("k.qv3d"), at("k.qvd"), at("k") + "/"}},
        {"本地保存", [this] { return form->SaveLocalData(3); }, "s.qv3d", {at("s.qv3d"), at("s.qvd"), at("s") + "/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        ui.AnswerFileDialog(at(c.chosen));
        ui.AnswerMessageBox(Answer::No);
        EXPECT_FALSE(c.save());
        std::string question = "以下文件已存在，是否覆盖原文件？";
        for (const std::string& name : c.named)
            question += "\n" + name;
        EXPECT_EQ(Messages(), std::vector<std::string>{question});
    }
    for (const char* name : {"k.cfd", "k.qv3d", "k.qvd", "s.qv3d", "s.qvd"})
        EXPECT_EQ(platform::fs::ReadFile(at(name)), "the user's") << name;
    EXPECT_TRUE(std::filesystem::is_empty(mine.Path() / "k"));
    EXPECT_EQ(Calls().find("MainCommand 5166"), std::string::npos) << Calls();
}

// In 3D, 保存 and 本地保存 hand the library the plan for that save alone: it lies beside the
// scene, and a save the library makes of its own afterwards writes none. A plan that cannot be
// written there is a failed save, told with the plan file's name.
TEST_F(DocumentsTest, A3dSaveWritesThePlanBesideTheScene)
{
    form->FormUpload.reset();
    form->Enter3dLayout();
    const std::string plan = "name=地面#1&x=1!";
    AnswerPlan(plan);
    tests::support::TempFolder mine;
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    const struct {
        const char* what;
        std::function<bool()> save;
        const char* chosen;
        const char* planFile;
    } cases[] = {
        {"保存", [this] { return form->SaveDesign(); }, "k.cfd", "k.qvd"},
        {"本地保存", [this] { return form->SaveLocalData(3); }, "s.qv3d", "s.qvd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.AnswerFileDialog(at(c.chosen));
        EXPECT_TRUE(c.save());
        EXPECT_EQ(platform::fs::ReadFile(at(c.planFile)), plan);
    }
    form->Send3dCommand(protocol::CommandSaveSceneText, at("own.qv3d"));
    EXPECT_FALSE(std::filesystem::exists(at("own.qvd"))) << "the library kept the plan of a save";

    std::filesystem::create_directory(mine.Path() / "b.qvd");
    ui.ClearRecords();
    ui.AnswerFileDialog(at("b.qv3d"));
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_FALSE(form->SaveLocalData(3));
    EXPECT_EQ(Variable("saved_str"), "1") << "set by the saves before, not by this one";
    ASSERT_FALSE(Messages().empty());
    EXPECT_TRUE(Messages().back().starts_with("文件无法写入，没有保存：" + at("b.qvd"))) << Messages().back();
}

// A save in the plan view takes the laid pictures into its folder and the plan then names them
// there: the plan beside the scene is the plan the design file holds, not the one handed to the
// library before the save.
TEST_F(DocumentsTest, APlanViewSaveLeavesBesideTheSceneThePlanOfTheDesignFile)
{
    form->FormUpload.reset();
    form->Enter3dLayout();
    form->Return3dChangesToPlan();  // the library keeps the 3D work
    const std::string before = "name=地面#1&qv2dname=客厅&bitmap=pavork\\6.jpg!";
    const std::string after = "name=地面#1&qv2dname=客厅&bitmap=k\\6.jpg!";
    std::string answer = before;
    movie->onSet = [this, &answer, after](const std::string& name, const std::string&) {
        if (name == protocol::movie::UpdateMap)
            answer = after;
        if (name == "savedata_str")
            QTimer::singleShot(0, movie->Widget(), [this, &answer] { movie->Raise("SendData", answer); });
    };
    // What the library reports once the scene was saved: the floor's picture in the save's folder.
    tests::support::FakeQuva3dQueueEvent(folder.Path(), protocol::CommandSceneChanges,
                                         "command=AllFloorMap&!qv2dname=客厅&bitmap=k\\6.jpg!");
    tests::support::TempFolder mine;
    ui.AnswerFileDialog((mine.Path() / "k.cfd").string());
    ASSERT_TRUE(form->SaveDesign());
    ASSERT_EQ(form->GetViewMode(), 2);
    const std::string design = platform::fs::ReadFile((mine.Path() / "k.cfd").string()).value_or("");
    EXPECT_TRUE(design.starts_with(platform::text::Utf8ToGbk(after + "|||").text)) << design;
    EXPECT_EQ(platform::fs::ReadFile((mine.Path() / "k.qvd").string()), platform::text::Utf8ToGbk(after + "\r\n").text);
}

// The scene a save or the backup builds in the plan view moves the current folder while it loads,
// as the library may: the folder is given back once that scene is cleared.
TEST_F(DocumentsTest, ASaveInThePlanViewLeavesTheCurrentFolderAsItWas)
{
    form->FormUpload.reset();
    form->Enter3dLayout();
    form->Return3dChangesToPlan();  // the library keeps the 3D work
    AnswerPlan("name=地面#1&qv2dname=客厅!");
    tests::support::TempFolder mine;
    const struct {
        const char* name;
        std::function<void()> save;
    } cases[] = {
        {"保存 under a name",
         [&] {
             ui.AnswerFileDialog((mine.Path() / "k.cfd").string());
             EXPECT_TRUE(form->SaveDesign());
         }},
        {"保存 in place", [&] { EXPECT_TRUE(form->SaveDesign()); }},
        {"本地保存",
         [&] {
             ui.AnswerFileDialog((mine.Path() / "k2.qv3d").string());
             EXPECT_TRUE(form->SaveLocalData(2));
         }},
        {"the backup", [&] { form->WriteAutoBackup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::fs::SetCurrentFolder(App()));
        tests::support::FakeQuva3dClearCalls(folder.Path());
        c.save();
        EXPECT_NE(Calls().find("Show3dScene 0 1 "), std::string::npos) << "no scene built: " << Calls();
        EXPECT_EQ(platform::fs::GetCurrentFolder(), App());
        EXPECT_EQ(form->GetViewMode(), 2);
    }
}

// A save that fails on a full disk names the file chosen, not its twin that differs in case.
TEST_F(DocumentsTest, AFailedSaveNamesTheChosenFileNotItsTwin)
{
    form->FormUpload.reset();
    tests::support::TempFolder mine;
    const std::string twin = (mine.Path() / "room.qvd").string();
    std::ofstream(twin, std::ios::binary) << "name=地面#2!\r\n";
    // The probe's own block would fail on the small disk for a reason of its own.
    form->FolderWriteProblem = [](const std::string&, ProbeDepth) { return WriteProblem::DiskFull; };
    AnswerPlan("name=地面#3&rname=" + std::string(100, 'x') + "!");
    ui.AnswerFileDialog((mine.Path() / "Room.qvd").string());
    {
        const tests::support::FileSizeLimit full(16);
        EXPECT_FALSE(form->SaveLocalData(2));
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"文件无法写入，没有保存：" + (mine.Path() / "Room.qvd").string()
                                                   + "\n原因：磁盘已满"});
    EXPECT_EQ(platform::fs::ReadFile(twin), "name=地面#2!\r\n");
}

// 保存 of a design that has its file writes in place, but before it first replaces a file this
// design did not write (the user's own scene file and folder beside a plan-only design) it asks,
// naming them; No names the design anew. Saved once, or opened with the scene it wrote, it is
// saved again without a question, until another hand replaces one of its files.
TEST_F(DocumentsTest, ASaveInPlaceAsksBeforeItFirstReplacesFilesTheDesignDidNotWrite)
{
    form->FormUpload.reset();
    tests::support::TempFolder mine;
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    ASSERT_TRUE(WriteTextLines(at("flat.cfd"), {"name=地面#1&x=1!"}));
    std::ofstream(at("flat.qv3d"), std::ios::binary) << "the user's";
    std::filesystem::create_directory(mine.Path() / "flat");
    std::ofstream(at("flat/photo.jpg"), std::ios::binary) << "the user's";
    ASSERT_EQ(form->OpenDesignFile(at("flat.cfd")), 3);
    form->Enter3dLayout();
    AnswerPlan("name=地面#1&x=2!");
    const auto saveAsking = [this](std::optional<Answer> answer) {
        ui.ClearRecords();
        if (answer)
            ui.AnswerMessageBox(*answer);
        return form->SaveDesign();
    };

    // No: the save dialog instead, cancelled here; nothing is written.
    tests::support::FakeQuva3dClearCalls(folder.Path());
    ui.CancelFileDialog();
    EXPECT_FALSE(saveAsking(Answer::No));
    EXPECT_EQ(Messages(), std::vector<std::string>{"以下文件已存在，是否覆盖原文件？\n" + at("flat.qv3d") + "\n" + at("flat") + "/"});
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().kind, platform::ui::UiRecord::Kind::FileDialog);
    EXPECT_EQ(Calls().find("MainCommand 5166 " + at("flat.qv3d")), std::string::npos) << Calls();
    EXPECT_EQ(platform::fs::ReadFile(at("flat.qv3d")), "the user's");
    EXPECT_EQ(platform::fs::ReadFile(at("flat.cfd")), platform::text::Utf8ToGbk("name=地面#1&x=1!\r\n").text);

    // Yes: saved in place; saved again, nothing is asked.
    EXPECT_TRUE(saveAsking(Answer::Yes));
    EXPECT_EQ(platform::fs::ReadFile(at("flat.qv3d")), "fake 5166");
    EXPECT_EQ(platform::fs::ReadFile(at("flat.cfd")), platform::text::Utf8ToGbk("name=地面#1&x=2!|||fake 5166\r\n").text);
    EXPECT_TRUE(saveAsking(std::nullopt));
    EXPECT_TRUE(ui.Records().empty());

    // Opened again: the scene beside it is the one it holds, and nothing is asked either.
    ASSERT_EQ(form->OpenDesignFile(at("flat.cfd")), 3);
    EXPECT_TRUE(saveAsking(std::nullopt));
    EXPECT_TRUE(ui.Records().empty());

    // Another program replaced the scene file meanwhile: it alone is asked about.
    ASSERT_TRUE(platform::fs::WriteFile(at("flat.qv3d"), "another program's"));
    EXPECT_TRUE(saveAsking(Answer::Yes));
    EXPECT_EQ(Messages(), std::vector<std::string>{"文件已存在，是否覆盖原文件？\n" + at("flat.qv3d")});
    EXPECT_EQ(platform::fs::ReadFile(at("flat/photo.jpg")), "the user's");
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// A save that one of its targets refuses writes nothing: the design file, its scene and its side
// folder stay the pair they were, and the user is told which file and why.
TEST_F(DocumentsTest, ARefusedSaveWritesNothingAndSaysWhy)
{
    form->FormUpload.reset();
    namespace stdfs = std::filesystem;
    const auto readOnly = [](const stdfs::path& file) {
        stdfs::permissions(file, stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
    };
    const struct {
        const char* name;
        std::function<void(const stdfs::path& mine)> spoil;
        std::function<bool(const stdfs::path& mine)> save;
        const char* refused;  // as the message names it
        const char* reason;
    } cases[] = {
        {"a read-only design file", [&](const stdfs::path& p) { readOnly(p / "d.cfd"); },
         [this](const stdfs::path&) { return form->SaveDesign(); }, "d.cfd", "文件是只读的"},
        {"a read-only scene file", [&](const stdfs::path& p) { readOnly(p / "d.qv3d"); },
         [this](const stdfs::path&) { return form->SaveDesign(); }, "d.qv3d", "文件是只读的"},
        {"a design file that is a link to nowhere",
         [](const stdfs::path& p) {
             stdfs::remove(p / "d.cfd");
             stdfs::create_symlink(p / "moved" / "d.cfd", p / "d.cfd");
         },
         [this](const stdfs::path&) { return form->SaveDesign(); }, "d.cfd", "文件是一个链接，它指向的位置不存在"},
        {"a file at the side folder's name",
         [](const stdfs::path& p) {
             stdfs::remove_all(p / "d");
             std::ofstream(p / "d") << "a file";
         },
         [this](const stdfs::path&) { return form->SaveDesign(); }, "d/", "已有同名的文件，无法建立文件夹"},
        {"本地保存 over a read-only scene file", [&](const stdfs::path& p) { readOnly(p / "d.qv3d"); },
         [this](const stdfs::path& p) {
             ui.AnswerFileDialog((p / "d.qv3d").string());
             return form->SaveLocalData(3);
         },
         "d.qv3d", "文件是只读的"},
        {"a new name in a folder that is gone", [](const stdfs::path&) {},
         [this](const stdfs::path& p) {
             form->Design.LocalDesignPath.clear();
             ui.AnswerFileDialog((p / "gone" / "n.cfd").string());
             return form->SaveDesign();
         },
         "gone/n.cfd", "文件夹不存在"},
    };
    // Every name in the folder with what it holds or where it leads.
    const auto contents = [](const stdfs::path& mine) {
        std::vector<std::string> found;
        for (const auto& entry : stdfs::recursive_directory_iterator(mine)) {
            const std::string name = entry.path().lexically_relative(mine).generic_string();
            found.push_back(name + "=" + (entry.is_symlink() ? "-> " + stdfs::read_symlink(entry.path()).string()
                                                             : platform::fs::ReadFile(entry.path().string()).value_or("")));
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tests::support::TempFolder mine;
        const stdfs::path& p = mine.Path();
        ASSERT_TRUE(WriteTextLines((p / "d.cfd").string(), {"name=地面#1&x=1!|||old scene"}));
        std::ofstream(p / "d.qv3d", std::ios::binary) << "old scene";
        stdfs::create_directory(p / "d");
        std::ofstream(p / "d" / "side.c3d", std::ios::binary) << "old side file";
        ASSERT_EQ(form->OpenDesignFile((p / "d.cfd").string()), 3);
        AnswerPlan("name=地面#1&x=2!");
        c.spoil(p);
        const std::vector<std::string> before = contents(p);
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ui.ClearRecords();
        EXPECT_FALSE(c.save(p));
        EXPECT_EQ(Messages(), std::vector<std::string>{"文件无法写入，没有保存：" + (p / c.refused).string() + "\n原因：" + c.reason});
        EXPECT_EQ(Calls().find("MainCommand 5166 " + (p / "d").string()), std::string::npos) << Calls();
        EXPECT_EQ(contents(p), before);
        EXPECT_EQ(ui.PendingAnswers(), 0u);
    }
}

// A design file that fails after the library wrote the scene beside it (a full disk) puts the
// scene back: the files stay the old pair, or a design without a scene file where it had none.
TEST_F(DocumentsTest, ADesignFileThatFailsPutsTheOldSceneBack)
{
    form->FormUpload.reset();
    form->FolderWriteProblem = [](const std::string&, ProbeDepth depth) {
        return depth == ProbeDepth::WriteBlock ? WriteProblem::DiskFull : WriteProblem::None;
    };
    for (const bool hadScene : {true, false}) {
        SCOPED_TRACE(hadScene ? "with a scene file" : "without one");
        tests::support::TempFolder mine;
        const std::string design = (mine.Path() / "d.cfd").string();
        const std::string scene = (mine.Path() / "d.qv3d").string();
        ASSERT_TRUE(WriteTextLines(design, {hadScene ? "name=地面#1&x=1!|||old scene" : "name=地面#1&x=1!"}));
        if (hadScene)
            std::ofstream(scene, std::ios::binary) << "old scene";
        const std::optional<std::string> oldDesign = platform::fs::ReadFile(design);
        ASSERT_EQ(form->OpenDesignFile(design), 3);
        form->Enter3dLayout();
        AnswerPlan("name=地面#1&x=" + std::string(100, '2') + "!");
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ui.ClearRecords();
        {
            const tests::support::FileSizeLimit full(64);  // the scene fits, the design's line does not
            EXPECT_FALSE(form->SaveDesign());
        }
        EXPECT_NE(Calls().find("MainCommand 5166 " + scene), std::string::npos) << Calls();
        EXPECT_EQ(Messages(), std::vector<std::string>{"文件无法写入，没有保存：" + design + "\n原因：磁盘已满"});
        EXPECT_EQ(platform::fs::ReadFile(design), oldDesign);
        EXPECT_EQ(platform::fs::ReadFile(scene), hadScene ? std::optional<std::string>("old scene") : std::nullopt);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mine.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> expected = hadScene ? std::vector<std::string>{"d.cfd", "d.qv3d"} : std::vector<std::string>{"d.cfd"};
        EXPECT_EQ(names, expected);
    }
}

// A design opened from the program folder (a shipped sample, the old designs in \qvd) is saved
// like a new one: 保存 asks where, starting in the user's own folder, and the shipped file stays.
TEST_F(DocumentsTest, ADesignFromTheProgramFolderIsSavedLikeANewOne)
{
    form->FormUpload.reset();
    const char* const sample = "\\elements\\samples\\客厅样板间\\客厅样板间.cfd";
    folder.WriteGbkText(sample, "name=地面#1&rname=客厅!\r\n");
    const std::string shipped = Read(sample);
    tests::support::TempFolder mine;
    const std::string chosen = (mine.Path() / "客厅.cfd").string();

    ASSERT_EQ(form->OpenDesignFile(App(sample)), 3);
    AnswerPlan("name=地面#1&rname=改过的客厅!");
    ui.AnswerFileDialog(chosen);
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_EQ(Read(sample), shipped);
    EXPECT_EQ(platform::fs::ReadFile(chosen), platform::text::Utf8ToGbk("name=地面#1&rname=改过的客厅!\r\n").text);
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records().front().file.kind, platform::ui::FileDialogKind::Save);
    EXPECT_EQ(ui.Records().front().file.initialDir, platform::fs::FindSpecialFolder(0x0028).value_or("?"));
    EXPECT_FALSE(ui.Records().front().file.initialDir.starts_with(App()));

    // Saved again: into the user's file, without a question.
    ui.ClearRecords();
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(Read(sample), shipped);
}

// A program folder that takes no file is told once at the start, naming what will not work; the
// backup then fails without a box of its own, and the local saves start in the user's folder.
TEST_F(DocumentsTest, AProgramFolderThatTakesNoFileIsToldOnceAtTheStart)
{
    auto wizard = std::make_unique<FakeWizard>();
    wizard->result = ModalResult::Cancel;
    form->FormNewWizard = std::move(wizard);
    std::vector<std::pair<std::string, ProbeDepth>> probed;
    form->FolderWriteProblem = [&probed, this](const std::string& folder, ProbeDepth depth) {
        if (folder != App())
            return WriteProblem::None;  // the user's own folders take files
        probed.emplace_back(folder, depth);
        return WriteProblem::NoPermission;
    };
    ui.ClearRecords();
    form->TimerStartTimer();
    // Every start asks: an empty file is enough, no block written and synced.
    EXPECT_EQ(probed, (std::vector<std::pair<std::string, ProbeDepth>>{{App(), ProbeDepth::CreateFile}}));
    ASSERT_EQ(Messages().size(), 1u);
    for (const char* named : {"程序文件夹无法写入（没有写入权限）", "自动备份", "产品清单"})
        EXPECT_NE(Messages()[0].find(named), std::string::npos) << named;
    EXPECT_NE(Messages()[0].find("：" + platform::fs::DisplayPath(App()) + "\n"), std::string::npos);

    folder.WriteBytes("\\autobackup", "a file where the backup folder belongs");
    AnswerPlan("name=地面#1&x=1!");
    form->WriteAutoBackup();
    form->WriteAutoBackup();
    EXPECT_EQ(Messages().size(), 1u);

    tests::support::TempFolder mine;
    ui.AnswerFileDialog((mine.Path() / "p.qvd").string());
    EXPECT_TRUE(form->SaveLocalData(2));
    const auto dialog = std::find_if(ui.Records().rbegin(), ui.Records().rend(), [](const platform::ui::UiRecord& r) {
        return r.kind == platform::ui::UiRecord::Kind::FileDialog;
    });
    ASSERT_NE(dialog, ui.Records().rend());
    EXPECT_EQ(dialog->file.initialDir, platform::fs::FindSpecialFolder(0x0028).value_or("?"));
}

// A 3D save runs without the library's own box, and a failure is told once, with its reason.
TEST_F(FailingLibraryDocumentsTest, AFailedSceneSaveIsToldOnceWithItsReason)
{
    form->FormUpload.reset();
    form->Enter3dLayout();
    AnswerPlan("name=地面#1&x=1!");
    const std::string target = App("\\qvd\\s.qv3d");  // the library writes nothing
    const std::string shown = (folder.Path() / "qvd" / "s.qv3d").string();  // as the platform writes it
    const struct {
        std::optional<WriteProblem> injected;  // nothing: the folder is tried, and takes files
        const char* reason;
    } cases[] = {
        {std::nullopt, ""},
        {WriteProblem::DiskFull, "\n原因：磁盘已满"},
        {WriteProblem::NoPermission, "\n原因：没有写入权限"},
        {WriteProblem::ReadOnly, "\n原因：磁盘或文件夹是只读的"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        if (c.injected)
            form->FolderWriteProblem = [problem = *c.injected](const std::string&, ProbeDepth depth) {
                // A failed save also tells a full disk, which takes an empty file.
                return depth == ProbeDepth::WriteBlock ? problem : WriteProblem::None;
            };
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ui.ClearRecords();
        ui.AnswerFileDialog(target);
        EXPECT_FALSE(form->SaveLocalData(3));
        // Told once, after the failing library's own word.
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), "文件无法写入，没有保存：" + shown + c.reason);
        EXPECT_EQ(std::ranges::count_if(Messages(), [](const std::string& m) { return m.starts_with("文件无法写入"); }), 1);
        EXPECT_NE(Calls().find("MainCommand 5166 " + target + "\n"), std::string::npos) << Calls();
        EXPECT_EQ(Calls().find("MainCommand 4216"), std::string::npos) << Calls();
        EXPECT_EQ(Variable("saved_str"), "<unset>");
    }

    // 保存 of the design: the scene beside it fails the same way, and no design file is written.
    ui.ClearRecords();
    ui.AnswerFileDialog(App("\\qvd\\d.cfd"));
    EXPECT_FALSE(form->SaveDesign());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "文件无法写入，没有保存：" + (folder.Path() / "qvd" / "d.qv3d").string()
                                     + "\n原因：磁盘或文件夹是只读的");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "qvd" / "d.cfd"));
}

// "订单文件..." copies the library's bill where the user chose; a copy that fails says why.
TEST_F(DocumentsTest, AFailedOrderFileCopySaysWhy)
{
    QAction* order = form->findChild<QAction*>(QStringLiteral("NCabinetOrder"));
    ASSERT_NE(order, nullptr);
    form->FormToolBtn->SelectionText = "nodetype=18&NodeID=7";  // a cabinet
    tests::support::TempFolder mine;
    // A folder standing where the bill goes makes its copy fail.
    std::filesystem::create_directory(mine.Path() / "订单.xml");
    const struct {
        std::string chosen;
        std::optional<WriteProblem> injected;
        const char* reason;
    } cases[] = {
        {(mine.Path() / "gone" / "订单.xml").string(), std::nullopt, "文件夹不存在"},
        {(mine.Path() / "订单.xml").string(), WriteProblem::DiskFull, "磁盘已满"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        if (c.injected)
            form->FolderWriteProblem = [problem = *c.injected](const std::string&, ProbeDepth) { return problem; };
        ui.ClearRecords();
        ui.AnswerFileDialog(c.chosen);
        order->trigger();
        EXPECT_EQ(Messages(), std::vector<std::string>{"订单文件保存失败：\n" + c.chosen + "\n原因：" + c.reason});
    }
}

// "订单文件..." asks once before the bill and the composition's files replace files of their names
// in the chosen folder, naming each; No leaves every file as it was and brings the dialog back;
// the next order starts in the folder of the last.
TEST_F(DocumentsTest, OrderFilesAskOnceBeforeReplacingAnyFileOfTheirNames)
{
    QAction* order = form->findChild<QAction*>(QStringLiteral("NCabinetOrder"));
    ASSERT_NE(order, nullptr);
    form->FormToolBtn->SelectionText = "nodetype=18&NodeID=7";  // a cabinet
    tests::support::FakeQuva3dOrderComposition(folder.Path(), true);
    tests::support::TempFolder mine;
    const std::filesystem::path chosen = mine.Path() / "bom.xml";
    const auto bytes = [](const std::filesystem::path& path) {
        return platform::fs::ReadFile(path.string()).value_or("<missing>");
    };
    const struct {
        Answer answer;
        const char* bill;   // what the chosen file holds afterwards
        const char* taken;  // what the other files of taken names hold
        const char* link;   // the file of a name not taken
    } cases[] = {{Answer::No, "the user's", "the user's", "<missing>"}, {Answer::Yes, "<bom/>", "fake 5233", "fake 5233"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        for (const char* name : {"bom.xml", "composegroup.xml", "render.jpg"})
            std::ofstream(mine.Path() / name, std::ios::binary) << "the user's";
        std::filesystem::remove(mine.Path() / "link.jpg");
        ui.ClearRecords();
        ui.AnswerFileDialog(chosen.string());
        ui.AnswerMessageBox(c.answer);
        order->trigger();
        const std::vector<std::string> told = Messages();
        ASSERT_EQ(told.size(), c.answer == Answer::Yes ? 2u : 1u);
        EXPECT_EQ(told[0], "以下文件已存在，是否覆盖原文件？\n" + chosen.string() + "\n"
                               + (mine.Path() / "composegroup.xml").string() + "\n"
                               + (mine.Path() / "render.jpg").string());
        if (c.answer == Answer::Yes)
            EXPECT_TRUE(told[1].starts_with("订单文件已保存：")) << told[1];
        else
            EXPECT_EQ(ui.Records().back().kind, platform::ui::UiRecord::Kind::FileDialog);  // back, then cancelled
        EXPECT_EQ(bytes(chosen), c.bill);
        EXPECT_EQ(bytes(mine.Path() / "composegroup.xml"), c.taken);
        EXPECT_EQ(bytes(mine.Path() / "render.jpg"), c.taken);
        EXPECT_EQ(bytes(mine.Path() / "link.jpg"), c.link);
    }

    ui.ClearRecords();
    ui.CancelFileDialog();
    order->trigger();
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].file.initialDir, mine.Path().string());
}

}  // namespace
}  // namespace designer::test
