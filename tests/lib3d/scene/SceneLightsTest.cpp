// A light's record shows on Irrlicht's light: types, cone angles, direction; a light that is
// off or has no radius gives no light and does not count as active.
#include "NullScene.h"
#include "lib3d/scene/SceneLights.h"

#include <ILightSceneNode.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace scene = irr::scene;
using irr::core::vector3df;

class SceneLightsTest : public test::NullScene {
protected:
    SceneLight MakeLight(std::string name, scene::ISceneNode* parent = nullptr)
    {
        SceneLight light;
        light.node = quvavr::IrrPtr<scene::ILightSceneNode>::Grab(Scene().addLightSceneNode(parent));
        light.name = std::move(name);
        return light;
    }
};

TEST_F(SceneLightsTest, ActiveLightsAreOnAndHaveARadius)
{
    std::vector<SceneLight> lights = {MakeLight("a"), MakeLight("b"), MakeLight("c"), MakeLight("d")};
    lights[1].record.Off = 1;
    lights[2].record.Radius = 0.0f;
    EXPECT_EQ(CountActiveLights(lights), 2);
    EXPECT_EQ(CountActiveLights({}), 0);
}

// The view draws with the shown lights nearest its eye, as many as the driver takes.
TEST_F(SceneLightsTest, TheViewsLightsAreTheShownOnesNearestTheEye)
{
    scene::ISceneNode* hiddenLamp = AddBox();
    std::vector<SceneLight> lights = {MakeLight("far"), MakeLight("off"), MakeLight("near"), MakeLight("hidden", hiddenLamp),
                                      MakeLight("middle"), MakeLight("dark")};
    const float places[] = {9, 1, 2, 1, 5, 1};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        lights[i].node->setPosition({places[i], 0, 0});
        lights[i].node->updateAbsolutePosition();
    }
    lights[1].record.Off = 1;
    lights[5].record.Radius = 0.0f;
    hiddenLamp->setVisible(false);
    const auto names = [&](std::size_t limit) {
        std::vector<std::string> found;
        for (const SceneLight* light : LightsOfTheView(lights, {0, 0, 0}, limit))
            found.push_back(light->name);
        return found;
    };
    EXPECT_EQ(names(0), (std::vector<std::string>{"near", "middle", "far"})) << "no limit";
    EXPECT_EQ(names(2), (std::vector<std::string>{"near", "middle"}));
    EXPECT_EQ(names(8), (std::vector<std::string>{"near", "middle", "far"}));
}

TEST_F(SceneLightsTest, LightsByNameNodeAndParent)
{
    scene::ISceneNode* lamp = AddBox();
    SceneLight lampFirstChild = MakeLight("灯", lamp);
    SceneLightList lights;
    lights.push_back(MakeLight("灯"));
    lights.push_back(MakeLight("灯2", lamp));  // listed ahead of the lamp's first child
    lights.push_back(std::move(lampFirstChild));
    EXPECT_EQ(FindLightByName(lights, "灯"), 0);
    EXPECT_EQ(FindLightByName(lights, "灯2"), 1);
    EXPECT_EQ(FindLightByName(lights, "灯3"), -1);
    EXPECT_EQ(FindLightOfNode(lights, lamp), lights[1].node.get());
    EXPECT_EQ(FindLightOfNode(lights, &Root()), lights[0].node.get());
    EXPECT_EQ(FindLightOfNode(lights, AddBox()), nullptr);
    EXPECT_EQ(FindLightOfNodeChecked(lights, nullptr), nullptr);
    // Unchecked, a null node finds a light without a parent (one taken out of the scene).
    EXPECT_EQ(FindLightOfNode(lights, nullptr), nullptr);
    lights[0].node->remove();
    EXPECT_EQ(FindLightOfNode(lights, nullptr), lights[0].node.get());

    // By node, also after lights ahead of it are dropped; unlisted nodes find nothing.
    scene::ILightSceneNode* last = lights[2].node.get();
    EXPECT_EQ(lights.Find(last), &lights[2]);
    lights.EraseIf([](const SceneLight& light) { return light.name == "灯2"; });
    EXPECT_EQ(lights.Find(last), &lights[1]);
    EXPECT_EQ(FindLightOfNode(lights, lamp), last);
    EXPECT_EQ(lights.Find(Scene().addLightSceneNode()), nullptr);
    EXPECT_EQ(lights.Find(nullptr), nullptr);
    lights.clear();
    EXPECT_EQ(lights.Find(last), nullptr);
}

TEST_F(SceneLightsTest, RecordMapsToEngineLight)
{
    struct Case {
        irr::s32 type;
        irr::video::E_LIGHT_TYPE engine;
    };
    const Case cases[] = {{1, irr::video::ELT_POINT},
                          {2, irr::video::ELT_SPOT},
                          {3, irr::video::ELT_DIRECTIONAL},
                          {0, irr::video::ELT_POINT},
                          {7, irr::video::ELT_POINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SLight record;
        record.Type = c.type;
        EXPECT_EQ(ToEngineLight(record).Type, c.engine);
    }

    SLight record;
    record.Theta = static_cast<float>(M_PI / 3);  // 60 degrees across
    record.Phi = static_cast<float>(M_PI / 2);    // 90 degrees across
    record.Radius = 50.0f;
    record.DiffuseColor = {0.5f, 0.25f, 1.0f, 1.0f};
    record.CastShadows = 0;
    const irr::video::SLight light = ToEngineLight(record);
    EXPECT_NEAR(light.InnerCone, 30.0f, 1e-4);
    EXPECT_NEAR(light.OuterCone, 45.0f, 1e-4);
    EXPECT_FLOAT_EQ(light.Radius, 50.0f);
    EXPECT_FLOAT_EQ(light.Attenuation.Y, 1.0f / 50.0f);
    // Never brighter than its colour, however near; half as bright at its radius.
    for (const float d : {0.0f, 0.5f, 5.0f, 50.0f, 500.0f})
        EXPECT_LE(1.0f / (light.Attenuation.X + light.Attenuation.Y * d + light.Attenuation.Z * d * d), 1.0f) << d;
    EXPECT_FLOAT_EQ(light.Attenuation.X + light.Attenuation.Y * 50.0f, 2.0f);
    EXPECT_FLOAT_EQ(light.DiffuseColor.g, 0.25f);
    EXPECT_FALSE(light.CastShadows);
}

TEST_F(SceneLightsTest, ShownOnANodeARecordGivesItsDirectionAndSwitchesOffLights)
{
    scene::ISceneNode* lamp = AddBox();
    lamp->setRotation({0, 90, 0});
    lamp->updateAbsolutePosition();
    scene::ILightSceneNode* node = Scene().addLightSceneNode(lamp);

    SLight record;
    record.Type = 2;
    record.Direction = {1, -1, 0};
    ShowLightOnNode(*node, record);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getLightType(), irr::video::ELT_SPOT);
    // Irrlicht shines along the node's world z axis: that axis is now the record's direction.
    node->updateAbsolutePosition();
    vector3df shine(0, 0, 1);
    node->getAbsoluteTransformation().rotateVect(shine);
    EXPECT_TRUE(shine.normalize().equals(vector3df(1, -1, 0).normalize(), 1e-4f));

    record.Off = 1;
    ShowLightOnNode(*node, record);
    EXPECT_FALSE(node->isVisible());
    record.Off = 0;
    record.Radius = 0.0f;
    ShowLightOnNode(*node, record);
    EXPECT_FALSE(node->isVisible());
}

}  // namespace
