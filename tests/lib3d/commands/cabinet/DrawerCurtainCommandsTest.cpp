// The commands on one kind of group, on the bay cabinet of the null-driver room: 5205 turns a
// middle board group back into a board of the body and tells the user when none is selected;
// 5228 edits a drawer through its scripted settings dialog, its front held behind the
// composition's front; 5241 rolls a curtain body up into the bundled model, once only.
#include "FunctionPartFixture.h"

#include "lib3d/commands/cabinet/DrawerCurtainEdits.h"
#include "lib3d/dialogs/CDrawerSettingsDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

class DrawerCurtainCommandsTest : public FunctionPartTest {
protected:
    std::string NodeIdOf(const CGuiGroup& group) { return "NodeID=" + controller.session.HandleText(group.Child(0)->sceneNode); }

    // The drawer dialog answered by `act`, then OK; the rail it leaves chosen is kept.
    void AnswerDrawerDialog(std::function<void(QDialog&)> act)
    {
        ui.AnswerModal([this, act = std::move(act)](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "抽屉设置");
            act(d);
            d.findChild<QPushButton*>("1")->click();
            chosenRail = DrawerRails().CurrentDrawerRail;
            return d.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
        });
    }

    // A curtain composition whose body holds a model of the file, realised.
    CModelPart& AddCurtain(const std::string& file)
    {
        CComposeGroup& curtain = AddComposition("窗帘", "窗帘1");
        CGuiGroup& body = Place(curtain, "帘身", {0, 10, 0}, {1200, 100, 2400});
        CModelPart& model = AddModel(body, "帘身", file, 1200);
        model.placement.SizeY = 100;
        model.placement.SizeZ = 2400;
        Realise(curtain);
        return model;
    }

    DrawerRail chosenRail;
};

TEST_F(DrawerCurtainCommandsTest, AMiddleBoardGroupBecomesABoardOfTheBody)
{
    struct Case {
        const char* what;
        const char* kind;
        bool dissolved;
    };
    const Case cases[] = {
        {"middle vertical board", "中竖板", true},
        {"middle side board", "中侧板", true},
        {"a board of the body", "柜体", false},
        {"nothing selected", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lists().compositions.clear();
        ui.ClearRecords();
        BuildPlan();
        BuildCabinet();
        middle->GoodsType = c.kind == std::string("柜体") ? "中竖板" : c.kind;
        Realise(*cabinet);
        const std::size_t children = cabinet->ChildCount();
        controller.session.selection.node = nullptr;
        controller.session.selection.nodes.clear();
        if (c.kind == std::string("柜体"))
            controller.session.selection.node = body->FindPartByName("左侧板")->sceneNode;
        else if (*c.kind)
            controller.session.selection.node = middle->Child(0)->sceneNode;

        EXPECT_TRUE(controller.SceneCommand(protocol::CommandDissolveBoardGroup, ""));
        if (c.dissolved) {
            EXPECT_EQ(cabinet->IndexOfChild(middle), -1);
            EXPECT_EQ(cabinet->ChildCount(), children - 1);
            ASSERT_TRUE(body->FindPartByName("中竖板"));
            EXPECT_TRUE(body->FindPartByName("中竖板")->sceneNode);
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_EQ(cabinet->ChildCount(), children);
            EXPECT_NE(cabinet->IndexOfChild(middle), -1);
            EXPECT_EQ(Messages(), std::vector<std::string>{"提示:请先选择竖板."});
        }
    }
}

TEST_F(DrawerCurtainCommandsTest, DrawerSettingsPlaceTheFrontAndTakeTheRail)
{
    BuildCabinet();
    Realise(*cabinet);
    // No id, a node of a shelf's: refused before any dialog.
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandDrawerSettings, ""));
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandDrawerSettings, NodeIdOf(*leftShelf)));
    EXPECT_TRUE(ui.Records().empty());

    const ObjectPlacement before = drawer->placement;
    ui.AnswerModal([](QDialog&) { return ui::ModalResult::Cancel; });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDrawerSettings, NodeIdOf(*drawer)));
    EXPECT_EQ(drawer->placement.PositionY, before.PositionY);
    EXPECT_EQ(drawer->placement.SizeY, before.SizeY);

    // Without GD and MD: the front 18 behind the composition's, the box 18 longer than the rail.
    AnswerDrawerDialog([](QDialog& d) {
        d.findChild<QRadioButton*>("1111")->click();  // 上部 半盖
        d.findChild<QRadioButton*>("1116")->click();  // 左部 全盖
        d.findChild<QRadioButton*>("1140")->click();  // 托底
        auto* rails = d.findChild<QComboBox*>("1142");
        rails->setCurrentIndex(rails->count() - 1);
    });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDrawerSettings, NodeIdOf(*drawer)));
    EXPECT_EQ(ui.PendingAnswers(), 0u);
    ASSERT_EQ(chosenRail.type, 2);
    EXPECT_EQ(drawer->Rail, chosenRail);
    EXPECT_NEAR(drawer->placement.SizeY, chosenRail.length + 18, 0.01);
    EXPECT_NEAR(drawer->placement.PositionY + drawer->placement.SizeY, 600 - 18, 0.01);
    double value = 0;
    EXPECT_TRUE(drawer->GetVarValue("D", value));
    EXPECT_NEAR(value, chosenRail.length + 18, 0.01);
    EXPECT_TRUE(drawer->GetVarValue("TW", value));
    EXPECT_NEAR(value, chosenRail.width, 0.01);
    EXPECT_EQ(drawer->CoverUp, DrawerHalfOverlay);
    EXPECT_EQ(drawer->CoverLeft, DrawerFullOverlay);
    EXPECT_EQ(drawer->CoverDown, DrawerInset);
    EXPECT_NEAR(drawer->placement.SizeX, before.SizeX, 0.01);

    // The composition's GD and the drawer's MD; a fixed height refuses "自适应".
    cabinet->AddVar("GD", "门缝", "", 50);
    drawer->AddVar("MD", "深度余量", "", 30);
    drawer->variables[static_cast<std::size_t>(drawer->FindVar("H"))].Min = "300";
    drawer->variables[static_cast<std::size_t>(drawer->FindVar("H"))].Max = "300";
    ui.ClearRecords();
    AnswerDrawerDialog([](QDialog& d) {
        d.findChild<QRadioButton*>("1104")->click();
        EXPECT_TRUE(d.findChild<QRadioButton*>("1102")->isChecked());
        EXPECT_FALSE(d.findChild<QLineEdit*>("1101")->isVisibleTo(&d));
    });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDrawerSettings, NodeIdOf(*drawer)));
    const std::vector<std::string> told = Messages();
    EXPECT_NE(std::ranges::find(told, "quva3d:当前抽屉为固定高度。"), told.end());
    EXPECT_NEAR(drawer->placement.SizeY, chosenRail.length + 30, 0.01);
    EXPECT_NEAR(drawer->placement.PositionY + drawer->placement.SizeY, 600 - 50, 0.01);
}

// The run-wide rail still holds an earlier drawer's: a drawer edited with no rail selected keeps
// its own.
TEST_F(DrawerCurtainCommandsTest, ADrawerEditedWithoutARailSelectedKeepsItsRail)
{
    BuildCabinet();
    Realise(*cabinet);
    const DrawerRail own = drawer->Rail;
    const DrawerRail earlier = std::exchange(DrawerRails().CurrentDrawerRail,
                                             DrawerRail{"别的导轨", 2, own.length + 100, own.width + 5, "", ""});
    AnswerDrawerDialog([](QDialog& d) { d.findChild<QComboBox*>("1142")->setCurrentIndex(-1); });
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDrawerSettings, NodeIdOf(*drawer)));
    EXPECT_EQ(drawer->Rail, own);
    DrawerRails().CurrentDrawerRail = earlier;
}

TEST_F(DrawerCurtainCommandsTest, ACurtainBodyRollsUpOnce)
{
    CModelPart& model = AddCurtain(BoxModel("帘身.3ds"));
    CGuiGroup& body = *model.parent;
    irr::scene::ISceneNode* hanging = model.sceneNode;
    ASSERT_TRUE(hanging);
    // The second form: only the multi-selection names the body.
    controller.session.selection.node = hanging;
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandRollUpCurtain, ""));
    controller.session.selection.node = nullptr;
    controller.session.selection.nodes = {hanging};

    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRollUpCurtain, ""));
    // The bundled library holds the rolled-up body as ".3ds": the part names the file found.
    EXPECT_TRUE(model.modelfile.ends_with("\\定制产品\\模型\\挽起帘身(带花边).3ds")) << model.modelfile;
    EXPECT_NEAR(model.placement.SizeY, 80, 0.01);
    EXPECT_NE(model.sceneNode, hanging);
    // Rolled up already: nothing changes, and the command still ends well.
    controller.session.selection.nodes = {model.sceneNode};
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRollUpCurtain, ""));
    EXPECT_NEAR(model.placement.SizeY, 80, 0.01);
    // So is a body that names the model in the library's own binary format.
    model.modelfile = "\\定制产品\\模型\\挽起帘身(带花边).c3d";
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRollUpCurtain, ""));
    EXPECT_NEAR(model.placement.SizeY, 80, 0.01);
    EXPECT_TRUE(model.modelfile.ends_with(".c3d"));

    // A program folder without the rolled-up model leaves the body hanging.
    CModelPart& other = AddCurtain(BoxModel("帘身2.3ds"));
    platform::fs::SetProgramFolder(files.path().toStdString());
    EXPECT_FALSE(RollUpCurtainBody(*other.parent, files.path().toStdString()));
    platform::fs::SetProgramFolder(PROGRAM_FOLDER);
    EXPECT_TRUE(other.modelfile.ends_with("帘身2.3ds"));
    EXPECT_NEAR(other.placement.SizeY, 100, 0.01);

    // A body of another kind, or in a composition that is no curtain, is refused.
    body.GoodsType = "帘头";
    EXPECT_FALSE(RollUpCurtainBody(body, PROGRAM_FOLDER));
    body.GoodsType = "帘身";
    body.parent->GoodsType = "整体衣柜";
    EXPECT_FALSE(RollUpCurtainBody(body, PROGRAM_FOLDER));
}

}  // namespace
}  // namespace lib3d::test
