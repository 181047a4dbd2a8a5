// The question "图形数据尚未存盘，你要存盘吗？" on leaving the 3D view's design: not right after
// 保存, not for a design opened and only looked at (also through 平面 and back to 三维), but as
// soon as something was changed. And 保存 in place: it asks before it first replaces the user's
// own files beside the design, and one that a target refuses writes nothing.
#include "tests/designer/DesignerX11Fixture.h"

#include "platform/ui/UiTypes.h"
#include "protocol/HostProtocol.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace designer::test {
namespace {

class SaveQuestionX11 : public DesignerX11Fixture {
protected:
    // The questions the program asked while leaving; the user answers Cancel, so it stays.
    std::vector<std::string> AskedOnLeaving()
    {
        ui.ClearRecords();
        const bool left = form->FormCloseQuery();
        std::vector<std::string> asked = ui.MessageTexts();
        EXPECT_EQ(left, asked.empty());
        return asked;
    }
};

TEST_F(SaveQuestionX11, OnlyWhatWasNotSavedIsAskedAbout)
{
    ShowFlatIn3d();
    const std::string design = TempPath("save-question.cfd");
    // The design's scene file, its plan and side folder too: left by an earlier run, they would
    // make 保存 ask to replace them.
    std::filesystem::remove(design);
    std::filesystem::remove(TempPath("save-question.qv3d"));
    std::filesystem::remove(TempPath("save-question.qvd"));
    std::filesystem::remove_all(TempPath("save-question"));
    ui.AnswerFileDialog(design);
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    ASSERT_TRUE(platform::fs::Exists(design));
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked right after 保存";

    // A wardrobe placed is something to save.
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    OrderOpenWardrobe(1200);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘，你要存盘吗？"});

    // The saved design opened in a new window and looked at from above and from eye level.
    MakeForm();
    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(500);
    for (const char* view : {"ToolButtonViewAxis", "ToolButtonViewTop", "ToolButtonViewXy"}) {
        auto* button = form->findChild<QToolButton*>(QString::fromLatin1(view));
        ASSERT_NE(button, nullptr) << view;
        button->click();
        tests::support::PumpEvents(200);
    }
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked after only looking";

    // To the plan and back to 3D with nothing changed: the scene is built again from the plan.
    form->SButton2D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 2; });
    tests::support::PumpEvents(300);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked in the plan after only looking";
    form->SButton3D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(500);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{}) << "asked after 平面 and 三维";

    // A change after that is asked about, also once back in the plan.
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall after 三维";
    OrderOpenWardrobe(1200);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘，你要存盘吗？"});
    form->SButton2D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 2; });
    tests::support::PumpEvents(300);
    EXPECT_EQ(AskedOnLeaving(), std::vector<std::string>{"图形数据尚未存盘，你要存盘吗？"}) << "in the plan";
}

// Every way of replacing the design asks exactly when something was changed in 三维 since the
// last 保存, by a command or by the view's own keys: 打开 with its own question, 新建 (as 样板房 and the wizard's templates), an open of a
// file (as a download and the wizard's own choice) and 退出, each answered so that nothing goes.
TEST_F(SaveQuestionX11, EveryWayOfReplacingTheDesignAsksExactlyWhenTheSceneChangedSinceTheSave)
{
    ShowFlatIn3d();
    const std::string design = TempPath("save-table.cfd");
    for (const char* name : {"save-table.cfd", "save-table.qv3d", "save-table.qvd"})
        std::filesystem::remove(TempPath(name));
    std::filesystem::remove_all(TempPath("save-table"));
    ui.AnswerFileDialog(design);
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    ASSERT_TRUE(platform::fs::Exists(design));

    const auto command = [this](int id, const char* text) {
        return [this, id, text] {
            form->Send3dCommand(id, text);
            tests::support::PumpEvents(100);
        };
    };
    const auto picked = [this](std::function<void()> then) {
        return [this, then] {
            ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
            then();
        };
    };
    struct Change {
        const char* name;
        std::function<void()> make;
        bool asks;
    };
    const Change changes[] = {
        {"nothing", [] {}, false},
        {"the camera turned, zoomed and looking from above",
         [&] {
             command(protocol::CommandOrbitStep, "3")();
             command(protocol::CommandZoomIn, "")();
             command(protocol::CommandTopView, "")();
             command(protocol::CommandCameraView, "")();
         },
         false},
        {"a wall picked", picked([] {}), false},
        {"a wall moved", picked(command(protocol::CommandMoveNodeOnAxes, "X=0.5")), true},
        {"a wall turned", picked(command(protocol::CommandTurnZ, "")), true},
        {"a wardrobe placed", picked([this] { OrderOpenWardrobe(1200); }), true},
        // The view's own keys change the scene without a command.
        {"a light made on the sofa with L",
         [this] {
             ASSERT_FALSE(PickNode([](const std::string& selected) { return selected.find("沙发") != std::string::npos; })
                              .text.empty())
                 << "no sofa";
             QTest::keyClick(EngineWindow(), Qt::Key_L);
             tests::support::PumpEvents(100);
         },
         true},
        {"the sky taken away with B",
         [this] {
             QTest::keyClick(EngineWindow(), Qt::Key_B);
             tests::support::PumpEvents(100);
         },
         true},
    };
    // Those that replace the design where they ask nothing run only where they ask (and are
    // cancelled); the last step shows that 新建 asks nothing right after 保存.
    struct Path {
        const char* name;
        std::function<void()> run;
        bool replaces;
    };
    const Path paths[] = {
        {"打开", [this] { form->OpenDesignWithDialog(); }, false},
        {"新建", [this] { form->NewDesign(); }, true},
        {"an open of a file", [this, &design] { (void)form->OpenDesignFile(design); }, true},
        {"退出", [this] { (void)form->FormCloseQuery(); }, false},
    };
    const auto questioned = [this] {
        const std::vector<std::string> asked = ui.MessageTexts();
        return std::any_of(asked.begin(), asked.end(), [](const std::string& text) {
            return text.find("图形数据尚未存盘，你要存盘吗？") != std::string::npos;
        });
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Saved in place: asks nothing more.
        ui.ClearRecords();
        form->SButtonSave->click();
        tests::support::PumpEvents(300);
        ASSERT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
        change.make();
        for (const Path& path : paths) {
            if (path.replaces && !change.asks)
                continue;
            SCOPED_TRACE(path.name);
            ui.ClearRecords();
            path.run();
            tests::support::PumpEvents(100);
            EXPECT_EQ(questioned(), change.asks);
            ASSERT_EQ(form->GetViewMode(), 3) << "the design was replaced";
        }
    }
    ui.ClearRecords();
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    ui.ClearRecords();
    form->NewDesign();
    EXPECT_FALSE(questioned()) << "新建 right after 保存";
}

// A plan-only design opened with the user's own scene file and folder beside it, furnished in
// 三维 and saved in 平面 with the built library: 保存 names the user's files before it replaces
// them, and saved again asks nothing. Made read-only, the design file refuses the next 保存 with
// its reason, and the scene beside it stays the one saved with it.
TEST_F(SaveQuestionX11, ASaveInPlaceAsksBeforeReplacingTheUsersFilesAndARefusedOneWritesNothing)
{
    tests::support::TempFolder mine;
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_TRUE(WriteTextLines(at("flat.cfd"), {*flat}));
    std::ofstream(at("flat.qv3d"), std::ios::binary) << "my own notes, not a scene at all";
    std::filesystem::create_directory(mine.Path() / "flat");
    std::ofstream(at("flat/photo.jpg"), std::ios::binary) << "the user's photo";
    ASSERT_EQ(form->OpenDesignFile(at("flat.cfd")), 3);
    tests::support::PumpEvents(300);
    form->SButton3D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    tests::support::PumpEvents(500);
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    OrderOpenWardrobe(1200);
    form->SButton2D->click();
    tests::support::PumpUntil([this] { return form->GetViewMode() == 2; });
    tests::support::PumpEvents(300);

    ui.ClearRecords();
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"以下文件已存在，是否覆盖原文件？\n" + at("flat.qv3d") + "\n" + at("flat") + "/"});
    const std::string scene = ReadText(at("flat.qv3d"));
    EXPECT_TRUE(scene.starts_with("Qv3dVersion=")) << scene.substr(0, 80);
    EXPECT_NE(ReadText(at("flat.cfd")).find("|||" + scene.substr(0, scene.find("\r\n"))), std::string::npos);
    EXPECT_EQ(ReadText(at("flat/photo.jpg")), "the user's photo");

    ui.ClearRecords();
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    EXPECT_TRUE(ui.Records().empty()) << "asked or named again on the second save";

    const std::string design = ReadText(at("flat.cfd"));
    const std::string savedScene = ReadText(at("flat.qv3d"));
    std::filesystem::permissions(at("flat.cfd"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                                     | std::filesystem::perms::others_read);
    ui.ClearRecords();
    form->SButtonSave->click();
    tests::support::PumpEvents(300);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"文件无法写入，没有保存：" + at("flat.cfd") + "\n原因：文件是只读的"});
    EXPECT_EQ(ReadText(at("flat.cfd")), design);
    EXPECT_TRUE(ReadText(at("flat.qv3d")) == savedScene) << "the scene beside a refused design was written";
}

}  // namespace
}  // namespace designer::test
