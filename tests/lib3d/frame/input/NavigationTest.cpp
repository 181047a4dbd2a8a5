// View navigation: the step operations move the main camera by whole view-direction units and
// undo each other; a walk drag stops in front of a wall unless walking through is allowed and
// keeps the eye height above the floor it walks onto.
#include "InputScene.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

class NavigationTest : public test::InputScene {
protected:
    // One walk step: the cursor moves up by `pixels` with the left button held on empty space.
    void WalkForward(int pixels)
    {
        Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, 5, 5);
        Mouse(irr::EMIE_MOUSE_MOVED, 5, 5 - pixels, true);
        Mouse(irr::EMIE_LMOUSE_LEFT_UP, 5, 5 - pixels);
    }
};

TEST_F(NavigationTest, StepsMoveAlongTheViewAndUndoEachOther)
{
    AddModel({-1, 0, 20}, {1, 1, 21});  // keys act on a scene with nodes
    Tap(irr::KEY_UP);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -9}, 1e-5f));
    EXPECT_TRUE(controller.session.document.mainCamera->getTarget().equals({0, 1, 1}, 1e-5f));

    Tap(irr::KEY_KEY_D);
    Tap(irr::KEY_KEY_A);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -9}, 1e-5f));

    // Looking down 45 degrees, a step forward also sinks by about 0.71.
    controller.session.document.mainCamera->setTarget({0, 0, -8});
    Tap(irr::KEY_KEY_W);
    EXPECT_NEAR(controller.session.document.mainCamera->getPosition().Y, 1 - 0.7071f, 1e-4f);
}

TEST_F(NavigationTest, KeysNeedTheMainCamera)
{
    AddModel({-1, 0, 20}, {1, 1, 21});
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    controller.session.document.mainCamera = nullptr;
    Tap(irr::KEY_UP);
    EXPECT_TRUE(camera->getPosition().equals({0, 1, -10}));
}

TEST_F(NavigationTest, WalkStopsAtAWallUnlessWalkingThrough)
{
    AddWall(-7.0f);
    controller.session.viewOptions.walkThrough = 0;
    WalkForward(10);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -10}));

    controller.session.viewOptions.walkThrough = 1;
    WalkForward(10);
    EXPECT_NEAR(controller.session.document.mainCamera->getPosition().Z, -9.0f, 1e-4f);
}

TEST_F(NavigationTest, WalkKeepsTheEyeHeightAboveTheNewFloor)
{
    AddFloor(0.0f, -12.0f, -9.5f);
    AddFloor(0.5f, -9.5f, 0.0f);
    WalkForward(10);
    const vector3df eye = controller.session.document.mainCamera->getPosition();
    EXPECT_NEAR(eye.Z, -9.0f, 1e-4f);
    EXPECT_NEAR(eye.Y, 1.5f, 1e-4f);
    EXPECT_NEAR(controller.session.document.mainCamera->getTarget().Y, 1.5f, 1e-4f);  // still looking level
}

}  // namespace

namespace {

using namespace lib3d;

class WheelAndLiftTest : public test::InputScene {
protected:
    void Wheel(float notches)
    {
        irr::SEvent event{};
        event.EventType = irr::EET_MOUSE_INPUT_EVENT;
        event.MouseInput.Event = irr::EMIE_MOUSE_WHEEL;
        event.MouseInput.X = CentreX;
        event.MouseInput.Y = CentreY;
        event.MouseInput.Wheel = notches;
        static_cast<void>(controller.OnEvent(event));
    }
};

TEST_F(WheelAndLiftTest, WheelStepsTheMainCameraAndZoomsWithShift)
{
    AddModel({-1, 0, 20}, {1, 1, 21});
    Wheel(1);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -9}, 1e-5f));
    Wheel(-1);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -10}, 1e-5f));

    const float fov = controller.session.document.mainCamera->getFOV();
    Key(irr::KEY_SHIFT, true);
    Wheel(2);
    EXPECT_NEAR(controller.session.document.mainCamera->getFOV(), fov - 2 * 3.14159f / 180, 1e-4f);
    EXPECT_TRUE(controller.session.document.mainCamera->getPosition().equals({0, 1, -10}, 1e-5f));
}

// Seen from the slanted overview, a notch brings the camera a good step towards what it looks
// at, and back, along the same line.
TEST_F(WheelAndLiftTest, WheelOverTheOverviewComesCloserAlongTheLineOfSight)
{
    AddModel({-1, 0, 20}, {1, 1, 21});
    irr::scene::ICameraSceneNode* top = Scene().addCameraSceneNode(nullptr, {0, 80, -60}, {0, 0, 0});
    controller.session.document.topCamera = top;
    Scene().setActiveCamera(top);
    const float fov = top->getFOV();
    Wheel(1);
    EXPECT_NEAR(top->getPosition().getLength(), 85.0f, 1e-3f);
    EXPECT_TRUE(irr::core::vector3df(top->getPosition()).normalize().equals({0, 0.8f, -0.6f}, 1e-5f));
    EXPECT_FLOAT_EQ(top->getFOV(), fov);
    Wheel(-1);
    EXPECT_NEAR(top->getPosition().getLength(), 100.0f, 1e-3f);
    EXPECT_TRUE(top->getTarget().equals({0, 0, 0}));
}

TEST_F(WheelAndLiftTest, MiddleDragLiftsTheSelection)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    Mouse(irr::EMIE_MMOUSE_PRESSED_DOWN, CentreX, CentreY);
    EXPECT_EQ(controller.session.selection.node, box);
    Mouse(irr::EMIE_MOUSE_MOVED, CentreX, CentreY - 10);
    Mouse(irr::EMIE_MMOUSE_LEFT_UP, CentreX, CentreY - 10);
    EXPECT_NEAR(box->getPosition().Y, 1.0f, 1e-5f);
    EXPECT_EQ(controller.drag.liftDrag, 0);
}

}  // namespace
