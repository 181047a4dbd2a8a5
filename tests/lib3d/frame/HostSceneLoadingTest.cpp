// Show3dScene in-process on a host panel (the null driver): each scene type reads its text with
// its reader, and every load ends with its cameras, map camera, default lights and events. The
// scenes are small real ones: box models written as ".3ds" files, description and saved-scene
// records, a binary scene file written from a loaded model.
#include "SceneViewFixture.h"
#include "lib3d/frame/BackdropPicture.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/commands/files/DefaultLights.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/dialogs/LightLimitNotice.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/Hashes.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"
#include "tools/mkmedia/MeshShapes.h"
#include "tests/support/StuckReads.h"
#include "tools/mkmedia/Writer3ds.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <QCheckBox>
#include <QDialog>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Loads go through Show, which forgets earlier signals, and Events then gives the texts the panel
// fetched during that load. The library keeps several settings in globals, so the fixture fixes
// them before each test and puts the earlier values back afterwards.
class HostSceneLoadingTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        // The base makes the view first; the globals set after it hold for the test whatever that
        // setup left in them. MoveObjectsEnabled starts at 1 so that a model scene turning it to 0
        // can be seen.
        SceneViewFixture::SetUp();
        CameraFov = 100.0f;
        SpaceType = 0;
        MoveObjectsEnabled = 1;
    }
    void TearDown() override
    {
        // The globals are given back after the base has torn the view down, so a change made
        // during that teardown does not reach the next test.
        SceneViewFixture::TearDown();
        MoveObjectsEnabled = saved.move;
        CameraFov = saved.fov;
        ViewScale = saved.scale;
        SpaceType = saved.space;
        RoomParams = saved.room;
    }

    irr::scene::ISceneManager& Scene() { return Controller().Engine()->Scene(); }

    // A box model file of 4 x 2 x 3 whose corner stands at `corner` (its node stays at the
    // origin), written under the program folder; its path as the host names it.
    std::string WriteBoxModel(std::string_view subPath, vector3df corner = {10, 0, -6})
    {
        mkmedia::Mesh3ds box;
        // With the default corner the box spans x 10 to 14, y 0 to 2 and z -6 to -3. Its centre
        // (12, 1, -4.5) and top 2 are the numbers the camera and light checks start from, so
        // changing the size or corner changes them too.
        mkmedia::AppendBox(box, {corner.X, corner.Y, corner.Z}, {corner.X + 4, corner.Y + 2, corner.Z + 3});
        // The same sub-path is used in two forms: OnDisk gives the real file to write, while the
        // returned text keeps the host's backslashes behind ModuleFolder.
        const std::filesystem::path file = folder.OnDisk(subPath);
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(mkmedia::Write3dsFile(file, box));
        return ModuleFolder + std::string(subPath);
    }

    // A description record of the box model at the plan's origin.
    std::string ModelRecord(std::string_view subPath)
    {
        return "name=柜#1&file=" + WriteBoxModel(subPath, {0, 0, 0}) + "&width=20&length=15&zheight=200";
    }

    std::vector<std::string> Events() const
    {
        std::vector<std::string> texts;
        for (const auto& signal : panel->received)
            texts.push_back(signal.text);
        return texts;
    }

    bool Show(std::string_view text, int type, int mode = 0)
    {
        // Cleared before each load, so Events covers this load alone even when a test loads
        // several scenes in turn.
        panel->received.clear();
        return ShowHostScene(Controller(), text, type, mode);
    }

    // The member initialisers run when gtest constructs the fixture, before SetUp assigns the
    // globals, so they catch the values from outside the test.
    struct Saved {
        std::uint8_t move = MoveObjectsEnabled;
        float fov = CameraFov;
        float scale = ViewScale;
        int space = SpaceType;
        RoomParamsRecord room = RoomParams;
    } saved;
};

TEST_F(HostSceneLoadingTest, ModelSceneGetsItsCamerasLightsAndNoLoadEvent)
{
    const std::string model = WriteBoxModel("\\models\\椅子.3ds");
    // The text is given with spaces around it and with '!' between its fields. The stored scene
    // text below shows the spaces trimmed and the '!' turned into '&'.
    ASSERT_TRUE(Show("  modelfile=" + model + "!QvpWord=pw  ", 2));
    CSceneController& controller = Controller();
    EXPECT_EQ(controller.session.settings.packagePassword, "pw");
    EXPECT_EQ(controller.session.settings.sceneText, "modelfile=" + model + "&QvpWord=pw");
    ASSERT_EQ(controller.session.document.nodeList.size(), 1u);
    EXPECT_EQ(controller.session.document.nodeList[0]->getName(), model);
    EXPECT_EQ(quvavr::GetNodeSelected(controller.session.document.nodeList[0]), 0) << "the selection shows no highlight";

    // The main camera stands 50 in front of the model's origin at eye height 15.
    ASSERT_NE(controller.session.document.mainCamera, nullptr);
    EXPECT_STREQ(controller.session.document.mainCamera->getName(), "camra");
    // The camera is placed from the node's origin, not from the box: the box's centre is at x 12,
    // yet the camera stands at x 0.
    EXPECT_EQ(controller.session.document.mainCamera->getPosition(), vector3df(0, 15, 50));
    EXPECT_EQ(controller.session.document.mainCamera->getTarget(), vector3df(0, 15, 0));
    // CameraFov is in degrees, 100 from SetUp, while the engine's camera takes radians.
    EXPECT_NEAR(controller.session.document.mainCamera->getFOV(), 100 * ScenePi / 180, 1e-5);
    EXPECT_EQ(controller.session.document.mainCamera->getFarValue(), 100000.0f);
    EXPECT_EQ(quvavr::GetNodeKind(controller.session.document.mainCamera), NodeKindCamera);
    EXPECT_EQ(controller.session.settings.initialEye, vector3df(0, 15, 50));

    // The top camera looked down on the box's centre from twice its height, was tilted to 60
    // degrees for a model of its own, and then drawn back along that line until the model fills
    // the view.
    ASSERT_NE(controller.session.document.topCamera, nullptr);
    EXPECT_STREQ(controller.session.document.topCamera->getName(), "topcamera");
    EXPECT_EQ(Scene().getActiveCamera(), controller.session.document.topCamera);
    EXPECT_EQ(controller.session.document.topCamera->getTarget(), vector3df(12, 1, -4.5f));
    // A rise of 3 over the target at 60 degrees gives a ground distance of 3 / tan 60 = 1.73,
    // which the 45 degree heading splits into 1.22 along x and 1.22 along z. Both sides are
    // normalised because the final distance depends on how far the camera was drawn back.
    const double d = 3 / std::tan(ScenePi / 3);
    const vector3df tilt = vector3df(static_cast<float>(d * std::cos(ScenePi / 4)), 3,
                                     static_cast<float>(d * std::sin(ScenePi / 4))).normalize();
    EXPECT_TRUE((controller.session.document.topCamera->getPosition() - vector3df(12, 1, -4.5f)).normalize().equals(tilt, 1e-4f));
    EXPECT_NEAR(controller.session.document.topCamera->getFOV(), ScenePi * 0.1666667, 1e-6);

    // The map camera: orthographic over the wider side (4), from 500 above the top.
    ASSERT_NE(controller.session.document.mapCamera, nullptr);
    // 6.4 is 1.6 times the wider side 4, and 4.8 is three quarters of 6.4. The projection below
    // scales by 2 / width and 2 / height, so exactly this area fills the view.
    EXPECT_EQ(controller.mapWidth, 6.4f);
    EXPECT_EQ(controller.mapHeight, 4.8f);
    EXPECT_EQ(controller.session.document.mapCamera->getPosition(), vector3df(12, 502, -4.5f));
    EXPECT_EQ(controller.session.document.mapCamera->getTarget(), vector3df(12, 2, -4.5f));
    const irr::core::matrix4& map = controller.session.document.mapCamera->getProjectionMatrix();
    EXPECT_FLOAT_EQ(map(0, 0), 2 / 6.4f);
    EXPECT_FLOAT_EQ(map(1, 1), 2 / 4.8f);
    // Depth is mapped as 0.00025 * z + 0.5, so z from -2000 to 2000 fills the range 0 to 1 and the
    // model, 500 below the camera, lies well inside it.
    EXPECT_FLOAT_EQ(map(2, 2), 0.00025f);
    EXPECT_FLOAT_EQ(map(3, 2), 0.5f);
    // Unlike the main camera above, the map camera does not carry the kind of a scene camera, so a
    // search for nodes of that kind passes it by.
    EXPECT_NE(quvavr::GetNodeKind(controller.session.document.mapCamera), NodeKindCamera);

    // Sun and fill light, both parallel; the fill light ends as the main light.
    ASSERT_EQ(controller.session.document.lights.size(), 2u);
    EXPECT_EQ(controller.session.document.lights[0].name, "主光源");
    EXPECT_EQ(controller.session.document.lights[1].name, "副光源");
    for (const SceneLight& light : controller.session.document.lights) {
        EXPECT_EQ(light.record.Type, 3);
        EXPECT_EQ(light.record.Radius, 12.0f);
        EXPECT_EQ(light.record.CastShadows, 0);
    }
    // The sun stands over the box's corner (14, 2, -3), raised by 12, the same number as its
    // radius.
    EXPECT_EQ(controller.session.document.lights[0].node->getPosition(), vector3df(14, 14, -3));
    EXPECT_TRUE(controller.session.document.lights[0].record.Direction.equals(vector3df(0.70711f, -1, -0.70711f), 1e-4f));
    // Both lights are in the list, and the main light is the second one, so the order in which
    // they are added matters.
    EXPECT_EQ(controller.session.document.mainLight, controller.session.document.lights[1].node.get());

    ASSERT_NE(controller.session.document.helperCube, nullptr);
    EXPECT_FALSE(controller.session.document.helperCube->isVisible());
    EXPECT_FALSE(controller.session.document.markerCube->isVisible());
    EXPECT_EQ(SceneRootNode, Scene().getRootSceneNode());
    EXPECT_EQ(MoveObjectsEnabled, 0);
    EXPECT_EQ(RedrawEnabled, 1);
    EXPECT_EQ(SceneLoaded, 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(HostSceneLoadingTest, ModelThatCannotBeLoadedLeavesTheBlankView)
{
    // A missing file still counts as a successful call: it returns true, shows no message box and
    // leaves no nodes or cameras. A file that exists but cannot be read, further down, returns
    // false and shows one.
    EXPECT_TRUE(Show("modelfile=" + ModuleFolder + "\\models\\missing.3ds", 2));
    EXPECT_TRUE(Controller().session.document.nodeList.empty());
    EXPECT_EQ(Controller().session.document.mainCamera, nullptr);
    EXPECT_EQ(Controller().session.document.topCamera, nullptr);
    EXPECT_EQ(RedrawEnabled, 0);
    EXPECT_TRUE(ui.Records().empty());

    // A model file that is there but cannot be read fails the load, told once by its reader.
    folder.WriteBytes("\\models\\broken.3ds", "not a model at all");
    EXPECT_FALSE(Show("modelfile=" + ModuleFolder + "\\models\\broken.3ds", 2));
    EXPECT_TRUE(Controller().session.document.nodeList.empty());
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "broken.3ds模型文件读取错误。");
    // Emptied so that the count of one below belongs to the next load.
    ui.ClearRecords();

    // A scene that ends without any node has no top camera: the load failed.
    EXPECT_FALSE(Show("QvpWord=pw", 2));
    // The text holds a password but names no model, so nothing is read and the general message
    // appears instead of one about a file.
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "数据有误，请检查文件的合法性和显卡对OpenGL的兼容性!");
    EXPECT_EQ(ui.Records()[0].message.caption, "提示");
}

TEST_F(HostSceneLoadingTest, EmptyTextDrawsTheBlankViewOnly)
{
    Controller().session.settings.backgroundColour = 0x00102030;
    // Mode 0 has to run first: it leaves the given colour alone, while mode 3 replaces it in the
    // settings, where it would still stand for a later pass.
    for (const int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        // Text of spaces counts as empty. Type 1 is used because it reports AllSceneLoaded after a
        // real load, and here even that event stays away.
        EXPECT_TRUE(Show("   ", 1, mode));
        EXPECT_EQ(Controller().session.settings.backgroundColour, mode == 3 ? 0x001A334Au : 0x00102030u);
        EXPECT_EQ(Controller().session.document.topCamera, nullptr);
        EXPECT_TRUE(Events().empty());
    }
}

TEST_F(HostSceneLoadingTest, OnlySavedScenesEndWithAllSceneLoaded)
{
    const std::string model = WriteBoxModel("\\models\\a.3ds");
    WriteBoxModel("\\media\\wall.3ds");
    // This load supplies the scene that is written to the binary file. The writing has to come
    // before the loop, whose loads replace the scene.
    ASSERT_TRUE(Show("modelfile=" + model, 2));
    const std::string sceneFile = ModuleFolder + "\\a.qv3";
    ASSERT_TRUE(WriteSceneFile(SessionSceneHost(Controller().session).Scene(), sceneFile, ""));

    const std::string wall = "name=墙面1&file=wall.3ds&width=20&length=15&zheight=200";
    // Type 4 appears twice, as a room given by its size and as one read from records, since these
    // take different ways through the loader. Neither may report AllSceneLoaded.
    const struct {
        int type;
        std::string text;
    } cases[] = {{0, ModelRecord("\\models\\b.3ds")}, {1, wall}, {2, "modelfile=" + model},
                 {3, "scenefile=" + sceneFile},        {4, "RoomWidth=4000&RoomLength=3000"}, {4, wall}};
    for (const auto& scene : cases) {
        SCOPED_TRACE(scene.text);
        ASSERT_TRUE(Show(scene.text, scene.type));
        EXPECT_FALSE(Controller().session.document.nodeList.empty());
        const auto events = Events();
        // The whole list is searched and not just its end, because a load may report other events
        // such as progress. For type 1 the event must also be the last one, so the host hears it
        // after everything else.
        const bool loadedEvent = std::find(events.begin(), events.end(), "command=AllSceneLoaded") != events.end();
        EXPECT_EQ(loadedEvent, scene.type == 1);
        if (scene.type == 1) {
            EXPECT_EQ(events.back(), "command=AllSceneLoaded");
        }
    }
}

TEST_F(HostSceneLoadingTest, RoomBySizeFillsTheRoomRecord)
{
    // The room shell is built from the room record as the load leaves it.
    const RoomParamsRecord* given = &RoomParams;
    // A texture name left from an earlier room; the load has to clear it, or the new shell would
    // be described with the old wall's picture.
    RoomParams.wallTexture = "old.jpg";
    ASSERT_TRUE(Show("RoomWidth=4050&RoomLength=3999&CameraFov=60", 4));
    ASSERT_NE(Controller().session.document.mainCamera, nullptr);
    ASSERT_FALSE(Controller().session.document.nodeList.empty());
    // Millimetres become whole hundreds by cutting, not rounding: 4050 gives 40 and 3999 gives 39.
    // The text has no height, so 28 is the default.
    EXPECT_EQ(given->width, 40.0f);
    EXPECT_EQ(given->length, 39.0f);
    EXPECT_EQ(given->height, 28.0f);
    EXPECT_TRUE(given->wallTexture.empty());
    // The angle in the text replaces the global 100 from SetUp, and the main camera is then built
    // from the new value.
    EXPECT_EQ(CameraFov, 60.0f);
    EXPECT_NEAR(Controller().session.document.mainCamera->getFOV(), 60 * ScenePi / 180, 1e-6);
    EXPECT_EQ(quvavr::GetNodeSimplified(Controller().session.document.nodeList[0]), 1);
    EXPECT_TRUE(Events().empty()) << "a room by size reports nothing";

    ASSERT_TRUE(Show("RoomWidth=4050&RoomLength=3999&RoomHeight=2650", 4));
    // 2650 is cut to 26 as well, where rounding would give 27.
    EXPECT_EQ(given->height, 26.0f);
}

TEST_F(HostSceneLoadingTest, RoomBySizeThroughTheLibrarysRoomShell)
{
    ASSERT_TRUE(Show("RoomWidth=4000&RoomLength=3000&RoomHeight=2800", 4));
    CSceneController& controller = Controller();
    std::vector<std::string> names;
    for (const irr::scene::ISceneNode* node : controller.session.document.nodeList)
        names.emplace_back(node->getName());
    EXPECT_FALSE(names.empty());
    ASSERT_NE(controller.session.document.mainCamera, nullptr);
    ASSERT_NE(controller.session.document.topCamera, nullptr);
    EXPECT_STREQ(controller.session.document.mainCamera->getName(), "camra");
    // A room by size gets one light, which is also the main light, where a model scene gets a sun
    // and a fill light.
    EXPECT_EQ(controller.session.document.lights.size(), 1u);
    EXPECT_EQ(controller.session.document.mainLight, controller.session.document.lights[0].node.get());
    for (const irr::scene::ISceneNode* node : controller.session.document.nodeList)
        EXPECT_EQ(quvavr::GetNodeSimplified(node), 1) << node->getName();
    EXPECT_EQ(RedrawEnabled, 1);
}

TEST_F(HostSceneLoadingTest, RoomFromRecordsReportsItsSizeAndBackdrop)
{
    // The fitted picture is saved under \temp, so the folder must exist before the load; the next
    // test shows what happens without it.
    folder.MakeFolder("\\temp");
    folder.MakeFolder("\\pictures");
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\pictures\\Room.png").string())));
    const std::string picturePath = ModuleFolder + "\\pictures\\Room.png";
    WriteBoxModel("\\media\\wall.3ds");
    const std::string room = "RoomWidth=4050&RoomLength=3999&RoomHeight=2800";
    const std::string wall = "name=墙面1&file=wall.3ds&width=20&length=15&zheight=200";

    // The room record keeps whole hundreds of millimetres of the saved sizes. In scene mode 0 a
    // text with the room's sizes would be a room by size: a saved room comes in another mode.
    ASSERT_TRUE(Show(room + "!name=backimage&bitmap=" + picturePath + "!" + wall, 4, 1));
    // The fitted file is named by the MD5 of the original picture's file, so the test can work out
    // the path the event must name.
    const std::string fitted = ModuleFolder + "\\temp\\" + Md5HexOfExistingFile(picturePath) + ".jpg";
    // After the reader's progress, the room's size and its fitted backdrop.
    std::vector<std::string> events = Events();
    ASSERT_GE(events.size(), 2u);
    events.erase(events.begin(), events.end() - 2);
    // The sizes are reported from the cut room record, multiplied back to millimetres: 4050 comes
    // back as 4000 and 3999 as 3900. The size is sent before the picture.
    EXPECT_EQ(events, (std::vector<std::string>{"command=RoomSize&RoomWidth=4000&RoomLength=3900&RoomHeight=2800",
                                                "command=PhotoFile&FileName=" + fitted}));
    const QImage written(
        QString::fromStdString(folder.OnDisk("\\temp\\" + Md5HexOfExistingFile(picturePath) + ".jpg").string()));
    // 1000 x 500 fits an 800 x 600 view as 800 x 400, and each side then goes up to the next power
    // of two. The fitted width fills the view, so the offset below is 0.
    EXPECT_EQ(written.size(), QSize(1024, 512));
    EXPECT_EQ(Controller().backdropOffsetX, 0);
    ASSERT_NE(Controller().session.document.backdropTexture, nullptr);
    // The texture comes from the fitted .jpg and not from the .png that the record names.
    EXPECT_NE(std::string(Controller().session.document.backdropTexture->getName().getPath().c_str()).find(".jpg"), std::string::npos);
    ASSERT_FALSE(Controller().session.document.structureList.empty());
    // The wall lands in the structure list, simplified and with lighting off on its first
    // material.
    EXPECT_EQ(quvavr::GetNodeSimplified(Controller().session.document.structureList[0]), 1);
    EXPECT_FALSE(quvavr::NodeMaterials(Controller().session.document.structureList[0])[0].Lighting);
    EXPECT_EQ(RedrawEnabled, 1);
    EXPECT_EQ(MoveObjectsEnabled, 1) << "room scenes may be edited";

    ASSERT_TRUE(Show(room + "!" + wall, 4, 1));
    ASSERT_FALSE(Events().empty());
    // Without a backdrop record the event is still sent, with an empty file name, so the host
    // learns that this room has no picture.
    EXPECT_EQ(Events().back(), "command=PhotoFile&FileName=");
}

TEST_F(HostSceneLoadingTest, BackdropThatCannotBeWrittenIsNotLoaded)
{
    // No \temp\ folder: the fitted picture cannot be saved, the event still names its path.
    folder.MakeFolder("\\pictures");
    QImage picture(600, 600, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\pictures\\p.png").string())));
    const std::string picturePath = ModuleFolder + "\\pictures\\p.png";
    EXPECT_FALSE(Controller().FitBackdropPicture(picturePath, ModuleFolder + "\\temp\\x.jpg", 800, 600));
    // The offset is set although the save failed: the picture fits as 600 x 600, and centring it
    // in a width of 800 leaves (800 - 600) / 2 = 100 on the left.
    EXPECT_EQ(Controller().backdropOffsetX, 100);

    folder.MakeFolder("\\temp");
    EXPECT_TRUE(Controller().FitBackdropPicture(picturePath, ModuleFolder + "\\temp\\x.jpg", 800, 600));
    const QImage written(QString::fromStdString(folder.OnDisk("\\temp\\x.jpg").string()));
    EXPECT_EQ(written.size(), QSize(1024, 1024));
    // The fitted picture fills 600 x 600, the rest is the background colour.
    EXPECT_GT(qRed(written.pixel(300, 300)), 200);
    EXPECT_LT(qGreen(written.pixel(300, 300)), 60);
    // This point lies outside the 600 x 600 picture but inside the 1024 x 1024 bitmap, so it shows
    // the fill colour.
    const QRgb background = written.pixel(900, 900);
    EXPECT_NEAR(qRed(background), 0x1A, 6);
    EXPECT_NEAR(qBlue(background), 0x4A, 6);
    EXPECT_FALSE(Controller().FitBackdropPicture(ModuleFolder + "\\pictures\\none.png", ModuleFolder + "\\temp\\y.jpg",
                                                 800, 600));
}

// Opening a FIFO for reading normally blocks until something opens it for writing, so a reader
// that simply opened the path could hang the load.
TEST_F(HostSceneLoadingTest, BackdropThatIsAFifoIsRefusedAtOnce)
{
    // With \temp in place, the refusal cannot come from a missing target folder.
    folder.MakeFolder("\\temp");
    const tests::support::Fifo fifo(folder.OnDisk("\\pictures\\fifo.jpg"));
    tests::support::ExpectRefused(
        [&] {
            return Controller().FitBackdropPicture(ModuleFolder + "\\pictures\\fifo.jpg",
                                                   ModuleFolder + "\\temp\\x.jpg", 800, 600);
        },
        fifo);
}

TEST_F(HostSceneLoadingTest, ViewModesShapeTheTopCamera)
{
    const std::string model = ModelRecord("\\models\\a.3ds");

    // A single room of a description: orthographic top camera, the main camera active.
    ASSERT_TRUE(Show(model, 0, 0));
    EXPECT_EQ(ViewScale, 10.0f);
    EXPECT_TRUE(Controller().session.document.topCamera->isOrthogonal());
    // The projection covers 1000 x 750, the same 4 to 3 shape as the map camera's area.
    EXPECT_FLOAT_EQ(Controller().session.document.topCamera->getProjectionMatrix()(0, 0), 2 / 1000.0f);
    EXPECT_FLOAT_EQ(Controller().session.document.topCamera->getProjectionMatrix()(1, 1), 2 / 750.0f);
    EXPECT_TRUE(LooksStraightDown(*Controller().session.document.topCamera));
    EXPECT_EQ(Scene().getActiveCamera(), Controller().session.document.mainCamera);

    // Several rooms: the top camera tilted and active.
    ASSERT_TRUE(Show("RoomCount=2!" + model, 0, 0));
    EXPECT_FALSE(LooksStraightDown(*Controller().session.document.topCamera));
    EXPECT_EQ(Scene().getActiveCamera(), Controller().session.document.topCamera);

    // Mode 4: view scale 2, the top camera tilted, active and in perspective.
    ASSERT_TRUE(Show("modelfile=" + WriteBoxModel("\\models\\b.3ds"), 2, 4));
    EXPECT_EQ(ViewScale, 2.0f);
    EXPECT_FALSE(Controller().session.document.topCamera->isOrthogonal());
    EXPECT_FALSE(LooksStraightDown(*Controller().session.document.topCamera));
    EXPECT_EQ(Scene().getActiveCamera(), Controller().session.document.topCamera);
    // Mode 4 sets the same background colour that mode 3 sets for an empty scene.
    EXPECT_EQ(Controller().session.settings.backgroundColour, 0x001A334Au);
}

TEST_F(HostSceneLoadingTest, SceneFileTextNamesFileAndTemplate)
{
    ASSERT_TRUE(Show("modelfile=" + WriteBoxModel("\\models\\a.3ds"), 2));
    const std::string sceneFile = ModuleFolder + "\\设计\\room.qv3";
    folder.MakeFolder("\\设计");
    ASSERT_TRUE(WriteSceneFile(SessionSceneHost(Controller().session).Scene(), sceneFile, ""));

    Controller().session.options.modelMirrorsEnabled = 1;
    // The file was written as room.qv3 but is asked for as Room.QV3, so the load must find it
    // whatever the case of its letters. The scene path keeps the spelling the host used.
    ASSERT_TRUE(Show("scenefile=" + ModuleFolder + "\\设计\\Room.QV3!TempleFile=T1.xml", 3));
    EXPECT_EQ(Controller().session.document.scenePath, ModuleFolder + "\\设计\\Room.QV3");
    EXPECT_EQ(Controller().session.document.nodeList.size(), 1u);
    EXPECT_EQ(TemplateFile, "T1.xml");
    EXPECT_EQ(Controller().session.options.modelMirrorsEnabled, 1) << "back after the load";
    EXPECT_EQ(Scene().getActiveCamera(), Controller().session.document.mainCamera);
    // TemplateFile is a global that the fixture does not save, so the test empties it itself.
    TemplateFile.clear();
}

// The lights a description scene is left with, placed on a scene made by hand: one room gets a
// room light unless a grille light lights it; several rooms get the sun and fill light.
TEST_F(HostSceneLoadingTest, DescriptionScenesGetTheirDefaultLights)
{
    CSceneController& controller = Controller();
    // Builds by hand what PlaceDefaultLights works from here: scene type, room count, a floor with
    // its plan name, perhaps a grille light, and a top camera. ClearScene comes first so that each
    // call starts without the lights of the one before, and the lights are placed last, once the
    // rest stands.
    const auto place = [&](int rooms, bool grille) {
        controller.ClearScene();
        controller.session.settings.sceneType = 0;
        controller.session.settings.roomCount = rooms;
        // The floor measures 40 x 30 with its top at y 0, so a third of the shorter side gives the
        // radius of 10 checked below.
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {-20, -0.1f, -15}, {20, 0, 15});
        irr::scene::ISceneNode* floor = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        quvavr::SetNodeKind(floor, NodeKindFloor);
        quvavr::SetNodeText(floor, "Qv2dName", "room1");
        AddToNodeList(controller.session.document.nodeList, floor);
        controller.session.document.floorNode = floor;
        if (grille)
            AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 27, 0}, MainLightColour, 10, "格栅灯");
        controller.session.document.topCamera = CreateCameraNode(Scene(), {0, 40, 0}, {0, 0, 0});
        PlaceDefaultLights(controller.session);
    };

    // One room: one room light over the floor, its reach a third of the floor's shorter side.
    place(1, false);
    ASSERT_EQ(controller.session.document.lights.size(), 1u);
    const SceneLight& room = controller.session.document.lights[0];
    EXPECT_EQ(room.name, "主光源");
    EXPECT_FLOAT_EQ(room.record.Radius, 10.0f);
    EXPECT_EQ(room.node->getPosition().X, 0.0f);
    // The light takes over the floor's plan name, which ties it to that room.
    EXPECT_EQ(quvavr::GetNodeText(room.node.get(), "Qv2dName"), "room1");
    EXPECT_EQ(controller.session.document.mainLight, room.node.get());

    // A room with its grille light gets none.
    place(1, true);
    ASSERT_EQ(controller.session.document.lights.size(), 1u);
    EXPECT_EQ(controller.session.document.lights[0].name, "格栅灯");

    // Two rooms: sun and fill light, switched off beside the grille light that lights the rooms.
    place(2, true);
    // The grille light stays first and the sun and fill light are added behind it, both off. The
    // fill light is still made the main light, so a main light may be one that is switched off.
    ASSERT_EQ(controller.session.document.lights.size(), 3u);
    EXPECT_EQ(controller.session.document.lights[1].record.Off, 1);
    EXPECT_EQ(controller.session.document.lights[2].record.Off, 1);
    EXPECT_EQ(controller.session.document.mainLight, controller.session.document.lights[2].node.get());
}

TEST_F(HostSceneLoadingTest, LightLimitNoticeUntilTickedAndNeverOnTheNullDriver)
{
    // Counts the notices recorded since the test began. The records are not cleared in between, so
    // the expected numbers add up: 1 after the first notice, 2 after the second.
    const auto notices = [this] {
        return std::count_if(ui.Records().begin(), ui.Records().end(), [](const platform::ui::UiRecord& record) {
            return record.kind == platform::ui::UiRecord::Kind::Modal && record.dialogTitle == "提示信息";
        });
    };
    LightLimitNoticeOff = 0;
    // The null driver lights nothing: two default lights beyond its limit of 0 bring no notice.
    ASSERT_TRUE(Show("modelfile=" + WriteBoxModel("\\models\\a.3ds"), 2));
    // Makes sure that lights are on; otherwise the missing notice would prove nothing about the
    // driver.
    ASSERT_GT(Controller().session.CountActiveLights(), 0);
    EXPECT_EQ(notices(), 0);

    // Ticked but closed without OK, the tick is not kept.
    const auto tickAnd = [](platform::ui::ModalResult result) {
        return [result](QDialog& dialog) {
            dialog.findChild<QCheckBox*>("1097")->setChecked(true);
            return result;
        };
    };
    // The answer must be set before the notice is shown, since the notice is modal and is answered
    // inside that call.
    ui.AnswerModal(tickAnd(platform::ui::ModalResult::Cancel));
    ShowLightLimitNotice();
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(LightLimitNoticeOff, 0);

    // Ticked and confirmed, the notice stays away.
    ui.AnswerModal(tickAnd(platform::ui::ModalResult::Ok));
    ShowLightLimitNotice();
    EXPECT_EQ(LightLimitNoticeOff, 1);
    // The tick was kept, so this third call shows nothing and the count stays at 2.
    ShowLightLimitNotice();
    EXPECT_EQ(notices(), 2);
    // The flag is a global outside the fixture's saved values; left at 1 it would keep the notice
    // away from later tests in the same process.
    LightLimitNoticeOff = 0;
}

// The outlines of a scene's own meshes go with it: designs opened one after another leave the
// store as the last one made it. A model's mesh, which the engine keeps cached, keeps its
// outline, as a model taken from the cache is not outlined again.
TEST_F(HostSceneLoadingTest, OutlinesGoWithTheirSceneButNotWithTheCache)
{
    const std::string room = "wireState=1&name=地面#1&qv2dname=客厅&array=0,0;200,0;200,150;0,150&area=30000"
                             "&topzpos=2800&VombEdge=1";
    const std::string withModel = "wireState=1&" + ModelRecord("\\models\\柜.3ds");
    const WireOutlineStore& outlines = Controller().session.document.outlines;
    // The model is loaded first so that its outline is already in the store when the count for the
    // room is taken.
    ASSERT_TRUE(Show(withModel, 0));
    ASSERT_EQ(Controller().session.document.nodeList.size(), 1u);
    // A plain pointer is kept across the loads that follow. This works because the engine's cache
    // holds the mesh after its scene is gone.
    const irr::scene::IMesh* model = quvavr::AsMeshNode(Controller().session.document.nodeList[0])->getMesh();
    ASSERT_TRUE(outlines.HasMeshOutline(model));
    ASSERT_TRUE(Show(room, 0));
    // The count covers the cached model's outline and the room's own. More than one shows that the
    // room adds outlines, without which the loop below would prove nothing.
    const std::size_t oneRoom = outlines.Count();
    ASSERT_GT(oneRoom, 1u);
    // Each round opens both designs again. Outlines left behind by a scene would raise the count
    // with every round, and so would a second outline for the cached model.
    for (int opened = 0; opened < 3; ++opened) {
        ASSERT_TRUE(Show(withModel, 0));
        ASSERT_TRUE(Show(room, 0));
        EXPECT_EQ(outlines.Count(), oneRoom);
    }
    EXPECT_TRUE(outlines.HasMeshOutline(model));
}

TEST_F(HostSceneLoadingTest, ClearSceneKeepsNamedMeshesWithTheirPictures)
{
    CSceneController& controller = Controller();
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    // Two textures that differ in one point: the first is used by the material of the named mesh,
    // the second by nothing.
    irr::video::ITexture* kept = driver.addTexture({4, 4}, "kept.png");
    ASSERT_NE(driver.addTexture({4, 4}, "dropped.png"), nullptr);
    auto named = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    named->getMeshBuffer(0)->getMaterial().setTexture(0, kept);
    auto unnamed = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1});
    // Grab takes a reference of its own for the cache, beside the one the local variable holds.
    // One entry has a name and one has none, which is what decides below whether it stays.
    controller.session.document.meshCache.push_back({"c:\\models\\a.c3d", quvavr::IrrPtr<irr::scene::IMesh>::Grab(named.get())});
    controller.session.document.meshCache.push_back({"", quvavr::IrrPtr<irr::scene::IMesh>::Grab(unnamed.get())});
    auto box = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {4, 2, 3});
    irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), box.get(), nullptr, 1);
    // The same node is put into the selection and several lists. ClearScene must empty them along
    // with the scene, or they would keep pointers to a removed node.
    controller.session.SetSelectedNode(node);
    AddToNodeList(controller.session.document.nodeList, node);
    controller.session.document.floorList.push_back(node);
    controller.session.undo.texts.push_back("command=Delete");
    controller.session.hostChannel.hostNote = "note";
    controller.session.selection.nodes.push_back(node);

    controller.ClearScene();
    // The unnamed mesh is dropped, as no later load could ask for it by name.
    ASSERT_EQ(controller.session.document.meshCache.size(), 1u);
    EXPECT_EQ(controller.session.document.meshCache[0].name, "c:\\models\\a.c3d");
    EXPECT_EQ(driver.findTexture("kept.png"), kept);
    EXPECT_EQ(driver.findTexture("dropped.png"), nullptr);
    EXPECT_TRUE(controller.session.document.nodeList.empty());
    EXPECT_TRUE(controller.session.document.floorList.empty());
    EXPECT_TRUE(controller.session.undo.texts.empty());
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(controller.session.selection.previous, nullptr);
    EXPECT_TRUE(controller.session.hostChannel.hostNote.empty());
    EXPECT_EQ(controller.mapWidth, 1.6f);
    // Redrawing is off after clearing, and a load that succeeds turns it on again.
    EXPECT_EQ(RedrawEnabled, 0);
    // The root node itself stays; its children are gone, cameras and lights included.
    EXPECT_TRUE(Scene().getRootSceneNode()->getChildren().empty());
}

TEST(BackdropFitTest, PictureFitsTheViewOnPowerOfTwoSides)
{
    const struct {
        int pictureWidth, pictureHeight, width, height;
        // The expected values are the fitted width and height, then the bitmap's sides. For 300 x
        // 900 in 800 x 600 the height decides: the scale 600 / 900 gives 200 x 600, and the next
        // powers of two are 256 and 1024. For 4000 x 1 the scale 0.2 would bring the height below
        // one pixel, so it is held at 1.
        BackdropFit fit;
    } cases[] = {
        {1000, 500, 800, 600, {800, 400, 1024, 512}},
        {600, 600, 800, 600, {600, 600, 1024, 1024}},
        {300, 900, 800, 600, {200, 600, 256, 1024}},
        {4000, 1, 800, 600, {800, 1, 1024, 1}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.pictureWidth);
        const auto fit = FitBackdropSize(item.pictureWidth, item.pictureHeight, item.width, item.height);
        // The result may be empty, so it is checked before the lines below read through it.
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->width, item.fit.width);
        EXPECT_EQ(fit->height, item.fit.height);
        EXPECT_EQ(fit->bitmapWidth, item.fit.bitmapWidth);
        EXPECT_EQ(fit->bitmapHeight, item.fit.bitmapHeight);
    }
    // A side of zero, in the picture or in the view, gives no result, as no scale can be worked
    // out from it.
    EXPECT_FALSE(FitBackdropSize(0, 10, 800, 600));
    EXPECT_FALSE(FitBackdropSize(10, 10, 800, 0));
}

}  // namespace
