// A whole scene description built through Show3dScene type 0 on the null driver: a flat of two
// rooms with free and polyline walls, a door with a sill, a lamp, a slab with a hole band, a
// circular ceiling and a group. The node list and the host events are checked in order.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/records/Base64.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/LightPresets.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tools/mkmedia/MediaModels.h"

#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using namespace lib3d;


class SceneDescriptionTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        ASSERT_TRUE(test::WriteFlatFiles(folder));
    }
    void TearDown() override
    {
        SceneViewFixture::TearDown();
        WallLightColour = 0;
    }

    std::vector<std::string> Events() const
    {
        std::vector<std::string> texts;
        for (const auto& signal : panel->received)
            texts.push_back(signal.text);
        return texts;
    }
};

std::string Describe(const irr::scene::ISceneNode* node)
{
    std::ostringstream out;
    const auto p = node->getAbsolutePosition();
    const std::string name = node->getName();
    out << quvavr::GetNodeKind(node) << " " << name.substr(name.rfind('\\') + 1) << " (" << std::lround(p.X * 10) << ","
        << std::lround(p.Y * 10) << "," << std::lround(p.Z * 10) << ")";
    return out.str();
}

TEST_F(SceneDescriptionTest, FlatBuildsItsNodesInRecordOrderAndReportsProgress)
{
    const std::string text = test::FlatDescription(folder.Path().string());
    ASSERT_TRUE(ShowHostScene(Controller(), text, 0, 0));

    std::vector<std::string> nodes;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        nodes.push_back(Describe(node));
    // Positions in tenths of scene units (10 mm).
    const std::vector<std::string> expected{
        "1 客厅 (0,0,0)",
        "2 顶面2 (0,280,0)",
        "1 卧室 (0,0,0)",
        "2 顶面4 (0,280,0)",
        "3 墙5 (-200,0,0)",          // free wall, face 2, with the door opening
        "7 洞口面6 (-200,0,0)",      // the face lining the opening
        "7 walltop7 (0,0,0)",
        "3 墙8 (-200,0,-20)",        // face 1
        "7 wallside.3ds (0,0,-10)",  // its two end pieces
        "7 wallside.3ds (-400,0,-10)",
        "3 墙11 (-400,0,150)",       // polyline wall, left and right
        "3 墙12 (-420,0,150)",
        "0 walltop13 (0,0,0)",
        "7 wallside.3ds (-410,0,0)",
        "7 wallside.3ds (-410,0,300)",
        "14 门槛15 (-200,0,-10)",    // the opening without a model: its sill and casing
        "16 包垭口16 (-200,0,-10)",
        "0 吊灯.3ds (-200,200,150)",
        "2 多义线#1 (0,260,0)",
        "11 灯带19 (0,265,0)",       // the band round the slab's hole
        "2 圆形吊顶#1 (-550,270,150)",
        "0 方柱.3ds (0,0,0)",
    };
    EXPECT_EQ(nodes, expected);

    std::vector<std::string> events;
    for (const int percent : {0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90})
        events.push_back("command=LoadProgress&Percent=" + std::to_string(percent));
    events.push_back("command=LoadProgress&Percent=100");  // the walk's end: a host's progress finishes
    events.push_back("");                                  // the selection cleared by the final passes
    EXPECT_EQ(Events(), events);

    const auto& list = Controller().session.document.nodeList;
    irr::scene::ISceneNode* lamp = list[17];
    EXPECT_EQ(quvavr::GetNodeText(lamp, "Qv2dName"), "吊灯1");
    EXPECT_EQ(quvavr::GetNodeText(lamp, "Info"), "PartsName=客厅吊灯&PSTypeName=吊灯&PartsNumber=D1");
    EXPECT_EQ(quvavr::GetNodeText(lamp, "PartsName"), "客厅吊灯");  // normalised by the final passes
    const auto lit = std::count_if(Controller().session.document.lights.begin(), Controller().session.document.lights.end(),
                                   [lamp](const SceneLight& light) { return light.node->getParent() == lamp; });
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(list[21]->getID(), -1);  // columns cannot be selected
    EXPECT_EQ(quvavr::GetNodeText(list[18], "Info"), "area=7.04&pline=20,20;180,20;180,130;20,130;A");

    const auto sofa = std::find_if(Controller().session.document.nodeGroupList.begin(), Controller().session.document.nodeGroupList.end(),
                                   [](const auto& group) { return group->name == "沙发组"; });
    ASSERT_NE(sofa, Controller().session.document.nodeGroupList.end());
    EXPECT_EQ((*sofa)->nodes, std::vector<irr::scene::ISceneNode*>{lamp});

    // The doorway's casing: a door casing (open at the floor) round the 900 x 2100 mm opening.
    irr::scene::ISceneNode* casing = list[16];
    EXPECT_NE(quvavr::GetNodeText(casing, "ObjData").find("&Closed=0&"), std::string::npos);
    const irr::core::vector3df size = GetNodeSize(*casing);
    // The 60 mm section overlaps the opening's edge by 10 mm and stands 50 mm outside it.
    EXPECT_NEAR(size.X, 900 + 2 * 50, 1);
    EXPECT_NEAR(size.Z, 2100 + 50, 1);
}

TEST_F(SceneDescriptionTest, PolylineWallEndsPairTheLastPointOfEachOutline)
{
    // The right outline is one point shorter than the left one.
    ASSERT_TRUE(ShowHostScene(Controller(),
                              "name=多义墙#1&Larray=0,0;100,0;100,100;A&Rarray=0,10;90,10;A&thick=10&zheight=2800", 0,
                              0));
    std::vector<std::string> ends;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (std::string_view(node->getName()).ends_with("wallside.3ds"))
            ends.push_back(Describe(node));
    // Start between (0,0) and (0,10); end between (100,100) and (90,10), in scene tenths.
    EXPECT_EQ(ends, (std::vector<std::string>{"7 wallside.3ds (0,0,10)", "7 wallside.3ds (-190,0,110)"}));
}

TEST_F(SceneDescriptionTest, WallFacesTakeTheMaterialsTheUserGaveThemIn3d)
{
    // What the 3D view reported for each face of a free wall, as the plan keeps it.
    ASSERT_TRUE(ShowHostScene(Controller(), "name=自由墙#0&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
                                            "&length=10&xpos=100&ypos=-5&zheight=2800&twoside=1", 0, 0));
    std::vector<irr::scene::ISceneNode*> plain;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall)
            plain.push_back(node);
    ASSERT_EQ(plain.size(), 2u);
    SetMeshColour(plain[0], 0x0000FF);  // red (the low byte)
    SetMeshColour(plain[1], 0xFF0000);  // blue
    const std::string side1 = Base64Encode(NodeMaterialSummary(plain[0]));
    const std::string side2 = Base64Encode(NodeMaterialSummary(plain[1]));

    ASSERT_TRUE(ShowHostScene(Controller(), "name=自由墙#0&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
                                            "&length=10&xpos=100&ypos=-5&zheight=2800&twoside=1&material3d=" + side1
                                                + "&material3d1=" + side2, 0, 0));
    std::vector<irr::video::SColor> colours;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall)
            colours.push_back(quvavr::NodeMaterials(node)[0].DiffuseColor);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].color & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_EQ(colours[1].color & 0x00FFFFFFu, 0x000000FFu);

    // Only the other face was painted: the room face keeps its own look ("material3d" begins
    // "material3d1").
    ASSERT_TRUE(ShowHostScene(Controller(), "name=自由墙#0&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
                                            "&length=10&xpos=100&ypos=-5&zheight=2800&twoside=1&material3d1=" + side2, 0, 0));
    colours.clear();
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall)
            colours.push_back(quvavr::NodeMaterials(node)[0].DiffuseColor);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_NE(colours[0].color & 0x00FFFFFFu, 0x000000FFu);
    EXPECT_EQ(colours[1].color & 0x00FFFFFFu, 0x000000FFu);
}

TEST_F(SceneDescriptionTest, WallsEndingAtOnePlaceShowNoEndPieceThere)
{
    // Three free walls in a row, 200 long and 10 thick, and a polyline wall whose start meets
    // the last one's far end.
    std::string text;
    for (int i = 0; i < 3; ++i) {
        const std::string x0 = std::to_string(i * 200);
        const std::string x1 = std::to_string(i * 200 + 200);
        text += "name=自由墙#" + std::to_string(i) + "&pl1x=" + x0 + "&pl1y=-10&pr1x=" + x1 + "&pr1y=-10&pl2x=" + x0
                + "&pl2y=0&pr2x=" + x1 + "&pr2y=0&length=10&xpos=" + std::to_string(i * 200 + 100)
                + "&ypos=-5&zheight=2800&twoside=1!";
    }
    text += "name=多义墙#1&Larray=600,0;600,300;A&Rarray=600,-10;610,300;A&thick=10&zheight=2800";
    ASSERT_TRUE(ShowHostScene(Controller(), text, 0, 0));

    std::vector<std::string> listed;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (std::string_view(node->getName()).ends_with("wallside.3ds"))
            listed.push_back(Describe(node));
    EXPECT_EQ(listed, (std::vector<std::string>{"7 wallside.3ds (0,0,-10)", "7 wallside.3ds (-1210,0,600)"}));
    int inScene = 0;
    for (irr::scene::ISceneNode* node : Controller().Engine()->Scene().getRootSceneNode()->getChildren())
        inScene += std::string_view(node->getName()).ends_with("wallside.3ds");
    EXPECT_EQ(inScene, 2);
    // The build loaded the pieces as models, each selected in turn: none that left stays behind
    // as the previous selection, which the next selection would unmark.
    const irr::scene::ISceneNode* previous = Controller().session.selection.previous;
    EXPECT_TRUE(!previous || Listed(Controller().session.document.nodeList, previous));
}

// Scenes saved by earlier releases, and hosts, know nodes by their counted names; the end pieces
// that meeting walls no longer make (earlier releases made them and took them out at the end)
// still count, so the names after them do not shift.
TEST_F(SceneDescriptionTest, WallsThatMeetKeepTheCountedNamesOfEarlierReleases)
{
    const std::string text =
        "name=地面#1&qv2dname=客厅&array=0,0;400,0;400,300;0,300&area=120000&zpos=0&topzpos=2800!"
        "name=自由墙#1&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0&length=10&xpos=100"
        "&ypos=-5&zheight=2800&twoside=1!"
        "name=自由墙#2&pl1x=200&pl1y=-10&pr1x=400&pr1y=-10&pl2x=200&pl2y=0&pr2x=400&pr2y=0&length=10&xpos=300"
        "&ypos=-5&zheight=2800&twoside=1!"
        "name=多义墙#1&Larray=400,0;400,300;A&Rarray=400,-10;410,300;A&thick=10&zheight=2800!"
        "name=自由墙#3&pl1x=0&pl1y=300&pr1x=400&pr1y=300&pl2x=0&pl2y=310&pr2x=400&pr2y=310&length=10&xpos=200"
        "&ypos=305&zheight=2800&twoside=1!"
        "name=圆形吊顶#1&type=1&xpos=200&ypos=150&radius=40&width=80&length=80&zheight=100&zpos=2700";
    ASSERT_TRUE(ShowHostScene(Controller(), text, 0, 0));
    std::vector<std::string> names;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        names.push_back(node->getName());
    // Each wall's faces and top, then its end pieces (7, 11, 12 and 16 met another end and are
    // not in the list); the ceiling after them.
    const std::string side = folder.Path().string() + "\\media\\wallside.3ds";
    EXPECT_EQ(names, (std::vector<std::string>{"客厅", "顶面2", "墙3", "walltop4", "墙5", side, "墙8", "walltop9", "墙10",
                                               "墙13", "墙14", "walltop15", side, "墙18", "walltop19", "墙20", side,
                                               side, "圆形吊顶#1"}));
}

// The world-space normal of a built face (its first vertex), and its middle.
std::pair<irr::core::vector3df, irr::core::vector3df> FaceOf(irr::scene::ISceneNode* node)
{
    node->updateAbsolutePosition();
    const irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    irr::core::vector3df normal = buffer->getNormal(0);
    node->getAbsoluteTransformation().rotateVect(normal);
    return {normal.normalize(), node->getTransformedBoundingBox().getCenter()};
}

TEST_F(SceneDescriptionTest, WallFacesLookAwayFromTheWallWhicheverWayTheOutlinesRun)
{
    const struct {
        const char* record;
        irr::core::vector3df inside;  // a scene point inside the wall, between its faces
    } cases[] = {
        {"name=多义墙#1&Larray=200,0;200,150;A&Rarray=210,0;210,150;A&thick=10&zheight=2800", {-41, 10, 15}},
        {"name=多义墙#1&Larray=210,0;210,150;A&Rarray=200,0;200,150;A&thick=10&zheight=2800", {-41, 10, 15}},
        {"name=多义墙#1&Larray=200,150;200,0;A&Rarray=210,150;210,0;A&thick=10&zheight=2800", {-41, 10, 15}},
        // A slanted free wall whose rot the plan rounded: each face still runs corner to corner.
        {"name=自由墙#1&pl1x=0&pl1y=-10&pr1x=200&pr1y=90&pl2x=0&pl2y=0&pr2x=200&pr2y=100&length=10"
         "&xpos=100&ypos=45&rot=27&zheight=2800&zpos=0&twoside=1",
         {-20, 10, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        ASSERT_TRUE(ShowHostScene(Controller(), c.record, 0, 0));
        int walls = 0;
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList) {
            const std::string name = node->getName();
            if (quvavr::GetNodeKind(node) == NodeKindWall) {
                ++walls;
                const auto [normal, middle] = FaceOf(node);
                EXPECT_LT(normal.dotProduct(c.inside - middle), 0.0f) << name;
            } else if (name.starts_with("walltop")) {
                EXPECT_GT(FaceOf(node).first.Y, 0.99f);
            }
        }
        EXPECT_GE(walls, 2);
    }
    // The slanted wall's face 2 ends at its corners (0,0) and (200,100): scene (0,0) and (-40,20).
    irr::scene::ISceneNode* face = nullptr;
    for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall && !face)
            face = node;
    ASSERT_NE(face, nullptr);
    const irr::core::aabbox3df box = face->getTransformedBoundingBox();
    EXPECT_NEAR(box.MinEdge.X, -40.0f, 0.01f);
    EXPECT_NEAR(box.MaxEdge.X, 0.0f, 0.01f);
    EXPECT_NEAR(box.MinEdge.Z, 0.0f, 0.01f);
    EXPECT_NEAR(box.MaxEdge.Z, 20.0f, 0.01f);
}

TEST_F(SceneDescriptionTest, ModelsGlowInTheSettingsEmissiveColourInSceneMode3)
{
    const std::string model = "&file=" + folder.Path().string() + "\\models\\吊灯.3ds&width=30&length=30&zheight=600";
    ASSERT_TRUE(ShowHostScene(Controller(), "name=GsetData&gEmissive=1&Emissive=255!name=柜#1" + model, 0, 3));
    ASSERT_EQ(Controller().session.document.nodeList.size(), 1u);
    const auto materials = quvavr::NodeMaterials(Controller().session.document.nodeList[0]);
    ASSERT_FALSE(materials.empty());
    EXPECT_EQ(materials[0].EmissiveColor.getRed(), 255u);  // red and blue exchanged
    EXPECT_EQ(materials[0].EmissiveColor.getBlue(), 0u);
}

TEST_F(SceneDescriptionTest, LampsTakeTheirPresetsColourAndRadius)
{
    // A model whose file title names no lamp kind: the light comes from the product's texts.
    ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\models\\灯具A.3ds"), mkmedia::PlanKindModels().front().second));
    LightPresets = {{"壁灯", 0, 0, 255, 100.0f}, {"灯", 255, 0, 0, 500.0f}};
    const std::string lamp = "name=灯#1&file=" + folder.Path().string() + "\\models\\灯具A.3ds&width=30&length=30"
                             "&zheight=600&zpos=2000&info=PartsName=客厅壁灯,PSTypeName=壁灯";
    const bool shown = ShowHostScene(Controller(), lamp, 0, 0);
    LightPresets.clear();
    ASSERT_TRUE(shown);
    ASSERT_EQ(Controller().session.document.nodeList.size(), 1u);
    const auto& lights = Controller().session.document.lights;
    const auto lit = std::find_if(lights.begin(), lights.end(), [](const SceneLight& light) {
        return light.node->getParent() == Controller().session.document.nodeList[0];
    });
    ASSERT_NE(lit, lights.end());
    const SLight& light = lit->record;
    // The title "灯具A" is searched before the product name "客厅壁灯": it finds "灯".
    EXPECT_FLOAT_EQ(light.DiffuseColor.r, 1.0f);
    EXPECT_FLOAT_EQ(light.DiffuseColor.b, 0.0f);
    EXPECT_FLOAT_EQ(light.Radius, 5.0f);
}

TEST_F(SceneDescriptionTest, SceneMode3StandsInFireModelsForMissingOnes)
{
    (void)folder.MakeFolder("\\elements");
    (void)folder.MakeFolder("\\elements\\fires");
    const auto models = mkmedia::PlanKindModels();
    const auto& box = models.front().second;
    ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\elements\\fires\\fires.3ds"), box));
    ASSERT_TRUE(mkmedia::Write3dsFile(folder.OnDisk("\\elements\\fires\\台阶A.3ds"), box));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.OnDisk("\\elements\\fires\\篝火.jpg").string()), "JPG"));

    const struct {
        std::string file;
        int mode;
        const char* model;    // "" when nothing is built
        const char* picture;  // texture of layer 0, "" for none
        bool glows;
    } cases[] = {
        {"C:\\d\\fires\\篝火.3ds", 3, "fires.3ds", "篝火.jpg", true},
        {"C:\\d\\other\\篝火.3ds", 3, "", "", false},  // fires.3ds stands in only for the fires folder
        {"C:\\d\\steps\\台阶A.3ds", 3, "台阶A.3ds", "", false},  // steps keep their own colour
        {"C:\\d\\fires\\篝火.3ds", 0, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + " mode " + std::to_string(c.mode));
        const std::string text = "name=GsetData&gEmissive=1&Emissive=255!name=柜#1&file=" + c.file
                                 + "&width=30&length=30&zheight=600";
        const bool built = ShowHostScene(Controller(), text, 0, c.mode);  // false: nothing built
        if (std::string_view(c.model).empty()) {
            EXPECT_FALSE(built);
            EXPECT_TRUE(Controller().session.document.nodeList.empty());
            continue;
        }
        ASSERT_TRUE(built);
        ASSERT_EQ(Controller().session.document.nodeList.size(), 1u);
        irr::scene::ISceneNode* node = Controller().session.document.nodeList[0];
        EXPECT_TRUE(std::string_view(node->getName()).ends_with(c.model));
        const auto materials = quvavr::NodeMaterials(node);
        ASSERT_FALSE(materials.empty());
        const std::string texture = materials[0].Texture1 ? materials[0].Texture1->getName().getPath().c_str() : "";
        EXPECT_TRUE(texture.ends_with(c.picture)) << texture;
        EXPECT_EQ(materials[0].EmissiveColor.getRed() == 255u && materials[0].EmissiveColor.getBlue() == 0u, c.glows);
    }
}

// The edge strips along the rooms belong to the plan that asks for them: the next plan, which
// does not, gets none.
TEST_F(SceneDescriptionTest, EdgeStripsStayWithThePlanThatAsksForThem)
{
    const std::string room = "name=地面#1&qv2dname=客厅&array=0,0;200,0;200,150;0,150&area=30000&topzpos=2800";
    const auto strips = [] {
        return std::count_if(Controller().session.document.nodeList.begin(), Controller().session.document.nodeList.end(),
                             [](const irr::scene::ISceneNode* node) {
                                 return std::string_view(node->getName()).starts_with("收边条");
                             });
    };
    ASSERT_TRUE(ShowHostScene(Controller(), "VombEdge=1&" + room, 0, 0));
    EXPECT_EQ(strips(), 1);
    ASSERT_TRUE(ShowHostScene(Controller(), room, 0, 0));
    EXPECT_EQ(strips(), 0);
}

TEST_F(SceneDescriptionTest, EmptyTextSendsNoProgressButFinishes)
{
    BuildSceneFromDescription(Controller(), "");
    EXPECT_EQ(Events(), std::vector<std::string>{""});
}

TEST_F(SceneDescriptionTest, SettingsApplyBeforeTheRecordAndEmptyValuesKeepEarlierOnes)
{
    Controller().session.document.scenePath = "old";
    const std::string text = "RoomCount=3&BackColor=1&qv3dfilepath=&WallLight=300&QvpWord=pw!"
                             "name=GsetData&BackColor=255&gEmissive=1&Emissive=5!RoomCount=&SpaceType=1";
    (void)ShowHostScene(Controller(), text, 0, 0);
    EXPECT_EQ(Controller().session.settings.roomCount, 3);
    EXPECT_EQ(Controller().session.settings.backgroundColour, 255u);
    EXPECT_EQ(Controller().session.settings.packagePassword, "pw");
    EXPECT_EQ(Controller().session.document.scenePath, "");
    EXPECT_EQ(SpaceType, 1);
    EXPECT_EQ(WallLightColour, 44u * 0x010101u);
    EXPECT_EQ(Controller().session.document.globalSettingsText, "name=GsetData&BackColor=255&gEmissive=1&Emissive=5");
    SpaceType = 0;
}

}  // namespace
