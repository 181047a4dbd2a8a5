// Window and balcony lights: one outward spot per window whose radius follows its width and
// height, the room's main light, the day or night colours; only the sky changes unless the
// scene holds exactly one floor.
#include "ModelScene.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/models/WindowLights.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/scene/PictureFiles.h"
#include "tests/support/TempProgramFolder.h"

#include <cmath>

namespace {

using namespace lib3d;
using irr::core::vector3df;
using irr::scene::ISceneNode;
using irr::video::SColorf;

// Checks AddWindowLights on a scene with one 20 x 20 floor and box-shaped windows. SetUp puts the
// floor in both the node list and the structure list, a test adds its windows with AddWindow, and
// Run then installs the floor lookup and applies a mode. Windows, lamps and pictures therefore
// have to be in place before Run is called. The tests read the results from the shared lights,
// mainLight, window materials and sky box.
class WindowLightsTest : public test::ModelScene {
protected:
    void SetUp() override
    {
        ModelScene::SetUp();
        floor = AddBox({-10, 0, -10}, {10, 0.1f, 10});
        quvavr::SetNodeKind(floor, NodeKindFloor);
        quvavr::SetNodeText(floor, "Qv2dName", "客厅");
        nodeList.push_back(floor);
        structureList.push_back(floor);
    }

    // A window (kind 4) of width x height scene units, 0.5 deep, standing at the position.
    ISceneNode* AddWindow(const char* name, float width, float height, const vector3df& position, float turn = 0)
    {
        // The box is centred in x and z with its foot at y 0, so the position is the middle of the
        // window's foot and a turn leaves it there.
        ISceneNode* window = AddBox({-width / 2, 0, -0.25f}, {width / 2, height, 0.25f});
        window->setName(name);
        window->setPosition(position);
        window->setRotation({0, turn, 0});
        quvavr::SetNodeKind(window, NodeKindOpening);
        nodeList.push_back(window);
        return window;
    }

    void Run(int mode)
    {
        SceneBuild& target = Target();
        // The lookup compares only X and Z, so a probe at window height still finds the floor,
        // while one beyond 10 units from the origin finds none.
        services.findFloorUnderPoint = [this](const vector3df& p) -> ISceneNode* {
            return std::abs(p.X) <= 10 && std::abs(p.Z) <= 10 ? floor : nullptr;
        };
        AddWindowLights(target, mode);
    }

    float MainRadius() const
    {
        // mainLight is only a node pointer, so its record has to be looked up by node; -1 means
        // that no listed light owns it.
        for (const SceneLight& light : lights) {
            if (light.node.get() == mainLight)
                return light.record.Radius;
        }
        return -1;
    }

    ISceneNode* floor = nullptr;
    lib3d::IndexedNodeList& structureList = document.structureList;
    // References into the document show what Run has just written; to compare with an earlier sky
    // box a test must first copy the pointer.
    ISceneNode*& skyBox = document.skyBox;
    irr::video::ITexture*& backdrop = document.backdropTexture;
};

TEST_F(WindowLightsTest, WindowRadiusFollowsWidthAndHeightAndHalvesAtNight)
{
    // Mode 2 halves the radius (2.25 to 1.125, 15 to 7.5) and mode 3 leaves it at 2.25. The radius
    // is not proportional to the area: 45 to 600 square units only takes it from 2.25 to 15.
    const struct {
        float width;
        float height;
        int mode;
        float radius;
    } cases[] = {{15, 3, 1, 2.25f}, {15, 3, 2, 1.125f}, {15, 3, 3, 2.25f}, {60, 10, 1, 15}, {60, 10, 2, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " mode " << c.mode);
        ISceneNode* window = AddWindow("\\objects\\平开窗.3ds", c.width, c.height, {0, 9, 10});
        Run(c.mode);
        const SceneLight* light = LightOf(window);
        ASSERT_TRUE(light);
        EXPECT_FLOAT_EQ(light->record.Radius, c.radius);
        // Leaves the next case with its own window as the only one listed. This relies on the
        // window still being the last entry after Run.
        nodeList.pop_back();
    }
}

TEST_F(WindowLightsTest, DayBuildsMainLightAndAnInwardSpotPerWindow)
{
    // The window spans y 9 to 12 and the floor starts at 0, so everything together spans 0 to 12
    // and the main light belongs at 6.
    ISceneNode* window = AddWindow("\\objects\\平开窗.3ds", 15, 3, {0, 9, 10});
    quvavr::NodeMaterials(window)[0].MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
    Run(1);

    ASSERT_EQ(lights.size(), 2u);
    // The main light is created ahead of the window lights, hence index 0.
    const SceneLight& main = lights[0];
    EXPECT_EQ(main.name, "主光源");
    EXPECT_EQ(mainLight, main.node.get());
    EXPECT_EQ(main.node->getParent(), &Root());
    // Over the floor's centre at the height of the middle of everything; a third of the
    // floor's smaller side, then halved for the window by day.
    EXPECT_TRUE(main.node->getPosition().equals(vector3df(0, 6, 0)));
    EXPECT_FLOAT_EQ(main.record.Radius, 20.0f / 3 / 2);
    EXPECT_EQ(main.record.CastShadows, 0);
    EXPECT_EQ(quvavr::GetNodeText(main.node.get(), "Qv2dName"), "客厅");

    const SceneLight* outside = LightOf(window);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->name, "户外光-平开窗");
    EXPECT_EQ(outside->record.OutSide, 1);
    EXPECT_EQ(outside->record.Type, 2);
    EXPECT_FLOAT_EQ(outside->record.Phi, 3.14159f);
    // The position is in the window's own space: half its height of 3 above its foot, not the
    // scene height of 10.5.
    EXPECT_TRUE(outside->node->getPosition().equals(vector3df(0, 1.5f, 0)));
    // The window stands on the floor's edge at z 10, so the room lies towards negative z.
    EXPECT_TRUE(outside->record.Direction.equals(vector3df(0, 0, -1)));
    EXPECT_FLOAT_EQ(outside->record.DiffuseColor.r, MainLightColour.r);

    const quvavr::SMaterial& glass = quvavr::NodeMaterials(window)[0];
    EXPECT_FALSE(glass.CastShadow);
    EXPECT_EQ(glass.DiffuseColor.getAlpha(), 250u);
}

TEST_F(WindowLightsTest, WindowFacingOutFindsTheRoomBehindIt)
{
    // Turned round, the window's front probe lands outside the floor: the light turns back into
    // the room, and a bay window moves it to its face on the room side.
    presets = {{"飘窗", 0, 255, 0, 0}};
    ISceneNode* window = AddWindow("\\objects\\转角飘窗.3ds", 15, 3, {0, 9, 10}, 180);
    quvavr::NodeMaterials(window)[0].MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
    Run(2);
    const SceneLight* outside = LightOf(window);
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->record.Direction.equals(vector3df(0, 0, -1)));
    EXPECT_TRUE(outside->node->getPosition().equals(vector3df(0, 1.5f, -0.25f)));
    // The window's name only contains the preset's name, yet the preset's colour 0, 255, 0 wins
    // over the night colour, with 255 scaled to 1.0.
    EXPECT_FLOAT_EQ(outside->record.DiffuseColor.g, 1.0f);
    EXPECT_FLOAT_EQ(outside->record.DiffuseColor.r, 0.0f);
    // Glass gets alpha 200 at night against 250 by day.
    EXPECT_EQ(quvavr::NodeMaterials(window)[0].DiffuseColor.getAlpha(), 200u);
    EXPECT_FLOAT_EQ(MainRadius(), 20.0f / 3);  // not halved at night
}

TEST_F(WindowLightsTest, ExistingLightsAreRecolouredAndReused)
{
    ISceneNode* lamp = AddBox();
    AddLightNode(Scene(), lights, lamp, {}, MainLightColour, 40, "吊灯");  // type 1: the main light
    AddLightNode(Scene(), lights, nullptr, {}, MainLightColour, 3, "阳台辅助光");
    ISceneNode* window = AddWindow("\\objects\\窗.3ds", 15, 3, {0, 9, 10});
    AddLightNode(Scene(), lights, window, {1, 1, 1}, SColorf(1, 0, 0, 1), 9, "old");
    Run(2);

    // Three lights went in and three remain, so neither a second main light nor a second light for
    // the window was made.
    ASSERT_EQ(lights.size(), 3u);
    EXPECT_EQ(mainLight, lights[0].node.get());
    // A reused main light does not get the 20 / 3 of a newly built one: its own radius of 40 ends
    // at 10.
    EXPECT_FLOAT_EQ(lights[0].record.Radius, 10.0f);
    const SColorf night(7 / 255.0f, 4 / 255.0f, 111 / 255.0f, 1);
    for (const SceneLight* light : {&lights[1], &lights[2]}) {
        EXPECT_FLOAT_EQ(light->record.DiffuseColor.b, night.b);
        EXPECT_FLOAT_EQ(light->record.SpecularColor.g, night.g);
    }
    // The reused window light gets the radius of a 15 x 3 window at night, but keeps its old
    // position and its OutSide value.
    EXPECT_FLOAT_EQ(lights[2].record.Radius, 1.125f);
    EXPECT_EQ(lights[2].node->getPosition(), vector3df(1, 1, 1));
    EXPECT_EQ(lights[2].record.OutSide, 0);
}

TEST_F(WindowLightsTest, SwitchedOffLightsAreNotTheMainLight)
{
    ISceneNode* lamp = AddBox();
    AddLightNode(Scene(), lights, lamp, {}, MainLightColour, 40, "格栅灯");
    // The lamp's light stays in the list while switched off, so the new main light is found at
    // index 1.
    lights[0].record.Off = 1;
    Run(1);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[1].name, "主光源");
    EXPECT_EQ(mainLight, lights[1].node.get());
}

TEST_F(WindowLightsTest, KindAndPartNamesChooseTheWindows)
{
    ISceneNode* balcony = AddWindow("x.3ds", 15, 3, {0, 9, 10});
    // The type says door, but the balcony in the part name is enough for an opening to get a
    // light.
    quvavr::SetNodeText(balcony, "Info", "PartsName=阳台推拉门&PSTypeName=门");
    ISceneNode* product = AddWindow("y.3ds", 15, 3, {0, 9, -10});
    quvavr::SetNodeKind(product, NodeKindModel);
    // A node of the model kind qualifies through its PSTypeName; the plain window below has the
    // same kind but no Info, and gets no light.
    quvavr::SetNodeText(product, "Info", "PartsName=百叶&PSTypeName=成品窗");
    ISceneNode* door = AddWindow("\\objects\\推拉门.3ds", 15, 3, {10, 0, 0});
    ISceneNode* plain = AddWindow("\\objects\\窗.3ds", 15, 3, {-10, 9, 0});
    quvavr::SetNodeKind(plain, NodeKindModel);
    ISceneNode* curtain = AddWindow("z.3ds", 15, 3, {0, 9, 0});
    quvavr::SetNodeKind(curtain, NodeKindModel);
    // The curtain's type and part name both contain the character for window, so a bare search for
    // that character would wrongly light it.
    quvavr::SetNodeText(curtain, "Info", "PartsName=窗帘1800灰蓝&PSTypeName=窗帘");
    Run(1);
    ASSERT_TRUE(LightOf(balcony));
    // With an Info text the light is named by PartsName; without one, as in the day test, by the
    // file name without folder and extension.
    EXPECT_EQ(LightOf(balcony)->name, "户外光-阳台推拉门");
    ASSERT_TRUE(LightOf(product));
    EXPECT_EQ(LightOf(product)->name, "户外光-百叶");
    EXPECT_FALSE(LightOf(door));
    EXPECT_FALSE(LightOf(plain));
    EXPECT_FALSE(LightOf(curtain));
}

TEST_F(WindowLightsTest, OnlyTheSkyChangesWithoutExactlyOneFloor)
{
    tests::support::TempProgramFolder folder;
    folder.MakeFolder("\\media");
    test::WritePicture(folder.OnDisk("\\media\\daytime.jpg"));
    ISceneNode* second = AddBox();
    quvavr::SetNodeKind(second, NodeKindFloor);
    nodeList.push_back(second);
    // With a window listed, the empty light list below can only come from the floor count.
    AddWindow("\\objects\\窗.3ds", 15, 3, {0, 9, 10});

    Run(1);
    EXPECT_TRUE(lights.empty());
    EXPECT_EQ(mainLight, nullptr);
    ASSERT_TRUE(skyBox);
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(skyBox->getParent(), &Root());
    ISceneNode* firstSky = skyBox;
    // The extra reference keeps the old sky box alive after Run removes it, so its parent can
    // still be read and the new box cannot reuse its address.
    firstSky->grab();
    Run(0);
    EXPECT_NE(skyBox, firstSky);
    EXPECT_EQ(firstSky->getParent(), nullptr);  // the old sky box left the scene
    firstSky->drop();

    // No night picture: the sky stays.
    ISceneNode* daySky = skyBox;
    Run(2);
    EXPECT_EQ(skyBox, daySky);
}

}  // namespace
