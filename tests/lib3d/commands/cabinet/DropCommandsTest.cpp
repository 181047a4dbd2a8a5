// Templates dropped at the cursor on the null-driver room (the pick put in by the test): a top
// cabinet stands on its base at the base's width and depth, an arc cabinet beside it, another
// composition on the picked wall at the wall's base and between its ends; a drop on neither is
// told and refused; a template that does not load only draws. Racks and boards go into the cabinet under the cursor.
// A saved cabinet stands apart at the hit point, turned as what it was dropped on, or goes into
// the bay hit as a module when the user says so; a module file goes into the bay hit.
#include "tests/lib3d/cabinet/realise/BayCabinet.h"

#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/NodeFields.h"

#include <fstream>

namespace lib3d::test {
namespace {

class DropCommandsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        BuildCabinet();
        // The body's own middle side bounds the bays, as in a wardrobe from a template.
        Board(*body, "中侧板", {491, 0, 18}, {18, 600, 1964});
        cabinet->placement.RotationZ = 30;
        Realise(*cabinet);
    }

    // Runs the command's row with the pick given, as the controller would; the ending taken.
    CommandEnd Drop(int id, const std::string& text, irr::scene::ISceneNode* node, irr::core::vector3df hit,
                    irr::core::vector3df normal = {0, 0, 1})
    {
        SessionCabinetHost host(controller.session);
        CabinetCommandContext c{host,
                                controller.session,
                                controller.session.cabinet,
                                controller.session.selection,
                                &controller.Engine()->Extras(),
                                [&] { return CabinetPick{node, hit, normal, 0}; },
                                keepHeight};
        const CabinetCommandRow* row = FindCabinetCommandRow(id);
        EXPECT_TRUE(row);
        return row ? row->run(c, text).value_or(row->end) : CommandEnd::Refused;
    }

    // A composition template of the kind and name: one body with a board.
    std::string Composition(std::string_view kind, std::string_view name, double width = 800)
    {
        const std::string xml =
            R"(<?xml version="1.0" encoding="UTF-8"?><ComposeGroup Name=")" + std::string(name) + R"(" GoodsType=")" +
            std::string(kind) + R"("><VarList><Var NickName="W" Value=")" + std::to_string(width) +
            R"("/><Var NickName="H" Value="700"/><Var NickName="D" Value="350"/></VarList>)"
            R"(<SingleGroup type="0" Name="柜体" GoodsType="柜体"><ObjectList><Object class="panel" Name="底板">)"
            R"(<Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="18"/>)"
            R"(</Object></ObjectList></SingleGroup></ComposeGroup>)";
        const std::string path = files.path().toStdString() + "/" + std::string(name) + ".xml";
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    // A saved wardrobe: its body and one shelf as wide as it, 800 mm up.
    std::string ShelfCabinet(std::string_view name)
    {
        constexpr const char* board = R"(<ObjectList><Object class="panel" Name="板"><Var Name="size_x" Value="W"/>)"
                                      R"(<Var Name="size_y" Value="D"/><Var Name="size_z" Value="18"/></Object></ObjectList>)";
        const std::string xml = R"(<ComposeGroup Name=")" + std::string(name) + R"(" GoodsType="整体衣柜">)"
                                R"(<VarList><Var NickName="W" Value="800"/><Var NickName="H" Value="2000"/>)"
                                R"(<Var NickName="D" Value="500"/><Var NickName="TL" Value="18"/><Var NickName="TR" Value="18"/>)"
                                R"(</VarList><SingleGroup type="0" Name="柜体" GoodsType="柜体">)" + std::string(board) +
                                R"(</SingleGroup><SingleGroup type="2" Name="存层板" GoodsType="层板" xpos="0" zpos="800">)"
                                R"(<VarList><Var NickName="W" Value="W"/></VarList><SingleGroup GoodsType="层板"><VarList>)"
                                R"(<Var NickName="W" Value="100"/><Var NickName="D" Value="500"/></VarList>)" + board +
                                "</SingleGroup></SingleGroup></ComposeGroup>";
        const std::string path = files.path().toStdString() + "/" + std::string(name) + ".xml";
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    // The names of the cabinet's groups standing in its right bay (x 509 to 982).
    std::vector<std::string> RightBay() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < cabinet->ChildCount(); ++i) {
            const ObjectPlacement& p = cabinet->Child(i)->placement;
            if (p.PositionX >= 500 && p.PositionX + p.SizeX <= 990)
                names.push_back(p.ObjectName);
        }
        return names;
    }

    irr::scene::ISceneNode* BaseNode() const { return body->FindPartByName("顶板")->sceneNode; }

    irr::scene::ISceneNode* NodeOfKind(int kind)
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == kind)
                return node;
        return nullptr;
    }

    bool keepHeight = false;  // the drop option of MainCommand 5014
};

TEST_F(DropCommandsTest, CompositionStandsOnOrBesideItsBase)
{
    struct Case {
        const char* kind;
        const char* name;
        Vec3d at;  // in the base's frame
        double width, height;
    };
    const Case cases[] = {
        {"顶柜", "顶柜一", {0, 0, 2000}, 1000, 700},
        {"圆弧柜", "左圆弧柜", {-800, 0, 0}, 800, 2000},
        {"圆弧柜", "右圆弧柜", {1000, 0, 0}, 800, 2000},
        {"地柜", "地柜一", {0, 0, 2000}, 800, 2000},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const std::size_t listed = Lists().compositions.size();
        EXPECT_EQ(Drop(protocol::CommandDropComposition, Composition(t.kind, t.name), BaseNode(), At(*cabinet, {500, 300, 2000})),
                  CommandEnd::NoFrame);
        ASSERT_EQ(Lists().compositions.size(), listed + 1);
        CComposeGroup& placed = *Lists().compositions.back();
        const ObjectPlacement& p = placed.placement;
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
    const irr::core::vector3df hit = wall->getAbsolutePosition() + irr::core::vector3df(0, 12, 0);
    for (const char* kind : {"地柜", "顶柜"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Drop(protocol::CommandDropComposition, Composition(kind, std::string(kind) + "墙"), wall, hit),
                  CommandEnd::NoFrame);
        CComposeGroup& placed = *Lists().compositions.back();
        EXPECT_EQ(placed.wallNode, wall);
        EXPECT_DOUBLE_EQ(placed.placement.RotationZ, wall->getRotation().Y + 180.0);
        const double base = SceneToPlan(wall->getAbsolutePosition()).z;
        EXPECT_NEAR(placed.placement.PositionZ, std::string_view(kind) == "顶柜" ? base + 1200 : base, 0.01);
    }
}

TEST_F(DropCommandsTest, TheBundledCurtainDroppedNearAWallsEndStaysOffTheWallAcrossIt)
{
    // The curtain is 2400 wide; the wall runs 4000 from corner to corner.
    irr::scene::ISceneNode* wall = NodeOfKind(NodeKindWall);
    ASSERT_TRUE(wall);
    const std::pair<irr::core::vector3df, irr::core::vector3df> ends = GetWallFloorEnds(Realiser(), *wall);
    const irr::core::vector3df first = ends.first;
    irr::core::vector3df direction = ends.second - first;
    const float length = direction.getLength();
    direction.normalize();
    const auto along = [&](const Vec3d& plan) {
        const irr::core::vector3df p = PlanToScene(plan.x, plan.y, plan.z) - first;
        return irr::core::vector3df(p.X, 0, p.Z).dotProduct(direction);
    };
    const std::string curtain = std::string(PROGRAM_FOLDER) + "/定制产品/窗帘/布艺窗帘.xml";
    for (const int id : {protocol::CommandDropComposition, protocol::CommandDropSavedCabinet}) {
        for (const float fromFirst : {3.0f, length - 3.0f}) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(fromFirst));
            const irr::core::vector3df hit = first + direction * fromFirst + irr::core::vector3df(0, 12, 0);
            ASSERT_EQ(Drop(id, curtain, wall, hit), CommandEnd::NoFrame);
            const CComposeGroup& placed = *Lists().compositions.back();
            ASSERT_EQ(placed.GoodsType, "窗帘");
            const float a = along(placed.LocalToWorld({}));
            const float b = along(placed.LocalToWorld({placed.placement.SizeX, 0, 0}));
            EXPECT_NEAR(std::fabs(b - a), 24.0f, 1e-3f);
            // Moved along the wall no further than it takes: from the hit, its width runs the way
            // the wall turns it; where that would pass the wall's end, it ends there.
            const float start = b > a ? fromFirst : fromFirst - 24.0f;
            EXPECT_NEAR(std::min(a, b), std::clamp(start, 0.0f, length - 24.0f), 1e-3f);
            // Its nodes stand where it does.
            const CCabinetPart* body = AsGroup(placed.Child(0))->Child(0);
            ASSERT_TRUE(body->sceneNode);
            EXPECT_LE(std::fabs(along(SceneToPlan(body->sceneNode->getAbsolutePosition())) - (a + b) / 2), 12.01f);
        }
    }
}

TEST_F(DropCommandsTest, NeitherWallNorCabinetIsToldAndABadTemplateOnlyDraws)
{
    const std::size_t listed = Lists().compositions.size();
    EXPECT_EQ(Drop(protocol::CommandDropComposition, Composition("地柜", "地柜二"), Scene().addEmptySceneNode(), {0, 0, 0}),
              CommandEnd::Refused);
    EXPECT_EQ(Messages(), std::vector<std::string>{"软件提示:请将柜体拖拽到墙面或对应的下柜。"});
    ui.ClearRecords();
    EXPECT_EQ(Drop(protocol::CommandDropComposition, files.path().toStdString() + "/无.xml", BaseNode(), {0, 0, 0}),
              CommandEnd::NoFrame);
    EXPECT_EQ(Drop(protocol::CommandDropComposition, Composition("地柜", "地柜三"), nullptr, {0, 0, 0}), CommandEnd::Refused);
    EXPECT_EQ(Lists().compositions.size(), listed);
}

TEST_F(DropCommandsTest, BoardsGoIntoTheCabinetUnderTheCursor)
{
    const std::string frame = platform::fs::ProgramPath("\\定制产品\\功能件\\框式板\\框式板.xml");
    CCabinetPart& side = *body->FindPartByName("左侧板");
    // Dropped on the side's inner face: the drop point lies 1 mm inside the bay.
    const irr::core::vector3df hit = At(*cabinet, {18, 300, 600});
    const irr::core::vector3df inwards = At(*cabinet, {19, 300, 600}) - hit;
    EXPECT_EQ(Drop(protocol::CommandDropRackOrBoard, frame, side.sceneNode, hit, inwards), CommandEnd::Frame);
    EXPECT_EQ(body->FindPartByName("左侧板"), nullptr);
    ASSERT_TRUE(dynamic_cast<CFrameBoardGroup*>(cabinet->Child(cabinet->ChildCount() - 1)));

    // A rack dropped on the rack takes its place.
    const std::string rackTemplate = platform::fs::ProgramPath("\\定制产品\\功能件\\酒格架\\酒格架.xml");
    const irr::core::vector3df onRack = At(*cabinet, {700, 549, 1500});
    EXPECT_EQ(Drop(protocol::CommandDropRackOrBoard, rackTemplate, rack->Child(0)->sceneNode, onRack), CommandEnd::Frame);
    std::vector<const CGuiGroup*> racks;
    for (std::size_t i = 0; i < cabinet->ChildCount(); ++i)
        if (const CGuiGroup* group = AsGroup(cabinet->Child(i)); group && group->GoodsType == "酒格架")
            racks.push_back(group);
    ASSERT_EQ(racks.size(), 1u);
    EXPECT_EQ(racks[0]->TemplateFile, rackTemplate);
    EXPECT_NEAR(racks[0]->placement.SizeZ, 964, 0.01);

    // A template of another kind changes nothing; a node of no cabinet refuses.
    const std::size_t children = cabinet->ChildCount();
    const std::string drawer = platform::fs::ProgramPath("\\定制产品\\功能件\\抽屉\\抽屉.xml");
    EXPECT_EQ(Drop(protocol::CommandDropRackOrBoard, drawer, leftShelf->Child(0)->sceneNode, At(*cabinet, {200, 300, 1218})),
              CommandEnd::Frame);
    EXPECT_EQ(cabinet->ChildCount(), children);
    EXPECT_EQ(Drop(protocol::CommandDropRackOrBoard, frame, NodeOfKind(NodeKindWall), {0, 0, 0}), CommandEnd::Refused);
}

TEST_F(DropCommandsTest, ASavedCabinetStandsApartTurnedAsWhatItWasDroppedOn)
{
    irr::scene::ISceneNode* wall = NodeOfKind(NodeKindWall);
    ASSERT_TRUE(wall);
    struct Case {
        const char* name;
        irr::scene::ISceneNode* node;
        irr::core::vector3df hit;
        bool keepHeight;
        bool asked;  // "No" is the answer
        double rotation;
    };
    const irr::core::vector3df inBase = At(*cabinet, {300, 300, 1500});
    const irr::core::vector3df onWall = wall->getAbsolutePosition() + irr::core::vector3df(0, 12, 0);
    const Case cases[] = {
        {"存柜一", BaseNode(), inBase, false, true, 30},
        {"存柜二", BaseNode(), inBase, true, true, 30},
        {"存柜三", wall, onWall, false, false, wall->getRotation().Y + 180.0},
        {"存柜四", wall, onWall, true, false, wall->getRotation().Y + 180.0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ui.ClearRecords();
        ui.AnswerMessageBox(platform::ui::Answer::No);
        keepHeight = t.keepHeight;
        const std::size_t listed = Lists().compositions.size();
        EXPECT_EQ(Drop(protocol::CommandDropSavedCabinet, ShelfCabinet(t.name), t.node, t.hit), CommandEnd::NoFrame);
        ASSERT_EQ(Lists().compositions.size(), listed + 1);
        const CComposeGroup& placed = *Lists().compositions.back();
        const Vec3d at = SceneToPlan(t.hit);
        EXPECT_NEAR(placed.placement.PositionX, at.x, 0.01);
        EXPECT_NEAR(placed.placement.PositionY, at.y, 0.01);
        // On the floor unless the drop option keeps the height that was hit.
        EXPECT_NEAR(placed.placement.PositionZ, t.keepHeight ? at.z : 0.0, 0.01);
        EXPECT_DOUBLE_EQ(placed.placement.RotationZ, t.rotation);
        EXPECT_EQ(placed.wallNode, t.node == wall ? wall : nullptr);
        EXPECT_EQ(placed.TempleName, t.name);
        EXPECT_EQ(placed.ChildCount(), 2u);
        EXPECT_EQ(Messages(), t.asked ? std::vector<std::string>{"软件提示:是否以模组方式调入？"} : std::vector<std::string>{});
    }

    // A file that does not load draws and leaves the lists as they were; nothing hit refuses.
    const std::size_t listed = Lists().compositions.size();
    EXPECT_EQ(Drop(protocol::CommandDropSavedCabinet, files.path().toStdString() + "/无.xml", wall, onWall), CommandEnd::Frame);
    EXPECT_EQ(Drop(protocol::CommandDropSavedCabinet, ShelfCabinet("存柜五"), nullptr, onWall), CommandEnd::Refused);
    EXPECT_EQ(Lists().compositions.size(), listed);
}

TEST_F(DropCommandsTest, OnADoorOrWindowACurtainOrCasingFacesOutOfTheOpening)
{
    // An opening 1000 mm each way, 10 scene units up, turned by 90 degrees.
    irr::scene::ISceneNode* opening = Scene().addCubeSceneNode(10, nullptr, -1, {5, 10, 5}, {0, 90, 0});
    quvavr::SetNodeKind(opening, NodeKindOpening);
    opening->updateAbsolutePosition();
    struct Case {
        const char* kind;
        const char* name;
        double rotation;
        Vec3d size;  // W, H, D
        double z;
    };
    const Case cases[] = {
        {"窗帘", "外飘窗帘", 270, {900, 900, 900}, 1050},  // a bay window's less 100 mm, 50 mm over its foot
        {"窗帘", "平开窗帘", 270, {800, 700, 350}, 0},
        {"哑口套", "哑口套一", 270, {1000, 1000, 1000}, -1},
        {"地柜", "地柜五", 90, {800, 700, 350}, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(Drop(protocol::CommandDropSavedCabinet, Composition(t.kind, t.name), opening, {5, 12, 5}), CommandEnd::NoFrame);
        const ObjectPlacement& p = Lists().compositions.back()->placement;
        EXPECT_DOUBLE_EQ(p.RotationZ, t.rotation);
        EXPECT_NEAR(p.SizeX, t.size.x, 0.01);
        EXPECT_NEAR(p.SizeZ, t.size.y, 0.01);
        EXPECT_NEAR(p.SizeY, t.size.z, 0.01);
        if (t.z >= 0) {
            EXPECT_NEAR(p.PositionZ, t.z, 0.01);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DropCommandsTest, ModulesAndSavedCabinetsGoIntoTheBayHit)
{
    // A saved cabinet taken as a module: its shelf replaces the bay's shelf and rack, the door
    // stays and no composition is added.
    const std::size_t listed = Lists().compositions.size();
    ui.AnswerMessageBox(platform::ui::Answer::Yes);
    EXPECT_EQ(Drop(protocol::CommandDropSavedCabinet, ShelfCabinet("存柜"), rightShelf->Child(0)->sceneNode,
                   At(*cabinet, {700, 300, 1009})),
              CommandEnd::Frame);
    EXPECT_EQ(Lists().compositions.size(), listed);
    EXPECT_EQ(RightBay(), (std::vector<std::string>{"掩门", "存层板"}));
    const ObjectPlacement& shelf = cabinet->Child(cabinet->ChildCount() - 1)->placement;
    EXPECT_NEAR(shelf.PositionX, 509, 0.01);
    EXPECT_NEAR(shelf.SizeX, 473, 0.01);

    // The bundled drawer module dropped on the bay's back board: two drawers and a shelf
    // within the same sides. Its groups as wide as "W" take the bay's width, not the wardrobe's.
    cabinet->SetVarValue("W", 1000);
    const std::string module = platform::fs::ProgramPath("\\定制产品\\功能件\\模组\\抽屉组.xml");
    const irr::core::vector3df onBack = At(*cabinet, {700, 9, 1500});
    EXPECT_EQ(Drop(protocol::CommandDropModule, module, body->FindPartByName("背板")->sceneNode, onBack,
                   At(*cabinet, {700, 10, 1500}) - onBack),
              CommandEnd::Frame);
    EXPECT_EQ(RightBay(), (std::vector<std::string>{"掩门", "下抽屉", "上抽屉", "隔板"}));
    for (std::size_t i = cabinet->ChildCount() - 3; i < cabinet->ChildCount(); ++i) {
        const ObjectPlacement& p = cabinet->Child(i)->placement;
        SCOPED_TRACE(p.ObjectName);
        EXPECT_GE(p.PositionX, 509 - 0.01);
        EXPECT_LE(p.PositionX + p.SizeX, 982 + 0.01);
        EXPECT_GT(p.SizeX, 400);
    }

    // Over no cabinet a module has no bay.
    EXPECT_EQ(Drop(protocol::CommandDropModule, module, NodeOfKind(NodeKindWall), {0, 0, 0}), CommandEnd::Refused);
}

}  // namespace
}  // namespace lib3d::test
