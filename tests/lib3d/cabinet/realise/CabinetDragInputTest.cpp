// Cabinet drags through the engine's mouse events on the null driver: a left drag on a middle
// board moves it and leaves one GuiTrans entry that undo takes back; a whole wardrobe dragged
// along its wall leaves a ComposeTrans entry whose undo brings it back with the model inside it;
// a drawer comes forward when the mouse is pulled down with left Shift held, and rises without;
// a flap door turns with the drag, never past 180 degrees; a hinged door opens as the mouse goes
// left, within its half turn.
#include "BayCabinet.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/realise/GroupDrags.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/KeyState.h"
#include "quvavr/MeshNode.h"
#include "tests/lib3d/frame/input/InputScene.h"
#include "tests/quvavr/TestMeshes.h"

#include <ICameraSceneNode.h>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

class CabinetDragInputTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        quvavr::GetKeyState().Reset();
        MoveObjectsEnabled = 1;
        controller.session.options.autoAlign = 0;
    }

    void TearDown() override
    {
        controller.session.selection.nodes.clear();
        quvavr::GetKeyState().Reset();
        BayCabinetTest::TearDown();
    }

    // The walking camera in the room, looking north (towards -z) at the cabinets.
    void LookNorth()
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {-20, 10, 28}, {-20, 10, 13});
        camera->setName("主相机");
        controller.session.document.mainCamera = camera;
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        camera->render();
    }

    // A left drag by (dx, dy) pixels that starts on the node (the selection locked onto it, so
    // that the press takes it wherever the view shows it). With `shift` the left Shift key goes
    // down after the press, as a user does: held at the press it is the merge gesture.
    void DragOn(irr::scene::ISceneNode* node, int dx, int dy, bool shift = false)
    {
        controller.session.options.selectionLocked = 1;
        controller.session.selection.node = node;
        SendMouse(controller, irr::EMIE_LMOUSE_PRESSED_DOWN, 400, 300);
        if (shift)
            SendKey(controller, irr::KEY_SHIFT, true);
        SendMouse(controller, irr::EMIE_MOUSE_MOVED, 400 + dx, 300 + dy, true);
        SendMouse(controller, irr::EMIE_LMOUSE_LEFT_UP, 400 + dx, 300 + dy);
        if (shift)
            SendKey(controller, irr::KEY_SHIFT, false);
        controller.session.options.selectionLocked = 0;
    }

    std::string KindOfNewestEntry() const
    {
        return controller.session.undo.texts.empty() ? std::string() : GetRecordValue("command", controller.session.undo.texts.back());
    }
};

TEST_F(CabinetDragInputTest, AMiddleBoardDraggedRightLeavesAGuiTransThatUndoTakesBack)
{
    BuildCabinet();
    // The board's sideways probes run at its middle height, 1000: the right shelf is lifted off it.
    std::unique_ptr<CCabinetPart> gone = cabinet->RemoveChild(rack);
    rightShelf->placement.PositionZ = 1100;
    Realise(*cabinet);
    LookNorth();
    irr::scene::ISceneNode* board = middle->Child(0)->sceneNode;
    const vector3df before = board->getPosition();

    DragOn(board, 40, 0);
    // Looking north the screen's right is the plan's +x: 40 px at 15 units make 180 mm.
    EXPECT_NEAR(middle->placement.PositionX, 671, 0.01);
    EXPECT_NEAR(drawer->placement.SizeX, 653, 0.01);
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    EXPECT_EQ(controller.session.undo.texts[0], "command=GuiTrans&handle=" + PartNodeIDText(*middle) + "&NodeID=" +
                                            PartNodeIDText(*middle) + "&xpos=491&ypos=9&zpos=18&rot=0");
    EXPECT_EQ(controller.session.cabinetState.changed, 0);

    UndoLastOperation(controller.session);
    EXPECT_DOUBLE_EQ(middle->placement.PositionX, 491);
    EXPECT_TRUE(board->getPosition().equals(before, 1e-3f));
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(CabinetDragInputTest, AWardrobeDraggedAlongItsWallLeavesAComposeTransThatBringsItAndItsModelBack)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 2000, 0, 1200));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    CComposeGroup& wardrobe = *Lists().compositions.front();
    LookNorth();
    auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    irr::scene::ISceneNode* chair = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
    const Vec3d inside = wardrobe.LocalToWorld({600, 300, 0});
    chair->setPosition(PlanToScene(inside.x, inside.y, inside.z));
    chair->updateAbsolutePosition();
    controller.session.document.nodeList.push_back(chair);
    CCabinetPart* side = nullptr;
    std::vector<CCabinetPart*> parts;
    wardrobe.CollectParts(parts, "");
    for (CCabinetPart* part : parts)
        if (part->placement.ObjectName == "左侧板" && part->sceneNode)
            side = part;
    ASSERT_NE(side, nullptr);
    const ObjectPlacement placed = wardrobe.placement;
    const vector3df sideNode = side->sceneNode->getPosition();
    const vector3df chairAt = chair->getPosition();

    DragOn(side->sceneNode, 40, 0);
    EXPECT_NEAR(std::abs(wardrobe.placement.PositionX - placed.PositionX), 180, 0.5);
    EXPECT_FALSE(chair->getPosition().equals(chairAt, 1e-3f));
    ASSERT_EQ(KindOfNewestEntry(), "ComposeTrans");
    EXPECT_EQ(GetRecordValue("handle", controller.session.undo.texts.back()), PartNodeIDText(wardrobe));

    UndoLastOperation(controller.session);
    EXPECT_NEAR(wardrobe.placement.PositionX, placed.PositionX, 0.01);
    EXPECT_NEAR(wardrobe.placement.PositionY, placed.PositionY, 0.01);
    EXPECT_TRUE(side->sceneNode->getPosition().equals(sideNode, 1e-3f));
    EXPECT_TRUE(chair->getPosition().equals(chairAt, 1e-3f));
}

TEST_F(CabinetDragInputTest, ADrawerComesForwardWithLeftShiftAndRisesWithout)
{
    BuildCabinet();
    Realise(*cabinet);
    LookNorth();
    irr::scene::ISceneNode* bottom = drawer->Child(0)->sceneNode;

    DragOn(bottom, 0, -20);
    EXPECT_NEAR(drawer->placement.PositionZ, 118, 0.01);
    EXPECT_DOUBLE_EQ(drawer->placement.PositionY, 80);
    EXPECT_EQ(KindOfNewestEntry(), "GuiTrans");

    DragOn(bottom, 0, 20, true);
    EXPECT_NEAR(drawer->placement.PositionY, 180, 0.01);
    EXPECT_NEAR(drawer->placement.PositionZ, 118, 0.01);
    EXPECT_EQ(controller.session.undo.texts.size(), 2u);

    // The wheel over the selected drawer moves it too, and not the view.
    const vector3df eye = controller.session.document.mainCamera->getPosition();
    irr::SEvent wheel{};
    wheel.EventType = irr::EET_MOUSE_INPUT_EVENT;
    wheel.MouseInput.Event = irr::EMIE_MOUSE_WHEEL;
    wheel.MouseInput.X = 400;
    wheel.MouseInput.Y = 300;
    wheel.MouseInput.Wheel = 1.0f;
    static_cast<void>(controller.OnEvent(wheel));
    EXPECT_NEAR(drawer->placement.PositionY, 170, 0.01);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals(eye));

    UndoLastOperation(controller.session);
    EXPECT_DOUBLE_EQ(drawer->placement.PositionY, 80);
    EXPECT_NEAR(drawer->placement.PositionZ, 118, 0.01);
}

TEST_F(CabinetDragInputTest, AFlapDoorTurnsWithTheDragWithinHalfATurn)
{
    BuildCabinet();
    CGuiGroup& flap = Place(*cabinet, "上翻门", {18, 582, 1400}, {473, 18, 400});
    Board(flap, "门板", {0, 0, 0}, {473, 18, 400});
    Realise(*cabinet);
    LookNorth();
    irr::scene::ISceneNode* leaf = flap.Child(0)->sceneNode;
    flap.RotationX = 170;

    DragOn(leaf, 0, 40);  // 0.2 degrees a pixel
    EXPECT_NEAR(flap.RotationX, 178, 1e-6);
    EXPECT_EQ(KindOfNewestEntry(), "GuiTrans");
    DragOn(leaf, 0, 20);  // past 180: kept as it was
    EXPECT_NEAR(flap.RotationX, 178, 1e-6);
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);
    DragOn(leaf, 0, -50);
    EXPECT_NEAR(flap.RotationX, 168, 1e-6);

    // Undo turns it back, drag by drag.
    UndoLastOperation(controller.session);
    EXPECT_NEAR(flap.RotationX, 178, 1e-6);
    UndoLastOperation(controller.session);
    EXPECT_NEAR(flap.RotationX, 170, 1e-6);
}

TEST_F(CabinetDragInputTest, AHingedDoorOpensAsTheMouseGoesLeftWithinHalfATurn)
{
    BuildCabinet();
    auto& door = Place<CPivotDoor>(*cabinet, "掩门", {18, 582, 100}, {473, 18, 1800});
    Board(door, "门板", {0, 0, 0}, {473, 18, 1800});
    Realise(*cabinet);
    LookNorth();
    irr::scene::ISceneNode* leaf = door.Child(0)->sceneNode;

    DragOn(leaf, -50, 0);  // 0.2 degrees a pixel from the room camera
    EXPECT_NEAR(door.placement.RotationZ, 10, 1e-6);
    EXPECT_EQ(KindOfNewestEntry(), "GuiTrans");
    DragOn(leaf, 100, 0);  // would close past shut: kept as it was
    EXPECT_NEAR(door.placement.RotationZ, 10, 1e-6);
    EXPECT_EQ(controller.session.undo.texts.size(), 1u);
    DragOn(leaf, 50, 0);
    EXPECT_NEAR(door.placement.RotationZ, 0, 1e-6);
}

}  // namespace
}  // namespace lib3d::test
