// The loader rebuilds what a scene text names: nodes of every kind with their placement,
// attributes, groups and geometry records, lights on the nodes they name, cameras and the
// active one; the host hears "command=Refresh" between the passes and the progress after every
// record; what cannot be built is skipped without losing the rest.
#include "SceneTextLoadScene.h"

#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/NodeGroups.h"
#include "protocol/HostProtocol.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <QImage>

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// One square of 10 x 10 at y = 0: one material.
constexpr const char* kSquare = "vertex=0,0,0;10,0,0;10,0,10;0,0,10$normal=0,1,0;0,1,0;0,1,0;0,1,0"
                                "$uv=0,0;1,0;1,1;0,1$face=0,1,2,0,2,3";
// The same square standing up (10 wide, 10 high at z = 0).
constexpr const char* kUpright = "vertex=0,0,0;10,0,0;10,10,0;0,10,0$normal=0,0,1;0,0,1;0,0,1;0,0,1"
                                 "$uv=0,0;1,0;1,1;0,1$face=0,1,2,0,2,3";

// Puts "!" between the records, the mark at which the loader splits a scene text. It goes in front
// of a record only once the text holds something, so {"a", "b"} gives "a!b" with nothing before or
// after. An empty first record would therefore get no separator and take no position of its own.
std::string Join(const std::vector<std::string>& records)
{
    std::string text;
    for (const std::string& record : records)
        text += (text.empty() ? "" : "!") + record;
    return text;
}

// Compares axis by axis, so a failure shows which axis is off. The margin takes up the float
// rounding left when saved lengths are turned into scene units.
void ExpectNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-3f);
}

// The bounding box is in the node's own coordinates, so its extent times the scale is the size
// before rotation. A scale on a parent node is not counted.
vector3df ScaledExtent(const irr::scene::ISceneNode& node)
{
    return node.getBoundingBox().getExtent() * node.getScale();
}

class SceneTextLoaderTest : public SceneTextLoadScene {};

// The expected numbers rest on one conversion: plan lengths are five to a scene unit, heights a
// hundred to a unit, x changes sign and the plan's y becomes the scene's z. The chair's
// xpos=-12.50, ypos=10.00 and zpos=2800.000 thus give x 2.5, z 2 and y 28.
TEST_F(SceneTextLoaderTest, RebuildsTheNodesLightsCamerasAndGroupsOfAScene)
{
    // The model files have to be on disk before the load looks them up. Only the two products are
    // written here; wall.3ds is among the media files SetUp writes.
    WriteProductModel("chair.3ds");
    WriteProductModel("table.3ds");
    // Three different counts run through this text, all from 0. Records: header 0, group list 1,
    // floor 2, wall 3, chair 4, table 5. Nodes, which a light's parent counts: floor 0, wall 1,
    // chair 2, table 3. Groups: groupid=1 is the second name in GroupArray.
    const std::string text = Join({
        "Qv3dVersion=2&Camera=0&ViewScale=1.00&quickState=0&wireState=0",
        "GroupArray=甲,乙",
        std::string("name=qv3dmesh&meshdata=") + kSquare
            + "&file=地面1&width=10.00&length=10.00&zheight=0.00&xpos=0.00&ypos=0.00&zpos=0.000&rot=-180.00"
              "&xrot=0.00&zrot=0.00&typeid=3&nodetype=1&NodeID=11&smaterial=1,0;1.00,1.00,255"
              "&bounder=0,0;500,0;500,500&rname=客厅",
        "name=墙面1&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00&xpos=0.00&ypos=100.00&zpos=0.000"
        "&rot=-180.00&xrot=0.00&zrot=0.00&typeid=3&nodetype=3&NodeID=12",
        "name=meshobj&qv2dname=椅子1&file=chair.3ds&width=25.00&length=10.00&zheight=500.00&xpos=-12.50"
        "&ypos=10.00&zpos=2800.000&rot=-90.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=0&NodeID=13&flip=1"
        "&groupid=1&ghead=1&info=PartsName=椅子,PartsID=7,verts=1,2,3",
        "name=meshobj&file=table.3ds&width=5.00&length=5.00&zheight=700.00&xpos=0.00&ypos=0.00&zpos=0.000"
        "&rot=-180.00&xrot=0.00&zrot=0.00&typeid=1&nodetype=0&NodeID=14&groupid=1",
        "name=light&parent=2&NodeID=13&type=0&color=-1&Radius=10.00&xpos=0.00&ypos=0.00&zpos=100.00",
        "name=light&type=0&color=-1&Radius=20.00&xpos=0.00&ypos=0.00&zpos=2500.00",
        "name=camera&type=0&active=1&camname=c1&fov=1.00&xpos=0.00&ypos=-100.00&zpos=1500.00&xpost=0.00"
        "&ypost=0.00&zpost=1500.00&info=Width=800,Height=400",
        "name=camera&type=1&active=0&camname=top&fov=0.80&xpos=0.00&ypos=0.00&zpos=5000.00&xpost=0.00"
        "&ypost=10.00&zpost=0.00",
        "ReportData=a$b$c",
    });
    Load(text);

    irr::scene::ISceneNode* floor = Listed("地面1");
    irr::scene::ISceneNode* wall = Listed("墙面1");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(wall, nullptr);
    // Stops the test before [2] and [3] are read from a shorter list. The two products are taken
    // by position because a model that was found is named by its path, not by a short name Listed
    // could match.
    ASSERT_EQ(controller.session.document.nodeList.size(), 4u);
    // The chair is built in the second pass, and listed where the text saved it.
    irr::scene::ISceneNode* chair = controller.session.document.nodeList[2];
    irr::scene::ISceneNode* table = controller.session.document.nodeList[3];

    EXPECT_EQ(quvavr::GetNodeKind(floor), NodeKindFloor);
    EXPECT_EQ(floor->getID(), 3);
    EXPECT_TRUE(InStructure(floor));
    EXPECT_EQ(quvavr::NodeMaterials(floor)[0].DiffuseColor.color, 255u);  // its material text
    // VemoNum is the record's position in the whole text, counted from 0 and including records
    // that make no node. The floor follows the header and the group list, so it gets 2, and the
    // chair further down gets 4.
    EXPECT_EQ(quvavr::GetNodeText(floor, "VemoNum"), "2");

    EXPECT_EQ(quvavr::GetNodeKind(wall), NodeKindWall);
    EXPECT_EQ(wall->getID(), 3);
    EXPECT_TRUE(InStructure(wall));
    // ypos=100.00 over 5 is z 20.
    ExpectNear(wall->getPosition(), {0, 0, 20});
    // width=20.00 over 5 is 4, zheight=2800.00 over 100 is 28 and length=6.00 over 5 is 1.2. The
    // size comes from the record, whatever the size of the mesh in the file.
    ExpectNear(ScaledExtent(*wall), {4, 28, 1.2f});

    EXPECT_NE(std::string_view(chair->getName()).find("chair.3ds"), std::string_view::npos);
    ExpectNear(chair->getPosition(), {2.5f, 28, 2});
    EXPECT_NEAR(chair->getRotation().Y, 90.0f, 1e-3f);
    EXPECT_EQ(quvavr::GetNodeFlip(chair), 1);
    // A comma turns into "&" only where another name and "=" follow it. The commas inside
    // verts=1,2,3 belong to the value and stay.
    EXPECT_EQ(quvavr::GetNodeText(chair, "Info"), "PartsName=椅子&PartsID=7&verts=1,2,3");
    EXPECT_EQ(quvavr::GetNodeText(chair, "PartsName"), "椅子");
    EXPECT_EQ(quvavr::GetNodeText(chair, "Qv2dName"), "椅子1");
    EXPECT_EQ(quvavr::GetNodeText(chair, "VemoNum"), "4");
    EXPECT_FALSE(InStructure(chair));
    ExpectNear(ScaledExtent(*table), {1, 7, 1});

    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 2u);
    EXPECT_EQ(controller.session.document.nodeGroupList[0]->name, "甲");
    EXPECT_TRUE(controller.session.document.nodeGroupList[0]->nodes.empty());
    EXPECT_EQ(controller.session.document.nodeGroupList[1]->name, "乙");
    // The chair comes first although the table was built before it, so the order of the members
    // does not follow the order of building.
    EXPECT_EQ(controller.session.document.nodeGroupList[1]->nodes, (std::vector<irr::scene::ISceneNode*>{chair, table}));

    // The lights in the text's order, though the chair's is made in the second pass.
    ASSERT_EQ(controller.session.document.lights.size(), 2u);
    EXPECT_EQ(controller.session.document.lights[0].node->getParent(), chair);
    // This light's record has no parent key, so it hangs on the scene root instead of a node.
    EXPECT_EQ(controller.session.document.lights[1].node->getParent(), controller.Engine()->Scene().getRootSceneNode());

    ASSERT_NE(controller.session.document.mainCamera, nullptr);
    ASSERT_NE(controller.session.document.topCamera, nullptr);
    EXPECT_EQ(controller.Engine()->Scene().getActiveCamera(), controller.session.document.mainCamera);
    // ypos=-100.00 gives z -20 and zpos=1500.00 gives y 15. The target below has ypost=0.00 and
    // the same height, so the camera looks level along z.
    ExpectNear(controller.session.document.mainCamera->getPosition(), {0, 15, -20});
    ExpectNear(controller.session.settings.initialTarget, {0, 15, 0});
    EXPECT_FLOAT_EQ(controller.session.settings.initialFov, 1.0f);
    // Width=800 over Height=400 from the camera's info text.
    EXPECT_FLOAT_EQ(controller.session.document.mainCamera->getAspectRatio(), 2.0f);
    EXPECT_EQ(quvavr::GetNodeText(controller.session.document.mainCamera, "Info"), "Width=800&Height=400");
    EXPECT_FALSE(controller.session.document.topCamera->isOrthogonal());  // not looking straight down

    // The product came after the refresh; the selection the model loader made is gone.
    const auto refresh = std::find_if(events.begin(), events.end(),
                                      [](const HostEvent& event) { return event.text == "command=Refresh"; });
    ASSERT_NE(refresh, events.end());
    // Floor, wall and table are listed at this moment; the chair is the fourth and comes later.
    EXPECT_EQ(refresh->listedNodes, 3u);
    // The last event is a selection text with nothing in it, which tells the host that no node is
    // selected any more.
    EXPECT_TRUE(events.back().selection);
    EXPECT_EQ(events.back().text, "");
    EXPECT_EQ(controller.session.selection.node, nullptr);
}

TEST_F(SceneTextLoaderTest, SurfacePictureFindsTheNodeOfItsSavedRecord)
{
    // The record as the text saved it: its NodeID is the saving run's, not this one's.
    const std::string wallRecord = "name=墙面1&file=wall.3ds&width=20.00&length=6.00&zheight=2800.00&xpos=0.00&ypos=100.00"
                                   "&zpos=0.000&rot=-180.00&xrot=0.00&zrot=0.00&typeid=3&nodetype=3&NodeID=912";
    Load(Join({"Qv3dVersion=2&Camera=0&ViewScale=1.00&quickState=0&wireState=0",
               std::string("name=qv3dmesh&meshdata=") + kSquare
                   + "&file=地面1&width=10.00&length=10.00&zheight=0.00&xpos=0.00&ypos=0.00&zpos=0.000&rot=-180.00"
                     "&xrot=0.00&zrot=0.00&typeid=3&nodetype=1&NodeID=911&smaterial=1,0;1.00,1.00,255",
               wallRecord}));
    irr::scene::ISceneNode* floor = Listed("地面1");
    irr::scene::ISceneNode* wall = Listed("墙面1");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(wall, nullptr);
    const std::string picture = (folder.Path() / "p5.png").string();
    QImage square(4, 4, QImage::Format_RGB32);
    square.fill(Qt::red);
    ASSERT_TRUE(square.save(QString::fromStdString(picture)));

    // The added VemoNum=2 is the wall's record position in this text: header 0, floor 1, wall 2.
    // The NodeID of 912 inside the record cannot be relied on to lead to the node.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandStructurePicture, wallRecord + "&partsfile=" + picture + "&VemoNum=2"));
    const irr::video::ITexture* onWall = quvavr::NodeMaterials(wall)[0].Texture1;
    ASSERT_NE(onWall, nullptr);
    // Only the file name is looked for, so the test does not depend on how the engine writes the
    // folder part of the path.
    EXPECT_NE(std::string(onWall->getName().getPath().c_str()).find("p5.png"), std::string::npos);
    // The floor stands just before the wall in the text, so a position that is off by one would
    // show up here.
    EXPECT_EQ(quvavr::NodeMaterials(floor)[0].Texture1, nullptr);
}

TEST_F(SceneTextLoaderTest, HostHearsRefreshThenTheProgressOfEveryRecord)
{
    struct Case {
        const char* text;
        std::vector<std::string> commands;
    };
    // Even an empty text is answered with the refresh and a final 100. With three records the
    // percentages are cut to whole numbers: 100/3 gives 33, 200/3 gives 66, and the last record
    // gives exactly 100. A record whose name means nothing still counts as progress.
    const Case cases[] = {
        {"", {"command=Refresh", "command=LoadProgress&Percent=100"}},
        {"Camera=0!ReportData=x!name=nothing",
         {"command=Refresh", "command=LoadProgress&Percent=33", "command=LoadProgress&Percent=66",
          "command=LoadProgress&Percent=100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The fixture collects events for the whole test, so those of the previous case have to go
        // before the next load.
        events.clear();
        Load(c.text);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_TRUE(controller.session.document.nodeList.empty());
    }
}

// The second camera takes over as the active one when it is added, so the check can pass only if
// the load switches back. The load also takes the starting eye from the camera that was already
// there, since the text has none.
TEST_F(SceneTextLoaderTest, EmptyTextActivatesAnExistingMainCamera)
{
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    controller.session.document.mainCamera = scene.addCameraSceneNode(nullptr, {1, 2, 3}, {0, 0, 0});
    scene.addCameraSceneNode(nullptr, {5, 5, 5}, {0, 0, 0});  // made active by the engine
    Load("");
    EXPECT_EQ(scene.getActiveCamera(), controller.session.document.mainCamera);
    ExpectNear(controller.session.settings.initialEye, {1, 2, 3});
}

TEST_F(SceneTextLoaderTest, HeaderKeysCountInAnyNamelessRecord)
{
    // The header keys are spread over several records and come after a light, so the loader may
    // not expect them in the first record or in a single one.
    Load("name=light&type=0&xpos=0&ypos=0&zpos=0!ReportData=1$2$3!RoomWidth=4050&RoomLength=3999&RoomHeight=2800"
         "!QvpWord=secret!SpaceType=1&wireState=2!qv3dfilepath=c:\\a\\b.qv3d");
    // Room sizes are divided by 100 and cut to whole units: 4050 gives 40, not 40.5, and 3999
    // gives 39, not 40.
    EXPECT_FLOAT_EQ(RoomParams.width, 40.0f);
    EXPECT_FLOAT_EQ(RoomParams.length, 39.0f);
    EXPECT_FLOAT_EQ(RoomParams.height, 28.0f);
    EXPECT_EQ(controller.session.settings.packagePassword, "secret");
    EXPECT_EQ(SpaceType, 1);
    EXPECT_EQ(controller.session.document.wireState, 2);
    EXPECT_EQ(controller.session.document.scenePath, "c:\\a\\b.qv3d");

    // A scene path the library holds already stays; the space type is reset by every load.
    Load("qv3dfilepath=d:\\other.qv3d");
    EXPECT_EQ(controller.session.document.scenePath, "c:\\a\\b.qv3d");
    EXPECT_EQ(SpaceType, 0);
}

// A key is its whole name: "CameraFov" is no camera flag, so the main camera stays active.
TEST_F(SceneTextLoaderTest, KeysMatchWholeNamesOnly)
{
    // Both cameras say active=0, so nothing but a header flag could choose the top one. If
    // "CameraFov" were taken for "Camera", its 60 would count as a set flag and the top camera
    // would become active.
    Load("CameraFov=60!name=camera&type=0&active=0&fov=1.00&zpos=100.00"
         "!name=camera&type=1&active=0&fov=1.00&zpos=500.00");
    ASSERT_NE(controller.session.document.mainCamera, nullptr);
    EXPECT_EQ(controller.Engine()->Scene().getActiveCamera(), controller.session.document.mainCamera);
}

TEST_F(SceneTextLoaderTest, GroupListBeginningWithACommaGivesAnUnnamedFirstGroup)
{
    // The empty name in front of the comma must keep its place, because a node's groupid is a
    // position in this list. Dropping it would make groupid=1 mean the third name instead of the
    // second.
    Load("GroupArray=,甲,乙");
    ASSERT_EQ(controller.session.document.nodeGroupList.size(), 3u);
    EXPECT_EQ(controller.session.document.nodeGroupList[0]->name, "");
    EXPECT_EQ(controller.session.document.nodeGroupList[1]->name, "甲");
    EXPECT_EQ(controller.session.document.nodeGroupList[2]->name, "乙");
}

// A light without NodeID counts node records; records without "file" are none (the letters
// inside "XmlFile" are no "file"), a model that could not be built still holds its place, and
// a model found nowhere stands in its place (its stand-in carries its light).
TEST_F(SceneTextLoaderTest, LightPositionsCountNodeRecordsAndSkipWhatIsMissing)
{
    WriteProductModel("chair.3ds");
    // The table the lights count in holds three entries: the missing model 0, the chair without
    // width 1, the proper chair 2. Of the five lights only those with parent 0 and parent 2
    // without a NodeID find a node. Where a NodeID is given it has to agree as well, so 99 rules
    // out an entry that the position alone would find.
    Load(Join({
        "name=ComposeGroup&guiname=柜&xpos=0&ypos=0&zpos=0&rot=0&WallNodeID=0&XmlFile=c:\\x\\柜.xml",
        "name=meshobj&file=missing.3ds&width=5.00&length=5.00&zheight=500.00&NodeID=21",
        "name=meshobj&file=chair.3ds&width=0.00&length=5.00&zheight=500.00&NodeID=23",
        "name=meshobj&file=chair.3ds&width=5.00&length=5.00&zheight=500.00&NodeID=22",
        "name=light&parent=0&type=0&Radius=1.00",             // the missing model's stand-in
        "name=light&parent=1&type=0&Radius=5.00",             // the model without width: not made
        "name=light&parent=2&type=0&Radius=2.00",             // the chair
        "name=light&parent=2&NodeID=99&type=0&Radius=3.00",   // an identity no node has: not made
        "name=light&parent=7&type=0&Radius=4.00",             // outside the table: not made
    }));
    ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
    ASSERT_EQ(controller.session.document.lights.size(), 2u);
    EXPECT_EQ(controller.session.document.lights[0].node->getParent(), controller.session.document.nodeList[0]);
    EXPECT_FLOAT_EQ(controller.session.document.lights[0].record.Radius, 1.0f);
    // The chair is entry 2 for the lights but only the second listed node, because entry 1 holds
    // its place without a node. The two counts must not be mixed up.
    EXPECT_EQ(controller.session.document.lights[1].node->getParent(), controller.session.document.nodeList[1]);
    EXPECT_FLOAT_EQ(controller.session.document.lights[1].record.Radius, 2.0f);
    EXPECT_EQ(std::string_view(controller.session.document.nodeList[0]->getName()), "missing.3ds");
}

// Lights are found by their node: four times the light records take about four times the
// look-up work to load, not sixteen times.
TEST_F(SceneTextLoaderTest, LightRecordsLoadInLinearWork)
{
    // Loads the given number of light records into an emptied scene and returns the look-up work
    // of that load alone. The counter is read after ClearScene, so neither earlier lights nor the
    // clearing itself are counted. The "!" after the last record adds no light.
    const auto lookupsToLoad = [this](int lights) {
        std::string text;
        for (int i = 0; i < lights; ++i)
            text += "name=light&type=0&xpos=" + std::to_string(i % 500) + "&ypos=0&zpos=0&Radius=1.00!";
        controller.ClearScene();
        const std::size_t before = controller.session.document.lights.LookupWork();
        Load(text);
        EXPECT_EQ(controller.session.document.lights.size(), static_cast<std::size_t>(lights));
        return controller.session.document.lights.LookupWork() - before;
    };
    const std::size_t quarter = lookupsToLoad(1000);
    const std::size_t whole = lookupsToLoad(4000);
    EXPECT_GE(quarter, 1000u);  // every light record looks its light up
    // Linear work gives a ratio of 4 and quadratic work about 16, so a limit of 5 leaves room for
    // small fixed costs and still fails on a search through all lights.
    EXPECT_LT(whole, 5 * quarter);
}

TEST_F(SceneTextLoaderTest, RoomPartsComeFromTheMediaFolderOnly)
{
    // A real model is placed in the program folder, one level above the media folder, so the wall
    // record fails because of where its path leads and not because the file does not exist.
    folder.WriteBytes("\\secret.3ds", mkmedia::MediaFiles().front().bytes);
    Load("name=墙面2&file=..\\secret.3ds&width=20.00&length=6.00&zheight=2800.00"
         "!name=踢脚线1&file=tjline.3ds&width=20.00&length=1.00&zheight=100.00"
         "!name=顶面1&file=topplane.3ds&width=20.00&length=20.00&zheight=0.00");
    ASSERT_EQ(controller.session.document.nodeList.size(), 2u);
    irr::scene::ISceneNode* skirting = Listed("踢脚线1");
    irr::scene::ISceneNode* ceiling = Listed("顶面1");
    ASSERT_NE(skirting, nullptr);
    ASSERT_NE(ceiling, nullptr);
    // These records carry neither nodetype nor typeid, so the kind, and the ceiling's engine id of
    // 3 below, are worked out by the loader from the rest of the record.
    EXPECT_EQ(quvavr::GetNodeKind(skirting), NodeKindSkirting);
    EXPECT_FALSE(InStructure(skirting));
    EXPECT_EQ(quvavr::GetNodeKind(ceiling), NodeKindCeiling);
    EXPECT_EQ(ceiling->getID(), 3);
    EXPECT_TRUE(InStructure(ceiling));
}

TEST_F(SceneTextLoaderTest, InlineWallsAndFloorsGetTheirGeometryRecords)
{
    // Three inline meshes: a wall with an opening, a floor with an outline and a room name, and a
    // board that shares the wall's nodetype=3 but has typeid=0. The board must get no wall record,
    // which the size of 1 below checks.
    Load(Join({
        std::string("name=qv3dmesh&meshdata=") + kUpright
            + "&file=墙面1&width=50.00&length=1.00&zheight=2800.00&typeid=3&nodetype=3&side=-1"
              "&holestr=height=2100,width=900,outx=500,zpos=0,qv2dname=门1&smaterial=2,0;1.00,1.00,255",
        std::string("name=qv3dmesh&meshdata=") + kSquare
            + "&file=地面1&width=50.00&length=50.00&zheight=0.00&typeid=3&nodetype=1&bounder=0,0;5,0;5,5"
              "&rname=卧室",
        std::string("name=qv3dmesh&meshdata=") + kSquare + "&file=隔板&width=5.00&length=5.00&typeid=0&nodetype=3",
    }));
    irr::scene::ISceneNode* wall = Listed("墙面1");
    irr::scene::ISceneNode* floor = Listed("地面1");
    irr::scene::ISceneNode* board = Listed("隔板");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(board, nullptr);

    ASSERT_EQ(controller.session.document.wallRecordList.size(), 1u);
    const WallGeometryRecord& record = controller.session.document.wallRecordList[0];
    EXPECT_EQ(record.node.get(), wall);
    EXPECT_DOUBLE_EQ(record.length, 10.0);
    // zheight=2800.00 over 100. The mesh itself is only 10 high, so the height is taken from the
    // record and not measured on the vertices.
    EXPECT_DOUBLE_EQ(record.height, 28.0);
    EXPECT_EQ(record.side, -1);
    ASSERT_EQ(record.openings.size(), 1u);
    EXPECT_EQ(record.openings[0].qv2dName, "门1");
    // A material text for another number of materials is not applied.
    EXPECT_NE(quvavr::NodeMaterials(wall)[0].DiffuseColor.color, 255u);

    const SurfaceGeometryRecordList& surfaces = controller.session.document.surfaceRecordList;
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0].node.get(), floor);
    // The outline is kept as the text it was written in, not converted to scene units.
    EXPECT_EQ(surfaces[0].outlineText, "0,0;5,0;5,5");
    EXPECT_EQ(surfaces[0].roomName, "卧室");

    // Walls join the structure at the end of the load; a kind 3 with engine id 0 does not.
    EXPECT_TRUE(InStructure(wall));
    EXPECT_TRUE(InStructure(floor));
    EXPECT_FALSE(InStructure(board));
}

TEST_F(SceneTextLoaderTest, BackgroundPictureBecomesTheSkyBoxUnlessItIsMissing)
{
    const std::string picture = folder.OnDisk("\\media\\shadow.tga").string();
    Load("name=backimage&bitmap=" + picture);
    irr::video::ITexture* first = controller.session.document.backdropTexture;
    ASSERT_NE(first, nullptr);
    irr::scene::ISceneNode* sky = controller.session.document.skyBox;
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->getMaterial(0).getTexture(0), first);

    Load("name=backimage&bitmap=nowhere.jpg");
    EXPECT_EQ(controller.session.document.skyBox, sky);

    // A new picture replaces the old sky box in the scene.
    Load("name=backimage&bitmap=" + folder.OnDisk("\\media\\shadowc.tga").string());
    ASSERT_NE(controller.session.document.skyBox, nullptr);
    EXPECT_NE(controller.session.document.backdropTexture, first);
    // The document's pointer shows only the newest sky box, so the root's children are counted to
    // make sure the replaced one has left the scene.
    int skyBoxes = 0;
    for (const irr::scene::ISceneNode* node : controller.Engine()->Scene().getRootSceneNode()->getChildren())
        skyBoxes += node->getType() == irr::scene::ESNT_SKY_BOX ? 1 : 0;
    EXPECT_EQ(skyBoxes, 1);
}

TEST_F(SceneTextLoaderTest, TopCameraLookingStraightDownDrawsToTheViewScale)
{
    // The view port has to be set before the load, because its shape goes into the projection the
    // load builds.
    controller.viewPort = irr::core::recti(0, 0, 800, 600);
    // Eye and target share xpos and ypos, which makes the view straight down. The camera's own
    // active=0 is overruled by Camera=1.
    Load("Camera=1&ViewScale=2.00!name=camera&type=1&active=0&fov=0.80&xpos=10.00&ypos=20.00&zpos=5000.00"
         "&xpost=10.00&ypost=20.00&zpost=0.00");
    irr::scene::ICameraSceneNode* top = controller.session.document.topCamera;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(controller.Engine()->Scene().getActiveCamera(), top);  // the header's camera flag
    EXPECT_TRUE(top->isOrthogonal());
    const irr::core::matrix4& projection = top->getProjectionMatrix();
    // With scale 2 on 800 x 600, the x factor is 2/200 = 0.01 and the y factor 0.01 * 800/600 =
    // 0.0133, so a square stays square on the screen.
    EXPECT_FLOAT_EQ(projection(0, 0), 2.0f / 200.0f);
    EXPECT_FLOAT_EQ(projection(1, 1), 2.0f * 800.0f / (200.0f * 600.0f));
    // Together with the offset of 0.5 below, depth z becomes 0.0005 * z + 0.5: -1000 lands on 0
    // and 1000 on 1, so geometry behind the eye is drawn too.
    EXPECT_FLOAT_EQ(projection(2, 2), 0.0005f);
    EXPECT_FLOAT_EQ(projection(3, 2), 0.5f);
    EXPECT_FLOAT_EQ(top->getFarValue(), 100000.0f);
}

}  // namespace
}  // namespace lib3d::test
