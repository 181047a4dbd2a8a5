// Sizing, turning and placing cabinet groups, and the compositions' walls: sizes stay within
// their template limits and only what changed is evaluated; a composition slides along its
// wall from the corner the camera sees first; the owner frame, the door frame and the node turn
// keep points where they belong; the look-ups find the models inside a wardrobe and the
// compositions beside a node's end.
#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

#include <ICameraSceneNode.h>

#include <cmath>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// Fixture for sizing, placing and look-up tests. Its helpers put box models and a camera into the
// scene and give groups W, H and D variables. Plan lengths are in mm and scene lengths in units of
// 100 mm, with the plan's x running against the scene's.
class GroupPlacementTest : public CabinetTreeTest {
protected:
    // A listed model (kind 0, selectable) whose box spans min to max in the scene.
    irr::scene::ISceneNode* AddModelNode(const vector3df& min, const vector3df& max, const char* name)
    {
        // The mesh's own corners carry the place, and no position is set on the node afterwards,
        // so min and max can be read as scene coordinates.
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), min, max);
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        node->setName(name);
        // Irrlicht refreshes absolute transforms while drawing, and no frame is drawn here, so the
        // node must be updated by hand before its place in the scene is looked up.
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // A small model centred on a point of the composition's own frame (mm).
    irr::scene::ISceneNode* AddModelInside(const CComposeGroup& composition, const Vec3d& at, const char* name)
    {
        // The point goes from the composition's frame to the plan and then to the scene. Half a
        // unit each way makes the model a cube of 100 mm.
        const Vec3d world = composition.LocalToWorld(at);
        const vector3df centre = PlanToScene(world.x, world.y, world.z);
        return AddModelNode(centre - vector3df(0.5f), centre + vector3df(0.5f), name);
    }

    // Returns the eye so that a test can ask GetNodeFloorDiagonal for the corners as seen from the
    // very place where the active camera stands.
    vector3df LookFrom(const vector3df& eye)
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, eye, {0, 0, 0});
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        return eye;
    }

    // Limits are texts, and an empty one sets no bound: a width of 300 is raised to a Min of "400"
    // but stays 300 when Min is "".
    static TemplateVar SizeVar(const char* nick, double value, const char* min = "", const char* max = "")
    {
        TemplateVar var;
        var.NickName = nick;
        var.Value = value;
        var.Min = min;
        var.Max = max;
        return var;
    }

    // Replaces the group's whole variable list. The values start at the current placement, so
    // nothing looks changed yet; H comes from SizeZ and D from SizeY. Only W takes the limits.
    static CGuiGroup& WithSizeVars(CGuiGroup& group, const char* min = "", const char* max = "")
    {
        group.variables = TemplateVarList{SizeVar("W", group.placement.SizeX, min, max),
                                          SizeVar("H", group.placement.SizeZ), SizeVar("D", group.placement.SizeY)};
        return group;
    }
};

// Compares each coordinate on its own; the default tolerance of 0.001 units is 0.1 mm in the plan.
bool NearPlace(const vector3df& a, const vector3df& b, float tolerance = 1e-3f)
{
    return a.equals(b, tolerance);
}

// The first part checks the bounds of W, the second whether a child's formula was run. The sizes
// passed to ClampGroupSize are width, depth and height.
TEST_F(GroupPlacementTest, SizesStayWithinTheTargetsLimitsAndOnlyAChangeIsEvaluated)
{
    struct Case {
        const char* min;
        double width;  // mm
        double expected;
    };
    // With a maximum of 2400 in each case, 300 rises to the minimum of 400, 300 without a minimum
    // stays, and 3000 falls to 2400.
    for (const Case c : {Case{"400", 300, 400}, Case{"", 300, 300}, Case{"400", 3000, 2400}}) {
        SCOPED_TRACE(std::string(c.min) + " " + std::to_string(c.width));
        CComposeGroup& composition = AddComposition();
        CGuiGroup& drawer = WithSizeVars(AddGroup(composition, "抽屉", "抽屉"), c.min, "2400");
        Realiser().ClampGroupSize(drawer, c.width, 600, 2400);
        EXPECT_DOUBLE_EQ(drawer.placement.SizeX, c.expected);
        // The drawer's new width must not spread to the composition that holds it.
        EXPECT_DOUBLE_EQ(composition.placement.SizeX, 1200);
    }

    // Asked for exactly its size, a plain group evaluates nothing: a child's stale size stays.
    CGuiGroup& drawer = WithSizeVars(AddGroup(AddComposition(), "抽屉", "抽屉"));
    CPanelPart& front = AddPart(drawer, "抽面");
    front.fsx = "W";
    // A deliberately wrong size serves as a marker: running the formula "W" would overwrite it. It
    // survives the request for 600, the drawer's present width, and becomes 500 once the width
    // really changes.
    front.placement.SizeX = 1;
    Realiser().ClampGroupSize(drawer, 600, 600, 2400);
    EXPECT_DOUBLE_EQ(front.placement.SizeX, 1);
    Realiser().ClampGroupSize(drawer, 500, 600, 2400);
    EXPECT_DOUBLE_EQ(front.placement.SizeX, 500);
}

// The request names the inner group, yet the body around it takes the width. The body has to be
// realised first, since the last check compares positions of the board's scene node.
TEST_F(GroupPlacementTest, ABodyMemberResizesItsBodyWhoseBoardsAndGroupsFollow)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    CGuiGroup& body = AddGroup(composition, "柜体");
    body.variables = TemplateVarList{SizeVar("W", 600), SizeVar("H", 2400)};
    CPanelPart& side = AddPart(body, "右侧板", 18, 600, 2400);
    // The formula ties the board to the body's right edge: at a width of 900 it must stand at 900
    // - 18 = 882.
    side.fx = "W-18";
    CGuiGroup& inner = WithSizeVars(AddGroup(body, "内框", "柜体"));
    AddPart(inner, "层板", 600, 600, 18);
    ASSERT_NE(Realiser().RealiseCabinetGroup(body, false), nullptr);
    const vector3df before = side.sceneNode->getPosition();
    // Read after realising, so that the later comparison shows only what ClampGroupSize does to
    // the inner group.
    const double innerWidth = inner.placement.SizeX;

    // A group without a D variable keeps whatever depth it is asked for: nothing to clamp to.
    Realiser().ClampGroupSize(inner, 900, 500, 2400);
    EXPECT_DOUBLE_EQ(body.placement.SizeX, 900);
    EXPECT_DOUBLE_EQ(inner.placement.SizeX, innerWidth);
    EXPECT_DOUBLE_EQ(side.placement.PositionX, 882);
    // The board, a plain part among the body's children, was moved with the new size.
    EXPECT_FALSE(NearPlace(side.sceneNode->getPosition(), before));
}

// UpdateChangedGroup takes two paths. For the plain group it only carries the placement records
// over to the nodes; for the composition it runs the variables again.
TEST_F(GroupPlacementTest, AChangedCompositionIsEvaluatedAgainWhileAnotherGroupOnlyMovesItsNodes)
{
    BuildPlan();
    CComposeGroup& composition = AddComposition();
    WithSizeVars(composition);
    CGuiGroup& body = WithSizeVars(AddGroup(composition, "柜体"));
    CPanelPart& side = AddPart(body, "右侧板", 18, 600, 2400);
    side.fx = "W-18";
    ASSERT_NE(Realiser().RealiseCabinetGroup(body, false), nullptr);

    // A plain group: its variable changed unevaluated stays so; the board's node takes its record.
    body.SetVarValue("W", 900);
    // Set by hand after realising, so record and node disagree. Evaluating with W at 900 would put
    // the board at 882, so a record still at 300 proves that no formula ran, while the moved node
    // proves that the record was applied.
    side.placement.PositionX = 300;
    const vector3df before = side.sceneNode->getPosition();
    Realiser().UpdateChangedGroup(body);
    EXPECT_DOUBLE_EQ(side.placement.PositionX, 300);
    EXPECT_FALSE(NearPlace(side.sceneNode->getPosition(), before));

    // A composition is evaluated once more: its size follows its variable.
    composition.SetVarValue("W", 1500);
    Realiser().UpdateChangedGroup(composition);
    EXPECT_DOUBLE_EQ(composition.placement.SizeX, 1500);
}

// The wardrobe's origin must land on the wall corner that comes first from the camera's place, and
// its nodes and the model inside must shift by the same amount.
TEST_F(GroupPlacementTest, AlignToWallPutsTheCompositionAtTheCornerAndMovesNodesOnlyAcross)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    ASSERT_NE(wardrobe.wallNode, nullptr);
    irr::scene::ISceneNode* chair = AddModelInside(wardrobe, {600, 300, 600}, "餐椅.3ds");
    // The camera has to stand before the alignment, because the order of the wall's two corners
    // depends on where it is seen from.
    const vector3df eye = LookFrom({-20, 15, 15});
    std::vector<irr::scene::ISceneNode*> nodes;
    wardrobe.CollectNodeRefs(nodes);
    nodes.push_back(chair);
    std::vector<vector3df> before;
    for (irr::scene::ISceneNode* node : nodes)
        before.push_back(node->getPosition());
    // A copy of the placement, needed because the alignment overwrites it and the expected shift
    // is measured from the old origin.
    const ObjectPlacement old = wardrobe.placement;

    Realiser().AlignGroupToWall(wardrobe, 0);
    const vector3df corner = GetNodeFloorDiagonal(wardrobe.wallNode, eye.X, eye.Z).first;
    const Vec3d expected = SceneToPlan(corner);
    EXPECT_NEAR(wardrobe.placement.PositionX, expected.x, 1e-3);
    EXPECT_NEAR(wardrobe.placement.PositionY, expected.y, 1e-3);
    EXPECT_NEAR(wardrobe.placement.PositionZ, expected.z, 1e-3);
    const vector3df oldOrigin = PlanToScene(old.PositionX, old.PositionY, old.PositionZ);
    // The vertical part is zero on purpose: the placement takes the corner's height, but the nodes
    // are expected to keep theirs.
    const vector3df offset(corner.X - oldOrigin.X, 0, corner.Z - oldOrigin.Z);
    // Guards the loop below: if the wardrobe already stood at the corner, nodes that never moved
    // would pass. The shift must exceed 0.1 units, which is 10 mm.
    ASSERT_GT(offset.getLength(), 0.1f);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_TRUE(NearPlace(nodes[i]->getPosition(), before[i] + offset)) << i;

    // Without a wall nothing moves.
    wardrobe.wallNode = nullptr;
    const ObjectPlacement aligned = wardrobe.placement;
    // The distance of 5 would shift a wardrobe that has a wall; with wallNode cleared the
    // placement must stay equal in every field.
    Realiser().AlignGroupToWall(wardrobe, 5);
    EXPECT_EQ(wardrobe.placement, aligned);
}

// The group gets a place and a turn of its own so that a frame wrongly built from them would show:
// the frame's zero point must be the composition's (1000, 200), untouched by the group's 300, 50
// and 30 degrees.
TEST_F(GroupPlacementTest, TheOwnerFrameOfAGroupInACompositionIsTheCompositions)
{
    CComposeGroup& composition = AddComposition();
    composition.placement.PositionX = 1000;
    composition.placement.PositionY = 200;
    composition.placement.RotationZ = 90;
    CGuiGroup& group = AddGroup(composition, "抽屉", "抽屉");
    group.placement.PositionX = 300;
    group.placement.PositionY = 50;
    group.placement.RotationZ = 30;

    EXPECT_TRUE(NearPlace(GroupFrameToWorld(group, {}), PlanToScene(1000, 200, 0)));
    for (const Vec3d point : {Vec3d{0, 0, 0}, Vec3d{600, 0, 0}, Vec3d{120, 450, 900}}) {
        // There and back again, within 0.05 mm, since the scene holds its coordinates as floats.
        // Asking with the composition itself must give the same x, as both share one frame.
        const vector3df world = GroupFrameToWorld(group, point);
        const Vec3d back = WorldToGroupFrame(group, world);
        EXPECT_NEAR(back.x, point.x, 0.05);
        EXPECT_NEAR(back.y, point.y, 0.05);
        EXPECT_NEAR(back.z, point.z, 0.05);
        const Vec3d same = WorldToGroupFrame(composition, world);
        EXPECT_NEAR(same.x, back.x, 1e-6);
    }
    // Turned a quarter, the composition's x runs along the plan's y.
    const Vec3d along = SceneToPlan(GroupFrameToWorld(group, {100, 0, 0}));
    // A step of 100 along the turned x changes the plan's y from 200 by 100 while x stays 1000.
    // The absolute value leaves the direction of the turn open.
    EXPECT_NEAR(std::abs(along.y - 200), 100, 0.05);
    EXPECT_NEAR(along.x, 1000, 0.05);
}

TEST_F(GroupPlacementTest, ADoorOpeningToTheRightTurnsAboutItsFarEdge)
{
    CComposeGroup& composition = AddComposition();
    for (const int openDir : {0, 1}) {
        auto owned = std::make_unique<CPivotDoor>();
        // The composition takes ownership and AddChild hands back the door, so the reference stays
        // usable after the unique_ptr has been moved from.
        CPivotDoor& door = *composition.AddChild(std::move(owned));
        door.GoodsType = "掩门";
        door.OpenDir = openDir;
        door.placement.SizeX = 450;
        door.placement.PositionX = 300;
        door.placement.PositionZ = 500;
        for (const double turn : {0.0, 30.0, 90.0}) {
            SCOPED_TRACE("open " + std::to_string(openDir) + " turn " + std::to_string(turn));
            door.placement.RotationZ = turn;
            // The hinge is at x = 300 for OpenDir 0 and at 300 + 450 = 750 for OpenDir 1. It must
            // stay there at each angle, with the free edge 450 mm, or 4.5 units, away.
            const vector3df hinge = PlanToScene(300 + (openDir == 1 ? 450 : 0), 0, 500);
            const vector3df free = GroupPointToWorld(door, {openDir == 1 ? 0.0 : 450.0, 0, 0});
            EXPECT_TRUE(NearPlace(GroupPointToWorld(door, {openDir == 1 ? 450.0 : 0.0, 0, 0}), hinge));
            EXPECT_NEAR(free.getDistanceFrom(hinge), 4.5f, 1e-4f);
            if (turn == 0.0) {
                EXPECT_TRUE(NearPlace(GroupPointToWorld(door, {}), PlanToScene(300, 0, 500)));
            }
        }
    }
    // A composition at the origin unturned: a group's origin is its own position.
    CGuiGroup& drawer = AddGroup(composition, "抽屉", "抽屉");
    drawer.placement.PositionX = 120;
    drawer.placement.PositionY = 40;
    drawer.placement.PositionZ = 300;
    EXPECT_TRUE(NearPlace(GroupPointToWorld(drawer, {}), PlanToScene(120, 40, 300)));
}

TEST_F(GroupPlacementTest, TurningAGroupKeepsItsPartsTogetherAndItsCurrentAngleChangesNothing)
{
    CComposeGroup& composition = AddComposition();
    composition.placement.PositionX = 1000;
    CGuiGroup& body = AddGroup(composition, "柜体");
    AddPart(body, "左侧板", 18, 600, 2400);
    CPanelPart& right = AddPart(body, "右侧板", 18, 600, 2400);
    right.placement.PositionX = 582;
    CPanelPart& top = AddPart(body, "顶板", 600, 600, 18);
    top.placement.PositionZ = 2382;
    ASSERT_NE(Realiser().RealiseCabinetGroup(body, false), nullptr);
    std::vector<irr::scene::ISceneNode*> nodes;
    composition.CollectNodeRefs(nodes);
    ASSERT_EQ(nodes.size(), 3u);
    std::vector<float> turns;
    for (irr::scene::ISceneNode* node : nodes)
        turns.push_back(node->getRotation().Y);
    // Reads the absolute positions afresh at each call. Nothing is drawn or updated in between, so
    // RotateGroupNodes itself has to leave them current.
    const auto places = [&] {
        std::vector<vector3df> at;
        for (irr::scene::ISceneNode* node : nodes)
            at.push_back(node->getAbsolutePosition());
        return at;
    };
    const std::vector<vector3df> before = places();

    Realiser().RotateGroupNodes(composition, 0);
    EXPECT_EQ(places(), before);

    Realiser().RotateGroupNodes(composition, 90);
    EXPECT_DOUBLE_EQ(composition.placement.RotationZ, 90);
    const std::vector<vector3df> after = places();
    // Needed beside the distance checks, which would also hold if nothing had turned.
    EXPECT_FALSE(NearPlace(after[1], before[1]));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            EXPECT_NEAR(after[i].getDistanceFrom(after[j]), before[i].getDistanceFrom(before[j]), 1e-4f);
        // A turn about the plan's vertical axis appears as the node's Y rotation. Each node must
        // turn itself by 90 degrees as well as travel around the pivot.
        EXPECT_NEAR(nodes[i]->getRotation().Y, turns[i] + 90.0f, 1e-4f) << i;
    }
    // Turned about the composition's place: that point stays.
    const vector3df pivot = PlanToScene(1000, 0, 0);
    EXPECT_NEAR(after[0].getDistanceFrom(pivot), before[0].getDistanceFrom(pivot), 1e-4f);
}

// Four models are placed and only the chair qualifies. The others are a column, a model 1500 mm
// deep and so in front of the wardrobe, and a node inside it whose kind is changed to wall.
TEST_F(GroupPlacementTest, TheModelsInsideAWardrobeAreItsFreeModelsButNoColumns)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    irr::scene::ISceneNode* chair = AddModelInside(wardrobe, {600, 300, 600}, "餐椅.3ds");
    (void)AddModelInside(wardrobe, {300, 300, 600}, "方柱");
    (void)AddModelInside(wardrobe, {600, 1500, 600}, "椅子.3ds");  // in front of it
    irr::scene::ISceneNode* wall = AddModelInside(wardrobe, {900, 300, 600}, "画.3ds");
    quvavr::SetNodeKind(wall, NodeKindWall);

    // The null entry must be gone afterwards: the look-up replaces the list's contents instead of
    // adding to them.
    std::vector<irr::scene::ISceneNode*> inside{nullptr};
    Realiser().ListModelsInsideGroup(wardrobe, inside);
    EXPECT_EQ(inside, std::vector<irr::scene::ISceneNode*>{chair});
}

// Both wardrobes stand on one wall, so the first one's wallNode must find the two in the order of
// the compositions list.
TEST_F(GroupPlacementTest, CompositionsOnAWallKeepTheListsOrder)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 2500, 0) + tests::support::WardrobeRecord("衣柜2", 1000, 0));
    ASSERT_EQ(Lists().compositions.size(), 2u);
    irr::scene::ISceneNode* wall = Lists().compositions.front()->wallNode;
    ASSERT_NE(wall, nullptr);
    std::vector<CComposeGroup*> onWall;
    Realiser().ListCompositionsOnWall(wall, onWall);
    EXPECT_EQ(onWall, (std::vector<CComposeGroup*>{Lists().compositions[0].get(), Lists().compositions[1].get()}));
    // The list still holds both wardrobes from the call before, so an empty result also shows that
    // it is cleared when nothing matches.
    Realiser().ListCompositionsOnWall(controller.session.document.nodeList.front(), onWall);
    EXPECT_TRUE(onWall.empty());
}

// The composition reaches from 0 to 1190 mm. A node's end at 1200 leaves a gap of 10 mm and is
// still beside it; one at 1200.5 leaves 10.5 and is not.
TEST_F(GroupPlacementTest, ACompositionIsBesideANodesEndWithinTenMillimetresAndFacingAlongIt)
{
    CComposeGroup& composition = AddComposition();
    composition.placement.SizeX = 1190;  // its far side at 1200 mm: exact in scene units
    irr::scene::ISceneNode* wall = AddModelNode({0, 0, 0}, {1, 1, 1}, "墙");
    composition.wallNode = wall;
    const vector3df eye = LookFrom({-6, 15, -20});

    struct Case {
        const char* name;
        float x;      // scene x of the node's end (plan x 1200 mm is -12)
        bool facing;  // the node runs from its end the way the composition's depth does
        bool listed;
    };
    for (const Case c : {Case{"10 mm", -12.0f, true, true}, Case{"10.5 mm", -12.005f, true, false},
                         Case{"facing away", -12.0f, false, false}}) {
        SCOPED_TRACE(c.name);
        const vector3df end(c.x, 0, 3);
        // Both boxes have a corner at the tested end. The facing one runs from there towards
        // greater z, the other towards smaller z, so only the direction differs and not the gap.
        const vector3df min = c.facing ? end : end - vector3df(1, 0, 1);
        const vector3df max = c.facing ? end + vector3df(1, 2.8f, 1) : end + vector3df(0, 2.8f, 0);
        irr::scene::ISceneNode* node = AddModelNode(min, max, "侧墙");
        const auto corners = GetNodeFloorDiagonal(node, eye.X, eye.Z);
        // Which end of the floor diagonal comes first depends on the eye, so the side is worked
        // out: 0 if the first corner is the tested end, otherwise 1. The exact comparison works
        // because the box was built from these same floats.
        const int side = corners.first.X == end.X && corners.first.Z == end.Z ? 0 : 1;
        std::vector<CComposeGroup*> found{nullptr};
        Realiser().FindAdjacentCompositions(node, side, found);
        EXPECT_EQ(found.size(), c.listed ? 1u : 0u);
        // The composition's own wall is never beside itself.
        composition.wallNode = node;
        // In the first case this same call has just listed the composition, so the empty result
        // comes from the changed wallNode alone.
        Realiser().FindAdjacentCompositions(node, side, found);
        EXPECT_TRUE(found.empty());
        // The composition is shared by all cases, so its wall must be put back or the next node
        // would be tested against the wrong one.
        composition.wallNode = wall;
    }
}

}  // namespace
}  // namespace lib3d::test
