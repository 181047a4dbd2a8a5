// The scene a design has, against the recording movie and the fake 3D library: a scene saved
// without the plan that builds it stands again once opened, whatever plan lies beside it, and 平面,
// 三维, the backup, 清单 and a save in place take it as it stands; the plan's own clear and import
// forget the 3D work kept for the plan before; a save in 平面 writes the plan beside its scene once.
#include "DocumentFixture.h"

#include "designer/Uformhxpreview.h"

#include <QImage>
#include <QToolButton>

#include <deque>
#include <memory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace designer::test {
namespace {

using platform::ui::Answer;
using platform::ui::ModalResult;

// The flat's scene as the library writes one built from the flat's plan: a floor and walls with
// their plan names, a ceiling that no plan object names, a piece. Small enough that the fake
// library's scene replacing it is no shrink to ask about.
const std::string FlatScene = "Qv3dVersion=2&Camera=1!name=qv3dmesh&qv2dname=客厅&file=客厅&nodetype=1!"
                              "name=qv3dmesh&file=顶面2&nodetype=2!name=qv3dmesh&qv2dname=北墙&file=墙7&nodetype=3!"
                              "name=meshobj&qv2dname=沙发&file=沙发.c3d&nodetype=7!";
// A room drawn with the wall tool in 平面 beside the scene.
const std::string DrawnRoom = "name=自由墙#1&pl1x=0!name=自由墙#2&pl1x=200!name=地面#1&rname=房间!";
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const std::string Standing = "此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。";

class DesignScenesTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        MakeDocumentForm();
        form->SetPlanModeMenus();
        form->FormUpload.reset();  // 保存 writes the design on this machine
    }
    void TearDown() override { CustomerId.clear(); }

    [[nodiscard]] bool Called(const std::string& call) const { return Calls().find(call) != std::string::npos; }

    // The movie answers the save handshakes with these plans in turn, the last one from then on.
    void AnswerPlans(std::vector<std::string> plans)
    {
        auto queue = std::make_shared<std::deque<std::string>>(plans.begin(), plans.end());
        movie->onSet = [this, queue](const std::string& name, const std::string&) {
            if (name != "savedata_str")
                return;
            const std::string plan = queue->front();
            if (queue->size() > 1)
                queue->pop_front();
            QTimer::singleShot(0, movie->Widget(), [this, plan] { movie->Raise("SendData", plan); });
        };
    }

    // 3D work done and left for 平面: the library keeps it.
    void KeepWorkIn3d()
    {
        form->Enter3dLayout();
        form->Return3dChangesToPlan();
        ASSERT_EQ(form->GetViewMode(), 2);
        ASSERT_TRUE(form->Design.SceneWorkKept());
        tests::support::FakeQuva3dClearCalls(folder.Path());
    }
};

// A lone scene with a room drawn beside it and saved, or a scene file with another or a partial
// plan of its name beside it (older releases wrote any plan beside a scene saved from 平面),
// opened: 平面 leaves the scene standing and tells the user so, the backup and 清单 there take it as
// it stands, 三维 shows it again, and 保存 in place writes it with the plan drawn beside it.
TEST_F(DesignScenesTest, ASceneSavedWithoutThePlanThatBuildsItStandsWhenOpenedAgain)
{
    tests::support::TempFolder mine;
    const auto at = [&mine](const char* name) { return (mine.Path() / name).string(); };
    const struct {
        const char* name;
        const char* file;
        std::function<void()> write;
        std::string plan;  // the plan the movie holds once opened
    } cases[] = {
        {"a design saved from a lone scene with a room drawn", "x.cfd",
         [&] { ASSERT_TRUE(WriteTextLines(at("x.cfd"), {DesignLine(DrawnRoom, FlatScene, false)})); }, DrawnRoom},
        {"a scene file with another plan beside it", "y.qv3d",
         [&] {
             ASSERT_TRUE(WriteTextLines(at("y.qv3d"), {FlatScene}));
             ASSERT_TRUE(WriteTextLines(at("y.qvd"), {DrawnRoom}));
         },
         DrawnRoom},
        {"a scene file with part of its plan beside it", "z.qv3d",
         [&] {
             ASSERT_TRUE(WriteTextLines(at("z.qv3d"), {FlatScene}));
             ASSERT_TRUE(WriteTextLines(at("z.qvd"), {"name=地面#1&qv2dname=客厅!name=自由墙#2&qv2dname=南墙!"}));
         },
         "name=地面#1&qv2dname=客厅!name=自由墙#2&qv2dname=南墙!"},
    };
    const std::string backupScene = App("\\autobackup\\backup.qv3d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        ASSERT_GE(form->OpenDesignFile(at(c.file)), 2);
        ASSERT_EQ(form->GetViewMode(), 3);
        AnswerPlan(c.plan);
        tests::support::FakeQuva3dClearCalls(folder.Path());
        ui.ClearRecords();

        form->Return3dChangesToPlan();
        EXPECT_EQ(form->GetViewMode(), 2);
        EXPECT_EQ(Messages(), std::vector<std::string>{Standing});
        EXPECT_EQ(Variable("saved_str"), "1");
        // The backup in 平面 is the standing scene with the plan beside it, no scene built.
        form->WriteAutoBackup();
        EXPECT_TRUE(Called("MainCommand 5166 " + backupScene + "\n")) << Calls();
        EXPECT_EQ(Read("\\autobackup\\backup.cfd"), platform::text::Utf8ToGbk(c.plan + "|||fake 5166\r\n").text);
        form->OpenDocument = [](const std::string&) { return true; };
        form->RequestProductReport();
        EXPECT_TRUE(Called("MainCommand 5037 \n")) << Calls();
        movie->Raise("ToQv3d", c.plan);
        EXPECT_EQ(form->GetViewMode(), 3);
        for (const char* none : {"Show3dScene", "MainCommand 5003 ", "MainCommand 5023 "})
            EXPECT_FALSE(Called(none)) << none << " in\n" << Calls();
        ui.ClearRecords();
    }

    // Saved in place, the design keeps its standing scene beside the plan drawn, asking nothing.
    ASSERT_EQ(form->OpenDesignFile(at("x.cfd")), 3);
    AnswerPlan(DrawnRoom);
    form->Return3dChangesToPlan();
    ui.ClearRecords();
    tests::support::FakeQuva3dClearCalls(folder.Path());
    EXPECT_TRUE(form->SaveDesign());
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_FALSE(Called("Show3dScene")) << Calls();
    EXPECT_EQ(platform::fs::ReadFile(at("x.cfd")), platform::text::Utf8ToGbk(DrawnRoom + "|||fake 5166\r\n").text);
    EXPECT_EQ(platform::fs::ReadFile(at("x.qvd")), DrawnRoom);
}

// Whatever clears the movie's plan or imports another into it forgets the 3D work the library
// kept for the plan before (5088), once.
TEST_F(DesignScenesTest, EveryPlanClearedOrImportedForgetsTheWorkKeptForTheOneBefore)
{
    folder.WriteGbkText("\\qvd\\other.qvd", "name=地面#1&rname=书房!\r\n");
    folder.WriteGbkText("\\qvd\\other.cfd", "name=地面#1&rname=书房!\r\n");
    folder.WriteBytes("\\models\\chair.c3d", "model");
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    folder.MakeFolder("\\hx");
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\hx\\plan.jpg").string()), "JPG"));
    const struct {
        const char* name;
        std::function<void()> replace;
    } cases[] = {
        {"新建", [this] { form->NewDesign(); }},
        {"the plan's 新建", [this] { movie->Raise("NewFile"); }},
        {"the wizard's template",
         [this] {
             auto wizard = std::make_unique<FakeWizard>();
             wizard->choose = [](FakeWizard& w) { w.TemplatePlanText = "roomobj_5&t=1!"; };
             form->FormNewWizard = std::move(wizard);
             form->SButtonSample->click();
             form->FormNewWizard.reset();
         }},
        {"导入户型图",
         [this] {
             ui.AnswerFileDialog(App("\\hx\\plan.jpg"));
             ui.AnswerModal([](QDialog&) { return ModalResult::Ok; });
             form->ManuImpotHxClick();
         }},
        {"打开 of a plan file", [this] { EXPECT_EQ(form->OpenDesignFile(App("\\qvd\\other.qvd")), 1); }},
        {"打开 of a design", [this] { EXPECT_EQ(form->OpenDesignFile(App("\\qvd\\other.cfd")), 3); }},
        {"打开模型文件",
         [this] {
             ui.AnswerFileDialog(App("\\models\\chair.c3d"));
             form->N49Click();
         }},
    };
    AnswerPlan("roomobj_1&x=1!");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(KeepWorkIn3d());
        c.replace();
        EXPECT_EQ(ui.PendingAnswers(), 0u);
        const std::string calls = Calls();
        EXPECT_EQ(Occurrences(calls, "MainCommand 5088 \n"), 1) << calls;
        EXPECT_FALSE(form->Design.SceneWorkKept());
        form->SetPlanModeMenus();
    }
}

// 本地保存 and 保存 in 平面 with 3D work kept write the plan beside the scene once, as it names
// the pictures after the save: the library is handed no plan to write first.
TEST_F(DesignScenesTest, ASaveInThePlanViewWritesThePlanBesideTheSceneOnce)
{
    const std::string before = "roomobj_1&bitmap=C:\\pictures\\oak.jpg!";
    const std::string after = "roomobj_1&bitmap=oak.jpg!";
    tests::support::TempFolder mine;
    const struct {
        const char* name;
        std::string scene;  // the scene file the save writes
        std::function<bool(const std::string& file)> save;
    } cases[] = {
        {"本地保存", (mine.Path() / "s.qv3d").string(),
         [this](const std::string& file) {
             ui.AnswerFileDialog(file);
             return form->SaveLocalData(2);
         }},
        {"保存", (mine.Path() / "d.qv3d").string(),
         [this](const std::string& file) {
             ui.AnswerFileDialog(file.substr(0, file.rfind('.')) + ".cfd");
             return form->SaveDesign();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(KeepWorkIn3d());
        AnswerPlans({before, after});
        ASSERT_TRUE(c.save(c.scene));
        const std::string calls = Calls();
        EXPECT_TRUE(calls.find("Show3dScene 0 1 ") < calls.find("MainCommand 5166 " + c.scene)) << calls;
        EXPECT_EQ(calls.find("MainCommand 5019 " + before), std::string::npos) << calls;
        EXPECT_EQ(platform::fs::ReadFile(SiblingPlanPath(c.scene)), platform::text::Utf8ToGbk(after + "\r\n").text);
        AnswerPlan(after);
    }
}

}  // namespace
}  // namespace designer::test
