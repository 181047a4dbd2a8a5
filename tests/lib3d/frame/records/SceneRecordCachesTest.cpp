// Leaving the 3D view (5023) keeps one state record per listed node, one record per light and one
// per camera, replacing what the session kept; the next build from the plan with
// "MatLightByLast=1" gives the rebuilt walls their materials and the lamps their lights back.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/session/KeptSceneWork.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/walk/LastSceneRecords.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/commands/reports/ReportsScene.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"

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

}  // namespace
}  // namespace lib3d::test
