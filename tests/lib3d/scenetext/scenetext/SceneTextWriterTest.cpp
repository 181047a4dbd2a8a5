// The scene text writer: the records of a small scene in their exact order and forms, the side
// folder (copies never replace a file there, generated meshes are kept, material files are
// rewritten), the GBK one-line file, the plan file beside it, the save dialog, and failures
// that reach the user instead of passing for a save.
#include "lib3d/commands/view/SceneFiles.h"
#include "lib3d/formats/MeshRecordText.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scene/reports/ProductQuantity.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/lib3d/scenetext/scenetext/SceneSaveScene.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

// Each test fills the controller's document with a few nodes, saves it through SaveSceneText,
// BuildSceneText, WriteSceneTextFile or a scene command, and reads the result back from the
// program's folder on disk. The design text is turned from GBK to UTF-8, split at '!' into records
// and queried by field with GetRecordValue. The scripted dialogs record what the user was shown.
// Answers to a question have to be queued before the save that asks it, and the records are
// cleared between cases because the tests count them exactly. Id and Area supply field values that
// depend on the running scene.
class SceneTextWriterTest : public SceneSaveScene {
protected:
    // NodeID is taken from the engine at run time, so the expected text follows whatever identity
    // the node has there instead of a fixed number.
    std::string Id(irr::scene::ISceneNode* node) const
    {
        return std::to_string(SceneNodeIdentity(controller.Engine(), node));
    }

    // The area is computed from the node by the library itself and rounded to two decimals, the
    // form the record uses. This checks where the field stands and how it is written, not the area
    // calculation.
    std::string Area(irr::scene::ISceneNode* node) const
    {
        return platform::text::FormatFixed(ComputeAreaByMethod(node), 2);
    }
};

TEST_F(SceneTextWriterTest, WritesTheRecordsOfASmallSceneInOrder)
{
    // The folder of the design has to exist before the save: a save into a folder that is not
    // there fails and does not create it. The side folder named after the design is made by the
    // save.
    program.MakeFolder("\\save");
    program.WriteBytes("\\models\\Chair.c3d", "model");

    quvavr::MeshNode* floor = AddBox({0, 0, 0}, {4, 0.1f, 3});
    floor->setName("地面1");
    floor->setPosition({1, 0.25f, 2});
    quvavr::SetNodeKind(floor, NodeKindFloor);
    // '&' separates the fields of a record, so the info field is written with commas:
    // plength=1400&rname=客厅 becomes info=plength=1400,rname=客厅. The plength part also appears as a
    // field of its own ahead of it.
    quvavr::SetNodeText(floor, "Info", "plength=1400&rname=客厅");
    // The floor is entered in the node and structure lists by hand, while the wall and the chair
    // below are saved without such a step here.
    controller.session.document.nodeList.push_back(floor);
    controller.session.document.structureList.push_back(floor);
    SurfaceGeometryRecord* surface = controller.session.document.surfaceRecordList.AddSurfaceRecord(floor);
    // The outline comes back unchanged as the bounder field and the room name as the closing rname
    // field, both after the material summary.
    surface->outlineText = "0,0,200,0,200,150";
    surface->roomName = "客厅";

    quvavr::MeshNode* wall = AddWall(2.0f, 0.1f);  // engine id 3: a standard wall model
    wall->setName("墙面A");
    WallGeometryRecord* wallRecord = controller.session.document.wallRecordList.AddWallRecord(wall);
    wallRecord->side = 2;
    // The side and the openings of the wall record become the side and holestr fields at the end
    // of the wall's record. The commas inside the opening text are kept as they are.
    wallRecord->openingText = "1,100,0,900,2100,门1";

    quvavr::MeshNode* chair = AddModel("\\models\\Chair.c3d");
    chair->setPosition({2.5f, 0.5f, 4});
    chair->setRotation({0, 90, 0});
    quvavr::SetNodeFlip(chair, 1);
    quvavr::SetNodeText(chair, "Qv2dName", "椅子1");
    quvavr::SetNodeText(chair, "Info", "PartsNumber=P5&PSTypeName=椅子");
    quvavr::NodeMaterials(chair)[0].Reflection = 30.0f;
    controller.session.document.nodeGroupList.push_back(NewNodeGroup("组1"));
    controller.session.document.nodeGroupList.back()->nodes = {chair};
    // The second group stays empty on purpose: it is still listed in GroupArray. The chair's
    // groupid=0 is the place of its group in that list, counted from zero, and ghead=1 marks it as
    // the group's first node.
    controller.session.document.nodeGroupList.push_back(NewNodeGroup("组2"));

    AddLightNode(Scene(), controller.session.document.lights, nullptr, {1, 27, 2}, irr::video::SColorf(1, 1, 1, 1), 30.0f, "");
    irr::scene::ICameraSceneNode* main = CreateCameraNode(Scene(), {0, 16, -10}, {0, 16, 0});
    main->setName("主相机");
    controller.session.document.mainCamera = main;
    controller.session.document.topCamera = CreateCameraNode(Scene(), {0, 90, 0}, {0, 0, 0});
    controller.session.document.topCamera->setName("顶视");
    // The top camera is the active one, which the header shows as Camera=1. A scene saved without
    // cameras has Camera=0 there.
    Scene().setActiveCamera(controller.session.document.topCamera);
    controller.session.document.wireState = 1;
    SpaceType = 1;

    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\room.qv3d")));

    // The closing record takes three fields of this parts report, gmxh, gmsl and sizeinfo, and
    // joins them with '$'.
    const std::string report = ReportPartsCountByRoom(controller.session.document, "", false);
    // The file's axes differ from the engine's. The chair at (2.5, 0.5, 4) gives xpos=-12.50 (x
    // times -5), ypos=20.00 (engine z times 5) and zpos=50.000 (engine y times 100, three
    // decimals). Its turn of 90 degrees becomes rot=-90.00, that is 90 less 180. Negating x is
    // also why the wall at zero reads xpos=-0.00. Names are lower-cased: 墙面A becomes 墙面a and
    // Chair.c3d becomes chair.c3d.
    const std::string expected =
        "Qv3dVersion=2&Camera=1&ViewScale=1.00&quickState=0&wireState=1&SpaceType=1"
        "!GroupArray=组1,组2"
        "!name=qv3dmesh&meshdata=" + BuildMeshRecordText(controller.session.document, floor, 0) +
        "&file=地面1&width=20.00&length=15.00&zheight=10.00&xpos=-5.00&ypos=10.00&zpos=25.000&rot=-180.00"
        "&xrot=0.00&zrot=0.00&typeid=1&nodetype=1&NodeID=" + Id(floor) + "&area=" + Area(floor) +
        "&plength=1400&info=plength=1400,rname=客厅&smaterial=" + NodeMaterialSummary(floor) +
        "&bounder=0,0,200,0,200,150&rname=客厅"
        "!name=墙面a&file=wall.3ds&width=20.00&length=0.50&zheight=300.00&xpos=-0.00&ypos=0.00&zpos=0.000"
        "&rot=-180.00&xrot=0.00&zrot=0.00&typeid=3&nodetype=3&NodeID=" + Id(wall) +
        "&smaterial=" + NodeMaterialSummary(wall) + "&side=2&holestr=1,100,0,900,2100,门1"
        "!name=meshobj&qv2dname=椅子1&file=chair.c3d&width=5.00&length=5.00&zheight=100.00&xpos=-12.50"
        "&ypos=20.00&zpos=50.000&rot=-90.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=0&NodeID=" + Id(chair) +
        "&flip=1&groupid=0&ghead=1&info=PartsNumber=P5,PSTypeName=椅子&Reflect=30.00&smaterial=" +
        NodeMaterialSummary(chair) +
        "!" + BuildLightRecord(controller.session.document, controller.Engine(), controller.session.document.lights[0]) +
        "!" + BuildCameraRecord(controller.session.document, *main) +
        "!" + BuildCameraRecord(controller.session.document, *controller.session.document.topCamera) +
        "!ReportData=" + GetRecordValue("gmxh", report) + "$" + GetRecordValue("gmsl", report) + "$" +
        GetRecordValue("sizeinfo", report);
    EXPECT_EQ(TextFromGbk(ReadBytes(program.OnDisk("\\save\\room.qv3d"))), expected);
    // Despite its name, the global holds the full path of the design file, extension included. The
    // model look-up drops the extension to reach the side folder.
    EXPECT_EQ(SceneResourceFolder, PathOf("\\save\\room.qv3d"));
}

TEST_F(SceneTextWriterTest, SideFolderGetsCopiesAndMeshesOfTheSceneAsItIsNow)
{
    program.WriteBytes("\\models\\chair.c3d", "model");
    program.WriteBytes("\\models\\chair.png", "preview");
    program.WriteBytes("\\models\\sofa.c3d", "new sofa");
    program.WriteBytes("\\save\\room\\sofa.c3d", "sofa of the last save");
    program.WriteBytes("\\maps\\oak.pa", "layout");
    program.WriteBytes("\\maps\\sky.jpg", "sky");

    AddModel("\\models\\chair.c3d");
    AddModel("\\models\\sofa.c3d");
    program.WriteBytes("\\lib\\stool.x", "x model");
    quvavr::MeshNode* stool = AddModel("\\lib\\stool.x");  // not kept as it is: written as a mesh
    quvavr::MeshNode* floor = AddBox();
    floor->setName("地面1");
    quvavr::SetNodeKind(floor, NodeKindFloor);
    // The floor's texture is oak.jpg, and the layout file oak.pa with the same base name has to
    // follow it into the side folder.
    quvavr::NodeMaterials(floor)[0].Texture1 = Picture("\\maps\\oak.jpg");
    controller.session.document.nodeList.push_back(floor);
    controller.session.document.structureList.push_back(floor);
    irr::video::ITexture* sky = Picture("\\maps\\sky.jpg");
    // One picture serves all six faces of the sky box, and the scene gets a single backimage
    // record that names it without its folder.
    controller.session.document.skyBox = Scene().addSkyBoxSceneNode(sky, sky, sky, sky, sky, sky);

    const std::string path = PathOf("\\save\\room.qv3d");
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    const std::string text = TextFromGbk(ReadBytes(program.OnDisk("\\save\\room.qv3d")));
    const TextList records = SplitByDelimiter(text, "!");
    // Seven records: the header, the chair, the sofa, the stool, the floor, the sky picture and
    // the report. There is no GroupArray record because the document has no groups, so the first
    // model stands at index 1 here and at index 2 where groups exist.
    ASSERT_EQ(records.size(), 7u) << text;
    EXPECT_EQ(GetRecordValue("file", records[1]), "chair.c3d");
    EXPECT_EQ(GetRecordValue("file", records[2]), "sofa.c3d");
    EXPECT_EQ(GetRecordValue("name", records[3]), "meshobj");
    EXPECT_EQ(GetRecordValue("file", records[3]), "stool.c3d");
    EXPECT_EQ(records[5], "name=backimage&bitmap=sky.jpg");

    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\chair.c3d")), "model");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\chair.png")), "preview");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\sofa.c3d")), "new sofa");  // the last save's is replaced
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\oak.pa")), "layout");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\room\\sky.jpg")), "sky");
    // No chair.qvm was laid beside the model, so this material file can only have been written by
    // the save.
    EXPECT_FALSE(ReadBytes(program.OnDisk("\\save\\room\\chair.qvm")).empty());
    EXPECT_FALSE(ReadBytes(program.OnDisk("\\save\\room\\stool.c3d")).empty());
    // The stool's source must not travel beside its mesh: the record names stool.c3d.
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\save\\room\\stool.x")));

    // A second save writes the generated mesh, the copies and the material files anew.
    program.WriteBytes("\\save\\room\\chair.qvm", "stale");
    program.WriteBytes("\\save\\room\\stool.c3d", "edited");
    // The stool is resized between the saves, but the checks below only require that the planted
    // bytes are gone. They do not compare the new mesh with the new size.
    stool->setScale({2, 2, 2});
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), path));
    EXPECT_NE(ReadBytes(program.OnDisk("\\save\\room\\stool.c3d")), "edited");
    EXPECT_NE(ReadBytes(program.OnDisk("\\save\\room\\chair.qvm")), "stale");
    EXPECT_TRUE(dialogs.Records().empty());
}

// A model's kind is its file name's own extension: a folder whose name holds ".x" or ".3ds" (a
// user "li.xiao", a program folder "app.x86_64") takes nothing from the models inside it.
TEST_F(SceneTextWriterTest, FolderNamesDoNotDecideWhichModelsTravelWithTheirSideFiles)
{
    for (const char* folder : {"\\li.xiao\\room", "\\app.x86_64\\models", "\\v1.3ds"}) {
        SCOPED_TRACE(folder);
        const std::string stem = std::string(folder) + "\\chair";
        for (const char* extension : {".c3d", ".wir", ".qvw", ".png"})
            program.WriteBytes(stem + extension, std::string("chair") + extension);
        // Models with the same file name share the first one's copy. A chair left from the
        // previous folder would be the one copied, with the same bytes, and could hide a failure
        // in this folder.
        controller.session.document.nodeList.clear();
        AddModel(stem + ".c3d");
        program.MakeFolder("\\save");

        ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\room.qv3d")));
        for (const char* extension : {".c3d", ".wir", ".qvw", ".png"})
            EXPECT_EQ(ReadBytes(program.OnDisk(std::string("\\save\\room\\chair") + extension)),
                      std::string("chair") + extension);
        // Companions left from this round would satisfy the next round's checks even if nothing
        // were copied then.
        std::filesystem::remove_all(program.OnDisk("\\save"));
    }
}

// A design saved under a new name from a user's folder, a plain one and one named "li.xiao", its
// models in the old design's side folder: each model takes along every companion of its base
// name that lies beside it, its material file, outline, plan block and plan picture (the block's
// extension in capitals too), and nothing else of the folder. A companion that is a link leading
// out of the folder is left out and told.
TEST_F(SceneTextWriterTest, EveryCompanionOfAModelGoesWithItWhateverItsFolder)
{
    const tests::support::TempFolder outside;
    const tests::support::TempFolder privateFiles;
    // The private picture lies in a separate temporary folder, so the link made to it below really
    // leads out of the design's folder.
    std::ofstream(privateFiles.Path() / "secret.png", std::ios::binary) << "private picture";
    for (const char* folder : {"Room", "li.xiao/Room"}) {
        SCOPED_TRACE(folder);
        const std::filesystem::path room = outside.Path() / folder;
        std::filesystem::create_directories(room);
        // The last three names are decoys. chair_old.wir has another base name and chair.wir.bak
        // another extension, though both begin like a companion of the chair, and notes.txt
        // belongs to no model.
        for (const char* name : {"chair.c3d", "chair.qvm", "chair.wir", "chair.QVW", "chair.png", "sofa.c3d",
                                 "sofa.wir", "notes.txt", "chair_old.wir", "chair.wir.bak"})
            std::ofstream(room / name, std::ios::binary) << "bytes of " << name;
        std::filesystem::create_symlink(privateFiles.Path() / "secret.png", room / "sofa.png");
        controller.session.document.nodeList.clear();
        for (const char* model : {"chair.c3d", "sofa.c3d"}) {
            // Plain boxes are enough here: the node's name carries the model's full path, and the
            // companions are looked for beside that path.
            quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1});
            node->setName((room / model).string().c_str());
            controller.session.document.nodeList.push_back(node);
        }
        program.MakeFolder("\\save");
        dialogs.ClearRecords();

        ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\save\\New.qv3d")));
        std::vector<std::string> saved;
        for (const auto& entry : std::filesystem::directory_iterator(program.OnDisk("\\save\\New")))
            saved.push_back(entry.path().filename().string());
        std::ranges::sort(saved);
        // The full listing also proves what stayed behind: the decoys and the linked sofa.png.
        // sofa.qvm is present without a source because the save writes material files itself, and
        // chair.QVW arrives under a lower-case name.
        EXPECT_EQ(saved, (std::vector<std::string>{"chair.c3d", "chair.png", "chair.qvm", "chair.qvw", "chair.wir",
                                                   "sofa.c3d", "sofa.qvm", "sofa.wir"}));
        // chair.qvm is left out of the byte comparison because the save rewrites material files
        // instead of copying them.
        for (const char* name : {"chair.wir", "chair.png", "sofa.wir"})
            EXPECT_EQ(ReadBytes(program.OnDisk(std::string("\\save\\New\\") + name)), std::string("bytes of ") + name);
        EXPECT_EQ(ReadBytes(program.OnDisk("\\save\\New\\chair.qvw")), "bytes of chair.QVW");
        // A left-out link does not fail the save: it returns true and shows one message naming the
        // file.
        ASSERT_EQ(dialogs.Records().size(), 1u);
        EXPECT_NE(dialogs.Records()[0].message.text.find("sofa.png"), std::string::npos)
            << dialogs.Records()[0].message.text;
        std::filesystem::remove_all(program.OnDisk("\\save"));
    }
}

// The program's backup and its check of what is unsaved copy the models too, but the look-up
// keeps finding them where the user's scene keeps them: a model's materials saved after such a
// copy would land in the copy.
TEST_F(SceneTextWriterTest, TheProgramsOwnCopiesLeaveTheModelLookUpOnTheUsersScene)
{
    program.WriteBytes("\\models\\chair.c3d", "model");
    program.MakeFolder("\\save");
    program.MakeFolder("\\temp");
    program.MakeFolder("\\autobackup");
    AddModel("\\models\\chair.c3d");
    const std::string users = PathOf("\\save\\room.qv3d");
    // The user's save comes first, so that the look-up has a side folder of its own to stay on
    // when the copies follow.
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), users));
    for (const char* copy : {"\\temp\\savedcheck.qv3d", "\\autobackup\\backup.qv3d", "\\temp.qv3d"}) {
        SCOPED_TRACE(copy);
        ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf(copy)));
        EXPECT_EQ(SceneResourceFolder, users);
        // The bare file name has to resolve into the side folder of the user's design,
        // \save\room\chair.c3d, after each of the three copies.
        EXPECT_EQ(ResolveModelFile("chair.c3d"), GetPathWithoutExtension(users) + "\\chair.c3d");
    }
    // The copy really was made, so the unchanged look-up is not the result of a save that did
    // nothing.
    EXPECT_EQ(ReadBytes(program.OnDisk("\\temp\\savedcheck\\chair.c3d")), "model");
}

// File names are matched without regard to case: CHAIR.c3d counts as the chair.c3d already taken.
// The second model's record points at the first one's copy, and its own bytes are not saved.
TEST_F(SceneTextWriterTest, ModelsSharingAFileNameShareTheFirstCopy)
{
    program.WriteBytes("\\a\\chair.c3d", "first");
    program.WriteBytes("\\b\\CHAIR.c3d", "second");
    AddModel("\\a\\chair.c3d");
    AddModel("\\b\\CHAIR.c3d");
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\room.qv3d")));
    const TextList records = SplitByDelimiter(TextFromGbk(ReadBytes(program.OnDisk("\\room.qv3d"))), "!");
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(GetRecordValue("file", records[1]), "chair.c3d");
    EXPECT_EQ(GetRecordValue("file", records[2]), "chair.c3d");
    EXPECT_EQ(ReadBytes(program.OnDisk("\\room\\chair.c3d")), "first");
}

// Every node of a group names it and only the first heads it; the look-ups behind that grow with
// the nodes, where a scan of the group for each node's place grew with their square.
TEST_F(SceneTextWriterTest, GroupedNodesNameTheirGroupAndItsLookUpsGrowWithTheNodes)
{
    program.MakeFolder("\\room");
    NodeGroupList& groups = controller.session.document.nodeGroupList;
    groups.push_back(NewNodeGroup("组1"));
    // Adds models until the group has the wanted number, so the second call adds 120 nodes to the
    // 40 already there.
    const auto grow = [&](std::size_t count) {
        while (groups[0]->nodes.size() < count)
            groups[0]->nodes.push_back(AddModel("\\models\\box.c3d"));
    };
    // Builds the text without writing a design file. The last argument receives a count of the
    // look-up work, which unlike elapsed time does not depend on the machine.
    const auto save = [&](std::size_t& work) {
        return BuildSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\room"), false, &work);
    };

    std::size_t few = 0;
    grow(40);
    ASSERT_TRUE(save(few));
    std::size_t many = 0;
    grow(160);
    const std::optional<std::string> text = save(many);
    ASSERT_TRUE(text);
    // Four times the nodes should cost about four times the work, and the limit of five leaves
    // room for fixed costs. A scan of the group for each node would cost about sixteen times as
    // much.
    EXPECT_LT(many, few * 5) << few << " then " << many;

    const TextList records = SplitByDelimiter(*text, "!");
    ASSERT_GE(records.size(), 162u);
    // Index 0 is the header and index 1 the GroupArray record, so the 160 nodes fill indices 2 to
    // 161. Only the one at index 2 may carry ghead; for the others the field is absent and reads
    // as empty.
    for (std::size_t i = 2; i < 162; ++i) {
        EXPECT_EQ(GetRecordValue("groupid", records[i]), "0") << i;
        EXPECT_EQ(GetRecordValue("ghead", records[i]), i == 2 ? "1" : "") << i;
    }
}

TEST_F(SceneTextWriterTest, FileIsOneGbkLineAndCarFilesStartWithTheRoomSize)
{
    quvavr::MeshNode* chair = AddModel("\\models\\chair.3ds");
    quvavr::SetNodeText(chair, "Qv2dName", "椅子一");
    // The room size is written in hundredths: 40.5 becomes 4050, 30 becomes 3000 and 28 becomes
    // 2800.
    RoomParams.width = 40.5f;
    RoomParams.length = 30.0f;
    RoomParams.height = 28.0f;

    // The extension is in capitals to show that the car form is chosen without regard to case.
    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\plan.CAR")));
    const std::string car = ReadBytes(program.OnDisk("\\plan.CAR"));
    EXPECT_TRUE(car.starts_with("RoomWidth=4050&RoomLength=3000&RoomHeight=2800!Qv3dVersion=2&")) << car;
    EXPECT_NE(car.find(GbkBytesOf("qv2dname=椅子")), std::string::npos);
    // These three bytes are the character 椅 in UTF-8. Looking for them catches a file that holds
    // the name in both encodings, which the search above would miss.
    EXPECT_EQ(car.find("\xE6\xA4\x85"), std::string::npos) << "UTF-8 bytes in the file";

    ASSERT_TRUE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf("\\plan.qv3d")));
    const std::string qv3d = ReadBytes(program.OnDisk("\\plan.qv3d"));
    EXPECT_TRUE(qv3d.starts_with("Qv3dVersion=2&Camera=0&")) << qv3d;
    EXPECT_EQ(qv3d.find('\r'), std::string::npos);
    // The report record joins its three parts with '$'. A file ending in '$' therefore has an
    // empty last part and nothing behind it, not even a line break.
    EXPECT_EQ(qv3d.back(), '$') << "no terminator after the report record";
    EXPECT_EQ(qv3d.find('\n'), std::string::npos);
}

TEST_F(SceneTextWriterTest, FailuresAreToldAndNothingIsWritten)
{
    // A plain file takes the name the side folder needs, so the folder cannot be made although its
    // parent exists.
    program.WriteBytes("\\blocked\\room", "a file where the side folder belongs");
    program.WriteBytes("\\blocked\\room.qv3d", "old design");
    program.WriteBytes("\\models\\chair.c3d", "model");
    AddModel("\\models\\chair.c3d");
    // The host note is the text that goes into the plan file. With a note set, the absence of a
    // .qvd file is not merely the result of having nothing to write.
    controller.session.hostChannel.hostNote = "plan";
    // A marker value: a failed save must leave the model look-up where it was and not move it to a
    // design that was not written.
    SceneResourceFolder = "before";
    struct Case {
        const char* path;
        const char* plan;
        const char* message;
    };
    // The first path fails because its parent folder does not exist, the second because its side
    // folder cannot be made. The user gets a different message for each.
    const Case cases[] = {
        {"\\missing\\room.qv3d", "\\missing\\room.qvd", "无法保存文件，请检查文件是否被其他程序占用。"},
        {"\\blocked\\room.qv3d", "\\blocked\\room.qvd", "无法创建文件夹，请检查文件路径。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs.ClearRecords();
        EXPECT_FALSE(SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf(c.path)));
        ASSERT_EQ(dialogs.Records().size(), 1u);
        EXPECT_EQ(dialogs.Records().front().message.text, c.message);
        EXPECT_EQ(dialogs.Records().front().message.caption, "软件提示");
        EXPECT_EQ(SceneResourceFolder, "before");
        EXPECT_FALSE(std::filesystem::exists(program.OnDisk(c.plan)));
    }
    EXPECT_EQ(ReadBytes(program.OnDisk("\\blocked\\room.qv3d")), "old design");
    EXPECT_FALSE(std::filesystem::exists(program.OnDisk("\\missing")));

    // A scene past the largest design the program opens is not written: it could never come back.
    program.WriteBytes("\\big.qv3d", "old design");
    dialogs.ClearRecords();
    // The builder returns 3 << 20 = 3145728 bytes against a limit of 2 << 20 = 2097152. The size
    // has to be checked before the file is opened for writing, or the old design would be lost.
    // Both numbers appear in the message, as 3.0 MB and 2 MB.
    EXPECT_FALSE(WriteSceneTextFile(
        PathOf("\\big.qv3d"), [](std::string_view) { return std::optional<std::string>(std::string(3u << 20, 'a')); },
        2u << 20));
    EXPECT_EQ(ReadBytes(program.OnDisk("\\big.qv3d")), "old design");
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records().front().message.text, "场景过大（3.0 MB），超过能打开的2 MB，没有保存。");

    // The automatic backup's command fails without the writer's boxes: the backup tells the
    // user once, not every five minutes. The save command still tells.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs.ClearRecords();
        // With this command the false result is the caller's only sign of these failures, so it
        // has to be passed on.
        EXPECT_FALSE(controller.SceneCommand(5166, PathOf(c.path)));
        EXPECT_TRUE(dialogs.Records().empty());
        EXPECT_FALSE(controller.SceneCommand(4216, PathOf(c.path)));
        ASSERT_EQ(dialogs.Records().size(), 1u);
        EXPECT_EQ(dialogs.Records().front().message.text, c.message);
    }
}

// The library's own save asks before it replaces a plan file; the host's save command (5166)
// replaces it without a word, the host having asked about it with the other files of its save.
TEST_F(SceneTextWriterTest, PlanFileIsReplacedOnlyWhenTheUserAgrees)
{
    controller.session.hostChannel.hostNote = "墙体数据";
    // An answer is given only where a question is due. An empty one means that the save must get
    // by without asking.
    struct Case {
        const char* what;
        int command;
        bool exists;
        std::optional<ui::Answer> answer;
        std::string expected;
    };
    const Case cases[] = {
        {"new", 4216, false, std::nullopt, GbkBytesOf("墙体数据")},
        {"kept", 4216, true, ui::Answer::No, "old plan"},
        {"replaced", 4216, true, ui::Answer::Yes, GbkBytesOf("墙体数据")},
        {"host's save", 5166, true, std::nullopt, GbkBytesOf("墙体数据")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.ClearRecords();
        // The plan left by the previous case is removed first, so that the file exists only where
        // the case says so.
        std::filesystem::remove(program.OnDisk("\\room.qvd"));
        if (c.exists)
            program.WriteBytes("\\room.qvd", "old plan");
        if (c.answer)
            dialogs.AnswerMessageBox(*c.answer);
        ASSERT_TRUE(controller.SceneCommand(c.command, PathOf("\\room.qv3d")));
        // The plan file holds the host note in GBK. After the answer No it keeps its old bytes,
        // although the command still reports success.
        EXPECT_EQ(ReadBytes(program.OnDisk("\\room.qvd")), c.expected);
        const bool asked = c.exists && c.command == 4216;
        // From the second case on room.qv3d exists as well, yet the count allows for the plan's
        // question alone: a command given a path replaces the design itself without asking.
        ASSERT_EQ(dialogs.Records().size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(dialogs.Records().front().message.text, "2d文件已存在，是否覆盖原文件？");
            EXPECT_EQ(dialogs.Records().front().message.caption, "操作提示：");
        }
        EXPECT_FALSE(ReadBytes(program.OnDisk("\\room.qv3d")).empty()) << "the scene is saved either way";
    }
}

TEST_F(SceneTextWriterTest, SaveDialogAppendsTheExtensionAndAsksBeforeReplacing)
{
    struct Case {
        const char* typed;
        const char* saved;
    };
    // Different stems: the side folder "room.QV3D" would meet the file "room.qv3d", as it does on Windows.
    const Case cases[] = {{"\\room", "\\room.qv3d"}, {"\\other.QV3D", "\\other.QV3D.qv3d"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.ClearRecords();
        dialogs.AnswerFileDialog(PathOf(c.typed));
        // The text "1" in place of a path makes the save command open the dialog.
        EXPECT_TRUE(controller.SceneCommand(4216, "1"));
        EXPECT_TRUE(std::filesystem::exists(program.OnDisk(c.saved)));
        // A single record means that the dialog was shown and no question followed, since the
        // chosen file did not exist yet.
        ASSERT_EQ(dialogs.Records().size(), 1u);
        const ui::FileDialogRequest& request = dialogs.Records().front().file;
        EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
        EXPECT_EQ(request.filter, "软件数据文件 (*.qv3d)|*.qv3d|所有文件(*.*)|*.*|");
        EXPECT_EQ(request.fileName, platform::fs::ProgramPath("\\qvd\\*.qv3d"));
    }

    // Declining to replace brings the dialog back; cancelling it leaves the file alone.
    program.WriteBytes("\\old.qv3d", "kept");
    dialogs.ClearRecords();
    dialogs.AnswerFileDialog(PathOf("\\old.qv3d"));
    dialogs.AnswerMessageBox(ui::Answer::No);
    dialogs.CancelFileDialog();
    SaveSceneTextAs(controller.session);
    EXPECT_EQ(ReadBytes(program.OnDisk("\\old.qv3d")), "kept");
    // The three records are the dialog, the question answered with No, and the dialog again, which
    // is then cancelled.
    EXPECT_EQ(dialogs.Records().size(), 3u);
}

TEST_F(SceneTextWriterTest, CommandsSaveToTheirPathAndF4OpensTheDialogOutsideMode3)
{
    EXPECT_TRUE(controller.SceneCommand(4216, PathOf("\\a.qv3d")));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\a.qv3d")));
    EXPECT_TRUE(controller.SceneCommand(5166, PathOf("\\b.qv3d")));
    EXPECT_TRUE(std::filesystem::exists(program.OnDisk("\\b.qv3d")));
    // An empty text and "0" are accepted with success but neither name a file nor open the dialog.
    for (const char* text : {"", "0"})
        EXPECT_TRUE(controller.SceneCommand(4216, text));
    EXPECT_TRUE(dialogs.Records().empty());

    controller.session.document.mainCamera = CreateCameraNode(Scene(), {0, 16, -10}, {0, 16, 0});
    irr::SEvent f4{};
    f4.EventType = irr::EET_KEY_INPUT_EVENT;
    f4.KeyInput.Key = irr::KEY_F4;
    f4.KeyInput.PressedDown = true;
    // Mode 3 has to ignore the key. Mode 0 follows with the same event and opens the dialog, which
    // shows that the event itself is well formed.
    for (const int mode : {3, 0}) {
        SCOPED_TRACE(mode);
        dialogs.ClearRecords();
        controller.session.document.sceneMode = mode;
        static_cast<void>(controller.OnEvent(f4));
        EXPECT_EQ(dialogs.Records().size(), mode == 3 ? 0u : 1u);
    }
}

}  // namespace
}  // namespace lib3d::test
