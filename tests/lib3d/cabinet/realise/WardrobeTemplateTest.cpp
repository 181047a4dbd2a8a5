// Wardrobes from templates through scene command 5143, seen from a set camera: the wall is
// looked up by its id and must be a piece of a wall (either face or the top: the wardrobe goes on
// the face into the room); the wardrobe lands at either end of it or a distance
// along it, takes its size, style and finish, and its template's bays are divided by dividers
// and shelf rows from its evaluated size; its dividers follow a later height. A single cabinet dropped as a composition stands on the floor unless it is
// a lintel or the height is kept.
#include "CabinetTrees.h"

#include "lib3d/cabinet/parts/CBarPart.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/cabinet/realise/WardrobeTemplates.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

#include <ICameraSceneNode.h>

#include <algorithm>
#include <fstream>
#include <tuple>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// A wardrobe 2000 x 600 x 2400 of size grade 1 with a profiled side board, the three skirting
// bars (drawn with the bundled rail's section) and a side column at each end.
constexpr const char* kStyledWardrobe = R"(<?xml version="1.0" encoding="UTF-8"?>
<ComposeGroup Name="样式衣柜" GoodsType="整体衣柜" GroupType="1">
  <VarList Name="参数列表">
    <Var Name="宽度" NickName="W" Value="2000"/><Var Name="高度" NickName="H" Value="2400"/>
    <Var Name="深度" NickName="D" Value="600"/><Var Name="板厚" NickName="T" Value="18"/>
    <Var Name="顶高" NickName="TH" Value="100"/>
  </VarList>
  <SingleGroup type="0" Name="柜体" GoodsType="柜体" zpos="0">
    <ObjectList Name="物体列表">
      <Object class="panel" Name="左侧板"><Var Name="pos_x" Value="0"/><Var Name="size_x" Value="T"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
      <Object class="panel" Name="右侧板"><Var Name="pos_x" Value="W-T"/><Var Name="size_x" Value="T"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object>
      <Object class="vbar" Name="侧板线条" sect="挂衣杆.xml" shapewidth="30" countdir="1"><Var Name="size_x" Value="25"/><Var Name="size_y" Value="15"/><Var Name="size_z" Value="H"/></Object>
      <Object class="hbar" Name="前裙板" sect="挂衣杆.xml" countdir="3"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="25"/><Var Name="size_z" Value="15"/></Object>
      <Object class="dbar" Name="左裙板" sect="挂衣杆.xml"><Var Name="size_x" Value="25"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="15"/></Object>
      <Object class="dbar" Name="右裙板" sect="挂衣杆.xml"><Var Name="pos_x" Value="W-25"/><Var Name="size_x" Value="25"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="15"/></Object>
    </ObjectList>
  </SingleGroup>
  <SingleGroup type="4" Name="左柱" GoodsType="侧饰柱" x="0" y="0" z="0" width="60" depth="600" height="2400">
    <ObjectList><Object class="panel" Name="旧柱"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object></ObjectList>
  </SingleGroup>
  <SingleGroup type="4" Name="右柱" GoodsType="侧饰柱" x="1940" y="0" z="0" width="60" depth="600" height="2400">
    <ObjectList><Object class="panel" Name="旧柱"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object></ObjectList>
  </SingleGroup>
</ComposeGroup>
)";

// A single cabinet of the kind: one board, 800 x 20 x 150.
std::string SingleCabinet(std::string_view kind)
{
    // The kind is spliced into the GoodsType attribute as it stands, so it must hold no quote or
    // markup character. Name stays 单件 whatever the kind is, which lets a test tell a name taken
    // from the file's name from one taken from this attribute. The board's sizes are formulas over
    // W, D and H, not numbers of their own.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<SingleGroup Name="单件" GoodsType=")" + std::string(kind) + R"(">
  <VarList><Var NickName="W" Value="800"/><Var NickName="D" Value="20"/><Var NickName="H" Value="150"/></VarList>
  <ObjectList><Object class="panel" Name="板"><Var Name="size_x" Value="W"/><Var Name="size_y" Value="D"/><Var Name="size_z" Value="H"/></Object></ObjectList>
</SingleGroup>
)";
}

// Cases that use this template expect TempleName to be 两门衣柜, the file's name without folder and
// extension.
constexpr const char* kTwoDoor = "\\定制产品\\整体衣柜\\两门衣柜.xml";

// Puts wardrobes on the inherited north wall and knows where that wall's foot begins and ends.
// Expected places are worked out in scene units, where 1 unit is 100 mm, while records and
// placements are in millimetres. A test that makes several wardrobes calls ClearWardrobes before
// each one, because Made expects exactly one in the list, and messages left from an earlier case
// would spoil the checks for none.
class WardrobeTemplateTest : public NorthWallTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns from that function alone; without this
        // wrapper the lines below would go on and dereference a wall that may not have been found.
        ASSERT_NO_FATAL_FAILURE(NorthWallTest::SetUp());
        std::tie(first, second) = GetWallFloorEnds(Realiser(), *wall);
        along = second - first;
        // With length 1 the vector can be scaled directly by scene units: along * 5 is a step of
        // 500 mm from the first end towards the second.
        along.normalize();
        styled = Write("样式衣柜.xml", kStyledWardrobe);
    }

    std::string Write(const std::string& name, std::string_view text)
    {
        const std::string path = files.path().toStdString() + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a command reads it. Binary mode keeps the bytes of the
        // template as written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Records name nodes by the engine's handle number, the same number for WallNodeID and for
    // NodeID, and not by the id a scene node carries itself.
    int IdOf(irr::scene::ISceneNode* node) { return static_cast<int>(controller.Engine()->Extras().Nodes().HandleOf(node).v); }

    std::string OnWall(std::string_view rest, irr::scene::ISceneNode* on = nullptr)
    {
        // Without a node the record names the north wall. The rest may end in an empty set of
        // keys, which leaves a trailing & in the record; the case without a style relies on that
        // being accepted.
        return "WallNodeID=" + std::to_string(IdOf(on ? on : wall)) + "&" + std::string(rest);
    }

    // The one wardrobe made, or a failure.
    CComposeGroup* Made()
    {
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a pointer. Callers must therefore check for null themselves. With more than
        // one composition the test is marked failed, but the newest is still returned.
        EXPECT_EQ(Lists().compositions.size(), 1u);
        return Lists().compositions.empty() ? nullptr : Lists().compositions.back().get();
    }

    static std::vector<CGuiGroup*> ChildrenOfKind(const CComposeGroup& c, std::string_view kind)
    {
        std::vector<CGuiGroup*> found;
        // Looks at direct children alone, not at groups inside them, and skips a child that is no
        // group. The children's order is kept, which the divider test needs when it compares
        // positions as a list.
        for (std::size_t i = 0; i < c.ChildCount(); ++i)
            if (CGuiGroup* group = AsGroup(c.Child(i)); group && group->GoodsType == kind)
                found.push_back(group);
        return found;
    }

    [[nodiscard]] vector3df SceneOrigin(const CComposeGroup& c) const
    {
        // The placement is in plan millimetres with Z up; the result is a scene point with Y up,
        // so it can be compared with points built from the wall's ends.
        return PlanToScene(c.placement.PositionX, c.placement.PositionY, c.placement.PositionZ);
    }

    // Every wardrobe leaves the scene with its nodes.
    void ClearWardrobes()
    {
        // Deleting from the back until the list is empty relies on each call taking its
        // composition off the list. No reference into the list is held across a call, so the
        // shrinking list does no harm.
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
        // Messages are dropped as well, so that a later check for no messages speaks of the next
        // wardrobe and not of the ones before it.
        ui.ClearRecords();
    }

    // The wall's two foot corners in the scene, and the unit direction from the first to the
    // second.
    vector3df first, second, along;
    // Path of the written copy of kStyledWardrobe, ready to be put after XmlFile= in a record.
    std::string styled;
};

// Five records that must make nothing. A missing wall id and a missing template are refused
// without the wall message; an id that is given but leads to no wall, be it a floor, unknown or
// not a number, is refused with it.
TEST_F(WardrobeTemplateTest, AWallIdThatNamesNoListedWallIsRefused)
{
    irr::scene::ISceneNode* floor = nullptr;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindFloor)
            floor = node;
    // The search above has no break, so the last floor piece found is used; which one does not
    // matter, but without any the floor case would have no id to send.
    ASSERT_NE(floor, nullptr);
    struct Case {
        const char* name;
        std::string text;
        bool told;  // the message "未找到附着墙体。"
    };
    // The last case names a real wall, so its refusal can come only from the template file that
    // does not exist.
    const Case cases[] = {
        {"no wall id", std::string("XmlFile=") + kTwoDoor, false},
        {"a floor", "WallNodeID=" + std::to_string(IdOf(floor)) + "&XmlFile=" + kTwoDoor, true},
        {"an unknown id", std::string("WallNodeID=999999&XmlFile=") + kTwoDoor, true},
        {"not a number", std::string("WallNodeID=12.5abc&XmlFile=") + kTwoDoor, true},
        {"no template", OnWall("XmlFile=\\定制产品\\整体衣柜\\没有.xml"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearRecords();
        EXPECT_FALSE(controller.SceneCommand(protocol::CommandWardrobe, c.text));
        EXPECT_TRUE(Lists().compositions.empty());
        const std::vector<std::string> told = Messages();
        // Counts this exact text: one copy for a told case, so a message shown twice fails too.
        // For the others it proves only that this message is absent, not that nothing was said.
        EXPECT_EQ(std::count(told.begin(), told.end(), "软件提示:未找到附着墙体。"), c.told ? 1 : 0);
    }
}

TEST_F(WardrobeTemplateTest, TheWardrobeStandsAtAWallEndOrADistanceFacingOutOfTheWall)
{
    struct Case {
        const char* name;
        std::string keys;
        vector3df at;  // scene point of the origin
    };
    // The origin is the wardrobe's corner nearer the first end, so from the second end the width
    // has to be taken off too. Width 1200 at distance 0 lies 12 units before the second end.
    // Without a width the template's 1800 counts: 300 + 1800 = 2100 mm, or 21 units. The plain
    // position is already in scene units and is not scaled, and the missing height reads as 0.
    const Case cases[] = {
        {"distance from the first end", "PosType=1&Distance=500&Width=2000", first + along * 5.0f},
        {"second end, width given", "PosType=2&Distance=0&Width=1200", second - along * 12.0f},
        {"second end, template width", "PosType=2&Distance=300", second - along * 21.0f},
        {"plain position", "xpos=-10&zpos=5", vector3df(-10, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWardrobes();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, OnWall("XmlFile=" + std::string(kTwoDoor) + "&" + c.keys)));
        const CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(SceneOrigin(*made).equals(c.at, 1e-3f)) << SceneOrigin(*made).X << "," << SceneOrigin(*made).Z;
        EXPECT_EQ(made->wallNode, wall);
        // A turn about the plan's Z axis answers to a turn about the scene's Y axis. The half turn
        // added to the wall's own angle makes the wardrobe face away from the wall.
        EXPECT_DOUBLE_EQ(made->placement.RotationZ, wall->getRotation().Y + 180.0);
        EXPECT_EQ(made->TempleName, "两门衣柜");
        EXPECT_FALSE(controller.session.undo.texts.empty());
        EXPECT_TRUE(Messages().empty());
    }

    // A wall whose two corners coincide gives no direction: the wardrobe lands on the corner.
    auto post = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {0, 2.8f, 0});
    // The mesh is a box without width or depth, so both foot corners fall on the node's own
    // position.
    irr::scene::ISceneNode* point = quvavr::AddMeshNode(Scene(), post.get(), nullptr, 1);
    point->setPosition({-5, 0, 8});
    // Irrlicht's setPosition changes the relative position only. Until the absolute transform is
    // brought up to date, corners computed from it would still be at the old place.
    point->updateAbsolutePosition();
    // The node must be marked as a wall and stand in the document's list before the command, or
    // its id would be refused as no wall.
    quvavr::SetNodeKind(point, NodeKindWall);
    controller.session.document.nodeList.push_back(point);
    ClearWardrobes();
    // The distance of 500 is given on purpose: any direction made up for this wall would show as a
    // shift of 5 units away from the corner.
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe,
                                        OnWall("XmlFile=" + std::string(kTwoDoor) + "&PosType=1&Distance=500", point)));
    ASSERT_NE(Made(), nullptr);
    EXPECT_TRUE(SceneOrigin(*Made()).equals({-5, 0, 8}, 1e-3f));
}

// A wall consists of several nodes, and a user may pick any of them. Whatever piece the record
// names, and wherever the camera and the click are, the wardrobe must be tied to the inner face,
// turned as that face asks and stand in the room.
TEST_F(WardrobeTemplateTest, AnyPieceOfTheWallStandsTheWardrobeOnTheFaceIntoTheRoom)
{
    // The line runs from plan y -1500, outside, to 1500, inside, at a height of 1000. It meets the
    // outer face at y -200 before the inner one at 0, so the first hit is the outer face.
    irr::scene::ISceneNode* outer =
        PickWallAlongLine(controller.session.document, {PlanToScene(2000, -1500, 1000), PlanToScene(2000, 1500, 1000)});
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer, wall);
    // The north wall's top: over the wall's thickness, plan y -200 to 0 mm.
    irr::scene::ISceneNode* top = nullptr;
    // The point lies in the middle of the wall's thickness at its full height of 2800. Irrlicht
    // counts a box's border as inside, so a top without any thickness of its own is found as well.
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (std::string_view(node->getName()).starts_with("walltop") && WorldBox(*node).isPointInside(PlanToScene(2000, -100, 2800)))
            top = node;
    ASSERT_NE(top, nullptr);
    // Must be read before the next line: addCameraSceneNode makes the new camera the active one by
    // default, and the inside camera would no longer be the one returned here.
    irr::scene::ICameraSceneNode* inside = Scene().getActiveCamera();
    irr::scene::ICameraSceneNode* outside = Scene().addCameraSceneNode(nullptr, PlanToScene(2000, -3000, 4000));
    // Brings the absolute position up to date, since no frame is drawn before the camera is used.
    outside->updateAbsolutePosition();
    Selection& selected = controller.session.selection;
    struct Case {
        const char* name;
        irr::scene::ISceneNode* picked;
        irr::scene::ISceneNode* clicked;  // with the click's point on it
        vector3df point;
        irr::scene::ICameraSceneNode* camera;
    };
    // The clicks on the top are at y -190, 10 mm from the outer edge, where taking the nearest
    // face would choose the wrong side. The last case has no clicked node, so there the click can
    // give no hint.
    const Case cases[] = {
        {"the face into the room", wall, wall, PlanToScene(2000, 0, 1000), inside},
        {"the face outside", outer, outer, PlanToScene(2000, -200, 1000), outside},
        {"the top by its outer edge", top, top, PlanToScene(2000, -190, 2800), inside},
        {"the top seen from outside", top, top, PlanToScene(2000, -190, 2800), outside},
        {"the top clicked before", top, nullptr, {}, inside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWardrobes();
        Scene().setActiveCamera(c.camera);
        // The selection belongs to the session and outlives a case, so both fields are set anew
        // each time; otherwise the case without a click would still see the one before it.
        selected.clicked = c.clicked;
        selected.clickPoint = c.point;
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe,
                                            OnWall("XmlFile=" + std::string(kTwoDoor) + "&PosType=1&Distance=500", c.picked)));
        const CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        // Holds for the outer face and the top too: the wall kept with the wardrobe is the inner
        // face, not the piece the record named.
        EXPECT_EQ(made->wallNode, wall);
        EXPECT_DOUBLE_EQ(made->placement.RotationZ, wall->getRotation().Y + 180.0);
        // In the room: the origin lies on the inner face's foot, the wardrobe in front of it.
        EXPECT_NEAR(made->placement.PositionY, 0.0, 1.0);
        EXPECT_TRUE(Messages().empty());
    }
    // A piece of no wall is still refused.
    ClearWardrobes();
    const auto& nodes = controller.session.document.nodeList;
    const auto floor = std::find_if(nodes.begin(), nodes.end(),
                                    [](irr::scene::ISceneNode* node) { return quvavr::GetNodeKind(node) == NodeKindFloor; });
    ASSERT_NE(floor, nodes.end());
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandWardrobe, OnWall("XmlFile=" + std::string(kTwoDoor), *floor)));
}

TEST_F(WardrobeTemplateTest, DividersAndShelvesComeFromTheEvaluatedSize)
{
    struct Case {
        const char* name;
        std::string keys;
        std::vector<double> dividers;  // x of each 中竖板
        bool shelves;
    };
    // The first divider is at 459 both at width 2000 and at the template's own 1800, so the extra
    // width does not move it. A count of 0 or an empty count must make nothing, just as a missing
    // key does.
    const Case cases[] = {
        {"a divider in each of the template's bays in 2000", "Width=2000&CountX=2", {459, 1450}, false},
        {"width left to the template", "CountX=1", {459}, false},
        {"shelves", "Width=2000&CountY=2", {}, true},
        {"no shelves for 0", "Width=2000&CountY=0", {}, false},
        {"no shelves for empty", "Width=2000&CountY=", {}, false},
        {"no dividers for 0", "Width=2000&CountX=0", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWardrobes();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, OnWall("XmlFile=" + std::string(kTwoDoor) + "&" + c.keys)));
        const CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        std::vector<double> xs;
        for (const CGuiGroup* divider : ChildrenOfKind(*made, "中竖板")) {
            xs.push_back(divider->placement.PositionX);
            EXPECT_DOUBLE_EQ(divider->placement.SizeX, 18);
            // The divider starts at DB+DH and is H-DB-DH-TB high, so its top comes to H-TB
            // whatever DB and DH are. Keeping formulas instead of numbers is what lets it follow a
            // later height.
            EXPECT_EQ(divider->fz, "DB+DH");
            EXPECT_EQ(divider->fsz, "H-DB-DH-TB");
            EXPECT_NE(divider->Child(0)->sceneNode, nullptr);
        }
        // Compares number, order and exact positions at once; an extra or missing divider fails
        // here as well as a shifted one.
        EXPECT_EQ(xs, c.dividers);
        EXPECT_EQ(!ChildrenOfKind(*made, "层板").empty(), c.shelves);
    }
}

// Changes the height after the wardrobe is made, through either of two commands, and checks the
// dividers both in their placements and in the drawn boards, as the one could be updated without
// the other.
TEST_F(WardrobeTemplateTest, DividersFollowALaterHeightFromEitherWindow)
{
    // The bundled template has no DB, DH or TB of its own: the dividers' formulas still follow H.
    struct Case {
        const char* name;
        bool sizeDialog;  // "柜体尺寸" (5144), else "柜体参数" (5146)
        double height;
    };
    const Case cases[] = {
        {"lower from the size dialog", true, 2000},
        {"higher from the size dialog", true, 2700},
        {"lower from the parameters", false, 2000},
        {"higher from the parameters", false, 2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWardrobes();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe,
                                            OnWall("XmlFile=" + std::string(kTwoDoor) + "&Width=2400&CountX=2")));
        CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        // Both commands are given a board's node, here the first board of the first group, and
        // must find the whole composition from it. The id is read again in each case because each
        // case makes a new wardrobe.
        const std::string node = std::to_string(IdOf(AsGroup(made->Child(0))->Child(0)->sceneNode));
        // Cast to int first, since to_string of a double would write 2000.000000 into the record.
        const std::string height = std::to_string(static_cast<int>(c.height));
        if (c.sizeDialog) {
            ASSERT_TRUE(controller.SceneCommand(
                protocol::CommandCompositionParams, "NodeID=" + node + "&Width=2400&Height=" + height + "&Depth=600&ThickNess=18"));
        } else {
            ASSERT_TRUE(controller.SceneCommand(protocol::CommandSetGroupValue, "NodeID=" + node + "&Param=H," + height));
        }
        ASSERT_DOUBLE_EQ(made->placement.SizeZ, c.height);
        // Collected after the command, so the checks below look at the groups as the resize left
        // them.
        const std::vector<CGuiGroup*> dividers = ChildrenOfKind(*made, "中竖板");
        ASSERT_EQ(dividers.size(), 2u);
        // The top in scene units: a height of 2000 gives 20 above the origin. The board's upper
        // edge is expected 0.18, or 18 mm, below it, at 19.82.
        const float top = SceneOrigin(*made).Y + static_cast<float>(c.height) * 0.01f;
        for (const CGuiGroup* divider : dividers) {
            // Up to the underside of the top board, as when the wardrobe was made.
            EXPECT_DOUBLE_EQ(divider->placement.PositionZ + divider->placement.SizeZ, c.height - 18);
            const irr::scene::ISceneNode* board = divider->Child(0)->sceneNode;
            ASSERT_NE(board, nullptr);
            EXPECT_NEAR(board->getTransformedBoundingBox().MaxEdge.Y, top - 0.18f, 1e-3f);
        }
    }
}

// Follows a style through the parts it touches: the skirt's section, the side board's profile
// width, the columns, the carved lintel and the text kept with the composition.
TEST_F(WardrobeTemplateTest, TheStyleSetsProfilesColumnsLintelAndTheParameterText)
{
    struct Case {
        const char* name;
        std::string keys;
        std::string param;
        const char* profile;  // the front skirt's section file ends so
        double sideProfile;   // the side board's profile width after
        const char* left;     // the left column's name
        bool lintel;
    };
    // Style 0 is the plain one: the skirt keeps its section and the side profile drops from the
    // template's 30 to 0. Styles 1 to 4 change the skirt and bring their own columns, and style 2
    // alone adds the lintel. Style 5 still changes the skirt but leaves the template's column 左柱.
    // A finish without a style changes none of these parts and is only recorded.
    const Case cases[] = {
        {"carved", "StyleType=2", "StyleType=2", "示例坊\\前裙板.xml", 30, "单女房侧饰柱-左", true},
        {"flat", "StyleType=0", "StyleType=0", "挂衣杆.xml", 0, "平板侧饰柱", false},
        {"french gilt", "StyleType=1", "StyleType=1", "示例坊\\前裙板.xml", 30, "法式描金", false},
        {"american", "StyleType=3", "StyleType=3", "示例坊\\前裙板.xml", 30, "美式", false},
        {"chinese-french gilt", "StyleType=4", "StyleType=4", "示例坊\\前裙板.xml", 30, "中法描金", false},
        {"beyond the tables", "StyleType=5", "StyleType=5", "示例坊\\前裙板.xml", 30, "左柱", false},
        {"finish with style", "StyleType=5&JinType=1", "StyleType=5&JinType=1", "示例坊\\前裙板.xml", 30, "左柱", false},
        {"finish alone", "JinType=3", "JinType=3", "挂衣杆.xml", 30, "左柱", false},
        {"no style", "", "", "挂衣杆.xml", 30, "左柱", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearWardrobes();
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, OnWall("XmlFile=" + styled + "&" + c.keys)));
        CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        // The style and finish keys are kept word for word, and the text is empty when neither is
        // given.
        EXPECT_EQ(made->placement.SpareText, c.param);
        // The cast gives null both when no skirt is found and when the part is no bar, so one
        // check covers both.
        const auto* skirt = dynamic_cast<const CBarPart*>(made->FindFrontSkirt());
        ASSERT_NE(skirt, nullptr);
        // Only the end of the path is compared, because the folder in front of it depends on where
        // the program's files are.
        EXPECT_TRUE(skirt->sectfile.ends_with(c.profile)) << skirt->sectfile;
        const auto* side = dynamic_cast<const CBarPart*>(made->FindPartByName("侧板线条"));
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->shapewidth, c.sideProfile);
        ASSERT_NE(made->FindLeftSideColumn(), nullptr);
        EXPECT_EQ(made->FindLeftSideColumn()->placement.ObjectName, c.left);
        std::vector<CCabinetPart*> column;
        made->FindLeftSideColumn()->CollectParts(column, "");
        ASSERT_FALSE(column.empty());
        // A column put in by the style has to be drawn, not just listed: each of its parts needs a
        // scene node.
        for (const CCabinetPart* part : column)
            EXPECT_NE(part->sceneNode, nullptr) << part->placement.ObjectName;
        const CCabinetPart* lintel = made->FindPartByName("楣板雕花");
        ASSERT_EQ(lintel != nullptr, c.lintel);
        if (lintel) {
            // The formulas centre it: with W 2000 it starts at 1000 - 325 = 675 and ends at 1325,
            // leaving 675 on either side. Its height is 2400 - 100 + 5 = 2305. As formulas they
            // keep it centred when the width changes.
            EXPECT_DOUBLE_EQ(lintel->placement.SizeX, 650);  // size grade 1
            EXPECT_EQ(lintel->fx, "W/2-325");
            EXPECT_EQ(lintel->fz, "H-TH+5");
            EXPECT_NE(lintel->sceneNode, nullptr);
        }
        EXPECT_TRUE(Messages().empty());
    }
}

// Each style of the dialog stands on the bundled wardrobe with side columns, in its own columns.
TEST_F(WardrobeTemplateTest, EveryStyleGivesTheBundledColumnedWardrobeItsColumns)
{
    // Five distinct left column names, so a style that fell back to another one's columns would be
    // noticed. They are the names the written template gets for the same styles.
    const std::pair<const char*, const char*> styles[] = {
        {"0", "平板侧饰柱"}, {"1", "法式描金"}, {"2", "单女房侧饰柱-左"}, {"3", "美式"}, {"4", "中法描金"}};
    for (const auto& [style, left] : styles) {
        SCOPED_TRACE(style);
        ClearWardrobes();
        ASSERT_TRUE(controller.SceneCommand(
            protocol::CommandWardrobe, OnWall("XmlFile=\\定制产品\\整体衣柜\\立柱衣柜.xml&StyleType=" + std::string(style))));
        CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->FindLeftSideColumn(), nullptr);
        ASSERT_NE(made->FindRightSideColumn(), nullptr);
        EXPECT_EQ(made->FindLeftSideColumn()->placement.ObjectName, left);
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(WardrobeTemplateTest, SizesMaterialAndVariablesTakeTheRecordsValues)
{
    // Params holds entries parted by semicolons, with commas inside an entry. TJ,90 sets a
    // variable; L2,700,1 has a third field, which becomes the type of the space with that
    // nickname.
    ASSERT_TRUE(controller.SceneCommand(
        protocol::CommandWardrobe,
        OnWall("XmlFile=" + std::string(kTwoDoor) +
               "&Width=2200&Height=2500&Depth=550&ThickNess=25&MatFile=橡木.jpg&MatWidth=800&MatHeight=1200"
               "&Params=L2,700,1;TJ,90&BaseMat=B-1")));
    const CComposeGroup* made = Made();
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->placement.SizeX, 2200);
    EXPECT_DOUBLE_EQ(made->placement.SizeZ, 2500);
    EXPECT_DOUBLE_EQ(made->placement.SizeY, 550);
    double value = 0;
    EXPECT_TRUE(made->GetVarValue("T", value));
    EXPECT_DOUBLE_EQ(value, 25);
    EXPECT_TRUE(made->GetVarValue("TJ", value));
    EXPECT_DOUBLE_EQ(value, 90);
    EXPECT_EQ(made->BaseMat, "B-1");
    EXPECT_EQ(made->material.imagefile, "橡木.jpg");
    // The sliding doors keep their own material; the picture from MatFile goes to the composition
    // and its body.
    for (const CGuiGroup* door : ChildrenOfKind(*made, "移门"))
        EXPECT_NE(door->material.imagefile, "橡木.jpg");
    EXPECT_EQ(ChildrenOfKind(*made, "柜体").front()->material.imagefile, "橡木.jpg");
    // Without this check an empty list would let the loop below pass having tested nothing.
    ASSERT_FALSE(made->SpaceList.empty());
    // Just the space named in Params takes the type 1, and the others stay at 0.
    for (const ComposeSpace& space : made->SpaceList)
        EXPECT_EQ(space.Type, space.NickName == "L2" ? 1 : 0);
}

TEST_F(WardrobeTemplateTest, ADroppedCabinetStandsOnTheFloorUnlessALintelOrKeptHigh)
{
    struct Case {
        const char* kind;
        bool keepHeight;
        bool onWall;
        double z;
    };
    // 1000 mm along the wall from its first end and 20 units, or 2000 mm, up, so a height that is
    // kept can be told from the floor.
    const vector3df point = first + along * 10.0f + vector3df(0, 20, 0);
    // The first case drops a body at 2000 and expects it at 0. A lintel keeps its 2000 without
    // being asked, and the same body keeps it when keepHeight is set.
    for (const Case c : {Case{"柜体", false, false, 0}, Case{"楣板", false, true, 2000}, Case{"柜体", true, true, 2000}}) {
        SCOPED_TRACE(c.kind);
        ClearWardrobes();
        // The file is named after the kind, so the TempleName expected below comes from the file's
        // name and not from the template's Name, 单件. The third case writes the first one's file
        // again with the same content.
        const std::string path = Write(std::string(c.kind) + ".xml", SingleCabinet(c.kind));
        ASSERT_TRUE(DropTemplateAsComposition(Realiser(), c.onWall ? wall : nullptr, path, point, c.keepHeight));
        const CComposeGroup* made = Made();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GoodsType, c.kind);
        EXPECT_NEAR(made->placement.PositionZ, c.z, 1e-3);
        EXPECT_EQ(made->wallNode, c.onWall ? wall : nullptr);
        EXPECT_DOUBLE_EQ(made->placement.RotationZ, c.onWall ? wall->getRotation().Y + 180.0 : 0.0);
        // The single cabinet is wrapped: the composition takes over its kind, and the cabinet
        // itself becomes the one child group.
        ASSERT_EQ(made->ChildCount(), 1u);
        EXPECT_EQ(AsGroup(made->Child(0))->MoveType, -1);
        EXPECT_EQ(made->TempleName, c.kind);
    }
    // A template that cannot be found is reported by the return value, even with a wall and a
    // point that are good.
    EXPECT_FALSE(DropTemplateAsComposition(Realiser(), wall, files.path().toStdString() + "/没有.xml", point, false));
}

}  // namespace
}  // namespace lib3d::test
