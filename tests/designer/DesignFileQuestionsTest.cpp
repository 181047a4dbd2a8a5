// What a design's saves and opens ask and refuse, against the recording movie and the fake 3D
// library: a save in place asks before it replaces a plan file that is not the design's, or most
// of the design's scene; a design file linked into a read-only folder is refused with the reason;
// 打开设计文件's question can be cancelled as the others can.
#include "DocumentFixture.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using platform::fs::ProbeDepth;
using platform::fs::WriteProblem;
using platform::ui::Answer;

class DesignFileQuestionsTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        MakeDocumentForm();
        form->SetPlanModeMenus();
        form->FormUpload.reset();  // 保存 writes the design on this machine
    }
    void TearDown() override { CustomerId.clear(); }

    [[nodiscard]] std::string At(const char* name) const { return (mine.Path() / name).string(); }
    [[nodiscard]] static std::string Bytes(const std::string& path)
    {
        return platform::fs::ReadFile(path).value_or("<missing>");
    }
    [[nodiscard]] static std::string Gbk(const std::string& text) { return platform::text::Utf8ToGbk(text).text; }

    tests::support::TempFolder mine;
};

// An older release saved a design with its scene beside it but no plan file; a plan file of the
// user's own of that name beside it is the user's: 保存 asks before it replaces it, naming it alone,
// and No names the design anew.
TEST_F(DesignFileQuestionsTest, AUsersPlanFileBesideADesignIsAskedAboutBeforeASaveReplacesIt)
{
    const std::string scene = "name=light&x=1";
    const std::string users = "name=地面#1&rname=书房!";
    ASSERT_TRUE(WriteTextLines(At("flat.cfd"), {DesignLine("name=地面#1&x=1!", scene, false)}));
    ASSERT_TRUE(WriteTextLines(At("flat.qv3d"), {scene}));
    std::filesystem::create_directory(mine.Path() / "flat");
    ASSERT_TRUE(WriteTextLines(At("flat.qvd"), {users}));
    ASSERT_EQ(form->OpenDesignFile(At("flat.cfd")), 3);
    AnswerPlan("name=地面#1&x=2!");

    ui.ClearRecords();
    ui.AnswerMessageBox(Answer::No);
    ui.CancelFileDialog();
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_EQ(Messages(), std::vector<std::string>{"文件已存在，是否覆盖原文件？\n" + At("flat.qvd")});
    EXPECT_EQ(Bytes(At("flat.qvd")), Gbk(users + "\r\n"));
    EXPECT_EQ(Bytes(At("flat.cfd")), Gbk("name=地面#1&x=1!|||" + scene + "\r\n"));

    ui.ClearRecords();
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_EQ(Bytes(At("flat.qvd")), "name=地面#1&x=2!");  // the plan the fake library writes beside
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

// A save in place whose scene keeps less than a third of the design's asks first, naming the
// file; No puts the old scene back and names the design anew.
TEST_F(DesignFileQuestionsTest, ASaveInPlaceAsksBeforeItReplacesMostOfTheDesignsScene)
{
    std::string scene;
    for (int i = 1; i <= 12; ++i)
        scene += "name=meshobj&qv2dname=椅" + std::to_string(i) + "&file=椅.c3d!";
    const std::string design = DesignLine("name=地面#1&x=1!", scene, false);
    ASSERT_TRUE(WriteTextLines(At("big.cfd"), {design}));
    ASSERT_TRUE(WriteTextLines(At("big.qv3d"), {scene}));
    ASSERT_EQ(form->OpenDesignFile(At("big.cfd")), 3);
    AnswerPlan("name=地面#1&x=1!");
    const std::string question = "这次保存会使设计的三维场景从 12 个物体减少到 0 个：\n" + At("big.cfd")
                                 + "\n仍要保存到这个文件吗？选“否”另存为新的文件。";

    ui.ClearRecords();
    ui.AnswerMessageBox(Answer::No);
    ui.CancelFileDialog();
    EXPECT_FALSE(form->SaveDesign());
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().kind, platform::ui::UiRecord::Kind::FileDialog);
    EXPECT_EQ(Bytes(At("big.cfd")), Gbk(design + "\r\n"));
    EXPECT_EQ(Bytes(At("big.qv3d")), Gbk(scene + "\r\n"));

    ui.ClearRecords();
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_EQ(Messages(), std::vector<std::string>{question});
    EXPECT_EQ(Bytes(At("big.cfd")), Gbk("name=地面#1&x=1!|||fake 5166\r\n"));
    // Saved so, the design holds that scene: the next save asks nothing.
    ui.ClearRecords();
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_TRUE(ui.Records().empty());
}

// A design or plan file that is a link into a read-only folder is written there: the save is
// refused before anything is written, saying why, as for a read-only folder of its own.
TEST_F(DesignFileQuestionsTest, AFileLinkedIntoAReadOnlyFolderIsRefusedWithTheReason)
{
    const std::filesystem::path readOnly = mine.Path() / "mounted";
    std::filesystem::create_directory(readOnly);
    form->FolderWriteProblem = [folder = std::filesystem::canonical(readOnly).string()](const std::string& probed,
                                                                                          ProbeDepth) {
        return probed == folder ? WriteProblem::ReadOnly : WriteProblem::None;
    };
    ASSERT_TRUE(WriteTextLines((readOnly / "d.cfd").string(), {"name=地面#1&x=1!"}));
    ASSERT_TRUE(WriteTextLines((readOnly / "p.qvd").string(), {"name=地面#1&x=1!"}));
    std::filesystem::create_symlink(readOnly / "d.cfd", At("d.cfd"));
    std::filesystem::create_symlink(readOnly / "p.qvd", At("p.qvd"));
    const struct {
        const char* name;
        const char* link;
        std::function<bool()> save;
    } cases[] = {
        {"保存 of the design opened", "d.cfd", [this] { return form->SaveDesign(); }},
        {"本地保存 of the plan", "p.qvd",
         [this] {
             ui.AnswerFileDialog(At("p.qvd"));
             return form->SaveLocalData(2);
         }},
    };
    ASSERT_EQ(form->OpenDesignFile(At("d.cfd")), 3);
    AnswerPlan("name=地面#1&x=2!");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        EXPECT_FALSE(c.save());
        EXPECT_EQ(Messages(), std::vector<std::string>{"文件无法写入，没有保存：" + At(c.link) + "\n原因：磁盘或文件夹是只读的"});
        EXPECT_EQ(Bytes((readOnly / c.link).string()), Gbk("name=地面#1&x=1!\r\n"));
        EXPECT_TRUE(std::filesystem::is_symlink(At(c.link)));
    }
}

// Every question before unsaved work is replaced offers 取消, which replaces nothing: 打开设计文件
// shows no file dialog then, as 新建 starts no new design and 退出 does not close.
TEST_F(DesignFileQuestionsTest, EveryQuestionBeforeUnsavedWorkIsReplacedCanBeCancelled)
{
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"打开设计文件", [this] { form->OpenDesignWithDialog(); }},
        {"新建", [this] { form->NewDesign(); }},
        {"退出", [this] { EXPECT_FALSE(form->FormCloseQuery()); }},
    };
    AnswerPlan("roomobj_1&x=1!");
    movie->answers["saved_str"] = "0";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        ui.AnswerMessageBox(Answer::Cancel);
        const std::size_t before = movie->sets.size();
        c.replace();
        ASSERT_EQ(ui.Records().size(), 1u);
        EXPECT_EQ(ui.Records()[0].message.buttons, platform::ui::Buttons::YesNoCancel);
        EXPECT_FALSE(ui.Records()[0].defaulted);
        for (const auto& [name, value] : movie->SetsSince(before))
            EXPECT_TRUE(name != "cleardata_str" && name != "importqvd_str") << name;
        EXPECT_EQ(ui.PendingAnswers(), 0u);
    }
}

}  // namespace
}  // namespace designer::test
