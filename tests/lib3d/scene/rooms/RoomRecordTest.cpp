// A room record becomes, per feature it asks for, its nodes in the order the build makes them, with
// their names, kinds, heights and texts; then the floor, the ceiling and the first cameras.
#include "lib3d/records/Base64.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/rooms/RoomBuilder.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;
using Names = std::vector<std::string>;

// A 5 m x 4 m room (plan units of 20 mm) with a ceiling at 2800 mm. The plan's area is the
// trapezoid sum of its outline, so this winding has a negative area, which turns depths inward.
const std::string kOutline = "0,0;250,0;250,200;0,200";
const std::string kRoom = "name=地面#1&qv2dname=客厅&array=" + kOutline
    + "&area=-50000&zpos=0&topzpos=2800&col=255&rname=客厅&info=PartsName=地板,area=9,plength=3";

float FirstTriangleNormalY(irr::scene::ISceneNode* node)
{
    const irr::scene::IMeshBuffer& buffer = *quvavr::AsMeshNode(node)->getMesh()->getMeshBuffer(0);
    const auto* v = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
    const vector3df a = v[buffer.getIndices()[0]].Pos;
    const vector3df b = v[buffer.getIndices()[1]].Pos;
    const vector3df c = v[buffer.getIndices()[2]].Pos;
    return (b - a).crossProduct(c - a).normalize().Y;
}

class RoomRecord : public test::RoomScene {
protected:
    void Build(const std::string& record, const RoomRecordSettings& settings = {})
    {
        SceneBuild& context = Context();
        BuildRoomRecord(context, settings, record);
    }
};

TEST_F(RoomRecord, PlainRoomGivesFloorCeilingTextsAndCameras)
{
    Build(kRoom + "&oldname=起居室");
    EXPECT_EQ(ListedNames(), (Names{"客厅", "顶面2"}));

    irr::scene::ISceneNode* floor = nodeList[0];
    EXPECT_EQ(quvavr::GetNodeKind(floor), NodeKindFloor);
    EXPECT_EQ(floor->getID(), 5);
    EXPECT_EQ(floor->getPosition(), vector3df(0, 0, 0));
    EXPECT_EQ(quvavr::GetNodeText(floor, "Qv2dName"), "客厅");
    EXPECT_EQ(quvavr::GetNodeText(floor, "ObjData"), "area=20&plength=18&pline=" + kOutline + "&roomname=客厅");
    EXPECT_EQ(quvavr::GetNodeText(floor, "Info"), "PartsName=地板&area=20&plength=18");
    EXPECT_EQ(floorNode, floor);
    EXPECT_GT(FirstTriangleNormalY(floor), 0.0f);
    ASSERT_EQ(Context().nameChangeList.size(), 1u);
    EXPECT_EQ(Context().nameChangeList[0].node, floor);
    EXPECT_EQ(Context().nameChangeList[0].text, "起居室");

    irr::scene::ISceneNode* ceiling = nodeList[1];
    EXPECT_EQ(quvavr::GetNodeKind(ceiling), NodeKindCeiling);
    EXPECT_EQ(ceiling->getID(), 5);
    EXPECT_EQ(ceiling->getPosition(), vector3df(0, 28, 0));
    EXPECT_EQ(quvavr::GetNodeText(ceiling, "Info"), "");
    EXPECT_LT(FirstTriangleNormalY(ceiling), 0.0f);
    EXPECT_EQ(quvavr::NodeMaterials(ceiling)[0].EmissiveColor.color, 0xFF646464u);
    EXPECT_TRUE(Listed(structureList, floor) && Listed(structureList, ceiling));
    EXPECT_EQ(document.meshCache.size(), 2u);

    ASSERT_EQ(document.surfaceRecordList.size(), 2u);
    EXPECT_EQ(document.surfaceRecordList[0].outlineText, kOutline);
    EXPECT_EQ(document.surfaceRecordList[0].roomName, "客厅");

    // The room's rectangle: x from 0 to -50, z from 0 to 40; the eye 1.2 m up, 0.5 m inside.
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_EQ(mainCamera->getPosition(), vector3df(-25, 12, 35));
    EXPECT_EQ(mainCamera->getTarget(), vector3df(-25, 12, 20));
    EXPECT_STREQ(mainCamera->getName(), "客厅");
    EXPECT_FLOAT_EQ(mainCamera->getFOV(), std::numbers::pi_v<float> / 4);
    EXPECT_EQ(quvavr::GetNodeKind(mainCamera), NodeKindCamera);
    ASSERT_NE(topCamera, nullptr);
    EXPECT_EQ(topCamera->getPosition(), vector3df(-25, 500, 20));
    EXPECT_EQ(topCamera->getTarget(), vector3df(-25, 0, 20));
    EXPECT_STREQ(topCamera->getName(), "topcamera");
    EXPECT_EQ(list3, std::vector<irr::scene::ICameraSceneNode*>{mainCamera});
    EXPECT_EQ(list4, std::vector<irr::scene::ICameraSceneNode*>{topCamera});

    // A second room keeps the cameras of the first.
    Build("name=地面#2&array=0,0;50,0;50,50;0,50&area=2500&zpos=0");
    EXPECT_EQ(list3.size(), 1u);
    EXPECT_EQ(ListedNames().back(), "地面#2");
}

TEST_F(RoomRecord, RoomsOfAreaUpToOneAreDropped)
{
    const std::pair<const char*, std::size_t> cases[] = {{"1.0", 0}, {"-1.0", 0}, {"0", 0}, {"1.01", 2}};
    for (const auto& [area, nodes] : cases) {
        SCOPED_TRACE(area);
        nodeList.clear();
        Build("name=地面&array=" + kOutline + "&area=" + area + "&topzpos=2800");
        EXPECT_EQ(nodeList.size(), nodes);
    }
}

TEST_F(RoomRecord, ShallowRoomsLookOneMetreAhead)
{
    Build("name=地面&array=0,0;250,0;250,95;0,95&area=23750&zpos=0");
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_FLOAT_EQ(mainCamera->getPosition().Z - mainCamera->getTarget().Z, 10.0f);
}

TEST_F(RoomRecord, NoCeilingWithoutItsHeightOrInSceneModeThree)
{
    Build("name=地面&array=" + kOutline + "&area=50000&zpos=0");
    EXPECT_EQ(ListedNames(), (Names{"地面"}));
    EXPECT_EQ(document.surfaceRecordList.size(), 1u);
    EXPECT_NE(mainCamera, nullptr);

    nodeList.clear();
    sceneMode = 3;
    Build(kRoom);
    EXPECT_EQ(ListedNames(), (Names{"客厅"}));
}

TEST_F(RoomRecord, StructuralSlabsBelowTheFloorAndAboveTheCeiling)
{
    RoomRecordSettings settings;
    settings.slabBelowState = 1;
    settings.slabAboveState = 1;
    Build(kRoom + "&zpos=100", settings);  // the first zpos counts: 0
    EXPECT_EQ(ListedNames(), (Names{"地板层地面", "吊顶层顶面", "客厅", "顶面4"}));
    EXPECT_FLOAT_EQ(nodeList[0]->getPosition().Y, -3.1f);
    EXPECT_EQ(quvavr::GetNodeKind(nodeList[0]), NodeKindFloor);
    EXPECT_EQ(nodeList[0]->getID(), -1);
    EXPECT_FLOAT_EQ(nodeList[1]->getPosition().Y, 28.1f);
    EXPECT_EQ(quvavr::GetNodeKind(nodeList[1]), NodeKindCeiling);

    // Without a ceiling height there is no upper slab.
    nodeList.clear();
    Build("name=地面&array=" + kOutline + "&area=50000&zpos=100", settings);
    EXPECT_EQ(ListedNames(), (Names{"地板层地面", "地面"}));
    EXPECT_FLOAT_EQ(nodeList[0]->getPosition().Y, -2.1f);
}

TEST_F(RoomRecord, PlainCeilingEdgeStripsAreCountedAndFollowTheWinding)
{
    ceilingEdgeMode = 1;
    wireState = 1;
    Build(kRoom);
    Build("name=地面#2&array=" + kOutline + "&area=50000&topzpos=2800");
    EXPECT_EQ(ListedNames(), (Names{"收边条1", "客厅", "顶面3", "收边条4", "地面#2", "顶面6"}));
    irr::scene::ISceneNode* strip = nodeList[0];
    EXPECT_FLOAT_EQ(strip->getPosition().Y, 26.9f);
    EXPECT_EQ(strip->getID(), -1);
    EXPECT_EQ(quvavr::NodeMaterials(strip)[0].EmissiveColor, irr::video::SColor(255, 128, 128, 128));
    EXPECT_TRUE(outlines.HasMeshOutline(quvavr::AsMeshNode(strip)->getMesh()));
    // The other winding's sign turns the strip to the outside of the outline.
    EXPECT_FLOAT_EQ(strip->getBoundingBox().getExtent().X, 50.0f);
    EXPECT_FLOAT_EQ(nodeList[3]->getBoundingBox().getExtent().X, 50.5f);
}

TEST_F(RoomRecord, EdgeSectionStripsTakeTheSectionPicture)
{
    program.WriteGbkText("\\sects\\edge.xml", test::RectangleSectionXml());
    program.WriteBytes("\\sects\\edge.bmp", "");  // unreadable: no picture, shininess all the same
    ceilingEdgeMode = 1;
    ceilingEdgeHeight = 27.5f;
    RoomRecordSettings settings;
    settings.edgeFile = program.Path().string() + "\\sects\\edge.xml";
    settings.edgeWidth = 0.5f;
    settings.edgeHeight = 0.3f;
    Build(kRoom, settings);
    EXPECT_EQ(ListedNames(), (Names{"天花角线1", "客厅", "顶面3"}));
    irr::scene::ISceneNode* edge = nodeList[0];
    EXPECT_FLOAT_EQ(edge->getPosition().Y, 27.5f);
    EXPECT_NE(quvavr::GetNodeText(edge, "ObjData").find("&SectWidth=0.5&SectHeight=0.3&"), std::string::npos);
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(edge)) {
        EXPECT_EQ(material.Shininess, 20.0f);
        EXPECT_EQ(material.Texture1, nullptr);  // no section picture
    }
}

TEST_F(RoomRecord, SurroundCeilingWithTroughBandAndCornice)
{
    const std::string bandMaterials = "1,0;1,1,0,0,0,,0,0.5";
    Build(kRoom + "&ththick=120&thdepth=600&thcao=1&daimat3d=" + Base64Encode(bandMaterials));
    EXPECT_EQ(ListedNames(), (Names{"环绕吊顶1", "灯带1", "天花角线3", "客厅", "顶面5"}));

    irr::scene::ISceneNode* surround = nodeList[0];
    EXPECT_FLOAT_EQ(surround->getPosition().Y, 26.8f);
    EXPECT_EQ(quvavr::GetNodeKind(surround), NodeKindCeiling);
    EXPECT_EQ(surround->getID(), -1);
    EXPECT_EQ(quvavr::GetNodeText(surround, "Info"), "depth=450&pline=" + kOutline);
    EXPECT_EQ(quvavr::GetNodeText(surround, "ObjData"),
              "PlineData=0,0,0;-5000,0,0;-5000,0,4000;0,0,4000&thdepth=-600&ththick=120");
    const auto materials = quvavr::NodeMaterials(surround);
    ASSERT_EQ(materials.size(), 6u);
    EXPECT_EQ(materials[0].EmissiveColor.color, 0xFF808080u);
    EXPECT_EQ(materials[4].EmissiveColor.color, 0xFF969696u);
    EXPECT_EQ(materials[4].SelfIlluminationLevel, 2.0f);
    EXPECT_EQ(materials[0].DiffuseColor.getRed(), 255u);

    irr::scene::ISceneNode* band = nodeList[1];
    EXPECT_FLOAT_EQ(band->getPosition().Y, 27.3f);
    EXPECT_EQ(GetRecordValue("width", quvavr::GetNodeText(band, "Info")), "1.500000");
    EXPECT_FLOAT_EQ(nodeList[2]->getPosition().Y, 27.8f);
    // The saved band materials go on the trough's band, though the cornice came after it, and
    // the band keeps the band picture.
    const auto bandMaterial = quvavr::NodeMaterials(band)[0];
    EXPECT_EQ(bandMaterial.Bumpiness, 0.5f);
    ASSERT_NE(bandTexture, nullptr);
    EXPECT_EQ(bandMaterial.Texture1, bandTexture);
    EXPECT_EQ(quvavr::NodeMaterials(nodeList[2])[0].Bumpiness, 0.0f);
}

TEST_F(RoomRecord, SceneSettingsDecideTheSurroundCeilingForEveryRoom)
{
    globalSettings = "FloorBitmap=&thdepth=600";
    Build(kRoom + "&ththick=120&thdepth=600");
    EXPECT_EQ(ListedNames(), (Names{"客厅", "顶面2"}));

    nodeList.clear();
    globalSettings = "ththick=100&thdepth=-500";
    Build(kRoom);
    ASSERT_EQ(ListedNames().front(), "环绕吊顶1");
    EXPECT_EQ(quvavr::GetNodeText(nodeList[0], "Info"), "thdepth=500&ththick=100");  // turned by the area
    EXPECT_FLOAT_EQ(nodeList[0]->getPosition().Y, 27.0f);
}

TEST_F(RoomRecord, DownlightsFollowTheSurroundCeiling)
{
    // Half the depth (3) inside the outline, so a closed row of 44 by 34 around the room (x -50..0,
    // z 0..40): its 4 corners, and between them 3 and 2 more at a spacing of 10.
    Build(kRoom + "&ththick=120&thdepth=600&toplight=1&lightdis=1000");
    const std::vector<irr::scene::ISceneNode*> close = Downlights();
    ASSERT_EQ(close.size(), 14u);
    EXPECT_FLOAT_EQ(close[0]->getPosition().Y, 26.7f);
    EXPECT_FLOAT_EQ(close[0]->getPosition().X, -3.0f);
    EXPECT_FLOAT_EQ(close[0]->getPosition().Z, 3.0f);

    // The default spacing of 20: only the long sides get one more.
    nodeList.clear();
    Build(kRoom + "&ththick=120&thdepth=600&toplight=1");
    EXPECT_EQ(Downlights().size(), 6u);
}

TEST_F(RoomRecord, TopCorniceHangsUnderTheCeilingLessTheSurroundThickness)
{
    Build(kRoom + "&topline=1&ththick=120");  // no depth: no surround ceiling, no downlights
    EXPECT_EQ(ListedNames(), (Names{"天花角线1", "客厅", "顶面3"}));
    EXPECT_FLOAT_EQ(nodeList[0]->getPosition().Y, 26.8f);
    EXPECT_TRUE(Downlights().empty());

    nodeList.clear();
    Build(kRoom + "&topline=1");
    EXPECT_FLOAT_EQ(nodeList[0]->getPosition().Y, 28.0f);
}

TEST_F(RoomRecord, GridLightsFillTheCeilingAndSwitchTheMainLightOff)
{
    mainLight = AddLightNode(Scene(), lights, nullptr, {0, 20, 0}, {1, 1, 1, 1}, 100, "主光源");
    ceilingSettings = "CeilLight=0&CeilWidth=600&CeilLength=600&CeilDisX=400&CeilDisY=400";
    Build(kRoom);
    // 5 columns over 50 and 4 rows over 40 at a pitch of 10.
    ASSERT_EQ(lights.size(), 21u);
    const SceneLight& first = lights[1];
    EXPECT_EQ(first.name, "格栅灯");
    EXPECT_EQ(first.node->getPosition(), vector3df(-43, 27, 7));
    EXPECT_EQ(first.record.Type, 2);
    EXPECT_EQ(first.record.CastShadows, 1);
    EXPECT_FLOAT_EQ(first.record.Phi, 160.0f * std::numbers::pi_v<float> / 180.0f);
    EXPECT_EQ(first.record.DiffuseColor.getRed(), 200.0f / 255.0f);
    EXPECT_EQ(lights[0].record.Off, 1);

    // Fixtures carry the lights; "2" makes nothing and leaves the main light alone.
    lights.EraseIf([this](const SceneLight& light) { return light.node.get() != mainLight; });
    lights[0].record.Off = 0;
    nodeList.clear();
    ceilingSettings = "CeilLight=1&CeilWidth=600&CeilLength=600&CeilDisX=400&CeilDisY=400&CeilHeight=50";
    Build(kRoom);
    EXPECT_EQ(lights.size(), 21u);
    EXPECT_EQ(lights[1].node->getParent(), nodeList[2]);
    EXPECT_EQ(lights[1].node->getPosition(), vector3df(0, -0.1f, 0));
    EXPECT_EQ(std::string(nodeList[2]->getName()), program.Path().string() + "\\media\\ceillight.c3d");

    lights.EraseIf([this](const SceneLight& light) { return light.node.get() != mainLight; });
    lights[0].record.Off = 0;
    ceilingSettings = "CeilLight=2&CeilWidth=600&CeilLength=600";
    Build(kRoom);
    EXPECT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].record.Off, 0);

    // A grid without pitch makes nothing (and does not run away).
    ceilingSettings = "CeilLight=0";
    Build(kRoom);
    EXPECT_EQ(lights.size(), 1u);
}

}  // namespace
}  // namespace lib3d
