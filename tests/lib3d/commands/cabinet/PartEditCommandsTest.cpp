// The part editing commands on a null-driver wardrobe: 5201 removes a board (a thickness
// variable first set to 0, a group's only board taking the group), 5202 edits a part, 5204
// copies one beside itself, 5211 profiles a door board, 5212 adds a part beside another, 5218
// fits a part to its space, 5224 places it through the relative-position dialog and 5238 sets
// a trim line's wrapping.
#include "lib3d/cabinet/parts/CBarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>

#include <string>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

class PartEditCommandsTest : public CabinetTreeTest {
protected:
    // A wardrobe 1200 x 600 x 2400: a body with side boards sized by TL and TR, bottom and top
    // boards and a shelf at z 1000; a divider group of one board; a sliding door with one panel.
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        BuildPlan();
        CComposeGroup& wardrobe = AddComposition();
        for (const char* name : {"TL", "TR"})
            wardrobe.SetVarValue(name, 18);
        body = &AddGroup(wardrobe, "柜体");
        body->placement.SizeX = 1200;
        body->variables = wardrobe.variables;
        left = &AddPart(*body, "左侧板", 18, 600, 2400);
        left->fsx = "TL";
        right = &AddPart(*body, "右侧板", 18, 600, 2400);
        right->placement.PositionX = 1182;
        right->fsx = "TR";
        AddPart(*body, "底板", 1164, 600, 18).placement.PositionX = 18;
        CCabinetPart& top = AddPart(*body, "顶板", 1164, 600, 18);
        top.placement.PositionX = 18;
        top.placement.PositionZ = 2382;
        shelf = &AddPart(*body, "层板", 1164, 560, 18);
        shelf->placement.PositionX = 18;
        shelf->placement.PositionZ = 1000;
        divider = &AddGroup(wardrobe, "中竖板", "中竖板");
        AddPart(*divider, "竖板", 18, 600, 2364);
        door = &AddGroup(wardrobe, "移门", "移门");
        AddPart(*door, "芯板", 500, 18, 800);
        ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 3);
        composition = &wardrobe;
        counter = FrameCounterNode::AddTo(Scene());
    }

    std::string Handle(const CCabinetPart& part) { return controller.session.HandleText(part.sceneNode); }

    // The frames the command drew, and its answer.
    std::pair<int, bool> Run(int id, const std::string& text)
    {
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    // The same with `part`'s node as the pick, the row's ending drawn as the routing draws it.
    std::pair<int, bool> RunPicked(int id, const CCabinetPart& part, const std::string& text)
    {
        SessionCabinetHost host(controller.session);
        irr::scene::ISceneNode* node = part.sceneNode;
        CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                                [node] { return CabinetPick{node}; }, false};
        const int before = counter->frames;
        const CabinetCommandRow& row = *FindCabinetCommandRow(id);
        const CommandEnd end = row.run(c, text).value_or(row.end);
        if (end == CommandEnd::Frame || end == CommandEnd::Failed)
            controller.RenderFrame();
        return {counter->frames - before, end == CommandEnd::Frame || end == CommandEnd::NoFrame};
    }

    // A section file in the temporary folder: a rectangle `width` by `height` with its record.
    std::string Section(const char* name, int width, int height, int direction, const char* linkCode = nullptr)
    {
        const QString path = files.filePath(name);
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        const std::string xml = "<section><shape type=\"pline\" vertcount=\"4\"><vertex pos=\"0,0,0\"/><vertex pos=\"" +
                                w + ",0,0\"/><vertex pos=\"" + w + "," + h + ",0\"/><vertex pos=\"0," + h +
                                ",0\"/></shape><qvshapes width=\"" + w + "\" height=\"" + h + "\" DirType=\"" +
                                std::to_string(direction) + "\"/></section>";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.data(), static_cast<qint64>(xml.size()));
        if (linkCode) {
            QFile code(QString(path).replace(".xml", ".code"));
            EXPECT_TRUE(code.open(QIODevice::WriteOnly));
            code.write((std::string("LinkCode=") + linkCode + "&\r\n").c_str());
        }
        return path.toStdString();
    }

    double Var(const CGuiGroup& group, const char* name)
    {
        double value = -1;
        return group.GetVarValue(name, value) ? value : -1;
    }

    bool Holds(const CGuiGroup& group, const CCabinetPart* part) { return group.IndexOfChild(part) >= 0; }

    CComposeGroup* composition = nullptr;
    CGuiGroup* body = nullptr;
    CCabinetPart* left = nullptr;
    CCabinetPart* right = nullptr;
    CCabinetPart* shelf = nullptr;
    CGuiGroup* divider = nullptr;
    CGuiGroup* door = nullptr;
    FrameCounterNode* counter = nullptr;
};

TEST_F(PartEditCommandsTest, RemovingABoardClosesItsGapOrTakesItsGroup)
{
    EXPECT_EQ(Run(protocol::CommandRemoveBoard, "999999"), std::pair(0, false));

    // A side board sized by TL sets TL to 0 first; a plain shelf leaves the variables alone.
    const std::size_t bodyParts = body->ChildCount();
    EXPECT_EQ(Run(protocol::CommandRemoveBoard, Handle(*shelf)), std::pair(1, true));
    EXPECT_EQ(body->ChildCount(), bodyParts - 1);
    EXPECT_EQ(Var(*composition, "TL"), 18);
    EXPECT_EQ(Run(protocol::CommandRemoveBoard, Handle(*left)), std::pair(1, true));
    EXPECT_EQ(body->ChildCount(), bodyParts - 2);
    EXPECT_EQ(Var(*composition, "TL"), 0);
    EXPECT_EQ(Var(*composition, "TR"), 18);

    // The only board of a group takes the whole group.
    const std::size_t groups = composition->ChildCount();
    EXPECT_EQ(Run(protocol::CommandRemoveBoard, Handle(*divider->Child(0))), std::pair(1, true));
    EXPECT_EQ(composition->ChildCount(), groups - 1);
    EXPECT_FALSE(Holds(*composition, divider));
}

TEST_F(PartEditCommandsTest, AnEditChangesTheFieldsItNames)
{
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "Name=x"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "NodeID=999999&Name=x"), std::pair(0, false));

    // A base material ends the edit: the board keeps its class and no frame is drawn.
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "NodeID=" + Handle(*shelf) + "&BaseMat=M2&BaseName=颗粒板&Shape=0,0;9,0;9,9"),
              std::pair(0, true));
    EXPECT_EQ(shelf->BaseMat, "M2");
    EXPECT_EQ(shelf->BaseName, "颗粒板");
    EXPECT_EQ(shelf->placement.ClassName, "panel");
    EXPECT_TRUE(Holds(*body, shelf));

    shelf->material.matdata = "old";
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "NodeID=" + Handle(*shelf) + "&Name=新层板&matdir=90&keepmat=2"),
              std::pair(1, true));
    EXPECT_EQ(shelf->placement.ObjectName, "新层板");
    EXPECT_EQ(shelf->material.rotate, 90);
    EXPECT_EQ(shelf->material.matdata, "");
    EXPECT_EQ(shelf->keepmat, 2);

    // A board with an outline becomes a bar through its thickness (a shelf: along z), in its
    // place and with its name.
    const int index = body->IndexOfChild(shelf);
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "NodeID=" + Handle(*shelf) + "&Shape=0,0;100,0;100,50&Offset=3"),
              std::pair(1, true));
    CCabinetPart* bar = body->Child(body->ChildCount() - 1);
    EXPECT_FALSE(Holds(*body, shelf));
    EXPECT_EQ(bar->placement.ClassName, "vbar");
    EXPECT_EQ(bar->placement.ObjectName, "新层板");
    EXPECT_EQ(bar->placement.PositionZ, 1000);
    EXPECT_EQ(static_cast<CBarPart*>(bar)->Offset, 3);
    EXPECT_NE(bar->sceneNode, nullptr);
    EXPECT_EQ(body->ChildCount(), static_cast<std::size_t>(index) + 1);
    // A bar takes a new outline or section and a flip.
    const std::string section = Section("s.xml", 40, 20, 0);
    EXPECT_EQ(Run(protocol::CommandEditPartFields, "NodeID=" + Handle(*bar) + "&SectFile=" + section + "&Flip=1"),
              std::pair(1, true));
    EXPECT_EQ(static_cast<CBarPart*>(bar)->sectfile, section);
    EXPECT_EQ(static_cast<CBarPart*>(bar)->side, 1);
}

TEST_F(PartEditCommandsTest, ACopyGoesBesideAlongTheThinnestAxisTowardsTheMiddle)
{
    struct Case {
        const char* what;
        double x, y, z;  // size
        double at;       // position z (x for a side board)
        double expected;
        bool alongX;
    };
    const Case cases[] = {
        {"shelf in the lower half", 1164, 560, 18, 1000, 1018, false},
        {"shelf in the upper half", 1164, 560, 18, 1500, 1482, false},
        {"cube keeps its place", 100, 100, 100, 700, 700, false},
        {"side board", 18, 600, 2400, 0, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearRecords();
        CCabinetPart& part = AddPart(*body, "层板", c.x, c.y, c.z);
        (c.alongX ? part.placement.PositionX : part.placement.PositionZ) = c.at;
        part.fz = "500";
        part.fx = "0";
        ASSERT_TRUE(part.AddToScene());
        const std::size_t before = body->ChildCount();
        EXPECT_EQ(Run(protocol::CommandCopyPart, Handle(part)), std::pair(1, true));
        ASSERT_EQ(body->ChildCount(), before + 1);
        const CCabinetPart& copy = *body->Child(before);
        EXPECT_EQ(c.alongX ? copy.placement.PositionX : copy.placement.PositionZ, c.expected);
        EXPECT_EQ(copy.placement.SizeX, c.x);
        EXPECT_NE(copy.sceneNode, nullptr);
        // Only the formula of the axis moved along goes.
        EXPECT_EQ(copy.fx, c.alongX ? "" : "0");
        EXPECT_EQ(copy.fz, c.alongX || c.at == 700 ? "500" : "");
        EXPECT_EQ(Messages(), std::vector<std::string>{"提示:部件 层板 已复制."});
    }
}

TEST_F(PartEditCommandsTest, ADoorBoardTakesASectionByItsDirection)
{
    CCabinetPart* panel = door->Child(0);
    // Not on a door, a section that is nowhere: refused, nothing changed.
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *shelf, Section("h.xml", 30, 40, 0)), std::pair(0, false));
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *panel, files.filePath("none.xml").toStdString()), std::pair(0, false));

    // Direction 2 changes nothing; only the shared end draws.
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *panel, Section("d.xml", 30, 40, 2)), std::pair(1, true));
    EXPECT_EQ(door->Child(0), panel);
    EXPECT_EQ(panel->placement.ClassName, "panel");

    // Direction 0 turns the board into a horizontal bar of the section's height, with its code.
    const std::string horizontal = Section("h.xml", 30, 40, 0, "LC7");
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *panel, horizontal), std::pair(1, true));
    ASSERT_EQ(door->ChildCount(), 1u);
    auto* bar = dynamic_cast<CBarPart*>(door->Child(0));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->placement.ClassName, "hbar");
    EXPECT_EQ(bar->sectfile, horizontal);
    EXPECT_EQ(bar->placement.SizeZ, 40);
    EXPECT_EQ(bar->placement.SizeX, 500);
    EXPECT_EQ(bar->LinkCode, "LC7");
    // A bar already of the wanted class only takes the section: the same part, its size set.
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *bar, Section("h2.xml", 30, 60, 0)), std::pair(1, true));
    EXPECT_EQ(door->Child(0), bar);
    EXPECT_EQ(bar->placement.SizeZ, 60);
    EXPECT_EQ(bar->LinkCode, "");
    // Direction 1: a vertical bar of the section's width.
    EXPECT_EQ(RunPicked(protocol::CommandDoorBoardSection, *bar, Section("v.xml", 30, 40, 1)), std::pair(1, true));
    EXPECT_EQ(door->Child(0)->placement.ClassName, "vbar");
    EXPECT_EQ(door->Child(0)->placement.SizeX, 30);
}

TEST_F(PartEditCommandsTest, ANewPartGoesBesideItsReference)
{
    // A reference 10 wide, 300 deep, 500 high at (100, 0, 100) in the body 1200 x 600.
    CCabinetPart& reference = AddPart(*body, "竖条", 10, 300, 500);
    reference.placement.PositionX = 100;
    reference.placement.PositionZ = 100;
    ASSERT_TRUE(reference.AddToScene());
    const std::string node = "NodeID=" + Handle(reference);
    const std::string section = Section("bar.xml", 18, 100, 0);
    struct Case {
        std::string text;
        const char* kind;
        double size[3];
        double at[3];
    };
    const Case cases[] = {
        {"&Class=panel&PanelType=0&Name=背板", "panel", {36, 18, 500}, {100, 300, 100}},
        {"&Class=panel&PanelType=1", "panel", {18, 600, 500}, {110, 0, 100}},
        {"&Class=panel&PanelType=2", "panel", {36, 600, 18}, {100, 0, 600}},
        {"&Class=panel&PanelType=7", "panel", {10, 300, 500}, {100, 0, 100}},
        // A section width under 20 keeps the reference's depth.
        {"&Class=hbar&SectFile=" + section, "hbar", {10, 300, 100}, {100, 300, 100}},
        {"&Class=dbar&SectFile=" + section, "dbar", {10, 300, 100}, {110, 0, 100}},
        {"&Class=loftframe&SectFile=" + section, "loftframe", {10, 100, 500}, {100, 300, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::size_t before = body->ChildCount();
        EXPECT_EQ(Run(protocol::CommandAddPart, node + c.text), std::pair(1, true));
        ASSERT_EQ(body->ChildCount(), before + 1);
        const CCabinetPart& added = *body->Child(before);
        const ObjectPlacement& p = added.placement;
        EXPECT_EQ(p.ClassName, c.kind);
        EXPECT_EQ(std::vector<double>({p.SizeX, p.SizeY, p.SizeZ}), std::vector<double>(c.size, c.size + 3));
        EXPECT_EQ(std::vector<double>({p.PositionX, p.PositionY, p.PositionZ}), std::vector<double>(c.at, c.at + 3));
        EXPECT_NE(added.sceneNode, nullptr);
    }
    EXPECT_EQ(body->Child(body->ChildCount() - 7)->placement.ObjectName, "背板");
    EXPECT_EQ(body->Child(body->ChildCount() - 1)->placement.ObjectName, "bar");

    const std::size_t before = body->ChildCount();
    EXPECT_EQ(Run(protocol::CommandAddPart, node + "&Class=vbar"), std::pair(0, false));  // no section
    EXPECT_EQ(Run(protocol::CommandAddPart, node + "&Class=thing"), std::pair(1, true));
    EXPECT_EQ(Run(protocol::CommandAddPart, "NodeID=999999&Class=panel"), std::pair(0, false));
    ui.ClearRecords();
    EXPECT_EQ(Run(protocol::CommandAddPart, node + "&Class=model&ModelFile=" + files.filePath("none.3ds").toStdString()),
              std::pair(0, false));
    EXPECT_EQ(Messages().back(), "软件提示:创建物体失败，请检查相关文件是否合法。");
    EXPECT_EQ(body->ChildCount(), before);

    EXPECT_EQ(Run(protocol::CommandAddPart, node + "&Class=model&ModelFile=" + BoxModel("柜灯.3ds")), std::pair(1, true));
    const CCabinetPart& model = *body->Child(before);
    EXPECT_EQ(model.placement.ObjectName, "柜灯");
    EXPECT_EQ(model.placement.RotationZ, 180);
    EXPECT_EQ(model.placement.PositionX, 600);
    EXPECT_EQ(model.placement.PositionY, 300);
    // The model's own size (a 100 mm box), not the reference board's.
    EXPECT_NEAR(model.placement.SizeX, 100, 0.01);
    EXPECT_NEAR(model.placement.SizeY, 100, 0.01);
    EXPECT_NEAR(model.placement.SizeZ, 100, 0.01);
    EXPECT_EQ(dynamic_cast<const CModelPart&>(model).ModelData, 0);
}

TEST_F(PartEditCommandsTest, APartFitsTheSpaceAlongTheAxesAsked)
{
    EXPECT_EQ(Run(protocol::CommandFitPartToSpace, "AlignX=1"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandFitPartToSpace, "NodeID=999999&AlignX=1"), std::pair(0, false));

    // Between the side boards (18 and 1182), the bottom and top boards (18 and 2382); the back
    // and the front are open (0 and 600).
    struct Case {
        const char* keys;
        double x, width, z, height, y, depth;
    };
    const Case cases[] = {
        {"&AlignX=1", 18, 1164, 1000, 18, 0, 560},
        {"&AlignZ=1&AlignX=0", 100, 500, 18, 2364, 0, 560},
        {"&AlignY=1", 100, 500, 1000, 18, 0, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ObjectPlacement& p = shelf->placement;
        p.PositionX = 100;
        p.SizeX = 500;
        p.PositionZ = 1000;
        p.SizeZ = 18;
        p.SizeY = 560;
        shelf->fx = shelf->fsx = shelf->fz = shelf->fsz = "1";
        Realiser().RefreshPartNode(*shelf, true);
        EXPECT_EQ(Run(protocol::CommandFitPartToSpace, "NodeID=" + Handle(*shelf) + c.keys), std::pair(1, true));
        // The probes meet the boards in single precision.
        const std::vector<double> found{p.PositionX, p.SizeX, p.PositionZ, p.SizeZ, p.PositionY, p.SizeY};
        const std::vector<double> expected{c.x, c.width, c.z, c.height, c.y, c.depth};
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], 0.01) << i;
        EXPECT_EQ(shelf->fx.empty(), c.x == 18);
        EXPECT_EQ(shelf->fz.empty(), c.z == 18);
    }

    // Nothing on either side of a group without width: left and right are both 0.
    CGuiGroup& narrow = AddGroup(*composition, "窄组", "窄组");
    narrow.placement.SizeX = 0;
    CCabinetPart& board = AddPart(narrow, "板", 100, 500, 18);
    board.placement.PositionZ = 500;
    AddPart(narrow, "底", 100, 500, 18);
    ASSERT_NE(Realiser().RealiseCabinetGroup(narrow, false), nullptr);
    EXPECT_EQ(Run(protocol::CommandFitPartToSpace, "NodeID=" + Handle(board) + "&AlignX=1"), std::pair(1, true));
    EXPECT_EQ(board.placement.PositionX, 0);
    EXPECT_EQ(board.placement.SizeX, 100);
}

TEST_F(PartEditCommandsTest, TheRelativePositionMovesBySideLastTyped)
{
    EXPECT_EQ(Run(protocol::CommandRelativePosition, "NodeID="), std::pair(0, false));
    // A group's only board finds no space around it: refused before any dialog.
    EXPECT_EQ(Run(protocol::CommandRelativePosition, "NodeID=" + Handle(*divider->Child(0))), std::pair(0, false));
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // The shelf 500 wide at x 100: 82 from the left side board, 1364 below the top board.
    const std::string node = "NodeID=" + Handle(*shelf);
    ObjectPlacement& p = shelf->placement;
    p.PositionX = 100;
    p.SizeX = 500;
    Realiser().RefreshPartNode(*shelf, true);
    shelf->fx = shelf->fz = "1";
    shelf->AlignX = -1;  // the correction after each move would stretch it across its bay again
    struct Step {
        std::vector<std::pair<const char*, const char*>> typed;  // edits in the order typed
        bool ok;
        double x, z;
    };
    const Step steps[] = {
        {{}, true, 100, 1000},                                 // OK untouched: nothing moves
        {{{"1128", "500"}, {"1129", "10"}}, true, 28, 1000},  // 下 then 左: only left counts
        {{{"1127", "364"}}, false, 28, 1000},                  // cancel
        {{{"1127", "364"}}, true, 28, 2000},                   // 上: 2382 - 364 - 18
    };
    std::vector<int> shown;
    for (const Step& step : steps) {
        ui.AnswerModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "相对位置");
            shown.push_back(d.findChild<QLineEdit*>("1127")->text().toInt());
            shown.push_back(d.findChild<QLineEdit*>("1128")->text().toInt());
            shown.push_back(d.findChild<QLineEdit*>("1129")->text().toInt());
            for (const auto& [id, value] : step.typed)
                d.findChild<QLineEdit*>(id)->setText(value);
            if (!step.ok)
                return ui::ModalResult::Cancel;
            d.findChild<QPushButton*>("1")->click();
            return d.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
        });
        EXPECT_EQ(Run(protocol::CommandRelativePosition, node), std::pair(1, true));
        EXPECT_NEAR(p.PositionX, step.x, 0.01);
        EXPECT_NEAR(p.PositionZ, step.z, 0.01);
    }
    EXPECT_EQ(ui.PendingAnswers(), 0u);
    // Top, bottom, left as the dialog showed them before each step.
    EXPECT_EQ(shown, (std::vector<int>{1364, 982, 82, 1364, 982, 82, 1364, 982, 10, 1364, 982, 10}));
    EXPECT_EQ(shelf->fx, "");
    EXPECT_EQ(shelf->fz, "");
}

TEST_F(PartEditCommandsTest, ATrimLineTakesItsWrappingFromTheDialog)
{
    EXPECT_EQ(Run(protocol::CommandLoftWrapping, "NodeID=" + Handle(*shelf)), std::pair(0, false));
    EXPECT_EQ(ui.PendingAnswers(), 0u);

    // A crown line along the wardrobe's left, right and front, round columns.
    CGuiGroup& trims = AddGroup(*composition, "顶角线", "角线");
    auto& crown = AddPart<CLoftPart>(trims, "顶角线", 1200, 30, 80);
    crown.sectfile = Section("crown.xml", 30, 80, 0);
    ASSERT_NE(Realiser().RealiseCabinetGroup(trims, false), nullptr);
    ASSERT_NE(crown.sceneNode, nullptr);
    const std::string node = "NodeID=" + Handle(crown);
    int shownMode = -1;
    bool shownAround = false;
    ui.AnswerModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "角线包裹方式");
        shownMode = d.findChild<QRadioButton*>("1100")->isChecked() ? 0 : -1;
        shownAround = d.findChild<QCheckBox*>("1143")->isChecked();
        d.findChild<QRadioButton*>("1103")->click();
        d.findChild<QCheckBox*>("1143")->setChecked(false);
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(Run(protocol::CommandLoftWrapping, node), std::pair(0, false));
    EXPECT_EQ(shownMode, 0);
    EXPECT_TRUE(shownAround);
    EXPECT_EQ(crown.PathType, 0);
    EXPECT_EQ(crown.CareZhu, 1);

    ui.AnswerModal([](QDialog& d) {
        d.findChild<QRadioButton*>("1103")->click();  // 四边
        d.findChild<QCheckBox*>("1143")->setChecked(false);
        d.findChild<QPushButton*>("1")->click();
        return d.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    });
    EXPECT_EQ(Run(protocol::CommandLoftWrapping, node), std::pair(1, true));
    EXPECT_EQ(crown.PathType, 3);
    EXPECT_EQ(crown.CareZhu, 0);
    EXPECT_NE(crown.sceneNode, nullptr);
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace lib3d::test
