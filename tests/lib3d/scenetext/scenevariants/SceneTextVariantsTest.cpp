// The basic, render and template scene texts: their records in exact order and form for a
// small scene, which nodes and lights each takes, what lands in the side folder (never
// replacing a file there), the template's notice to the host, and failures told to the user
// with nothing passed off as written.
#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/formats/MeshRecordText.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/scenetext/scenetext/SceneSaveScene.h"
#include "tests/support/FakeSceneServices.h"

#include <IVideoDriver.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// Builds small scenes through the SceneSaveScene fixture, writes them as basic, render or template
// text, then reads the GBK file back to compare its records. A text is a header, then node, light,
// camera and background records; "!" parts the records and "&" their fields. The helpers add what
// the tests share, while material, light, camera and mesh parts of the expected text come from the
// program's own builders, so the tests pin where those parts stand rather than their wording.
// SceneResourceFolder, TemplateFile and the program folder outlive a single call, so a test sets
// or restores them around the save they bear on.
class SceneTextVariantsTest : public SceneSaveScene {
protected:
    // The writers store GBK on disk, so the bytes are converted before they can be compared with
    // the literals here.
    std::string FileText(std::string_view subPath) const { return TextFromGbk(ReadBytes(program.OnDisk(subPath))); }

    // AddBox leaves its node out of the document's lists, so the floor is entered by hand:
    // nodeList gives it a record, structureList makes it count as structure for the copy mode. Its
    // size 4 x 0.1 x 3 at (1, 0.25, 2) is written as width 20.00, length 15.00, zheight 10.00 and
    // xpos -5.00, ypos 10.00, zpos 25.000: 5 text units to an engine unit along the ground, 100 in
    // height, x negated, and y and z trading places.
    quvavr::MeshNode* AddFloor()
    {
        quvavr::MeshNode* floor = AddBox({0, 0, 0}, {4, 0.1f, 3});
        floor->setName("地面1");
        floor->setPosition({1, 0.25f, 2});
        quvavr::SetNodeKind(floor, NodeKindFloor);
        controller.session.document.nodeList.push_back(floor);
        controller.session.document.structureList.push_back(floor);
        return floor;
    }

    // Both cameras exist whichever is active, so a test can tell a text that writes both from one
    // that writes the active one alone. The header shows the choice too: Camera=0 for the main
    // camera, Camera=1 for the top view.
    void AddCameras(bool mainActive)
    {
        controller.session.document.mainCamera = CreateCameraNode(Scene(), {0, 16, -10}, {0, 16, 0});
        controller.session.document.mainCamera->setName("主相机");
        controller.session.document.topCamera = CreateCameraNode(Scene(), {0, 90, 0}, {0, 0, 0});
        controller.session.document.topCamera->setName("顶视");
        Scene().setActiveCamera(mainActive ? controller.session.document.mainCamera : controller.session.document.topCamera);
    }

    // All six faces carry the same picture, so the background record names it whichever face the
    // writer reads.
    void AddBackground(std::string_view subPath)
    {
        irr::video::ITexture* sky = Picture(subPath);
        controller.session.document.skyBox = Scene().addSkyBoxSceneNode(sky, sky, sky, sky, sky, sky);
    }

    // The builder asks the callback for one material slot at a time; the folder must be the side
    // folder of the saved file, or the expected text would differ from the written one.
    std::string BasicMaterials(irr::scene::ISceneNode* node, std::string_view folder)
    {
        return BuildNodeMaterialText(node, [&](int slot) { return BuildBasicMaterialText(node, slot, folder); });
    }

    // Takes the structure list besides the copy mode, because mode 1 treats the materials of
    // structure nodes differently from those of furniture.
    std::string RenderMaterials(irr::scene::ISceneNode* node, std::string_view folder, int copyMode)
    {
        return BuildNodeMaterialText(node, [&](int slot) {
            return BuildRenderMaterialText(node, slot, folder, copyMode, controller.session.document.structureList);
        });
    }

};

// Compares the whole file as one string, so a field added, dropped, reordered or formatted with
// other decimals fails here.
TEST_F(SceneTextVariantsTest, BasicTextOfASmallScene)
{
    // A save makes its side folder but not the folder the file itself goes into, so that one has
    // to exist first.
    program.MakeFolder("\\save");
    program.WriteBytes("\\maps\\天空.jpg", "sky");
    quvavr::MeshNode* floor = AddFloor();
    // Info text comes out twice for the floor: as a field of its own, "&plength=1400", and whole
    // under "&info=".
    quvavr::SetNodeText(floor, "Info", "plength=1400");

    quvavr::MeshNode* wall = AddWall(2.0f, 0.1f);  // engine id 3: the standard wall model
    wall->setName("墙面A");
    controller.session.document.wallRecordList.AddWallRecord(wall)->side = 2;

    // A name outside ASCII reaches the side folder as the hex of its GBK bytes: 椅子 is D2 CE D7 D3,
    // hence d2ced7d3.c3d. An ASCII name such as sofa stays readable.
    quvavr::MeshNode* chair = AddModel("\\models\\椅子.3ds");
    chair->setPosition({2.5f, 0.5f, 4});
    // The written "rot" is the turn about the vertical axis less 180, so 90 gives -90.00 and an
    // unturned node gives -180.00.
    chair->setRotation({0, 90, 0});
    quvavr::SetNodeFlip(chair, 1);
    quvavr::SetNodeText(chair, "Qv2dName", "椅子1");
    // The "&" between the two pairs must not survive inside "info", where it would start a new
    // field; it is written as a comma: "PartsNumber=P5,PSTypeName=椅子".
    quvavr::SetNodeText(chair, "Info", "PartsNumber=P5&PSTypeName=椅子");
    quvavr::NodeMaterials(chair)[0].Reflection = 30.0f;
    quvavr::MeshNode* lamp = AddModel("\\media\\lamp.3ds");

    AddLightNode(Scene(), controller.session.document.lights, nullptr, {1, 27, 2}, irr::video::SColorf(1, 1, 1, 1), 30.0f, "");
    AddCameras(true);
    // The picture follows the same naming as the mesh: 天空 is CC EC BF D5 in GBK, so the copy is
    // ccecbfd5.jpg and the background record points at that copy.
    AddBackground("\\maps\\天空.jpg");

    ASSERT_TRUE(SaveSceneTextBasic(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\room.qv3d")));
    const std::string side = GetPathWithoutExtension(PathOf("\\save\\room.qv3d"));
    // Nodes come in node list order, then the light, the top camera before the main one although
    // it was made later, and the background last. "-0.00" is a zero coordinate after x has been
    // negated, and the wall name 墙面A is written with a small "a".
    const std::string expected =
        "Qv3dVersion=2&Camera=0&ViewScale=1.00&quickState=0&wireState=0"
        "!name=qv3dmesh&meshdata=" + BuildMeshRecordText(controller.session.document, floor, 0) +
        "&file=地面1&width=20.00&length=15.00&zheight=10.00&xpos=-5.00&ypos=10.00&zpos=25.000&rot=-180.00"
        "&xrot=0.00&zrot=0.00&typeid=1&nodetype=1&area=" + platform::text::FormatFixed(ComputeAreaByMethod(floor), 2) +
        "&plength=1400&info=plength=1400&smaterial=" + BasicMaterials(floor, side) +
        "!name=墙面a&side=2&file=wall.3ds&width=20.00&length=0.50&zheight=300.00&xpos=-0.00&ypos=0.00&zpos=0.000"
        "&rot=-180.00&xrot=0.00&zrot=0.00&typeid=3&nodetype=3&smaterial=" + BasicMaterials(wall, side) +
        "!name=meshobj&qv2dname=椅子1&file=d2ced7d3.c3d&width=5.00&length=5.00&zheight=100.00&xpos=-12.50"
        "&ypos=20.00&zpos=50.000&rot=-90.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=0&flip=1"
        "&info=PartsNumber=P5,PSTypeName=椅子&Reflect=30.00&smaterial=" + BasicMaterials(chair, side) +
        "!name=meshobj&file=lamp.3ds&width=5.00&length=5.00&zheight=100.00&xpos=-0.00&ypos=0.00&zpos=0.000"
        "&rot=-180.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=0&smaterial=" + BasicMaterials(lamp, side) +
        "!" + BuildLightRecord(controller.session.document, controller.Engine(), controller.session.document.lights[0]) +
        "!" + BuildCameraRecord(controller.session.document, *controller.session.document.topCamera) +
        "!" + BuildCameraRecord(controller.session.document, *controller.session.document.mainCamera) +
        "!name=backimage&bitmap=" + side + "\\ccecbfd5.jpg";
    EXPECT_EQ(FileText("\\save\\room.qv3d"), expected);
    // Despite its name the global holds the full path of the text file, extension included, once a
    // save has gone through.
    EXPECT_EQ(SceneResourceFolder, PathOf("\\save\\room.qv3d"));

    // The chair from outside "\media\" travels as a hex-named mesh; the media lamp does not.
    EXPECT_FALSE(ReadBytes(program.OnDisk("\\save\\room\\d2ced7d3.c3d")).empty());
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\save\\room\\lamp.c3d")));
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\ccecbfd5.jpg")), "sky");
    EXPECT_TRUE(dialogs.Records().empty());
}

// Files already in the side folder win over the scene's own, and a model under the program's media
// folder is known as such even when its name has capitals.
TEST_F(SceneTextVariantsTest, BasicTextKeepsSideFilesAndTellsMediaModelsWhateverTheLetterCase)
{
    program.MakeFolder("\\Quva\\media");
    // The program folder is shared by the whole process; it is put back right after the save and
    // before the ASSERT, since a failing ASSERT leaves the test at once and would hand \Quva on to
    // later tests.
    const std::string previous = platform::fs::GetProgramFolder();
    platform::fs::SetProgramFolder(PathOf("\\Quva"));
    AddModel("\\Quva\\media\\Lamp.3ds");
    AddModel("\\models\\sofa.x");
    // The side folder of \room.qv3d is \room, so this file stands exactly where the mesh for
    // sofa.x would be written.
    program.WriteBytes("\\room\\sofa.c3d", "sofa of the last export");
    program.WriteBytes("\\maps\\sky.jpg", "new sky");
    program.WriteBytes("\\room\\sky.jpg", "old sky");
    AddBackground("\\maps\\sky.jpg");

    const bool saved = SaveSceneTextBasic(SessionSceneHost(controller.session).Scene(), PathOf("\\room.qv3d"));
    platform::fs::SetProgramFolder(previous);
    ASSERT_TRUE(saved);
    const TextList records = SplitByDelimiter(FileText("\\room.qv3d"), "!");
    // Header, two models and the background; this scene has neither lights nor cameras.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(GetRecordValue("file", records[1]), "lamp.3ds");
    EXPECT_EQ(GetRecordValue("file", records[2]), "sofa.c3d");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\room\\sofa.c3d")), "sofa of the last export");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\room\\sky.jpg")), "old sky");
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\room\\lamp.c3d")));
}

// Covers the three ways a node gets its shape into the render text: a .c3d model by its full path,
// another model as mesh data, and a cabinet board as mesh data in world coordinates.
TEST_F(SceneTextVariantsTest, RenderTextOfASmallScene)
{
    program.MakeFolder("\\save");
    program.WriteBytes("\\models\\chair.c3d", "model");
    program.WriteBytes("\\maps\\sky.jpg", "sky");
    quvavr::MeshNode* chair = AddModel("\\models\\chair.c3d");
    chair->setPosition({2.5f, 0.5f, 4});
    quvavr::SetNodeText(chair, "Qv2dName", "椅子1");
    // Just the last part of the address goes into the record, as UrlPath=chair.zip.
    quvavr::SetNodeText(chair, "Info", "UrlPath=http://cdn/a/b/chair.zip&PartsNumber=P5");
    program.WriteBytes("\\lib\\stool.x", "x model");
    quvavr::MeshNode* stool = AddModel("\\lib\\stool.x");
    quvavr::MeshNode* board = AddBox({0, 0, 0}, {1, 1, 1});
    board->setName("柜板");
    board->setPosition({1, 2, 3});
    // The turn and the place of the board must not show in its record: they are already worked
    // into the world mesh data, so the fields say position zero and rot -180.00. Writing them
    // again would move the board twice.
    board->setRotation({10, 30, 20});
    quvavr::SetNodeKind(board, NodeKindCabinetBoard);
    controller.session.document.nodeList.push_back(board);
    // The light hangs on the chair, whose IndexID is 0; that number is what its "parent" field
    // gives.
    AddLightNode(Scene(), controller.session.document.lights, chair, {0, 1, 0}, irr::video::SColorf(1, 1, 1, 1), 30.0f, "台灯");
    AddCameras(false);
    AddBackground("\\maps\\sky.jpg");

    ASSERT_TRUE(SaveRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\r.qv3d"), true, 1));
    const std::string side = GetPathWithoutExtension(PathOf("\\save\\r.qv3d"));
    // No frame has run, and Irrlicht refreshes a node's absolute transform only when asked; the
    // world mesh text expected below needs the current one.
    board->updateAbsolutePosition();
    const std::string stoolMesh = BuildMeshRecordText(controller.session.document, stool, 0);
    const std::string boardMesh = BuildMeshRecordTextWorld(board, 0);
    // Ends in the middle of the light record on purpose: the text is checked as a prefix, and the
    // rest of the light, the camera and the background are checked record by record below.
    const std::string expected =
        "Qv3dVersion=2&Camera=1&ViewScale=1.00&quickState=0&wireState=0"
        "!name=meshobj&IndexID=0&qv2dname=椅子1&file=" + PathOf("\\models\\chair.c3d") +
        "&width=5.00&length=5.00&zheight=100.00&xpos=-12.50&ypos=20.00&zpos=50.000&rot=-180.00&xrot=0.00"
        "&zrot=0.00&typeid=1&nodetype=0&UrlPath=chair.zip&smaterial=" + RenderMaterials(chair, side, 1) +
        "!name=qv3dmesh&IndexID=1&meshdata=" + stoolMesh + "&file=" + side + "\\stool.c3d"
        "&width=5.00&length=5.00&zheight=100.00&xpos=-0.00&ypos=0.00&zpos=0.000&rot=-180.00&xrot=0.00"
        "&zrot=0.00&typeid=1&nodetype=0&smaterial=" + RenderMaterials(stool, side, 1) +
        "!name=qv3dmesh&IndexID=2&meshdata=" + boardMesh + "&file=柜板&width=5.00&length=5.00&zheight=100.00"
        "&xpos=-0.00&ypos=0.00&zpos=0.000&rot=-180.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=18&smaterial=" +
        RenderMaterials(board, side, 1) + "!name=light&LightName=台灯&parent=0&type=" +
        GetRecordValue("type",
                       BuildLightRecord(controller.session.document, controller.Engine(), controller.session.document.lights[0]));
    const std::string text = FileText("\\save\\r.qv3d");
    EXPECT_TRUE(text.starts_with(expected)) << text;
    const TextList records = SplitByDelimiter(text, "!");
    // Header, three nodes, one light, one camera and the background.
    ASSERT_EQ(records.size(), 7u) << text;

    // The lamp's light at its world place, without the node identity.
    EXPECT_EQ(GetRecordValueExact("NodeID", records[4]), "");
    EXPECT_EQ(GetRecordValueExact("xpos", records[4]), "-12.50");
    EXPECT_EQ(GetRecordValueExact("ypos", records[4]), "20.00");
    // The light sits 1 above a chair at height 0.5, so its world height is 1.5, written as 150.00;
    // xpos and ypos are the chair's own.
    EXPECT_EQ(GetRecordValueExact("zpos", records[4]), "150.00");
    EXPECT_EQ(records[5], BuildCameraRecord(controller.session.document, *controller.session.document.topCamera))
        << "the active camera only";
    // Copy mode 1 puts the picture into the side folder, yet the record goes on naming the source,
    // unlike the basic text, which names the copy.
    EXPECT_EQ(records[6], "name=backimage&bitmap=" + PathOf("\\maps\\sky.jpg"));
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\r\\sky.jpg")), "sky");
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\save\\r\\stool.c3d"))) << "the render text writes no mesh";
}

// The floor stands for structure nodes and the chair for the rest, each with a picture of its own,
// so the files that appear show which group a mode takes.
TEST_F(SceneTextVariantsTest, CopyModeChoosesThePicturesTakenIntoTheSideFolder)
{
    program.WriteBytes("\\maps\\oak.jpg", "oak");
    program.WriteBytes("\\maps\\fabric.jpg", "fabric");
    program.WriteBytes("\\maps\\sky.jpg", "sky");
    quvavr::MeshNode* floor = AddFloor();
    quvavr::NodeMaterials(floor)[0].Texture1 = Picture("\\maps\\oak.jpg");
    quvavr::MeshNode* chair = AddModel("\\models\\chair.c3d");
    quvavr::NodeMaterials(chair)[0].Texture1 = Picture("\\maps\\fabric.jpg");
    AddBackground("\\maps\\sky.jpg");

    struct Case {
        int copyMode;
        bool floorPicture;
        bool chairPicture;
        bool background;
    };
    // Modes -1 and 0 copy nothing, 1 takes the pictures of structure nodes and the background, 2
    // adds those of the other nodes.
    const Case cases[] = {{-1, false, false, false}, {0, false, false, false}, {1, true, false, true},
                          {2, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyMode);
        // Copies of the round before would still be there and pass for copies of this one, so each
        // mode starts with no side folder.
        std::filesystem::remove_all(program.OnDisk("\\r"));
        ASSERT_TRUE(SaveRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\r.qv3d"), true, c.copyMode));
        EXPECT_EQ(std::filesystem::exists(program.OnDisk("\\r\\oak.jpg")), c.floorPicture);
        EXPECT_EQ(std::filesystem::exists(program.OnDisk("\\r\\fabric.jpg")), c.chairPicture);
        EXPECT_EQ(std::filesystem::exists(program.OnDisk("\\r\\sky.jpg")), c.background);
    }
}

// Three nodes of one model differ in their Info alone, and the first is also moved and turned, so
// a single save shows both the file naming and the marking of moved nodes.
TEST_F(SceneTextVariantsTest, TemplateRecordsAndTheNoticeToTheHost)
{
    struct Case {
        const char* name;
        const char* info;
        const char* file;
    };
    // The part number replaces the file name only when SubType is 1 and a number is given;
    // otherwise the model's name is written in small letters and without its extension.
    const Case cases[] = {
        {"\\lib\\Desk.c3d", "PartsNumber=P5&SubType=1", "P5"},
        {"\\lib\\Desk.c3d", "PartsNumber=P5&SubType=2", "desk"},
        {"\\lib\\Desk.c3d", "SubType=1", "desk"},
    };
    for (const Case& c : cases) {
        quvavr::MeshNode* node = AddModel(c.name);
        quvavr::SetNodeText(node, "Info", c.info);
    }
    irr::scene::ISceneNode* moved = controller.session.document.nodeList.front();
    moved->setPosition({2.5f, 0.5f, 4});
    moved->setRotation({0, 0, 30});
    // The undo text ties the transform to the node by its identity. The other two nodes have no
    // such entry and must give no "Moved" value.
    controller.session.undo.texts.push_back("command=Transform&handle="
                                   + std::to_string(SceneNodeIdentity(controller.Engine(), moved)));
    // The template name is what makes a successful save post its notice; the second save below
    // runs without one.
    TemplateFile = "模板1";

    ASSERT_TRUE(SaveSceneTemplateText(SessionSceneHost(controller.session).Scene(), PathOf("\\t.qv3d"), true, 0));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=SendTemple&TempleName=模板1");
    const TextList records = SplitByDelimiter(FileText("\\t.qv3d"), "!");
    ASSERT_EQ(records.size(), 4u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].info);
        EXPECT_TRUE(records[i + 1].starts_with("name=meshobj&IndexID=" + std::to_string(i) + "&file=" + cases[i].file +
                                               "&width=5.00&length=5.00&zheight=100.00&"))
            << records[i + 1];
        const TextList matrix = SplitByDelimiter(GetRecordValueExact("matrix", records[i + 1]), ",");
        ASSERT_EQ(matrix.size(), 16u);
        // The last of the 16 numbers is 1 for any matrix that moves, turns or scales without
        // perspective.
        EXPECT_EQ(matrix[15], "1");
        EXPECT_EQ(GetRecordValueExact("Moved", records[i + 1]), i == 0 ? "1" : "");
        EXPECT_EQ(GetRecordValueExact("qv2dname", records[i + 1]), "");
    }
    // The turned and moved node: "zrot" negated, the matrix right after it with the node's
    // current place (no frame has run since it moved), "Moved" before "typeid".
    const std::string& first = records[1];
    const std::size_t zrot = first.find("&zrot=-30.00&matrix=");
    ASSERT_NE(zrot, std::string::npos) << first;
    const TextList matrix = SplitByDelimiter(GetRecordValueExact("matrix", first), ",");
    // Places 12 to 14 hold the translation in engine units and axis order, so (2.5, 0.5, 4)
    // appears as it is and not as the scaled -12.50, 20.00, 50.000 of the position fields.
    EXPECT_EQ(matrix[12] + "," + matrix[13] + "," + matrix[14], "2.5,0.5,4");
    EXPECT_NE(first.find("&Moved=1&typeid=1&nodetype=0&smaterial="), std::string::npos) << first;

    // Without a template name nothing is posted.
    TemplateFile.clear();
    // The notice of the first save is still in the channel and would be taken for a new one.
    controller.session.hostChannel.hostCommandText.clear();
    ASSERT_TRUE(SaveSceneTemplateText(SessionSceneHost(controller.session).Scene(), PathOf("\\t.qv3d"), true, 0));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");
}

// Calls the record builder directly, one node at a time, for nodes whose kind, name, place or side
// files change what is written.
TEST_F(SceneTextVariantsTest, RenderRecordsOfSpecialNodes)
{
    program.MakeFolder("\\r");
    program.WriteBytes("\\lib\\sofa.x", "x model");
    // With a mesh of that name already in the side folder, sofa.x is written as "meshobj" pointing
    // to it; without one it would carry mesh data, as the stool does in RenderTextOfASmallScene.
    program.WriteBytes("\\r\\sofa.c3d", "mesh beside the text");
    program.WriteBytes("\\lib\\plain.c3d", "model");
    SceneResourceFolder = PathOf("\\r.qv3d");
    const std::string side = GetPathWithoutExtension(PathOf("\\r.qv3d"));

    quvavr::MeshNode* sofa = AddModel("\\lib\\sofa.x");
    quvavr::MeshNode* band = AddBox();
    band->setName("灯带1");
    quvavr::SetNodeKind(band, NodeKindLightBand);
    // The "&" inside this text becomes "$" in LightDaiData, so that the two pairs stay one field.
    quvavr::SetNodeText(band, "Info", "verts=1,2,3&h=20");
    quvavr::MeshNode* url = AddModel("\\lib\\plain.c3d");
    // There is no slash to cut at, and the field comes out empty instead of as the whole text.
    quvavr::SetNodeText(url, "Info", "UrlPath=plain.zip");
    quvavr::MeshNode* skirting = AddBox();
    skirting->setName("踢脚线1");
    quvavr::MeshNode* wall = AddWall(1.0f);
    wall->setName("墙面3");
    quvavr::MeshNode* wallSide = AddModel("\\lib\\WallSide.3ds");
    // Left out of the node list, so it has no index and is written with IndexID -1.
    quvavr::MeshNode* unlisted = AddBox();

    struct Case {
        irr::scene::ISceneNode* node;
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {sofa, "name", "meshobj"},
        {sofa, "file", side + "\\sofa.c3d"},
        {band, "name", "qv3dmesh"},
        {band, "LightDaiData", "verts=1,2,3$h=20"},
        {url, "UrlPath", ""},
        {skirting, "file", "tjline.c3d"},
        {wall, "name", "meshobj"},
        {wall, "file", "wall.c3d"},
        {wallSide, "file", platform::fs::ProgramPath("\\media\\") + "wallside.c3d"},
        {unlisted, "IndexID", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node->getName()) + " " + c.key);
        // The "&" put in front lets the first field be found like the rest, and keeps "name" from
        // matching the end of "qv2dname".
        const std::string record =
            "&" + BuildRenderNodeRecord(SessionSceneHost(controller.session).Scene(), *c.node, 0, side);
        // An empty value is searched with the "&" that follows it; "&UrlPath=" alone would also be
        // found in front of a value.
        EXPECT_NE(record.find("&" + std::string(c.key) + "=" + c.value + (c.value.empty() ? "&" : "")),
                  std::string::npos)
            << record;
    }
    EXPECT_EQ(GetRecordValueExact("UrlPath",
                                  BuildRenderNodeRecord(SessionSceneHost(controller.session).Scene(), *url, 0, side)),
              "");
}

// Goes through the three selections: no camera, all nodes asked for, and the main camera's view.
// The lights differ by owner: a hidden listed node, a node outside the list, and none.
TEST_F(SceneTextVariantsTest, RenderSelectionAndItsLights)
{
    quvavr::MeshNode* front = AddModel("\\a.c3d");
    front->setPosition({0, 0, 10});
    quvavr::MeshNode* behind = AddModel("\\b.c3d");
    behind->setPosition({0, 0, -30});
    quvavr::MeshNode* hidden = AddModel("\\c.c3d");
    hidden->setPosition({0, 0, 10});
    controller.session.SetNodeHidden(hidden, true);
    quvavr::MeshNode* outside = AddBox();  // not in the node list
    const irr::video::SColorf white(1, 1, 1, 1);
    AddLightNode(Scene(), controller.session.document.lights, hidden, {0, 1, 0}, white, 30.0f, "暗灯");
    AddLightNode(Scene(), controller.session.document.lights, outside, {0, 1, 0}, white, 30.0f, "外灯");
    AddLightNode(Scene(), controller.session.document.lights, nullptr, {0, 20, 0}, white, 30.0f, "顶灯");
    const auto lightNames = [](const std::string& text) {
        std::string names;
        const TextList records = SplitByDelimiter(text, "!");
        for (irr::u32 i = 0; i < records.size(); ++i)
            if (records[i].starts_with("name=light"))
                names += GetRecordValueExact("LightName", records[i]) + ";";
        return names;
    };
    // Looks at "meshobj" records alone, which is enough because the listed nodes are all .c3d
    // models.
    const auto indices = [](const std::string& text) {
        std::string found;
        const TextList records = SplitByDelimiter(text, "!");
        for (irr::u32 i = 0; i < records.size(); ++i)
            if (records[i].starts_with("name=meshobj"))
                found += GetRecordValueExact("IndexID", records[i]) + ";";
        return found;
    };

    // No active camera: the whole node list, hidden nodes too.
    Scene().setActiveCamera(nullptr);
    std::string text = BuildRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\r"), false, 0);
    EXPECT_EQ(indices(text), "0;1;2;");
    EXPECT_EQ(text.find("name=camera"), std::string::npos);

    // "RenderAll": every shown node and every light.
    AddCameras(true);
    text = BuildRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\r"), true, 0);
    // The hidden node, index 2, is left out although its lamp is still written.
    EXPECT_EQ(indices(text), "0;1;");
    EXPECT_EQ(lightNames(text), "暗灯;外灯;顶灯;");

    // What the main camera sees (a lamp wherever it stands); the light of a listed node left
    // out goes with it.
    controller.session.document.mainCamera->setPosition({0, 0, 0});
    controller.session.document.mainCamera->setTarget({0, 0, 1});
    // No frame runs between moving the camera and the save, so the view would otherwise still be
    // the one from its old place.
    controller.session.document.mainCamera->updateAbsolutePosition();  // as the frame does
    text = BuildRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\r"), false, 0);
    EXPECT_EQ(indices(text), "0;");
    // 暗灯 goes with its hidden owner. 外灯 stays because its owner is not in the node list and so was
    // never left out, and 顶灯 has no owner at all.
    EXPECT_EQ(lightNames(text), "外灯;顶灯;");
}

// Each of the three writers must fail with one message of its own, and leave both the host channel
// and SceneResourceFolder as they were.
TEST_F(SceneTextVariantsTest, FailuresAreToldAndNoticeIsNotPosted)
{
    // A plain file takes the name of the side folder, so the folder cannot be made; in the other
    // case the folder for the text file itself does not exist.
    program.WriteBytes("\\blocked\\room", "a file where the side folder belongs");
    TemplateFile = "模板1";
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"\\missing\\room.qv3d", "无法保存文件，请检查文件是否被其他程序占用。"},
        {"\\blocked\\room.qv3d", "无法创建文件夹，请检查文件路径。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs.ClearRecords();
        controller.session.hostChannel.hostCommandText.clear();
        // A marker no save would write, so any change to the global by a failed save shows.
        SceneResourceFolder = "before";
        EXPECT_FALSE(SaveSceneTextBasic(SessionSceneHost(controller.session).Scene(), PathOf(c.path)));
        EXPECT_FALSE(SaveRenderSceneText(SessionSceneHost(controller.session).Scene(), PathOf(c.path), true, 1));
        EXPECT_FALSE(SaveSceneTemplateText(SessionSceneHost(controller.session).Scene(), PathOf(c.path), true, 1));
        ASSERT_EQ(dialogs.Records().size(), 3u);
        for (const ui::UiRecord& record : dialogs.Records()) {
            EXPECT_EQ(record.message.text, c.message);
            EXPECT_EQ(record.message.caption, "软件提示");
        }
        EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");
        EXPECT_EQ(SceneResourceFolder, "before");
    }
    EXPECT_EQ(ReadBytes(program.OnDisk("\\blocked\\room.qv3d")), "") << "the file stays empty";
}

// The writers need no controller: a bare document, no engine, and a host that records what it
// is asked for and told.
TEST_F(SceneTextVariantsTest, WritersTakeADocumentAndTheirHost)
{
    SceneDocument document;
    document.wireState = 2;
    tests::support::FakeSceneServices host;
    host.quickState = 7;
    TemplateFile = "模板1";
    // quickState comes from the host and wireState from the document; the values 7 and 2 tell the
    // two sources apart in the header.
    const bool saved = SaveSceneTemplateText(SceneWrite{document, nullptr, host}, PathOf("\\t.qv3d"), true, 0);
    // Cleared before the ASSERT, which would otherwise leave the name set for later tests when the
    // save fails.
    TemplateFile.clear();

    ASSERT_TRUE(saved);
    EXPECT_EQ(host.events, std::vector<std::string>{"command=SendTemple&TempleName=模板1"});
    EXPECT_NE(FileText("\\t.qv3d").find("&quickState=7&wireState=2"), std::string::npos) << FileText("\\t.qv3d");
    // The notice went to the host passed in, so the fixture's controller must have heard nothing.
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "");
}

// RenderAll counts as set for 1 but not for 2, and CopyMat is read up to the first character that
// is no digit: "3x" gives 3, while an empty or absent value gives 0.
TEST(SceneVariantRequestTest, PathFlagAndCopyMode)
{
    const struct {
        const char* text;
        const char* path;
        bool allNodes;
        int copyMode;
    } cases[] = {
        {"Qv3dFile=D:\\r.qv3d&CopyMat=1&RenderAll=1", "D:\\r.qv3d", true, 1},
        {"Qv3dFile=D:\\r.qv3d&CopyMat=2&RenderAll=0", "D:\\r.qv3d", false, 2},
        {"Qv3dFile=D:\\r.qv3d&RenderAll=2&CopyMat=", "D:\\r.qv3d", false, 0},
        {"Qv3dFile=D:\\t.qv3d&RenderAll=1&CopyMat=3x", "D:\\t.qv3d", true, 3},
        {"Qv3dFile=D:\\r.qv3d", "D:\\r.qv3d", false, 0},
        {"", "", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SceneVariantRequest request = ReadSceneVariantRequest(c.text);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.allNodes, c.allNodes);
        EXPECT_EQ(request.copyMode, c.copyMode);
    }
}

// Each command writes its text where its path or request says; the template command without a
// request writes nothing.
TEST_F(SceneTextVariantsTest, CommandsWriteWhereTheirRequestsSay)
{
    AddModel("\\media\\lamp.3ds");
    // The markers rest on how the three texts differ: the basic one has no IndexID between name
    // and file, the render one gives this .3ds model as mesh data, and the template one has a
    // matrix. The template command still returns true for an empty request.
    const struct {
        int id;
        std::string text;
        const char* written;  // "" when nothing is written
        const char* marker;   // a record only that text has
    } cases[] = {
        {5092, PathOf("\\a.qv3d"), "\\a.qv3d", "!name=meshobj&file=lamp.3ds&"},
        {5139, "Qv3dFile=" + PathOf("\\r.qv3d") + "&CopyMat=1&RenderAll=1", "\\r.qv3d", "&IndexID=0&meshdata="},
        {5161, "Qv3dFile=" + PathOf("\\t.qv3d") + "&RenderAll=1&CopyMat=3x", "\\t.qv3d", "&matrix="},
        {5161, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(controller.SceneCommand(c.id, c.text));
        if (std::string_view(c.written).empty())
            continue;
        EXPECT_NE(FileText(c.written).find(c.marker), std::string::npos) << FileText(c.written);
    }
    EXPECT_TRUE(dialogs.Records().empty());
}

// The answers are queued in the order they are used up. Run one gets a name without extension and
// adds .qv3d, run two keeps .qv3d.txt as given, and run three names an existing file, is told No,
// asks for a path again and is cancelled.
TEST_F(SceneTextVariantsTest, RenderCommandWithoutTextAsksForThePath)
{
    program.WriteBytes("\\old.qv3d", "kept");
    dialogs.AnswerFileDialog(PathOf("\\room"));
    dialogs.AnswerFileDialog(PathOf("\\a.qv3d.txt"));
    dialogs.AnswerFileDialog(PathOf("\\old.qv3d"));
    dialogs.AnswerMessageBox(ui::Answer::No);
    dialogs.CancelFileDialog();
    for (int run = 0; run < 3; ++run)
        EXPECT_TRUE(controller.SceneCommand(5139, ""));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\room.qv3d")));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\a.qv3d.txt")));
    EXPECT_EQ(FileText("\\old.qv3d"), "kept");

    // Four file dialogs and one question; the question comes fourth, which is why index 3 is
    // checked below.
    ASSERT_EQ(dialogs.Records().size(), 5u);
    const ui::FileDialogRequest& request = dialogs.Records().front().file;
    EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
    EXPECT_EQ(request.filter, "软件数据文件 (*.qv3d)|*.qv3d|所有文件(*.*)|*.*|");
    EXPECT_EQ(request.fileName, "");
    EXPECT_EQ(dialogs.Records()[3].message.text, "文件已存在，是否覆盖原文件？\n" + program.OnDisk("\\old.qv3d").string());
}

}  // namespace
}  // namespace lib3d::test
