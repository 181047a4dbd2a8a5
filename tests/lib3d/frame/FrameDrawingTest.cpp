// A frame hides and switches off things only while it is drawn: walls under a straight-down top
// camera, ceilings in the top view, nodes out of view, lamps of another floor, everything but
// the plan pieces in the map inset; after the frame every listed node is visible and every
// light as before. A probe node in the scene looks at the state while the frame draws it.
#include "FrameProbeNode.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "tests/support/ControllerScene.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>
#include <map>

namespace {

using namespace lib3d;
using irr::core::recti;
using irr::core::vector3df;

class FrameDrawingTest : public test::ControllerScene {
protected:
    struct Snapshot {
        irr::scene::ICameraSceneNode* camera = nullptr;
        std::map<const irr::scene::ISceneNode*, bool> visible;
    };

    void SetUp() override
    {
        ControllerScene::SetUp();
        RedrawEnabled = 1;
        SceneLoaded = 1;
        HideCeilingsInTopView = 1;
        ShowReflections = 1;
        auto overlay = std::make_unique<quvavr::RecordingOverlay>();
        recording = overlay.get();
        controller.SetFrameOverlay(std::move(overlay));
        controller.viewPort = recti(0, 0, 800, 600);
        controller.session.viewOptions.mapBox = recti(639, 1, 799, 121);
        test::FrameProbeNode::AddTo(Scene(), [this] {
            Snapshot snapshot;
            snapshot.camera = Scene().getActiveCamera();
            for (const irr::scene::ISceneNode* node : tracked)
                snapshot.visible[node] = node->isVisible();
            draws.push_back(std::move(snapshot));
        });
    }

    void TearDown() override
    {
        RedrawEnabled = saved.redraw;
        SceneLoaded = saved.loaded;
        HideCeilingsInTopView = saved.hideCeilings;
        ShowReflections = saved.reflections;
        ViewWidgetVisible = saved.widget;
    }

    quvavr::MeshNode* AddListed(vector3df min, vector3df max, int kind)
    {
        quvavr::MeshNode* node = AddBox(min, max);
        quvavr::SetNodeKind(node, kind);
        controller.session.document.nodeList.push_back(node);
        tracked.push_back(node);
        return node;
    }

    // A floor plate at height y facing up, 40 x 40 around the origin, listed as structure.
    quvavr::MeshNode* AddFloor(float y)
    {
        const auto mesh = quvavr::test::MakeQuadMesh(
            {vector3df(-20, y, -20), vector3df(-20, y, 20), vector3df(20, y, 20), vector3df(20, y, -20)});
        quvavr::MeshNode* floor = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        quvavr::SetNodeKind(floor, NodeKindFloor);
        controller.session.document.nodeList.push_back(floor);
        controller.session.document.structureList.push_back(floor);
        tracked.push_back(floor);
        return floor;
    }

    irr::scene::ILightSceneNode* AddLamp(vector3df position, irr::scene::ISceneNode* parent = nullptr)
    {
        irr::scene::ILightSceneNode* light =
            AddLightNode(Scene(), controller.session.document.lights, parent, position, irr::video::SColorf(1, 1, 1, 1), 10.0f, "lamp");
        tracked.push_back(light);
        return light;
    }

    irr::scene::ICameraSceneNode* Camera(vector3df position, vector3df target)
    {
        return CreateCameraNode(Scene(), position, target);
    }

    // The last frame's draws: the main pass, then the map pass when the map is shown.
    std::vector<Snapshot> Frame()
    {
        draws.clear();
        controller.RenderFrame();
        return draws;
    }

    bool VisibleAfterFrame(const irr::scene::ISceneNode* node) const { return node->isVisible(); }

    struct Saved {
        std::uint8_t redraw = RedrawEnabled;
        std::uint8_t loaded = SceneLoaded;
        std::uint8_t hideCeilings = HideCeilingsInTopView;
        std::uint8_t reflections = ShowReflections;
        std::uint8_t widget = ViewWidgetVisible;
    } saved;
    quvavr::RecordingOverlay* recording = nullptr;
    std::vector<const irr::scene::ISceneNode*> tracked;
    std::vector<Snapshot> draws;
};

TEST_F(FrameDrawingTest, NothingIsDrawnWhileRedrawIsOffOrWithoutCamera)
{
    // An empty scene draws its blank frame even without a camera.
    EXPECT_EQ(Frame().size(), 1u);
    RedrawEnabled = 0;
    EXPECT_TRUE(Frame().empty());
    RedrawEnabled = 1;
    AddListed({0, 0, 0}, {1, 1, 1}, NodeKindModel);
    EXPECT_TRUE(Frame().empty()) << "a scene without an active camera";
    controller.session.document.mainCamera = Camera({0, 1, -10}, {0, 1, 0});
    EXPECT_EQ(Frame().size(), 1u);
    RedrawEnabled = 0;
    EXPECT_TRUE(Frame().empty());
}

TEST_F(FrameDrawingTest, StraightDownTopCameraHidesWallsOnlyDuringTheFrame)
{
    quvavr::MeshNode* wall = AddWall(10.0f);
    tracked.push_back(wall);
    quvavr::MeshNode* model = AddListed({-1, 0, -1}, {1, 1, 1}, NodeKindModel);
    controller.session.document.topCamera = Camera({0, 20, 0}, {0, 0, 0});

    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FALSE(frame[0].visible[wall]);
    EXPECT_TRUE(frame[0].visible[model]);
    EXPECT_TRUE(VisibleAfterFrame(wall));

    TiltTopCamera(*controller.session.document.topCamera);
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].visible[wall]);
}

TEST_F(FrameDrawingTest, CeilingsHideInTheTopViewAndStayHiddenInTheMap)
{
    quvavr::MeshNode* ceiling = AddListed({-5, 2.8f, -5}, {5, 3, 5}, NodeKindCeiling);
    quvavr::MeshNode* module = AddListed({-1, 2.6f, -1}, {1, 2.8f, 1}, NodeKindCeilingModule);
    quvavr::MeshNode* floor = AddFloor(0.0f);
    controller.session.document.mainCamera = Camera({0, 1.5f, -4}, {0, 1.5f, 4});
    controller.session.document.topCamera = Camera({0, 40, 0}, {0, 0, 0});
    TiltTopCamera(*controller.session.document.topCamera);
    controller.session.document.mapCamera = Scene().addCameraSceneNode(nullptr, {0, 500, 0}, {0, 0, 0}, -1, false);
    controller.session.viewOptions.mapMode = 1;

    auto frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_FALSE(frame[0].visible[ceiling]);
    EXPECT_FALSE(frame[0].visible[module]);
    EXPECT_FALSE(frame[1].visible[ceiling]);
    EXPECT_TRUE(frame[1].visible[floor]);
    EXPECT_TRUE(VisibleAfterFrame(ceiling) && VisibleAfterFrame(module));

    Scene().setActiveCamera(controller.session.document.mainCamera);
    frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(frame[0].visible[ceiling]);
    EXPECT_TRUE(frame[0].visible[module]);
}

TEST_F(FrameDrawingTest, LampsOfTheOtherFloorAreOffOnlyDuringTheFrame)
{
    AddFloor(0.0f);
    AddFloor(30.0f);
    irr::scene::ILightSceneNode* below = AddLamp({1, 2.5f, 0});
    irr::scene::ILightSceneNode* above = AddLamp({1, 32.5f, 0});
    irr::scene::ILightSceneNode* sun = AddLamp({1, 5, 0});
    FindSceneLight(controller.session.document.lights, sun)->record.Type = 3;
    controller.session.document.mainCamera = Camera({0, 31.6f, -5}, {0, 31.6f, 5});

    auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FALSE(frame[0].visible[below]);
    EXPECT_TRUE(frame[0].visible[above]);
    EXPECT_TRUE(frame[0].visible[sun]) << "parallel lights light every floor";
    EXPECT_TRUE(below->isVisible());

    // Seen from the lower floor it is the other way round.
    controller.session.document.mainCamera->setPosition({0, 1.6f, -5});
    controller.session.document.mainCamera->setTarget({0, 1.6f, 5});
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].visible[below]);
    EXPECT_FALSE(frame[0].visible[above]);
    EXPECT_TRUE(above->isVisible());
}

TEST_F(FrameDrawingTest, NodesBehindTheCameraHideButLampsStay)
{
    quvavr::MeshNode* ahead = AddListed({-1, 0, 4}, {1, 1, 5}, NodeKindModel);
    quvavr::MeshNode* behind = AddListed({-1, 0, -9}, {1, 1, -8}, NodeKindModel);
    quvavr::MeshNode* lamp = AddListed({-1, 2, -9}, {1, 3, -8}, NodeKindModel);
    AddLamp({0, -0.5f, 0}, lamp);
    controller.session.document.mainCamera = Camera({0, 1, 0}, {0, 1, 10});

    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(frame[0].visible.at(ahead));
    EXPECT_FALSE(frame[0].visible.at(behind));
    EXPECT_TRUE(frame[0].visible.at(lamp));
    EXPECT_TRUE(VisibleAfterFrame(behind));
}

TEST_F(FrameDrawingTest, NodesOutsideTheViewVolumeHideAndThoseReachingIntoItStay)
{
    irr::scene::ICameraSceneNode* camera = Camera({0, 1, 0}, {0, 1, 10});
    controller.session.document.mainCamera = camera;
    // The view's half width at depth 10, and its far end.
    const float edge = 10.0f * std::tan(camera->getFOV() / 2) * camera->getAspectRatio();
    const float far = camera->getFarValue();
    struct Case {
        const char* name;
        vector3df min;
        vector3df max;
        bool seen;
        bool materialsHidden = false;
    };
    const Case cases[] = {
        {"inside the right edge", {edge - 0.05f, 1, 9.8f}, {edge + 0.5f, 1.2f, 10}, true},
        {"inside the left edge", {-edge - 0.5f, 1, 9.8f}, {-edge + 0.05f, 1.2f, 10}, true},
        {"outside the right edge", {edge + 0.05f, 1, 9.8f}, {edge + 0.5f, 1.2f, 10}, false},
        {"outside the left edge", {-edge - 0.5f, 1, 9.8f}, {-edge - 0.05f, 1.2f, 10}, false},
        {"above the view", {-0.1f, 1 + edge, 9.8f}, {0.1f, 1.2f + edge, 10}, false},
        {"across the far end", {-0.1f, 1, far - 1}, {0.1f, 1.2f, far + 1}, true},
        {"beyond the far end", {-0.1f, 1, far + 1}, {0.1f, 1.2f, far + 2}, false},
        {"behind", {-0.1f, 1, -10.2f}, {0.1f, 1.2f, -10}, false},
        {"in the middle, every material hidden", {-0.1f, 1, 9.8f}, {0.1f, 1.2f, 10}, false, true},
    };
    std::vector<quvavr::MeshNode*> nodes;
    for (const Case& c : cases) {
        nodes.push_back(AddListed(c.min, c.max, NodeKindModel));
        for (quvavr::SMaterial& material : nodes.back()->Materials())
            material.Hidden = c.materialsHidden;
    }

    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(frame[0].visible.at(nodes[i]), cases[i].seen) << cases[i].name;
        EXPECT_TRUE(VisibleAfterFrame(nodes[i])) << cases[i].name;
    }
}

TEST_F(FrameDrawingTest, MapInsetDrawsThePlanThroughTheMapCameraInItsBox)
{
    quvavr::MeshNode* floor = AddFloor(0.0f);
    quvavr::MeshNode* model = AddListed({-1, 0, -1}, {1, 1, 1}, NodeKindModel);
    quvavr::MeshNode* door = AddListed({3, 0, 3}, {4, 2, 3.1f}, NodeKindOpening);
    quvavr::MeshNode* lamp = AddListed({-1, 2, 3}, {1, 2.5f, 4}, NodeKindModel);
    AddLamp({0, -0.5f, 0}, lamp);
    controller.session.document.mainCamera = Camera({0, 1.5f, -10}, {0, 1.5f, 0});
    controller.session.document.topCamera = Camera({0, 30, 0.5f}, {0, 0, 0});
    Scene().setActiveCamera(controller.session.document.mainCamera);
    controller.session.document.mapCamera = Scene().addCameraSceneNode(nullptr, {0, 500, 0}, {0, 0, 0}, -1, false);
    controller.session.viewOptions.mapMode = 1;

    const auto frame = Frame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].camera, controller.session.document.mainCamera);
    EXPECT_EQ(frame[1].camera, controller.session.document.mapCamera);
    EXPECT_TRUE(frame[1].visible.at(floor));
    EXPECT_TRUE(frame[1].visible.at(door));
    EXPECT_TRUE(frame[1].visible.at(lamp)) << "a lamp model shows where its light is";
    EXPECT_FALSE(frame[1].visible.at(model));
    EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.mainCamera);
    EXPECT_TRUE(VisibleAfterFrame(model));

    controller.session.viewOptions.mapMode = 0;
    EXPECT_EQ(Frame().size(), 1u);
}

TEST_F(FrameDrawingTest, MapHintsOnlyInAWideMapBox)
{
    AddListed({-1, 0, -1}, {1, 1, 1}, NodeKindModel);
    controller.session.document.mainCamera = Camera({0, 1.5f, -10}, {0, 1.5f, 0});
    controller.session.document.mapCamera = Scene().addCameraSceneNode(nullptr, {0, 500, 0}, {0, 0, 0}, -1, false);
    controller.session.viewOptions.mapMode = 1;

    for (const int width : {162, 200, 201}) {
        SCOPED_TRACE(width);
        controller.session.viewOptions.mapBoxWidth = width;
        Frame();
        EXPECT_EQ(recording->ended, recording->begun);
        if (width <= 200) {
            EXPECT_TRUE(recording->items.empty());
            continue;
        }
        ASSERT_EQ(recording->items.size(), 2u);
        const auto& first = recording->items[0];
        EXPECT_EQ(first.text, "1、左键指定视点，右键指定目标点");
        EXPECT_EQ(first.at, irr::core::position2di(639, 6));
        EXPECT_EQ(first.font.family, "宋体");
        EXPECT_EQ(first.font.points, 9.0f);
        EXPECT_EQ(first.colour, irr::video::SColor(0xFFFFFFFF));
        EXPECT_EQ(recording->items[1].text, "2、提交渲染时请保证视点在非蓝色区域");
        EXPECT_EQ(recording->items[1].at, irr::core::position2di(639, 21));
    }
}

TEST_F(FrameDrawingTest, PicturesTurnToFaceTheCamera)
{
    quvavr::MeshNode* picture = AddListed({-1, 0, 0}, {1, 2, 0}, NodeKindModel);
    picture->Materials()[0].MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
    picture->setRotation({10, 0, 20});
    quvavr::MeshNode* plain = AddListed({3, 0, 0}, {4, 1, 1}, NodeKindModel);
    controller.session.document.mainCamera = Camera({-10, 1, -10}, {0, 1, 0});

    Frame();
    const double expected = std::atan2(1.0, 1.0) * 180 / ScenePi + 45;
    EXPECT_NEAR(picture->getRotation().Y, expected, 1e-3);
    EXPECT_EQ(picture->getRotation().X, 10.0f);
    EXPECT_EQ(picture->getRotation().Z, 20.0f);
    EXPECT_EQ(plain->getRotation().Y, 0.0f);
}

// A mirror is drawn by the reflection pass, not with the scene, and only while reflections are
// on; the camera figures and the map wedge draw without disturbing that.
TEST_F(FrameDrawingTest, MirrorsLeaveTheScenePassWhileReflectionsAreOn)
{
    AddListed({-1, 0, 4}, {1, 1, 5}, NodeKindModel);
    quvavr::MeshNode* mirror = AddListed({-2, 0, 6}, {2, 2, 6.1f}, NodeKindModel);
    mirror->setName("mirror");
    mirror->Materials()[0].Reflection = 100.0f;
    mirror->Materials()[0].BilinearFilter = true;
    Camera({5, 1, 0}, {5, 1, 5});
    controller.session.document.mainCamera = Camera({0, 1, 0}, {0, 1, 10});
    controller.session.document.mapCamera = Scene().addCameraSceneNode(nullptr, {0, 500, 0}, {0, 0, 0}, -1, false);
    controller.session.viewOptions.mapMode = 1;

    for (const std::uint8_t reflections : {1, 0}) {
        SCOPED_TRACE(static_cast<int>(reflections));
        ShowReflections = reflections;
        const auto frame = Frame();
        EXPECT_EQ(frame[0].visible.at(mirror), reflections == 0);
        EXPECT_TRUE(mirror->isVisible()) << "visible again after the frame";
    }
}

TEST_F(FrameDrawingTest, ViewWidgetPictureOnTheOverlay)
{
    AddListed({-1, 0, 4}, {1, 1, 5}, NodeKindModel);
    controller.session.document.mainCamera = Camera({0, 1, 0}, {0, 1, 10});
    const QImage previous = ViewWidgetBitmap;
    ViewWidgetBitmap = QImage(90, 90, QImage::Format_ARGB32);
    ViewWidgetPosition = irr::core::position2di(674, 16);

    Frame();
    EXPECT_TRUE(recording->items.empty());
    ViewWidgetVisible = 1;
    Frame();
    ASSERT_EQ(recording->items.size(), 1u);
    EXPECT_EQ(recording->items[0].kind, quvavr::RecordingOverlay::Kind::Image);
    EXPECT_EQ(recording->items[0].at, irr::core::position2di(674, 16));
    EXPECT_EQ(recording->items[0].imageSize, irr::core::dimension2di(90, 90));
    EXPECT_EQ(recording->frameSize, irr::core::dimension2du(800, 600));
    ViewWidgetBitmap = previous;
}

}  // namespace
