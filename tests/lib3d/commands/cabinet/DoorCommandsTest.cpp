// The door, handle and material commands on a wardrobe of the null-driver room: a frame set is
// applied only to a framed door that does not have it yet; a name goes to any group, a handle
// moves only on a hinged door; a composition's material reaches its cabinets, a door frame's
// material its bars or its loft frame; a new handle takes the old one's place, formulas, node
// slot and role, and the old part is destroyed.
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/realise/GroupFrames.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "platform/fs/Files.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"
#include "tests/lib3d/frame/FrameCounterNode.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace lib3d::test {
namespace {

// Sends text commands to a realised wardrobe and compares the parts, scene nodes and drawn frames
// before and after. Commands whose text names a node by number go through the controller's
// SceneCommand, mostly by way of Run, which also counts frames; those that act on what is under
// the cursor go through RunPicked, which calls the table row with a pick made up by the test.
// SetUp must finish first, because both ways need nodes that exist only once the composition is
// realised. The member pointers are shared by the tests and only borrow from the composition and
// the scene.
class DoorCommandsTest : public CabinetTreeTest {
protected:
    // A wardrobe of a body, a framed hinged door with a handle, a framed sliding door and a
    // drawer with a handle, realised in the room.
    void SetUp() override
    {
        // The order matters: the model file has to exist before the handles name it, and AddDoor
        // puts its doors into `composition`, so that is set before the first door is made.
        CabinetTreeTest::SetUp();
        BuildPlan();
        handleModel = BoxModel("拉手.3ds");
        composition = &AddComposition();
        body = &AddGroup(*composition, "柜体");
        AddPart(*body, "左侧板", 18, 600, 2400);

        hinged = &AddDoor<CPivotDoor>(0, "标准边框");
        CModelPart& knob = AddModel(*hinged, "拉手", handleModel, 100);
        // The place agrees with the formulas below at the door's W of 450 and H of 2000: 450 - 60
        // = 390 and 2000 / 2 - 100 = 900. Evaluating the formulas therefore does not move the
        // handle along x or z.
        knob.placement.PositionX = 390;
        knob.placement.PositionZ = 900;
        knob.fx = "W-60";
        knob.fy = "-30";
        knob.fz = "H/2-100";
        // The role makes this part the door's `Handle`, which the tests read. It is added after
        // the seven parts of AddDoor, so child 0 stays the left stile.
        AssignDoorRole(*hinged, knob, "");
        sliding = &AddDoor<CSlidingDoor>(600, "铝合金边框");

        // The drawer's front is child 0 and its handle child 1; the tests rely on these indexes.
        // The handle gets no role here, so it has to be found among the children.
        drawer = &AddGroup(*composition, "抽屉", "抽屉");
        AddPart(*drawer, "面板", 564, 18, 200);
        AddModel(*drawer, "拉手", handleModel, 100).fz = "100";

        // Four is the number of groups added above: the body, two doors and the drawer. If one
        // were not realised, later tests would pick null nodes, so the set-up stops here.
        ASSERT_EQ(Realiser().RealiseComposition(*composition, false), 4);
        counter = FrameCounterNode::AddTo(Scene());
    }

    // A door 450 x 18 x 2000 mm at x of the composition's front, framed by four bars around a
    // panel, with a middle rail and a middle stile; `frameSet` is the set it was made with.
    template <class Door>
    Door& AddDoor(double x, std::string frameSet)
    {
        // Ownership passes to the composition with AddChild; the reference returned stays valid
        // for as long as the door remains its child.
        auto owned = std::make_unique<Door>();
        Door& door = *composition->AddChild(std::move(owned));
        // The name starts out as the kind of goods, which is what a later test expects of a door
        // whose command text carries no name.
        door.placement.ObjectName = door.GoodsType;
        door.placement.PositionX = x;
        door.placement.PositionY = 582;
        door.placement.SizeX = 450;
        door.placement.SizeY = 18;
        door.placement.SizeZ = 2000;
        // The variables repeat the placement's sizes, and part formulas such as "W-60" are written
        // against them. Keep the two in step when changing a size.
        door.AddVar("W", "宽度", "", 450);
        door.AddVar("H", "高度", "", 2000);
        door.AddVar("D", "深度", "", 18);
        door.FrameGroup = std::move(frameSet);
        // The casts give the braced list one element type. The list is built in full, left to
        // right, before the loop starts, so the children have a fixed order and the door already
        // holds all seven parts when the first role is assigned. The sizes fit the door: 40 + 370
        // + 40 = 450 across and 2000 - 2 * 40 = 1920 for the panel.
        for (CCabinetPart* part : {static_cast<CCabinetPart*>(&AddPart<CVbarPart>(door, "左竖框", 40, 18, 2000)),
                                   static_cast<CCabinetPart*>(&AddPart<CVbarPart>(door, "右竖框", 40, 18, 2000)),
                                   static_cast<CCabinetPart*>(&AddPart<CHbarPart>(door, "上横框", 370, 18, 40)),
                                   static_cast<CCabinetPart*>(&AddPart<CHbarPart>(door, "下横框", 370, 18, 40)),
                                   static_cast<CCabinetPart*>(&AddPart<CHbarPart>(door, "中横框", 370, 18, 30)),
                                   static_cast<CCabinetPart*>(&AddPart<CVbarPart>(door, "中竖框", 30, 18, 900)),
                                   static_cast<CCabinetPart*>(&AddPart(door, "门芯", 370, 10, 1920))})
            AssignDoorRole(door, *part, "");
        return door;
    }

    std::string Handle(irr::scene::ISceneNode* node)
    {
        // The node's number in the engine's handle table, as decimal text, which is the form the
        // command texts use for NodeID.
        return std::to_string(controller.Engine()->Extras().Nodes().HandleOf(node).v);
    }
    // A group is named by the node of its first child, so that child must be realised; the command
    // has to find its way from the part up to the group.
    std::string NodeOf(const CGuiGroup& group) { return "NodeID=" + Handle(group.Child(0)->sceneNode); }

    // The frames the command drew, and its answer.
    std::pair<int, bool> Run(int id, const std::string& text)
    {
        // The counter keeps running through a test, so only the difference belongs to this
        // command.
        const int before = counter->frames;
        const bool answer = controller.SceneCommand(id, text);
        return {counter->frames - before, answer};
    }

    // A command under the cursor, with `node` picked: whether it did not refuse.
    bool RunPicked(int id, irr::scene::ISceneNode* node, const std::string& text)
    {
        // Calling the row directly lets the test supply the pick instead of a real cursor
        // position. The id must have a row in the table.
        SessionCabinetHost host(controller.session);
        CabinetCommandContext c{host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(),
                                [node] { return CabinetPick{node}; }, false};
        // The row may return no ending at all. An empty optional compares unequal to Refused, so
        // that counts as success too.
        return FindCabinetCommandRow(id)->run(c, text) != CommandEnd::Refused;
    }

    // A one-model handle template in the temporary folder, `width` mm wide.
    std::string HandleTemplate(int width)
    {
        // The width is part of the file name, so templates of different widths stand side by side
        // and a repeated width overwrites its own file.
        const std::string path = files.filePath("h" + QString::number(width) + ".xml").toStdString();
        // The template has a pos_x of 5 of its own. A replacement that took it, rather than the
        // old handle's place, would fail the position check of the test that uses it.
        const std::string xml = "<Object class=\"model\" Name=\"拉手\" modelfile=\"" + handleModel +
                                "\"><Var Name=\"size_x\" Value=\"" + std::to_string(width) +
                                "\"/><Var Name=\"size_y\" Value=\"30\"/><Var Name=\"size_z\" Value=\"20\"/>"
                                "<Var Name=\"pos_x\" Value=\"5\"/></Object>";
        EXPECT_TRUE(platform::fs::WriteFile(path, xml));
        return path;
    }

    // Compares addresses only and never looks into the node, so it can be asked about a node that
    // has already been destroyed.
    bool Listed(irr::scene::ISceneNode* node) const
    {
        const auto& list = controller.session.document.nodeList;
        return std::find(list.begin(), list.end(), node) != list.end();
    }

    // Path of the box model that both handles use. It ends in ".3ds", which the last test cuts off
    // to name the file beside it.
    std::string handleModel;
    CComposeGroup* composition = nullptr;
    CGuiGroup* body = nullptr;
    CPivotDoor* hinged = nullptr;
    CSlidingDoor* sliding = nullptr;
    CGuiGroup* drawer = nullptr;
    FrameCounterNode* counter = nullptr;
};

TEST_F(DoorCommandsTest, AFrameSetGoesOnlyToAFramedDoorThatLacksIt)
{
    struct Case {
        const char* what;
        std::string text;
        bool applied;
    };
    // The cases share one door and run in order. The one that is applied must stay last: once the
    // set has changed, "the set it has" would no longer name the door's own set.
    const Case cases[] = {
        {"no node", "FrameGroup=宽边铝框", false},
        {"no set", NodeOf(*sliding), false},
        {"not a door", NodeOf(*body) + "&FrameGroup=宽边铝框", false},
        {"the set it has", NodeOf(*sliding) + "&FrameGroup=铝合金边框", false},
        {"no such set", NodeOf(*sliding) + "&FrameGroup=木纹边框", false},
        {"another set", NodeOf(*sliding) + "&FrameGroup=宽边铝框&DoorType=1&TrackType=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [frames, answer] = Run(protocol::CommandDoorFrameSet, c.text);
        EXPECT_EQ(answer, c.applied);
        // A refused command must not draw, and an applied one draws exactly once.
        EXPECT_EQ(frames, c.applied ? 1 : 0);
    }
    EXPECT_EQ(sliding->FrameGroup, "宽边铝框");
    // The set changes geometry as well as the name: the stile was made 40 wide and is now 60. VW,
    // which AddDoor does not set, has to report the same width.
    EXPECT_EQ(sliding->LeftVbar->placement.SizeX, 60);
    double vw = 0;
    ASSERT_TRUE(sliding->GetVarValue("VW", vw));
    EXPECT_EQ(vw, 60);

    // A hinged door takes its sets from the hinged list whatever the text says, but only while
    // it has all four frame bars.
    std::unique_ptr<CCabinetPart> top = hinged->RemoveChild(hinged->TopHbar);
    // The same set is accepted a few lines below, so the missing top bar is the only reason for
    // this refusal.
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandDoorFrameSet, NodeOf(*hinged) + "&FrameGroup=铝合金边框"));
    // The bar returns as the last child, hence the index ChildCount() - 1, and is given its role
    // again so that the door has four frame bars once more.
    hinged->AddChild(std::move(top));
    AssignDoorRole(*hinged, *hinged->Child(hinged->ChildCount() - 1), "");
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDoorFrameSet, NodeOf(*hinged) + "&FrameGroup=铝合金边框&DoorType=2"));
    EXPECT_EQ(hinged->FrameGroup, "铝合金边框");
    // The stile shrinks from 40 to 20, which shows that the set's own width was applied and not
    // just its name.
    EXPECT_EQ(hinged->LeftVbar->placement.SizeX, 20);
}

TEST_F(DoorCommandsTest, ANameGoesToAnyGroupAndTheHandleMovesOnlyOnAHingedDoor)
{
    EXPECT_EQ(Run(protocol::CommandGroupNameHandle, "Name=x"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandGroupNameHandle, NodeOf(*body) + "&Name=主柜"), std::pair(1, true));
    EXPECT_EQ(body->placement.ObjectName, "主柜");

    // The two LashouX and LashouZ values mean nothing to a sliding door. They are passed over
    // without spoiling the answer, since the name is still applied.
    EXPECT_EQ(Run(protocol::CommandGroupNameHandle, NodeOf(*sliding) + "&Name=左移门&LashouX=100&LashouZ=100"),
              std::pair(1, true));
    EXPECT_EQ(sliding->placement.ObjectName, "左移门");

    CCabinetPart& knob = *hinged->Handle;
    // Read beforehand because the text gives only x and z; the check on the node at the end needs
    // the y that the command must leave alone.
    const double y = knob.placement.PositionY;
    EXPECT_EQ(Run(protocol::CommandGroupNameHandle, NodeOf(*hinged) + "&LashouX=300&LashouZ=1200"), std::pair(1, true));
    // No Name in the text leaves the name as it was, rather than emptying it.
    EXPECT_EQ(hinged->placement.ObjectName, "掩门");
    EXPECT_EQ(knob.placement.PositionX, 300);
    EXPECT_EQ(knob.placement.PositionZ, 1200);
    // The formulas of the moved axes are cleared; a remaining "W-60" would bring the handle back
    // to 390 at the next evaluation. The text gives no y, so fy stays.
    EXPECT_EQ(knob.fx, "");
    EXPECT_EQ(knob.fy, "-30");
    EXPECT_EQ(knob.fz, "");
    EXPECT_TRUE(knob.sceneNode->getPosition().equals(GroupPointToWorld(*hinged, {300, y, 1200}), 1e-4f));
}

TEST_F(DoorCommandsTest, ACompositionMaterialReachesItsCabinetsButNotTheirModels)
{
    // Marks that a bare texture file must leave standing. Only the later text with a catalogue id
    // may replace the name.
    composition->material.name = "旧";
    composition->material.sortname = "板材";
    CCabinetPart& side = *body->Child(0);
    const CCabinetPart& knob = *drawer->Child(1);
    // A copy, because `knob` is a reference and would otherwise be compared with itself after the
    // command.
    const PartMaterial knobBefore = knob.material;

    // Both halves are needed: this text has a node but no MatFile, the next one a MatFile but no
    // node. Neither draws.
    EXPECT_EQ(Run(protocol::CommandCompositionMaterial, NodeOf(*body) + "&MatWidth=800"), std::pair(0, false));
    EXPECT_EQ(Run(protocol::CommandCompositionMaterial, "MatFile=a.jpg"), std::pair(0, false));
    // The node belongs to the body, yet the material is set on the composition above it and from
    // there reaches the body's board.
    EXPECT_EQ(Run(protocol::CommandCompositionMaterial, NodeOf(*body) + "&MatFile=\\maps\\橡木.jpg&MatWidth=800&MatHeight=1200"),
              std::pair(1, true));
    EXPECT_EQ(composition->material.imagefile, "\\maps\\橡木.jpg");
    EXPECT_EQ(composition->material.width, 800);
    EXPECT_EQ(composition->material.height, 1200);
    EXPECT_EQ(composition->material.name, "旧");
    EXPECT_EQ(composition->material.sortname, "板材");
    EXPECT_EQ(side.material.imagefile, "\\maps\\橡木.jpg");
    EXPECT_EQ(knob.material, knobBefore);

    // A catalogue id brings the whole record.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandCompositionMaterial,
                                          NodeOf(*body) + "&MatFile=\\maps\\白橡.jpg&PartsID=7&PartsName=白橡"
                                                          "&PartsSpecs=2440*1220"));
    EXPECT_EQ(composition->material.name, "白橡");
    // The width comes from the first number of "2440*1220" and replaces the 800 set before.
    EXPECT_EQ(composition->material.width, 2440);
    EXPECT_EQ(side.material.name, "白橡");
}

TEST_F(DoorCommandsTest, AFrameMaterialGoesToTheBarsOrToTheHingedDoorsLoftFrame)
{
    const std::string material = "&MatFile=\\maps\\铝.jpg&MatWidth=100&MatHeight=200&PingHuaDu=40";
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandDoorFrameMaterial, NodeOf(*body) + material));
    // A size without a MatFile is not a material, even on a door that would take one.
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandDoorFrameMaterial, NodeOf(*sliding) + "&MatWidth=100"));

    EXPECT_EQ(Run(protocol::CommandDoorFrameMaterial, NodeOf(*sliding) + material), std::pair(1, true));
    for (std::size_t i = 0; i < sliding->ChildCount(); ++i) {
        const CCabinetPart& part = *sliding->Child(i);
        SCOPED_TRACE(part.placement.ObjectName);
        // Everything but the panel counts as frame, the middle rail and stile included. Comparing
        // against the flag checks both directions: six parts must have the new image and the panel
        // must not.
        const bool frame = part.placement.ObjectName != "门芯";
        EXPECT_EQ(part.material.imagefile == "\\maps\\铝.jpg", frame);
        if (frame) {
            EXPECT_EQ(part.material.width, 100);
            EXPECT_EQ(part.material.shininess, 40);
        }
    }

    // Added only now, after SetUp realised the door, and given its role so that the command sees a
    // hinged door with a loft frame.
    auto loft = std::make_unique<CLoftFramePart>();
    loft->placement.ObjectName = "门框";
    CLoftFramePart& frame = *hinged->AddChild(std::move(loft));
    AssignDoorRole(*hinged, frame, "");
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandDoorFrameMaterial, NodeOf(*hinged) + material));
    EXPECT_EQ(frame.material.imagefile, "\\maps\\铝.jpg");
    // With a loft frame present, the top and bottom bars are passed over; they keep the image they
    // had.
    EXPECT_NE(hinged->TopHbar->material.imagefile, "\\maps\\铝.jpg");
    EXPECT_NE(hinged->BottomHbar->material.imagefile, "\\maps\\铝.jpg");
    // The middle rail and the stiles still take it.
    EXPECT_EQ(hinged->MiddleHbars.front()->material.imagefile, "\\maps\\铝.jpg");
    EXPECT_EQ(hinged->FindPartByName("中竖框")->material.imagefile, "\\maps\\铝.jpg");
}

TEST_F(DoorCommandsTest, ATemplateHandleTakesTheOldOnesPlaceAndALongOneOnAHingedDoorLiesTurned)
{
    struct Case {
        const char* what;
        CGuiGroup* group;
        int width;
        float turn;
    };
    // The lengths enclose the limit for turning: 150 stays level and 160 is turned by 90 degrees,
    // but only on the hinged door. The second case replaces the handle that the first one put in.
    const Case cases[] = {
        {"a short handle on a hinged door", hinged, 150, 0.0f},
        {"a long handle on a hinged door", hinged, 160, 90.0f},
        {"a long handle on a drawer", drawer, 160, 0.0f},
    };
    auto& handles = controller.session.cabinet.Realiser().Model().partHandles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative index means that the group has no handle. The index is kept because the new
        // part must appear in the very same slot.
        const int index = c.group->FindHandleChild();
        ASSERT_GE(index, 0);
        CCabinetPart* old = c.group->Child(static_cast<std::size_t>(index));
        irr::scene::ISceneNode* oldNode = old->sceneNode;
        const irr::core::vector3df oldPosition = oldNode->getPosition();
        const auto oldId = handles.HandleOf(old);
        // Whatever is needed from the old part is copied out before the command, which destroys
        // it. Afterwards `old` and `oldNode` serve only as addresses to compare.
        const std::string formulas = old->fx + "|" + old->fy + "|" + old->fz;
        const std::size_t children = c.group->ChildCount();
        // The old handle is selected on purpose: the command has to drop the selection, or it
        // would point at a destroyed node.
        controller.session.selection.node = oldNode;

        // The pick is the stile or the drawer front, not the handle, so the command must find the
        // handle through the group.
        EXPECT_TRUE(RunPicked(protocol::CommandReplaceHandle, c.group->Child(0)->sceneNode, HandleTemplate(c.width)));
        CCabinetPart* placed = c.group->Child(static_cast<std::size_t>(index));
        ASSERT_NE(placed, old);
        EXPECT_EQ(c.group->ChildCount(), children);
        EXPECT_EQ(placed->placement.SizeX, c.width);
        EXPECT_EQ(placed->fx + "|" + placed->fy + "|" + placed->fz, formulas);
        ASSERT_NE(placed->sceneNode, nullptr);
        EXPECT_TRUE(placed->sceneNode->getPosition().equals(oldPosition));
        EXPECT_EQ(placed->sceneNode->getRotation().Z, c.turn);
        EXPECT_EQ(controller.session.selection.node, nullptr);
        EXPECT_FALSE(Listed(oldNode));
        // The new node must also lead back to the new part, or a later pick on it would find
        // nothing.
        EXPECT_EQ(controller.session.cabinet.Realiser().FindPartOfNode(placed->sceneNode), placed);
        // The old part is gone, not merely out of the children.
        EXPECT_EQ(handles.FindByIdNoOops(oldId), nullptr);
        // Only the hinged door keeps its handle in a member as well; left unchanged, that member
        // would point at the destroyed part.
        if (c.group == hinged) {
            EXPECT_EQ(hinged->Handle, placed);
        }
    }
}

TEST_F(DoorCommandsTest, ATemplateHandleStandsOnTheDoorFrontOnAWallAlongEitherAxis)
{
    // Shaped as the bundled handle: the bar along x from 0, the posts out of the front along z.
    const std::filesystem::path barFile = std::filesystem::path(files.path().toStdString()) / "bar.3ds";
    mkmedia::Mesh3ds bar;
    // The model's z (0.3) is the depth out of the door and its y (0.1) the height, so the
    // template's 30 for size_y and 10 for size_z keep the bar's proportions.
    mkmedia::AppendBox(bar, {0.0f, 0.0f, 0.0f}, {1.5f, 0.1f, 0.3f});
    ASSERT_TRUE(mkmedia::Write3dsFile(barFile, bar));
    const auto handleOf = [&](int length) {
        const std::string path = files.filePath("bar" + QString::number(length) + ".xml").toStdString();
        EXPECT_TRUE(platform::fs::WriteFile(path, "<Object class=\"model\" Name=\"拉手\" modelfile=\"" + barFile.string() +
                                                      "\"><Var Name=\"size_x\" Value=\"" + std::to_string(length) +
                                                      "\"/><Var Name=\"size_y\" Value=\"30\"/><Var Name=\"size_z\" Value=\"10\"/></Object>"));
        return path;
    };
    // The node's world box in the door's own frame (mm).
    const auto boxInDoor = [&](irr::scene::ISceneNode& node) {
        // The transformed box is computed from the node's absolute matrix, which may still be the
        // one from before the last move.
        node.updateAbsolutePosition();
        irr::core::vector3df corners[8];
        node.getTransformedBoundingBox().getEdges(corners);
        // Starts from a real corner; starting from zero would stretch the box to the door's
        // origin. The world box is aligned to the world axes, so its corners give the true extent
        // only while door and handle are turned by multiples of 90 degrees, as in the cases below.
        Vec3d low = WorldToPartFrame(*hinged, corners[0]);
        Vec3d high = low;
        for (const irr::core::vector3df& corner : corners) {
            const Vec3d p = WorldToPartFrame(*hinged, corner);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        return std::pair(low, high);
    };
    struct Case {
        const char* what;
        double wallTurn;
        int length;
        Vec3d extent;  // across the door, out of its front, up it
    };
    // A level 128 handle measures 128 across and 10 up. A 320 one is turned upright, so the two
    // swap to 10 across and 320 up. The 30 out of the front must hold for each turn of the wall.
    const Case cases[] = {
        {"a long handle, wall along x", 0, 320, {10, 30, 320}},
        {"a short handle, wall along x", 0, 128, {128, 30, 10}},
        {"a long handle, wall along z", 90, 320, {10, 30, 320}},
        {"a short handle, wall along z", 90, 128, {128, 30, 10}},
        {"a long handle, the other wall along z", -90, 320, {10, 30, 320}},
        {"a long handle, the far wall along x", 180, 320, {10, 30, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        composition->placement.RotationZ = c.wallTurn;
        // The turn above changes only the stored placement. The door's nodes must follow before
        // the command, which works from where they stand.
        Realiser().RefreshGroupNodes(*hinged);
        // Each pass replaces the handle left by the pass before, so long and short ones also
        // follow each other on the same door.
        ASSERT_TRUE(RunPicked(protocol::CommandReplaceHandle, hinged->Child(0)->sceneNode, handleOf(c.length)));
        const CCabinetPart& placed = *hinged->Handle;
        ASSERT_NE(placed.sceneNode, nullptr);
        const auto [low, high] = boxInDoor(*placed.sceneNode);
        EXPECT_NEAR(high.x - low.x, c.extent.x, 0.5);
        EXPECT_NEAR(high.y - low.y, c.extent.y, 0.5);
        EXPECT_NEAR(high.z - low.z, c.extent.z, 0.5);
        // It starts where the old handle stood, and stays on the door's front.
        const ObjectPlacement& p = placed.placement;
        // The stored position must lie within the handle's box, whichever way the bar runs from
        // it; half a millimetre allows for float rounding.
        EXPECT_TRUE(low.x - 0.5 <= p.PositionX && p.PositionX <= high.x + 0.5) << low.x << ".." << high.x;
        EXPECT_TRUE(low.z - 0.5 <= p.PositionZ && p.PositionZ <= high.z + 0.5) << low.z << ".." << high.z;
        EXPECT_GE(low.x, -0.5);
        // A 128 mm bar running on from x = 390 would end at 518, and one centred there at 454,
        // both past the 450 mm door. Keeping the old position alone would therefore not pass.
        EXPECT_LE(high.x, hinged->placement.SizeX + 0.5);
        EXPECT_GE(low.z, -0.5);
        EXPECT_LE(high.z, hinged->placement.SizeZ + 0.5);
    }
}

TEST_F(DoorCommandsTest, AHandleTemplateIsRefusedWhereThereIsNoHandleToReplace)
{
    // Taken before the refusals, so that the count at the end also shows nodes left behind by any
    // of them.
    const std::size_t nodes = controller.session.document.nodeList.size();
    const std::string good = HandleTemplate(128);
    struct Case {
        const char* what;
        irr::scene::ISceneNode* picked;
        std::string text;
    };
    // The first three fail for want of a handle to replace. The last one has a door with a handle,
    // so only the file that does not exist can be the cause.
    const Case cases[] = {
        {"nothing picked", nullptr, good},
        {"a body", body->Child(0)->sceneNode, good},
        {"a sliding door", sliding->Child(0)->sceneNode, good},
        {"a missing template", hinged->Child(0)->sceneNode, files.filePath("none.xml").toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message from the previous case would satisfy the check for this one.
        ui.ClearRecords();
        EXPECT_FALSE(RunPicked(protocol::CommandReplaceHandle, c.picked, c.text));
        // The user is told why the drop changed nothing.
        EXPECT_FALSE(Messages().empty());
    }
    // A drawer whose handle is gone keeps the new part out of the scene.
    drawer->DeleteChild(drawer->Child(1));
    EXPECT_FALSE(RunPicked(protocol::CommandReplaceHandle, drawer->Child(0)->sceneNode, good));
    // One fewer is the deleted handle's own node; a new part left in the scene would bring the
    // count back up.
    EXPECT_EQ(controller.session.document.nodeList.size(), nodes - 1);
}

TEST_F(DoorCommandsTest, AHandleModelOfTheTextKeepsTheOldPlaceFormulasAndTurns)
{
    CCabinetPart& old = *hinged->Handle;
    // Turns that differ from the angle of 45 in the text below, so that the result shows which of
    // them was used.
    old.RotationX = 5;
    old.placement.RotationZ = 30;
    // Ends in an open "modelfile=", to which each call appends its file.
    const std::string model = "name=拉手&width=160&length=25&height=20&angle=45&modelfile=";
    irr::scene::ISceneNode* door = hinged->Child(0)->sceneNode;

    // Three refusals for three reasons: the name is not a handle's, the model file does not exist,
    // the door has no handle. `old` must outlive them all, and is a dead reference once the
    // replacement below succeeds.
    EXPECT_FALSE(RunPicked(protocol::CommandHandleModel, door, "name=上盖&modelfile=" + handleModel));
    EXPECT_FALSE(RunPicked(protocol::CommandHandleModel, door, model + "\\定制产品\\模型\\没有.3ds"));
    EXPECT_FALSE(RunPicked(protocol::CommandHandleModel, sliding->Child(0)->sceneNode, model + handleModel));
    EXPECT_EQ(hinged->Handle, &old);

    // A model under the program folder is named from it; its link code comes from beside it.
    ASSERT_TRUE(RunPicked(protocol::CommandHandleModel, door, model + "\\定制产品\\模型\\拉手.3ds&LinkCode=LS-2"));
    CCabinetPart* placed = hinged->Handle;
    ASSERT_NE(placed, &old);
    EXPECT_EQ(placed->placement.ObjectName, "拉手");
    // The sizes come from the text, width as SizeX and length as SizeY, while the turns of 30 and
    // 5 are the old handle's: the text's angle of 45 does not win.
    EXPECT_EQ(placed->placement.SizeX, 160);
    EXPECT_EQ(placed->placement.SizeY, 25);
    EXPECT_EQ(placed->placement.RotationZ, 30);
    EXPECT_EQ(placed->RotationX, 5);
    EXPECT_EQ(placed->LinkCode, "LS-2");
    EXPECT_EQ(placed->fx, "W-60");
    EXPECT_EQ(placed->fz, "H/2-100");
    EXPECT_NE(placed->sceneNode, nullptr);

    // Swaps the four characters ".3ds" for ".code", which names the file beside the model. Its
    // content ends in "&" and a line break, and neither may end up in the code read from it.
    const std::string code = handleModel.substr(0, handleModel.size() - 4) + ".code";
    ASSERT_TRUE(platform::fs::WriteFile(code, "LinkCode=LS-9&\r\n"));
    // This text has no LinkCode and the handle being replaced has "LS-2", so "LS-9" can come only
    // from the file just written.
    ASSERT_TRUE(RunPicked(protocol::CommandHandleModel, door, model + handleModel));
    EXPECT_EQ(hinged->Handle->LinkCode, "LS-9");
}

}  // namespace
}  // namespace lib3d::test
