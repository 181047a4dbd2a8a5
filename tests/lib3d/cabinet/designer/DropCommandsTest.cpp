// Templates dropped at the cursor on the null-driver room (the pick put in by the test): a top
// cabinet stands on its base at the base's width and depth, an arc cabinet beside it, another
// composition on the picked wall at the wall's base; a drop on neither is told and refused; a
// template that does not load only draws. Racks and boards go into the cabinet under the cursor.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include "lib3d/cabinet/designer/CabinetCommandTable.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/frame/ControllerCabinetHost.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/NodeFields.h"

#include <fstream>

namespace lib3d::test {
namespace {

// Drops template files onto nodes of a realised room and checks where the result ends up. Drop
// wraps a made-up pick in a command context, looks the command up in the table by its id and runs
// it; Composition writes the template to drop. The tests then read the ending, the placement of
// the last listed composition, the children of the cabinet and the messages shown. The fixture's
// cabinet serves as the base, and its parts must be realised first because a pick refers to their
// scene nodes.
class DropCommandsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
        // The turn keeps the cabinet's own axes apart from the room's, so an offset applied along
        // the wrong axes misses the expected place.
        cabinet->placement.RotationZ = 30;
        Realise(*cabinet);
    }

    // Runs the command's row with the pick given, as the controller would; the ending taken.
    CommandEnd Drop(int id, const std::string& text, irr::scene::ISceneNode* node, irr::core::vector3df hit,
                    irr::core::vector3df normal = {0, 0, 1})
    {
        ControllerCabinetHost host(controller);
        CabinetCommandContext c{host,
                                controller.cabinet,
                                controller.selection,
                                &controller.Engine()->Extras(),
                                [&] { return CabinetPick{node, hit, normal, 0}; },
                                false};
        const CabinetCommandRow* row = FindCabinetCommandRow(id);
        EXPECT_TRUE(row);
        // A command may return an ending of its own; without one, the ending set in its table row
        // counts. An unknown id fails the check above and ends as Refused, so no null row is used.
        return row ? row->run(c, text).value_or(row->end) : CommandEnd::Refused;
    }

    // A composition template of the kind and name: one body with a board.
    std::string Composition(std::string_view kind, std::string_view name, double width = 800)
    {
        // The depth of 350 and the default width of 800 differ from the base's 600 and 1000, so a
        // size taken over from the base can be told from the template's own.
        const std::string xml =
            R"(<?xml version="1.0" encoding="UTF-8"?><ComposeGroup Name=")" + std::string(name) + R"(" GoodsType=")" +
            std::string(kind) + R"("><VarList><Var NickName="W" Value=")" + std::to_string(width) +
            R"("/><Var NickName="H" Value="700"/><Var NickName="D" Value="350"/></VarList>)"
            R"(<SingleGroup type="0" Name="柜体" GoodsType="柜体"><ObjectList><Object class="panel" Name="底板">)"
            R"(<Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="18"/>)"
            R"(</Object></ObjectList></SingleGroup></ComposeGroup>)";
        const std::string path = files.path().toStdString() + "/" + std::string(name) + ".xml";
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    irr::scene::ISceneNode* BaseNode() const { return body->FindPartByName("顶板")->sceneNode; }

    irr::scene::ISceneNode* NodeOfKind(int kind)
    {
        for (irr::scene::ISceneNode* node : controller.document.nodeList)
            if (quvavr::GetNodeKind(node) == kind)
                return node;
        return nullptr;
    }
};

TEST_F(DropCommandsTest, CompositionStandsOnOrBesideItsBase)
{
    struct Case {
        const char* kind;
        const char* name;
        Vec3d at;  // in the base's frame
        double width, height;
    };
    // The hit point is the same for all four, so kind and name decide the place. The two arc
    // cabinets differ in name alone: the left one stands at minus its own width, -800, the right
    // one at the base's width, 1000. Only the top cabinet takes the base's width, and it alone
    // keeps its height of 700.
    const Case cases[] = {
        {"顶柜", "顶柜一", {0, 0, 2000}, 1000, 700},
        {"圆弧柜", "左圆弧柜", {-800, 0, 0}, 800, 2000},
        {"圆弧柜", "右圆弧柜", {1000, 0, 0}, 800, 2000},
        {"地柜", "地柜一", {0, 0, 2000}, 800, 2000},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const std::size_t listed = Lists().compositions.size();
        EXPECT_EQ(Drop(CommandDropComposition, Composition(t.kind, t.name), BaseNode(), At(*cabinet, {500, 300, 2000})),
                  CommandEnd::NoFrame);
        ASSERT_EQ(Lists().compositions.size(), listed + 1);
        CComposeGroup& placed = *Lists().compositions.back();
        const ObjectPlacement& p = placed.placement;
        // The offset is turned with the base before it is compared. Scene vectors hold floats,
        // hence the tolerance.
        const Vec3d expected = SceneToPlan(GroupFrameToWorld(*cabinet, t.at));
        EXPECT_NEAR(p.PositionX, expected.x, 0.01);
        EXPECT_NEAR(p.PositionY, expected.y, 0.01);
        EXPECT_NEAR(p.PositionZ, expected.z, 0.01);
        EXPECT_DOUBLE_EQ(p.SizeX, t.width);
        EXPECT_DOUBLE_EQ(p.SizeZ, t.height);
        EXPECT_DOUBLE_EQ(p.SizeY, 600);
        EXPECT_DOUBLE_EQ(p.RotationZ, 30);
        EXPECT_EQ(placed.TempleName, t.name);
        EXPECT_TRUE(AsGroup(placed.Child(0))->Child(0)->sceneNode);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DropCommandsTest, OnAWallACabinetStandsOnTheWallsBase)
{
    irr::scene::ISceneNode* wall = NodeOfKind(NodeKindWall);
    ASSERT_TRUE(wall);
    // The hit lies above the wall's origin, but the cabinets are measured from the wall's base: a
    // 地柜 stands on it and a 顶柜 hangs 1200 higher.
    const irr::core::vector3df hit = wall->getAbsolutePosition() + irr::core::vector3df(0, 12, 0);
    for (const char* kind : {"地柜", "顶柜"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Drop(CommandDropComposition, Composition(kind, std::string(kind) + "墙"), wall, hit),
                  CommandEnd::NoFrame);
        CComposeGroup& placed = *Lists().compositions.back();
        EXPECT_EQ(placed.wallNode, wall);
        EXPECT_DOUBLE_EQ(placed.placement.RotationZ, wall->getRotation().Y + 180.0);
        const double base = SceneToPlan(wall->getAbsolutePosition()).z;
        EXPECT_NEAR(placed.placement.PositionZ, std::string_view(kind) == "顶柜" ? base + 1200 : base, 0.01);
    }
}

// No composition may be added by any of the three drops, which the count at the end covers at
// once. The first pick is a node that is neither wall nor cabinet, the last has no node at all.
TEST_F(DropCommandsTest, NeitherWallNorCabinetIsToldAndABadTemplateOnlyDraws)
{
    const std::size_t listed = Lists().compositions.size();
    EXPECT_EQ(Drop(CommandDropComposition, Composition("地柜", "地柜二"), Scene().addEmptySceneNode(), {0, 0, 0}),
              CommandEnd::Refused);
    EXPECT_EQ(Messages(), std::vector<std::string>{"软件提示:请将柜体拖拽到墙面或对应的下柜。"});
    ui.ClearRecords();
    // A template that cannot be loaded ends like a successful drop, so the ending alone does not
    // show that nothing was placed.
    EXPECT_EQ(Drop(CommandDropComposition, files.path().toStdString() + "/无.xml", BaseNode(), {0, 0, 0}),
              CommandEnd::NoFrame);
    EXPECT_EQ(Drop(CommandDropComposition, Composition("地柜", "地柜三"), nullptr, {0, 0, 0}), CommandEnd::Refused);
    EXPECT_EQ(Lists().compositions.size(), listed);
}

TEST_F(DropCommandsTest, BoardsGoIntoTheCabinetUnderTheCursor)
{
    const std::string frame = platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\框式板.xml");
    CCabinetPart& side = *body->FindPartByName("左侧板");
    // Dropped on the side's inner face: the drop point lies 1 mm inside the bay.
    const irr::core::vector3df hit = At(*cabinet, {18, 300, 600});
    // The difference of two points along the cabinet's X axis gives a normal that follows its turn
    // of 30 degrees.
    const irr::core::vector3df inwards = At(*cabinet, {19, 300, 600}) - hit;
    EXPECT_EQ(Drop(CommandDropRackOrBoard, frame, side.sceneNode, hit, inwards), CommandEnd::Frame);
    EXPECT_EQ(body->FindPartByName("左侧板"), nullptr);
    // The new board is appended to the cabinet itself, while the side it replaces was a part of
    // the body.
    ASSERT_TRUE(dynamic_cast<CFrameBoardGroup*>(cabinet->Child(cabinet->ChildCount() - 1)));

    // A rack dropped on the rack takes its place.
    const std::string rackTemplate = platform::fs::ProgramPath("\\定制产品\\功能件\\酒格架\\酒格架.xml");
    const irr::core::vector3df onRack = At(*cabinet, {700, 549, 1500});
    EXPECT_EQ(Drop(CommandDropRackOrBoard, rackTemplate, rack->Child(0)->sceneNode, onRack), CommandEnd::Frame);
    std::vector<const CGuiGroup*> racks;
    for (std::size_t i = 0; i < cabinet->ChildCount(); ++i)
        if (const CGuiGroup* group = AsGroup(cabinet->Child(i)); group && group->GoodsType == "酒格架")
            racks.push_back(group);
    // Exactly one rack may remain; two would mean that the new one was added beside the old.
    ASSERT_EQ(racks.size(), 1u);
    EXPECT_EQ(racks[0]->TemplateFile, rackTemplate);
    EXPECT_NEAR(racks[0]->placement.SizeZ, 964, 0.01);

    // A template of another kind changes nothing; a node of no cabinet refuses.
    const std::size_t children = cabinet->ChildCount();
    const std::string drawer = platform::fs::ProgramPath("\\定制产品\\功能件\\抽屉\\抽屉.xml");
    // The ending is Frame here too, so the unchanged number of children is what shows that the
    // drawer was not taken.
    EXPECT_EQ(Drop(CommandDropRackOrBoard, drawer, leftShelf->Child(0)->sceneNode, At(*cabinet, {200, 300, 1218})),
              CommandEnd::Frame);
    EXPECT_EQ(cabinet->ChildCount(), children);
    EXPECT_EQ(Drop(CommandDropRackOrBoard, frame, NodeOfKind(NodeKindWall), {0, 0, 0}), CommandEnd::Refused);
}

}  // namespace
}  // namespace lib3d::test
