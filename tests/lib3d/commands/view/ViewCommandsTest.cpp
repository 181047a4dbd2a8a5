// The view and camera commands on the null driver: starting views, zoom of the plan view and of
// the map inset, motion steps, the camera report and list, cameras placed on a picked face and
// facing the selection from a wall, moving a placed camera along its wall, and the window size
// with the map box in each corner.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::core::vector3df;

// Drives the view commands by their protocol names and checks the cameras, the map inset and the
// text posted to the host. ViewScale, MapCorner and SpaceType are globals that outlive a test, so
// they are saved after the base set-up and put back before the base tear-down. ViewScale is then
// set to 10, which gives the zoom tests a known start.
class ViewCommandsTest : public test::CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        savedScale = ViewScale;
        savedCorner = MapCorner;
        savedSpace = SpaceType;
        ViewScale = 10.0f;
    }
    void TearDown() override
    {
        ViewScale = savedScale;
        MapCorner = savedCorner;
        SpaceType = savedSpace;
        CommandScene::TearDown();
    }

    // Makes the plan camera, 50 above the origin and looking straight down, and enters it in the
    // document. The active camera is put back afterwards, so the top camera exists without being
    // looked through; a test that wants the plan view has to activate it itself.
    irr::scene::ICameraSceneNode* AddTopCamera()
    {
        irr::scene::ICameraSceneNode* active = Scene().getActiveCamera();
        controller.session.document.topCamera = CreateCameraNode(Scene(), {0, 50, 0}, {0, 0, 0});
        controller.session.document.topCamera->setName("topcamera");
        Scene().setActiveCamera(active);
        return controller.session.document.topCamera;
    }

    // Walks the whole tree from the root, so cameras count whether or not the document refers to
    // them.
    std::vector<irr::scene::ISceneNode*> CollectCameras() const
    {
        return CollectCameraNodes(*controller.Engine()->Scene().getRootSceneNode());
    }

    std::string Posted() const { return controller.session.hostChannel.hostCommandText; }

    float savedScale = 1.0f;
    int savedCorner = 0;
    int savedSpace = 0;
};

TEST_F(ViewCommandsTest, StartingViewsAroundTheStartingTarget)
{
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    camera->setName("camra");  // the room's own camera, as the scene builders name it
    // The eye lies 10 in front of the target, and the numbered views take their distance from
    // that. View 1 is the opposite side at z = 10; views 2 to 5 are the corners with x and z each
    // 10 off, at the same height.
    controller.session.settings.initialEye = {0, 1, -10};
    controller.session.settings.initialTarget = {0, 1, 0};
    controller.session.settings.initialFov = 1.0f;
    struct Case {
        const char* text;
        vector3df position;
        float fov;
    };
    // Text is read as a number, so "01" equals "1". The numbered views leave the field of view at
    // 0.5, "0" and "x" move nothing, and the empty text brings back the starting eye together with
    // its field of view of 1.
    const Case cases[] = {
        {"1", {0, 1, 10}, 0.5f},   {"01", {0, 1, 10}, 0.5f},   {"2", {-10, 1, -10}, 0.5f},
        {"3", {10, 1, -10}, 0.5f}, {"4", {-10, 1, 10}, 0.5f},  {"5", {10, 1, 10}, 0.5f},
        {"0", {3, 3, 3}, 0.5f},    {"x", {3, 3, 3}, 0.5f},      {"", {0, 1, -10}, 1.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        // Put somewhere no view leads to, so that a case which moves nothing can be told from one
        // that returns to the start.
        camera->setPosition({3, 3, 3});
        camera->setTarget({0, 1, 0});
        camera->setFOV(0.5f);
        bool done = false;
        EXPECT_EQ(FramesOf(protocol::CommandInitialView, test.text, &done), 1);
        EXPECT_TRUE(done);
        EXPECT_TRUE(camera->getPosition().equals(test.position)) << camera->getPosition().X;
        EXPECT_FLOAT_EQ(camera->getFOV(), test.fov);
    }

    // A named view camera is left for the first unnamed one; without one the command refuses.
    camera->setName("主相机");
    // Starts true, so the refusal must come from the command and not from the initial value.
    bool done = true;
    EXPECT_EQ(FramesOf(protocol::CommandInitialView, "", &done), 0);
    EXPECT_FALSE(done);
    irr::scene::ICameraSceneNode* spare = CreateCameraNode(Scene(), {5, 5, 5}, {0, 0, 0});
    // The named camera is made the active one again after the new node was created, so the command
    // has to do the switch itself.
    Scene().setActiveCamera(camera);
    EXPECT_TRUE(Run(protocol::CommandCameraView));
    EXPECT_EQ(controller.session.document.mainCamera, spare);
    EXPECT_EQ(Scene().getActiveCamera(), spare);
    EXPECT_FLOAT_EQ(spare->getTarget().Y, 5.0f);  // levelled
}

TEST_F(ViewCommandsTest, PlanZoomStepsAndTheMapInset)
{
    irr::scene::ICameraSceneNode* top = AddTopCamera();
    EXPECT_TRUE(Run(protocol::CommandZoomIn));  // the top camera is not looked through: nothing
    EXPECT_FLOAT_EQ(ViewScale, 10.0f);

    Scene().setActiveCamera(top);
    // Each step multiplies the scale, by 0.8 inwards and 1.2 outwards. In and out again therefore
    // does not return to 10: 10 becomes 8 and then 9.6.
    EXPECT_TRUE(Run(protocol::CommandZoomIn));
    EXPECT_FLOAT_EQ(ViewScale, 8.0f);
    EXPECT_TRUE(Run(protocol::CommandZoomOut));
    EXPECT_FLOAT_EQ(ViewScale, 9.6f);  // 0.8 x 1.2 of the old value
    // The first element of an orthographic projection matrix is 2 / width. A scale of 9.6 gives a
    // view 960 units wide, so the zoom has reached the camera and not just the global.
    EXPECT_NEAR(top->getProjectionMatrix()[0], 2.0f / 960.0f, 1e-7f);

    // Over the map inset while it shows, only the map zooms.
    controller.session.viewOptions.mapMode = 1;
    controller.session.viewOptions.mapBox = irr::core::recti(600, 0, 800, 150);
    controller.mapWidth = 100.0f;
    controller.mapHeight = 75.0f;
    // The lower left corner of the box, on two of its borders at once. A map step inwards is a
    // factor of 0.9 on both sides: 100 x 75 becomes 90 x 67.5.
    controller.cursorInView = irr::core::position2di(600, 150);  // the border counts
    EXPECT_TRUE(Run(protocol::CommandZoomIn));
    EXPECT_FLOAT_EQ(controller.mapWidth, 90.0f);
    EXPECT_FLOAT_EQ(controller.mapHeight, 67.5f);
    EXPECT_FLOAT_EQ(ViewScale, 9.6f);
    // The cursor stays where it was. With the map switched off the same spot belongs to the plan,
    // which goes from 9.6 to 9.6 x 1.2 = 11.52.
    controller.session.viewOptions.mapMode = 0;
    EXPECT_TRUE(Run(protocol::CommandZoomOut));
    EXPECT_FLOAT_EQ(controller.mapWidth, 90.0f);
    EXPECT_NEAR(ViewScale, 11.52f, 1e-5f);

    // Looking obliquely, the field of view narrows instead; scene mode 3 reports the camera.
    top->setPosition({10, 50, 10});
    const float fov = top->getFOV();
    controller.session.document.sceneMode = 3;
    controller.session.settings.backgroundColour = 0x001A334A;
    EXPECT_TRUE(Run(protocol::CommandZoomIn));
    EXPECT_FLOAT_EQ(top->getFOV(), fov * 0.99f);
    // The scale steps along with the field of view, 11.52 x 0.8 = 9.216. The colour is written in
    // decimal: 0x1A334A is 26 x 65536 + 51 x 256 + 74 = 1717066.
    EXPECT_EQ(Posted(), "ViewScale=9.216&xcam=10&ycam=50&zcam=10&xtar=0&ytar=0&ztar=0&BackColor=1717066");
}

TEST_F(ViewCommandsTest, CameraReportNamesNoCommand)
{
    // The main camera stays active, yet the report below gives 0, 50, 0: it describes the
    // document's top camera, not the one looked through.
    AddTopCamera();
    controller.session.settings.backgroundColour = 0x00FFFFFF;
    ViewScale = 2.5f;
    EXPECT_EQ(FramesOf(protocol::CommandCameraReport), 1);
    EXPECT_EQ(Posted(), "ViewScale=2.5&xcam=0&ycam=50&zcam=0&xtar=0&ytar=0&ztar=0&BackColor=16777215");
}

TEST_F(ViewCommandsTest, MotionStepsByCode)
{
    quvavr::MeshNode* first = AddModel({0, 0, 0}, {1, 1, 1});
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    EXPECT_EQ(FramesOf(protocol::CommandViewStep, "-7"), 1);  // turntable: one material, so only the turn
    EXPECT_FLOAT_EQ(first->getRotation().Y, 1.0f);

    // Codes that draw a frame but move nothing. The positions checked are those the main camera
    // starts with, so they also show that the turntable step above turned the model and not the
    // camera.
    for (const char* idle : {"9", "16"}) {
        SCOPED_TRACE(idle);
        EXPECT_EQ(FramesOf(protocol::CommandViewStep, idle), 1);
        EXPECT_TRUE(camera->getPosition().equals({0, 1, -10}));
        EXPECT_TRUE(camera->getTarget().equals({0, 1, 0}));
    }

    // Code 0 turns the camera by one degree about its target, at its radius and height.
    EXPECT_EQ(FramesOf(protocol::CommandViewStep, "0"), 1);
    const vector3df p = camera->getPosition();
    EXPECT_NEAR(std::hypot(p.X, p.Z), 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.Y, 1.0f);
    // Measured from the starting direction along negative z. The absolute value leaves open which
    // way the camera turns; just the size of the step, one degree, is fixed.
    EXPECT_NEAR(std::fabs(std::atan2(p.X, -p.Z)), ScenePi / 180, 1e-5);
}

TEST_F(ViewCommandsTest, CameraListTextsAndFilters)
{
    irr::scene::ICameraSceneNode* unnamed = CreateCameraNode(Scene(), {0, 1, 0}, {0, 1, 1});
    bool done = false;
    EXPECT_EQ(FramesOf(protocol::CommandCameraList, "1", &done), 0);
    EXPECT_TRUE(done);
    // Just the heading. With text "1" the unnamed camera is left out, and so is the main camera.
    EXPECT_EQ(Posted(), "command=CameraData&!");

    irr::scene::ICameraSceneNode* named = CreateCameraNode(Scene(), {2, 1.5f, 3}, {2, 1.5f, 4});
    named->setName("C1");
    controller.session.SetSelectedNode(named);
    Scene().setActiveCamera(controller.session.document.mainCamera);
    EXPECT_TRUE(Run(protocol::CommandCameraList, "1"));
    // FloorDis is the camera's height of 1.5 times 100. The whole text is compared, so one more
    // camera in the list would fail here.
    EXPECT_EQ(Posted(), "command=CameraData&!" + BuildCameraRecord(controller.session.document, *named)
                            + "&FloorDis=150&NodeID=" + controller.session.HandleText(named) + "&Selected=1");
    EXPECT_NE(Posted().find("&camname=C1&"), std::string::npos);
    EXPECT_TRUE(Run(protocol::CommandCameraList, "0"));  // both, in scene order
    const std::string all = Posted();
    EXPECT_NE(all.find("NodeID=" + controller.session.HandleText(unnamed)), std::string::npos);
    // The unnamed camera was created first and so comes first.
    EXPECT_LT(all.find("NodeID=" + controller.session.HandleText(unnamed)), all.find("camname=C1"));
}

TEST_F(ViewCommandsTest, CameraOnThePickedFaceLooksOutAlongItsNormal)
{
    AddWall(5.0f);  // across the view, facing the camera
    RefreshCamera();
    // Counted before the command, since a refused record still returns true and can be told just
    // by no camera being added.
    const std::size_t before = CollectCameras().size();
    EXPECT_TRUE(Run(protocol::CommandPlaceCamera, "Width=4&Height=0&Focal=2&CameraName=C0"));  // no angle: nothing
    EXPECT_EQ(CollectCameras().size(), before);

    // The camera looks from the wall back past the main camera, and SpaceType sets how far off its
    // target lies: from z = 5 it is 50 to -45 for type 0 and 300 to -295 for type 1.
    for (const int space : {0, 1}) {
        SCOPED_TRACE(space);
        SpaceType = space;
        const std::string record = "Width=4&Height=3&Focal=2&CameraName=C1";
        EXPECT_TRUE(Run(protocol::CommandPlaceCamera, record));
        auto* camera = static_cast<irr::scene::ICameraSceneNode*>(controller.session.selection.node);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(quvavr::GetNodeKind(camera), NodeKindCamera);
        // The main camera looks along z at height 1, so the picked point is where that line meets
        // the wall at z = 5.
        EXPECT_TRUE(camera->getPosition().equals({0, 1, 5}, 1e-4f));
        EXPECT_TRUE(camera->getTarget().equals({0, 1, space == 1 ? -295.0f : -45.0f}, 1e-3f));
        // Height 3 and Focal 2 give 2 x atan(1.5), about 1.97 radians; Width 4 over Height 3 gives
        // the aspect ratio.
        EXPECT_FLOAT_EQ(camera->getFOV(), static_cast<float>(2 * std::atan2(3.0, 2.0)));
        EXPECT_FLOAT_EQ(camera->getAspectRatio(), 4.0f / 3.0f);
        EXPECT_STREQ(camera->getName(), "C1");
        // The record is kept on the node word for word, not rebuilt from the camera's values.
        EXPECT_EQ(quvavr::GetNodeText(camera, "Info"), record);
        // Placing a camera selects it but does not look through it.
        EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.mainCamera);
    }
}

TEST_F(ViewCommandsTest, TargetCameraRefusalsAndTheQuestion)
{
    const std::string record = "Width=4&Height=3&Focal=2&CameraName=T1";
    struct Refusal {
        std::function<void()> arrange;
        const char* message;
    };
    irr::scene::ICameraSceneNode* placed = CreateCameraNode(Scene(), {0, 1, 0}, {0, 1, 1});
    Scene().setActiveCamera(controller.session.document.mainCamera);
    quvavr::MeshNode* model = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    // The order matters, as each case builds on the state the earlier ones left. The last one
    // still has the model selected and just takes away the main camera's name, so what is missing
    // then is a wall.
    const Refusal refusals[] = {
        {[] {}, "请先选择目标物体！"},
        {[this, placed] { controller.session.selection.node = placed; }, "请先选择三维目标物体！"},
        {[this, model] { controller.session.selection.node = model; }, "请先切换到系统相机视图！"},  // the view camera has a name
        {[this] { controller.session.document.mainCamera->setName(""); }, "未找到目标墙面！"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.message);
        refusal.arrange();
        bool done = true;
        EXPECT_EQ(FramesOf(protocol::CommandTargetCamera, record, &done), 0);
        EXPECT_FALSE(done);
        EXPECT_EQ(LastMessage(), refusal.message);
    }

    // Behind the camera, its face at z = -15 turned towards the model.
    quvavr::MeshNode* wall = AddWall(15.0f);
    // Half a turn about the origin carries the wall from z = 15 to z = -15 and turns its face
    // round with it.
    wall->setRotation({0, 180, 0});
    // setRotation changes just the relative transformation. No frame is drawn in between, so the
    // absolute one has to be brought up to date by hand before the command looks for the wall.
    wall->updateAbsolutePosition();
    scripted.AnswerMessageBox(ui::Answer::No);
    EXPECT_TRUE(Run(protocol::CommandTargetCamera, record));
    EXPECT_EQ(LastMessage(), "目标摄像机已经生成，是否切换到目标摄像机视图");
    auto* camera = static_cast<irr::scene::ICameraSceneNode*>(controller.session.selection.node);
    // The selection moved from the model to the new camera, which makes the cast above valid.
    ASSERT_NE(static_cast<irr::scene::ISceneNode*>(camera), model);
    EXPECT_STREQ(camera->getName(), "T1");
    EXPECT_NEAR(camera->getPosition().Z, -15.0f, 1e-3f);
    // The centre of the model's box, which runs from 0 to 1 in height and from -0.5 to 0.5 in x
    // and z.
    EXPECT_TRUE(camera->getTarget().equals({0, 0.5f, 0}, 1e-4f));
    EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.mainCamera);  // declined: the old view

    // The first run left its camera selected, and a camera is refused as a target, so the model
    // has to be selected again.
    controller.session.selection.node = model;
    scripted.AnswerMessageBox(ui::Answer::Yes);
    EXPECT_TRUE(Run(protocol::CommandTargetCamera, record));
    // Answering yes makes the new camera the main one and drops the selection; its name T1 tells
    // it from the old view camera.
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.mainCamera);
    EXPECT_STREQ(controller.session.document.mainCamera->getName(), "T1");
}

TEST_F(ViewCommandsTest, PlacedCameraMovesAlongTheWallInFront)
{
    AddWall(2.0f);  // face at z = 2 from x = -2 to 2
    irr::scene::ICameraSceneNode* camera = CreateCameraNode(Scene(), {0, 1, 0}, {0, 1, 1});
    Scene().setActiveCamera(controller.session.document.mainCamera);
    controller.session.SetSelectedNode(camera);
    EXPECT_TRUE(Run(protocol::CommandMoveCamera, "type=1&dis=250"));
    // The distance is in hundredths of a unit and runs along the wall from its end at x = -2: 250
    // is 2.5, so x becomes 0.5. The camera is also drawn onto the face at z = 2.
    EXPECT_TRUE(camera->getPosition().equals({0.5f, 1, 2}, 1e-4f));
    EXPECT_TRUE(Run(protocol::CommandMoveCamera, "type=0&dis=160"));
    // Type 0 sets the height, 160 being 1.6.
    EXPECT_FLOAT_EQ(camera->getPosition().Y, 1.6f);
    // Back to the first place, because the steps before moved the camera, and with the target
    // exactly 1 away so that the sine below is the whole rise.
    camera->setPosition({0, 1, 0});
    camera->setTarget({0, 1, 1});
    EXPECT_TRUE(Run(protocol::CommandMoveCamera, "type=3&dis=12.5"));
    // For type 3 the value is an angle in degrees and keeps its fraction: 12.5 lifts the target
    // from 1 to about 1.216.
    EXPECT_NEAR(camera->getTarget().Y, 1 + std::sin(12.5 * ScenePi / 180), 1e-5);

    // Without a wall within reach nothing moves.
    camera->setPosition({0, 1, -50});
    EXPECT_TRUE(Run(protocol::CommandMoveCamera, "type=1&dis=250"));
    EXPECT_TRUE(camera->getPosition().equals({0, 1, -50}));
}

TEST_F(ViewCommandsTest, ResizePlacesTheMapBoxByCorner)
{
    struct Case {
        int corner;
        irr::core::recti box;
    };
    // Here the 162 x 122 inset is drawn in by one pixel on each side. For corner 0 the left edge
    // is 640 - 162 + 1 = 479 and the right one 640 - 1 = 639. The same step turns the all-zero box
    // of corner 2 into 1, 1, -1, -1.
    const Case cases[] = {
        {0, irr::core::recti(479, 1, 639, 121)},
        {1, irr::core::recti(1, 1, 161, 121)},
        {2, irr::core::recti(1, 1, -1, -1)},  // empty
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.corner);
        MapCorner = test.corner;
        EXPECT_TRUE(Run(protocol::CommandResizeView, "width=640&height=480"));
        EXPECT_EQ(controller.session.viewOptions.mapBox, test.box);
        EXPECT_FLOAT_EQ(controller.session.document.mainCamera->getAspectRatio(), 640.0f / 480.0f);
    }
    // No size, no change (and no division by zero).
    controller.session.document.mainCamera->setAspectRatio(1.0f);
    EXPECT_TRUE(Run(protocol::CommandResizeView, "width=640&height=0"));
    EXPECT_FLOAT_EQ(controller.session.document.mainCamera->getAspectRatio(), 1.0f);
    // The box is still the one left by the last pass of the loop.
    EXPECT_EQ(controller.session.viewOptions.mapBox, cases[2].box);
}

TEST_F(ViewCommandsTest, LookThroughACameraByHandleOrSelection)
{
    irr::scene::ICameraSceneNode* placed = CreateCameraNode(Scene(), {4, 1, 4}, {4, 1, 5});
    placed->setName("C1");
    // The main camera has to be active before the first run, or the check that the view stays
    // would prove nothing.
    Scene().setActiveCamera(controller.session.document.mainCamera);
    EXPECT_TRUE(Run(protocol::CommandLookThrough, "999999"));  // names nothing: the view stays
    EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.mainCamera);
    EXPECT_NE(controller.session.document.mainCamera, placed);

    EXPECT_TRUE(Run(protocol::CommandLookThrough, controller.session.HandleText(placed)));
    EXPECT_EQ(controller.session.document.mainCamera, placed);
    EXPECT_EQ(Scene().getActiveCamera(), placed);
    // Looking through a camera also clears the selection, both in the session and in the node's
    // own flag.
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(quvavr::GetNodeSelected(placed), 0);

    // 5098 selects it again; an empty text then looks through the selection.
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Run(protocol::CommandSelectByHandle, controller.session.HandleText(model)));
    EXPECT_EQ(controller.session.selection.node, model);
    EXPECT_TRUE(Run(protocol::CommandLookThrough, ""));  // a model is no camera: nothing
    EXPECT_EQ(controller.session.selection.node, model);
}

// From a placed camera looked through, 平视 goes back to the room's own camera, which carries
// the room's name.
TEST_F(ViewCommandsTest, LevelViewLeavesAPlacedCameraForTheRoomsOwn)
{
    irr::scene::ICameraSceneNode* room = controller.session.document.mainCamera;
    room->setName("客厅");
    // Entered in list3 by hand. Both cameras now have names, so the command cannot go by an empty
    // name and must still pick this one over the placed camera.
    controller.session.document.list3.push_back(room);
    irr::scene::ICameraSceneNode* placed = CreateCameraNode(Scene(), {4, 1, 4}, {4, 1, 5});
    placed->setName("C1");
    EXPECT_TRUE(Run(protocol::CommandLookThrough, controller.session.HandleText(placed)));
    ASSERT_EQ(controller.session.document.mainCamera, placed);
    EXPECT_TRUE(Run(protocol::CommandCameraView));
    EXPECT_EQ(controller.session.document.mainCamera, room);
    EXPECT_EQ(Scene().getActiveCamera(), room);
}

TEST_F(ViewCommandsTest, BackgroundPictureOnlyFromAnExistingFile)
{
    // A path to no file changes nothing and asks nothing, yet the command counts as done. Just an
    // empty text opens a dialog, as the next test shows.
    EXPECT_TRUE(Run(protocol::CommandBackground, Folder() + "/maps/none.jpg"));
    EXPECT_EQ(controller.session.document.skyBox, nullptr);
    EXPECT_EQ(scripted.Records().size(), 0u);

    const std::string picture = Folder() + "/sky.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    EXPECT_TRUE(Run(protocol::CommandBackground, picture));
    irr::scene::ISceneNode* first = controller.session.document.skyBox;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(controller.session.document.backdropTexture, nullptr);
    EXPECT_TRUE(Run(protocol::CommandBackground, picture));  // one sky box at most
    irr::core::array<irr::scene::ISceneNode*> skies;
    // Counts the nodes in the scene itself, since the document's single pointer would not show an
    // old sky box left behind.
    Scene().getSceneNodesFromType(irr::scene::ESNT_SKY_BOX, skies);
    EXPECT_EQ(skies.size(), 1u);
}

TEST_F(ViewCommandsTest, BackgroundWithoutATextAsksForAColourOrAPicture)
{
    // The text posted in mode 3 is the camera report, which describes the top camera.
    AddTopCamera();
    const std::string picture = Folder() + "/maps/wall.png";
    std::filesystem::create_directories(Folder() + "/maps");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    const struct {
        int mode;
        bool answer;
        std::uint32_t colour;  // 0x00RRGGBB after the command
        bool posted;
        bool skyBox;
    } cases[] = {
        {3, true, 0x123456, true, false}, {3, false, 0x0A0B0C, false, false}, {4, true, 0x123456, false, false},
        {0, true, 0x0A0B0C, false, true}, {0, false, 0x0A0B0C, false, false}, {7, true, 0x0A0B0C, false, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.mode) + (tc.answer ? " answered" : " cancelled"));
        controller.session.document.sceneMode = tc.mode;
        controller.session.settings.backgroundColour = 0x0A0B0C;
        controller.session.hostChannel.hostCommandText.clear();
        // The node is taken out of the scene before the pointer is cleared; the other way round it
        // would stay in the scene with nothing in the document leading to it.
        if (controller.session.document.skyBox)
            controller.Engine()->Extras().RemoveNode(controller.session.document.skyBox);
        controller.session.document.skyBox = nullptr;
        scripted.ClearRecords();
        const bool colour = tc.mode == 3 || tc.mode == 4;
        if (colour && tc.answer)
            scripted.AnswerColorDialog({0x12, 0x34, 0x56});
        else if (colour)
            scripted.CancelColorDialog();
        else if (tc.answer)
            scripted.AnswerFileDialog(picture);
        else
            scripted.CancelFileDialog();

        EXPECT_TRUE(Run(protocol::CommandBackground, ""));
        // Exactly one dialog per run, so front() below is the one the command opened.
        ASSERT_EQ(scripted.Records().size(), 1u);
        const ui::UiRecord& asked = scripted.Records().front();
        if (colour) {
            // The dialog opens on the current background, not on a fixed colour.
            EXPECT_EQ(asked.color.color, (ui::Rgb{0x0A, 0x0B, 0x0C}));
        } else {
            EXPECT_EQ(asked.file.fileName, Folder() + "\\maps\\*.jpg");
            // rfind with position 0 matches at the very start or not at all, so this checks how
            // the filter begins and leaves its end open.
            EXPECT_EQ(asked.file.filter.rfind("贴图文件 (*.jpg)|*.jpg|所有文件(*.*)|*.*", 0), 0u);
        }
        EXPECT_EQ(controller.session.settings.backgroundColour, tc.colour);
        EXPECT_EQ(Posted().empty(), !tc.posted) << Posted();
        if (tc.posted) {
            // 0x123456 in decimal: 18 x 65536 + 52 x 256 + 86 = 1193046.
            EXPECT_NE(Posted().find("&BackColor=1193046"), std::string::npos) << Posted();
        }
        EXPECT_EQ(controller.session.document.skyBox != nullptr, tc.skyBox);
    }
}

TEST_F(ViewCommandsTest, LightsDialogWithoutLightsTellsSo)
{
    // Emptied first, so the command has to answer with the message and not with its dialog.
    controller.session.document.lights.clear();
    EXPECT_TRUE(Run(protocol::CommandLightSettings));
    EXPECT_EQ(LastMessage(), "场景中没有光源。");
}

}  // namespace
