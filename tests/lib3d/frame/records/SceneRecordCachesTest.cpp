// Leaving the 3D view (5023) keeps one state record per listed node, one record per light and one
// per camera, replacing what the session kept; the next build from the plan with
// "MatLightByLast=1" gives the rebuilt walls their materials and the lamps their lights back. What
// else the 3D view holds that the plan alone would lose comes back with that build too: the sky's
// picture, the cameras as they were with the one looked through active, the scene's own lights,
// and the pieces merged or split in 3D, whose sources the plan is told to delete. Nothing comes
// back twice, and the library says while it keeps such work (5078).
#include "lib3d/commands/materials/MeshMerge.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/walk/LastSceneRecords.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/session/KeptSceneWork.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/commands/reports/ReportsScene.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/support/TempProgramFolder.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

std::vector<std::string> Texts(const TextList& list)
{
    std::vector<std::string> texts;
    for (irr::u32 i = 0; i < list.size(); ++i)
        texts.push_back(list[i]);
    return texts;
}

class SceneRecordCachesTest : public ReportsScene {
protected:
    [[nodiscard]] KeptSceneWork& Kept() { return controller.session.keptWork; }
};

TEST_F(SceneRecordCachesTest, LeavingThe3dViewReplacesTheCachesWithTheScenesRecords)
{
    Kept().nodeRecords.push_back("NodeID=1&qv2dname=旧");
    Kept().lightRecords.push_back("name=light&qv2dname=旧");
    Kept().cameraRecords.push_back("name=camera&camname=旧");
    BuildRoom();
    AddLightNode(Scene(), controller.session.document.lights, door, {0, 1, 0}, irr::video::SColorf(1, 1, 1, 1), 20.0f, "");
    AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 28, 0}, irr::video::SColorf(1, 1, 1, 1), 50.0f, "主光源");
    irr::scene::ICameraSceneNode* camera = CreateCameraNode(Scene(), {0, 16, -3}, {0, 12, 4});  // made active

    EXPECT_TRUE(controller.SceneCommand(5023, ""));
    // Each node's state record, in list order; the door, whose model here is no file, with its
    // meshes after it.
    const std::vector<irr::scene::ISceneNode*>& listed = controller.session.document.nodeList;
    ASSERT_EQ(Kept().nodeRecords.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string state = BuildBoolWallRecord(controller.session.document, controller.Engine(), *listed[i]);
        EXPECT_EQ(Kept().nodeRecords[i].substr(0, state.size()), state);
        EXPECT_EQ(GetRecordValue("meshdata", Kept().nodeRecords[i]).empty(), listed[i] != door);
    }
    EXPECT_EQ(Texts(Kept().lightRecords),
              (std::vector<std::string>{
                  BuildLightRecord(controller.session.document, controller.Engine(), controller.session.document.lights[0]),
                  BuildLightRecord(controller.session.document, controller.Engine(), controller.session.document.lights[1])}));
    EXPECT_EQ(Texts(Kept().cameraRecords), std::vector<std::string>{BuildCameraRecord(controller.session.document, *camera)});
    EXPECT_EQ(GetRecordValue("active", Kept().cameraRecords[0]), "1");
    // The lookups of the next build find the door's light through the door's own record.
    const LastSceneRecordIndex records(Kept().nodeRecords, Kept().lightRecords);
    EXPECT_EQ(records.FindLightRecordByParent2dName("门1"), Kept().lightRecords[0]);
    EXPECT_EQ(records.FindLightRecordByParentId(SceneNodeIdentity(controller.Engine(), door)), Kept().lightRecords[0]);
    EXPECT_EQ(records.FindNodeRecordBy2dNameAndSide("墙1", 2), Kept().nodeRecords[4]);
    EXPECT_EQ(hostTexts.size(), 4u);  // the four reports still go out

    // Without an active camera each camera is kept all the same, none marked.
    Scene().setActiveCamera(nullptr);
    EXPECT_TRUE(controller.SceneCommand(5023, ""));
    EXPECT_EQ(Kept().nodeRecords.size(), controller.session.document.nodeList.size());
    ASSERT_EQ(Kept().cameraRecords.size(), 1u);
    EXPECT_EQ(GetRecordValue("active", Kept().cameraRecords[0]), "0");
}

// The pieces of one model on disk keep no meshes, and its file is looked up once whatever the
// number of pieces: leaving 三维 costs per model, not per piece.
TEST_F(SceneRecordCachesTest, PiecesOfAModelOnDiskAreLookedUpOnceAndKeepNoMeshes)
{
    const tests::support::TempProgramFolder program;
    const std::string bed = program.WriteBytes("\\catalogue\\C-007.c3d", "bed").string();
    const auto lookUps = [&](int pieces) {
        controller.session.document.nodeList.clear();
        for (int i = 0; i < pieces; ++i)
            AddListed({0, 0, 0}, {1, 1, 1}, 0, bed.c_str(), ("床" + std::to_string(i)).c_str());
        const std::size_t before = platform::fs::PathsLookedUp();
        EXPECT_TRUE(controller.SceneCommand(5023, ""));
        const std::size_t looked = platform::fs::PathsLookedUp() - before;
        EXPECT_EQ(Kept().nodeRecords.size(), static_cast<std::size_t>(pieces));
        for (const std::string& record : Texts(Kept().nodeRecords))
            EXPECT_EQ(GetRecordValue("meshdata", record), "");
        return looked;
    };
    const std::size_t two = lookUps(2);
    EXPECT_EQ(lookUps(12), two);
}

class LeaveAndRebuildTest : public SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(WriteFlatFiles(folder));
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        WallLightColour = 0;
    }
    [[nodiscard]] static KeptSceneWork& Kept() { return Controller().session.keptWork; }

    // The listed face of the wall with that plan name that describes that side.
    static irr::scene::ISceneNode* WallFace(std::string_view planName, int side)
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList) {
            const WallGeometryRecordList& walls = Controller().session.document.wallRecordList;
            const int index = walls.IndexOfWallRecord(node);
            if (index >= 0 && quvavr::GetNodeText(node, "Qv2dName") == planName &&
                walls[static_cast<std::size_t>(index)].side == side)
                return node;
        }
        return nullptr;
    }
    static irr::scene::ISceneNode* Listed(std::string_view planName)
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == planName)
                return node;
        return nullptr;
    }
    static SceneLight* LightOn(const irr::scene::ISceneNode* node)
    {
        for (SceneLight& light : Controller().session.document.lights)
            if (light.node->getParent() == node)
                return &light;
        return nullptr;
    }
    static irr::video::SColor Diffuse(irr::scene::ISceneNode* node)
    {
        return quvavr::NodeMaterials(node)[0].DiffuseColor;
    }
};

TEST_F(LeaveAndRebuildTest, TheRebuiltFlatGetsBackTheWallsMaterialAndTheLampsLight)
{
    const std::string flat = FlatDescription(folder.Path().string());
    ASSERT_TRUE(ShowHostScene(Controller(), flat, 0, 0));
    irr::scene::ISceneNode* inner = WallFace("墙A", 1);
    irr::scene::ISceneNode* outer = WallFace("墙A", -1);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    const irr::video::SColor plain = Diffuse(outer);
    quvavr::NodeMaterials(inner)[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    ASSERT_NE(Diffuse(inner), plain);
    SceneLight* lamp = LightOn(Listed("吊灯1"));
    ASSERT_NE(lamp, nullptr);
    lamp->record.DiffuseColor = irr::video::SColorf(irr::video::SColor(255, 200, 100, 50));
    lamp->record.Radius = 42.0f;
    RefreshSceneLight(*lamp);

    ASSERT_TRUE(Controller().SceneCommand(5023, ""));
    ASSERT_EQ(Kept().nodeRecords.size(), Controller().session.document.nodeList.size());
    ASSERT_EQ(Kept().lightRecords.size(), Controller().session.document.lights.size());

    ASSERT_TRUE(ShowHostScene(Controller(), "MatLightByLast=1&" + flat, 0, 0));
    inner = WallFace("墙A", 1);
    outer = WallFace("墙A", -1);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    // A solid material keeps no alpha in its text: the colour comes back as red, green and blue.
    EXPECT_EQ(Diffuse(inner).color & 0xffffffu, 0x0a141eu);
    EXPECT_EQ(Diffuse(outer), plain);  // the other side keeps its own material
    lamp = LightOn(Listed("吊灯1"));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->record.DiffuseColor.toSColor(), irr::video::SColor(255, 200, 100, 50));
    EXPECT_FLOAT_EQ(lamp->record.Radius, 42.0f);
    EXPECT_EQ(Kept().nodeRecords.size(), 0u);  // used once
}

TEST_F(LeaveAndRebuildTest, UnnamedNodesTakeNothingFromOtherUnnamedNodes)
{
    // The faces of the polyline wall have no plan name, and neither has the slab's light band.
    const auto unnamed = [](int kind) {
        std::vector<irr::scene::ISceneNode*> nodes;
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeKind(node) == kind && quvavr::GetNodeText(node, "Qv2dName").empty())
                nodes.push_back(node);
        return nodes;
    };
    const std::string flat = FlatDescription(folder.Path().string());
    ASSERT_TRUE(ShowHostScene(Controller(), flat, 0, 0));
    const std::size_t plainLights = Controller().session.document.lights.size();
    std::vector<irr::scene::ISceneNode*> faces = unnamed(3);
    const std::vector<irr::scene::ISceneNode*> bands = unnamed(11);
    ASSERT_EQ(faces.size(), 2u);
    ASSERT_EQ(bands.size(), 1u);
    const irr::video::SColor plain = Diffuse(faces[1]);
    quvavr::NodeMaterials(faces[0])[0].DiffuseColor = irr::video::SColor(0, 10, 20, 30);
    AddLightNode(Controller().Engine()->Scene(), Controller().session.document.lights, bands[0], {0, -1, 0},
                 irr::video::SColorf(1, 1, 1, 1), 20.0f, "");

    ASSERT_TRUE(Controller().SceneCommand(5023, ""));
    ASSERT_TRUE(ShowHostScene(Controller(), "MatLightByLast=1&" + flat, 0, 0));
    faces = unnamed(3);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(Diffuse(faces[1]), plain);  // not the other face's colour
    EXPECT_EQ(Controller().session.document.lights.size(), plainLights);  // the band's light is not hung on every unnamed node
}

// Free walls in a row, each with a plan name of its own: the rebuild gives every wall and its
// light back what the records kept, reading each record once rather than all of them for every
// node.
TEST_F(LeaveAndRebuildTest, ARebuildOfManyWallsReadsThePreviousRecordsOnce)
{
    constexpr int walls = 300;
    std::string plan = "wireState=0!";
    for (int i = 0; i < walls; ++i) {
        const std::string x0 = std::to_string(i * 250);
        const std::string x1 = std::to_string(i * 250 + 200);
        plan += "name=自由墙#" + std::to_string(i + 1) + "&qv2dname=墙" + std::to_string(i + 1) + "&pl1x=" + x0
                + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0 + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos="
                + std::to_string(i * 250 + 100) + "&ypos=-5&rot=0&zheight=2800&zpos=0&twoside=1!";
    }
    ASSERT_TRUE(ShowHostScene(Controller(), plan, 0, 0));
    irr::scene::ISceneNode* last = WallFace("墙300", 1);
    ASSERT_NE(last, nullptr);
    quvavr::NodeMaterials(last)[0].DiffuseColor = irr::video::SColor(255, 10, 20, 30);
    ASSERT_TRUE(Controller().SceneCommand(5023, ""));
    const std::size_t records = Kept().nodeRecords.size() + Kept().lightRecords.size();
    ASSERT_GT(records, static_cast<std::size_t>(walls));

    const std::size_t before = LastSceneRecordsExamined();
    ASSERT_TRUE(ShowHostScene(Controller(), "MatLightByLast=1&" + plan, 0, 0));
    // A walk of the records for each node would read about records x records of them.
    EXPECT_LE(LastSceneRecordsExamined() - before, 10 * records);
    last = WallFace("墙300", 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Diffuse(last).color & 0xffffffu, 0x0a141eu);
}

using irr::core::vector3df;

// A box of the media's unit box moved and scaled (scene units), in one colour.
mkmedia::Mesh3ds KeptBox(std::string name, vector3df from, vector3df to, std::uint8_t red)
{
    mkmedia::Mesh3ds box = mkmedia::PlanKindModels().front().second;
    box.objectName = name;
    box.materialName = std::move(name);
    box.red = red;
    for (mkmedia::Vertex3ds& v : box.vertices) {
        v.x = from.X + (v.x + 0.5f) * (to.X - from.X);
        v.y = from.Y + v.y * (to.Y - from.Y);
        v.z = from.Z + (v.z + 0.5f) * (to.Z - from.Z);
    }
    return box;
}

class KeptSceneWorkTest : public SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(WriteFlatFiles(folder));
        ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\models\\沙发.3ds"), KeptBox("沙发", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 200)));
        ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\models\\茶几.3ds"), KeptBox("茶几", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 90)));
        // A cabinet of two parts, each of its own material: a body and a top.
        const std::string cabinet = mkmedia::Encode3ds(
            {KeptBox("柜身", {-0.5f, 0, -0.5f}, {0.5f, 0.8f, 0.5f}, 40), KeptBox("柜顶", {-0.5f, 0.8f, -0.5f}, {0.5f, 1, 0.5f}, 160)});
        ASSERT_TRUE(platform::fs::WriteFile(folder.OnDisk("\\models\\柜.3ds").string(), cabinet));
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(QColor(150, 120, 90));
        (void)folder.MakeFolder("\\maps");
        sky = folder.OnDisk("\\maps\\文化石.jpg").string();
        ASSERT_TRUE(picture.save(QString::fromStdString(sky), "JPG"));
        plan = FlatDescription(folder.Path().string());
        for (const std::string& piece : {
                 "name=沙发#1&qv2dname=沙发&file=" + Model("沙发") + "&xpos=60&ypos=40&width=50&length=25&zheight=800"
                     "&zpos=0&rot=0&info=PartsName=布艺沙发,PSTypeName=沙发,PartsNumber=S1",
                 "name=茶几#1&qv2dname=茶几&file=" + Model("茶几") + "&xpos=60&ypos=80&width=30&length=20&zheight=400"
                     "&zpos=0&rot=0",
                 "name=柜#1&qv2dname=柜&file=" + Model("柜") + "&xpos=150&ypos=110&width=40&length=20&zheight=1800"
                     "&zpos=0&rot=90"})
            plan += piece + "!";
    }

    std::string Model(const std::string& title) const { return folder.Path().string() + "\\models\\" + title + ".3ds"; }

    static irr::scene::ISceneManager& Scene() { return Controller().Engine()->Scene(); }
    static irr::scene::ISceneNode* Named(std::string_view name, std::string_view attribute = {})
    {
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList) {
            const std::string own = attribute.empty() ? node->getName() : quvavr::GetNodeText(node, attribute);
            if (own == name)
                return node;
        }
        return nullptr;
    }
    static std::vector<irr::scene::ICameraSceneNode*> Cameras()
    {
        std::vector<irr::scene::ICameraSceneNode*> cameras;
        for (irr::scene::ISceneNode* node : CollectCameraNodes(*Scene().getRootSceneNode()))
            if (irr::scene::ICameraSceneNode* camera = AsCamera(node))
                cameras.push_back(camera);
        return cameras;
    }

    // The host leaves the 3D view: the texts the library sends it meanwhile.
    std::vector<std::string> Leave()
    {
        panel->received.clear();
        EXPECT_TRUE(Controller().SceneCommand(protocol::CommandSceneChanges, ""));
        std::vector<std::string> texts;
        for (const FakeHostPanel::Signal& signal : panel->received)
            texts.push_back(signal.text);
        return texts;
    }
    static std::string EventText(const std::vector<std::string>& texts, std::string_view event)
    {
        const auto found = std::ranges::find_if(texts, [event](const std::string& text) {
            return GetRecordValue("command", text) == event;
        });
        return found == texts.end() ? std::string() : *found;
    }
    // The plan's scene built again, as the host builds it when it comes back to the 3D view.
    static void Rebuild(const std::string& text, bool matLightByLast = true)
    {
        ASSERT_TRUE(ShowHostScene(Controller(), (matLightByLast ? "MatLightByLast=1!" : "") + text, 0, 0));
    }
    // The plan after it took the texts of leaving the view, as the plan editor takes them: the
    // deleted objects go, the objects added in 3D come as records of their models.
    std::string PlanAfter(const std::vector<std::string>& texts) const
    {
        const std::string deleted = GetRecordValue("namelist", EventText(texts, "AllDelData"));
        std::string after;
        for (const std::string& record : SplitByDelimiter(plan, "!")) {
            const std::string name = GetRecordValue("qv2dname", record);
            if (!record.empty() && (name.empty() || deleted.find(name + ",") == std::string::npos))
                after += record + "!";
        }
        int count = 0;
        for (const std::string& report : SplitByDelimiter(EventText(texts, "AllQv2Data"), "!")) {
            if (GetRecordValueExact("filename", report).empty() || !GetRecordValueExact("qv2dname", report).empty())
                continue;
            std::string record = "name=新件#" + std::to_string(++count) + "&file=" + GetRecordValueExact("filename", report);
            for (const char* key : {"NodeID", "xpos", "ypos", "zpos", "rot", "width", "length"})
                record += std::string("&") + key + "=" + GetRecordValueExact(key, report);
            after += record + "&zheight=" + GetRecordValueExact("height", report) + "!";
        }
        return after;
    }

    std::string sky;
    std::string plan;
};

void ExpectNearPoint(const vector3df& actual, const vector3df& expected, const char* what)
{
    EXPECT_LT(actual.getDistanceFrom(expected), 0.02f) << what << ": (" << actual.X << "," << actual.Y << ","
                                                         << actual.Z << ") for (" << expected.X << "," << expected.Y
                                                         << "," << expected.Z << ")";
}

TEST_F(KeptSceneWorkTest, TheSkyAndTheCamerasComeBackAsThe3dViewLeftThem)
{
    Rebuild(plan, false);
    ASSERT_TRUE(Controller().SceneCommand(protocol::CommandBackground, sky));
    // The user walked the room's camera elsewhere and looks through it, and placed a camera of
    // their own.
    irr::scene::ICameraSceneNode* main = Controller().session.document.mainCamera;
    ASSERT_NE(main, nullptr);
    const std::string mainName = main->getName();
    const vector3df eye(1.5f, 14, 3), target(-2, 12, 9);
    main->setPosition(eye);
    main->setTarget(target);
    main->setFOV(0.9f);
    irr::scene::ICameraSceneNode* placed = CreateCameraNode(Scene(), {3, 15, 2}, {4, 14, 8});
    placed->setName("相机1");
    placed->setFOV(0.6f);
    quvavr::SetNodeText(placed, "Info", "Width=400&Height=300&Focal=300&CameraName=相机1");
    Scene().setActiveCamera(main);

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        (void)Leave();
        Rebuild(plan);
        irr::scene::ISceneNode* skyBox = Controller().session.document.skyBox;
        ASSERT_NE(skyBox, nullptr);
        EXPECT_EQ(std::string(skyBox->getMaterial(0).getTexture(0)->getName().getPath().c_str()), sky);
        irr::scene::ICameraSceneNode* active = Scene().getActiveCamera();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->getName(), mainName);
        EXPECT_EQ(active, Controller().session.document.mainCamera);
        ExpectNearPoint(active->getPosition(), eye, "the eye");
        ExpectNearPoint(active->getTarget(), target, "the target");
        EXPECT_NEAR(active->getFOV(), 0.9f, 0.01f);
        const auto cameras = Cameras();
        const auto own = std::ranges::count_if(cameras, [](auto* c) { return std::string_view(c->getName()) == "相机1"; });
        ASSERT_EQ(own, 1) << "the placed camera, once";
        const auto* again = *std::ranges::find_if(cameras, [](auto* c) { return std::string_view(c->getName()) == "相机1"; });
        ExpectNearPoint(again->getPosition(), {3, 15, 2}, "the placed camera");
        EXPECT_NEAR(again->getFOV(), 0.6f, 0.01f);
        EXPECT_NEAR(again->getAspectRatio(), 4.0f / 3.0f, 0.01f);
        EXPECT_EQ(quvavr::GetNodeText(again, "Info"), "Width=400&Height=300&Focal=300&CameraName=相机1");
    }
    // The starting view is the one the user left.
    Scene().getActiveCamera()->setPosition({0, 20, 0});
    ASSERT_TRUE(Controller().SceneCommand(protocol::CommandInitialView, ""));
    ExpectNearPoint(Scene().getActiveCamera()->getPosition(), eye, "the starting view");
}

// The lights of the scene itself (on no node, of no plan object): two switched-off parallel
// lights that an opened design brought, which the plan's build does not make.
TEST_F(KeptSceneWorkTest, TheScenesOwnLightsComeBackOnceInPlaceOfTheBuildsOwn)
{
    Rebuild(plan, false);
    for (const char* record : {"name=light&type=3&color=-8355712&Radius=12&xpos=-11.5&ypos=270&zpos=6840&xd=0.71&yd=-1"
                               "&zd=-0.71&off=1&CastShadows=0",
                               "name=light&type=3&color=-11776948&Radius=12&xpos=0&ypos=0&zpos=-1000&xd=-0.71&yd=1"
                               "&zd=0.71&off=1&CastShadows=0"})
        ASSERT_NE(CreateLightFromRecord(Scene(), Controller().session.document.lights, record, nullptr), nullptr);
    const auto sceneLights = [] {
        std::vector<std::string> records;
        for (const SceneLight& light : Controller().session.document.lights) {
            const std::string record = BuildLightRecord(Controller().session.document, Controller().Engine(), light);
            if (GetRecordValueExact("parent", record).empty() && GetRecordValueExact("NodeID", record).empty()
                && GetRecordValueExact("qv2dname", record).empty())
                records.push_back(record);
        }
        std::ranges::sort(records);
        return records;
    };
    const std::vector<std::string> left = sceneLights();
    ASSERT_GE(left.size(), 2u);
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        (void)Leave();
        Rebuild(plan);
        EXPECT_EQ(sceneLights(), left);
    }
    // Without "继承材质灯光" the plan's build keeps its own lights.
    (void)Leave();
    Rebuild(plan, false);
    EXPECT_EQ(sceneLights().size(), left.size() - 2);
}

// A sofa and a coffee table merged into one piece, and a cabinet whose top was split off: the
// plan deletes the sources and takes the new pieces as objects of theirs, whose models are no
// files; the build from the plan makes them again where they stood, in their materials.
TEST_F(KeptSceneWorkTest, MergedAndSplitPiecesComeBackAndTheirSourcesAreDeleted)
{
    Rebuild(plan, false);
    irr::scene::ISceneNode* sofa = Named("沙发", "Qv2dName");
    irr::scene::ISceneNode* table = Named("茶几", "Qv2dName");
    irr::scene::ISceneNode* cabinet = Named("柜", "Qv2dName");
    ASSERT_TRUE(sofa && table && cabinet);
    Controller().session.selection.nodes = {sofa, table};
    ui.AnswerModal([](QDialog&) { return platform::ui::ModalResult::Ok; });
    ASSERT_TRUE(Controller().SceneCommand(protocol::CommandCombineSelection, ""));
    ASSERT_NE(Named("沙发-组合"), nullptr);
    ASSERT_NE(SplitOffMeshBuffer(Controller().session, *cabinet, 1), nullptr);
    struct Piece {
        std::string name;
        irr::core::aabbox3df box;
        irr::video::SColor colour;
    };
    std::vector<Piece> pieces;
    for (const char* name : {"沙发-组合", "柜", "柜_1"}) {
        irr::scene::ISceneNode* node = Named(name);
        ASSERT_NE(node, nullptr) << name;
        node->updateAbsolutePosition();
        pieces.push_back({name, node->getTransformedBoundingBox(), quvavr::NodeMaterials(node).back().DiffuseColor});
    }

    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        const std::vector<std::string> texts = Leave();
        EXPECT_EQ(EventText(texts, "AllDelData"),
                  std::string("command=AllDelData&namelist=") + (visit == 1 ? "沙发,茶几,柜," : ""));
        plan = PlanAfter(texts);
        Rebuild(plan);
        for (const char* gone : {"沙发", "茶几", "柜"})
            EXPECT_EQ(Named(gone, "Qv2dName"), nullptr) << gone << " came back";
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.name);
            const auto count = std::ranges::count_if(Controller().session.document.nodeList, [&piece](auto* node) {
                return node->getName() == piece.name;
            });
            ASSERT_EQ(count, 1);
            irr::scene::ISceneNode* node = Named(piece.name);
            node->updateAbsolutePosition();
            ExpectNearPoint(node->getTransformedBoundingBox().MinEdge, piece.box.MinEdge, "the low corner");
            ExpectNearPoint(node->getTransformedBoundingBox().MaxEdge, piece.box.MaxEdge, "the high corner");
            // A solid material keeps no alpha in its text.
            EXPECT_EQ(quvavr::NodeMaterials(node).back().DiffuseColor.color & 0xffffffu, piece.colour.color & 0xffffffu);
        }
    }
}

TEST_F(KeptSceneWorkTest, TheLibrarySaysWhileItKeepsWork)
{
    const auto keeps = [] { return Controller().SceneCommand(protocol::CommandKeptSceneWork, ""); };
    EXPECT_FALSE(keeps()) << "a new view";
    Rebuild(plan, false);
    EXPECT_FALSE(keeps());
    (void)Leave();
    EXPECT_TRUE(keeps());
    Rebuild(plan);
    EXPECT_FALSE(keeps()) << "the build took it";
    (void)Leave();
    ASSERT_TRUE(Controller().SceneCommand(protocol::CommandEmptyRecordCaches, ""));
    EXPECT_FALSE(keeps()) << "the design went";
}

}  // namespace
}  // namespace lib3d::test
