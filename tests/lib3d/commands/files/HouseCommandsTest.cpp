// Scene commands 5102 and 5104 on the library's scene view (null driver): the house file built
// into the scene and the 3D changes saved back into it; 5106, 5107 and 5113 carry the scene's
// materials through a scene material file.
#include "protocol/HostProtocol.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/xml/Nodes.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/commands/files/HouseRoom.h"

namespace lib3d::test {
namespace {

// Drives the house and material commands through the controller and checks both sides of the
// result: the records in session.house.model and the scene nodes that their handles lead to. SetUp
// writes the room house to a temporary program folder, and each test builds it first, because the
// records and nodes it examines come from that build. SaveHouse then writes the changed scene out
// and parses it again, so that Object can pick single elements from the saved XML.
class HouseCommandsTest : public SceneViewFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the next line needs its controller and engine to make the
        // product boxes.
        SceneViewFixture::SetUp();
        housePath = WriteRoomHouse(Controller().Engine()->Scene(), folder, ModuleFolder);
    }

    irr::scene::ISceneNode* NodeOf(NodeHandle handle) const
    {
        return Controller().Engine()->Extras().Nodes().FindByIdNoOops(handle);
    }

    std::unique_ptr<platform::xml::Document> SaveHouse(const std::string& name)
    {
        // The command gets the path under ModuleFolder with a backslash, while the check reads the
        // same file through the folder's on-disk path.
        EXPECT_TRUE(Controller().SceneCommand(protocol::CommandSaveHouse, ModuleFolder + "\\" + name));
        platform::xml::LoadResult loaded = platform::xml::LoadFile(folder.OnDisk("\\" + name));
        EXPECT_TRUE(loaded.ok()) << name;
        return std::move(loaded.document);
    }

    static pugi::xml_node Object(const platform::xml::Document& document, std::string_view id)
    {
        // The search covers the whole document. Without a match the node is empty and converts to
        // false, which is how the tests check that an object is absent.
        return platform::xml::SelectFirst(document.dom, "//object[@id='" + std::string(id) + "']").node;
    }

    std::string housePath;
};

TEST_F(HouseCommandsTest, HouseBuildsWithEveryRecordHoldingItsNode)
{
    CSceneController& controller = Controller();
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, housePath));
    const HouseModel& house = controller.session.house.model;
    ASSERT_EQ(house.walls.size(), 4u);
    // A wall may consist of several lines, and each line has a node of its own.
    for (const HouseWall& wall : house.walls)
        for (const HouseWallLine& line : wall.lines)
            EXPECT_NE(NodeOf(line.node), nullptr) << wall.placement.Id;
    irr::scene::ISceneNode* floor = NodeOf(house.floors[0].node);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(quvavr::GetNodeKind(floor), NodeKindFloor);
    EXPECT_NE(quvavr::NodeMaterials(floor)[0].Texture1, nullptr);  // the oak picture
    irr::scene::ISceneNode* door = NodeOf(house.doors[0].node);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(quvavr::GetNodeKind(door), NodeKindOpening);
    EXPECT_EQ(house.doors[0].placement.SizeY, 240);  // the wall's thickness
    irr::scene::ISceneNode* sofa = NodeOf(house.models[0].node);
    ASSERT_NE(sofa, nullptr);
    EXPECT_NEAR(sofa->getPosition().X, -20, 1e-4);
    EXPECT_NEAR(sofa->getPosition().Z, 24, 1e-4);
    EXPECT_NEAR(sofa->getRotation().Y, 180, 1e-3);
    // The wall keeps its hole as text, tied by holeobj to the door's object id "d".
    EXPECT_EQ(house.walls[0].openings, "holeobj=d,width=900,height=2100,xpos=0,ypos=0,zpos=0,inx=-1000,outx=-1000");
    EXPECT_NE(controller.session.document.mainCamera, nullptr);

    // A file that cannot be read leaves the scene and the records as they were.
    const std::size_t nodes = controller.session.document.nodeList.size();
    // The command returns true even for an unreadable file; the failure shows in the message,
    // whose path has a forward slash before the file name.
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, ModuleFolder + "\\none.xml"));
    EXPECT_EQ(controller.session.document.nodeList.size(), nodes);
    EXPECT_EQ(NodeOf(house.floors[0].node), floor);
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "文件加载失败:" + ModuleFolder + "/none.xml");
}

TEST_F(HouseCommandsTest, ChangesMadeIn3dAreSavedOnceIntoTheHouse)
{
    CSceneController& controller = Controller();
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, housePath));
    // Held by reference, so the checks after the reload at the end see the rebuilt records.
    HouseModel& house = controller.session.house.model;
    irr::scene::ISceneNode* sofa = NodeOf(house.models[0].node);
    // Saved in millimetres with X negated and height last: -25, 0.5, 20 at 100 mm a unit becomes
    // "2500,2000,50".
    sofa->setPosition({-25.0f, 0.5f, 20.0f});
    sofa->setRotation({0.0f, 270.0f, 0.0f});
    controller.session.UnregisterNode(NodeOf(house.doors[0].node));
    EXPECT_TRUE(house.doors.empty());  // the record went with its node
    irr::scene::ISceneNode* floor = NodeOf(house.floors[0].node);
    quvavr::NodeMaterials(floor)[0].DiffuseColor = irr::video::SColor(0xFF102030);
    // Taken after the colour change, as the text the saved floor must carry.
    const std::string floorSummary = NodeMaterialSummary(floor);
    auto mesh = quvavr::test::MakeBoxMesh(Controller().Engine()->Scene(), {0, 0, 0}, {1, 1, 1}, 1);
    quvavr::MeshNode* table = quvavr::AddMeshNode(Controller().Engine()->Scene(), mesh.get(), nullptr, 1);
    // This node has no house record. Its name matches a product file that SetUp wrote, which lets
    // the reloaded house build it again.
    table->setName("table.c3d");
    quvavr::SetNodeText(table, "Info", "PartsNumber=T01&PartsName=茶几");
    controller.session.document.nodeList.push_back(table);
    // The save uses the handle's text as the id of the new object.
    const std::string tableId = NodeHandleText(Controller().Engine()->Extras().Nodes().HandleOf(table));

    const auto saved = SaveHouse("saved.xml");
    EXPECT_FALSE(Object(*saved, "d"));
    EXPECT_TRUE(Object(*saved, "win"));
    // data3D holds Base64 text: the key "smaterial=" followed by the summary.
    EXPECT_EQ(Base64DecodeString(Object(*saved, "f").child("data3D").text().get()), "smaterial=" + floorSummary);
    const pugi::xml_node model = Object(*saved, "m").child("model");
    EXPECT_STREQ(model.attribute("position").value(), "2500,2000,50");
    EXPECT_STREQ(model.attribute("elev").value(), "50");
    // The angle is in radians: the scene turn of 270 degrees is saved as a quarter turn, 1.5708.
    EXPECT_NEAR(model.attribute("angle").as_double(), 1.5708, 1e-4);
    const pugi::xml_node added = Object(*saved, tableId);
    ASSERT_TRUE(added);
    EXPECT_STREQ(added.attribute("name").value(), "茶几");
    EXPECT_STREQ(added.child("model").attribute("pid3D").value(), "T01");
    EXPECT_STREQ(added.parent().name(), "house");

    // The first save must have left the table known to the house; otherwise this one would append
    // a second object with the same id.
    const auto again = SaveHouse("again.xml");
    EXPECT_EQ(platform::xml::SelectAll(again->dom, "//object[@id='" + tableId + "']").matches.size(), 1u);

    // Loaded again, the saved house builds the table as a model of the file.
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, ModuleFolder + "\\again.xml"));
    EXPECT_EQ(house.models.size(), 2u);
    EXPECT_TRUE(house.doors.empty());
}

TEST_F(HouseCommandsTest, SceneMaterialsTravelThroughTheFile)
{
    CSceneController& controller = Controller();
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandBuildHouse, housePath));
    irr::scene::ISceneNode* floor = NodeOf(controller.session.house.model.floors[0].node);
    const std::string before = NodeMaterialSummary(floor);
    const std::string path = ModuleFolder + "\\mats.xml";

    ASSERT_TRUE(controller.SceneCommand(protocol::CommandSaveSceneMaterials, path));
    // Opening faces get no material record, so they are left out of the expected count.
    std::size_t described = 0;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        described += quvavr::GetNodeKind(node) == NodeKindOpeningFace ? 0 : 1;
    EXPECT_EQ(controller.session.sceneModelRecords.size(), described);

    quvavr::NodeMaterials(floor)[0].DiffuseColor = irr::video::SColor(0xFF405060);
    quvavr::NodeMaterials(floor)[0].Texture1 = nullptr;
    // Proves that the summary reacts to the edits; without it the final comparison could pass with
    // nothing restored.
    ASSERT_NE(NodeMaterialSummary(floor), before);
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandApplySceneMaterials, path));
    EXPECT_EQ(NodeMaterialSummary(floor), before);

    // Nothing selected: the selection's file holds no object.
    controller.session.ClearSelection();
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandSaveSelectionMaterials, ModuleFolder + "\\none.xml"));
    // The earlier save filled this list, so finding it empty shows that each save starts it
    // afresh.
    EXPECT_TRUE(controller.session.sceneModelRecords.empty());
}

}  // namespace
}  // namespace lib3d::test
