// Plain L hangs a light named after the model on the selection, shining down the model's own
// y axis; room pieces get none. F8 says when the driver cannot draw into a texture.
#include "InputScene.h"
#include "lib3d/scene/models/LightNodes.h"
#include "platform/ui/ScriptedUi.h"

#include <ILightSceneNode.h>

namespace {

using namespace lib3d;

class DeveloperKeysTest : public test::InputScene {};

TEST_F(DeveloperKeysTest, RenderToTextureCheckOnADriverWithoutTargets)
{
    platform::ui::ScriptedUi scripted;
    Tap(irr::KEY_F8);  // the null driver has no render targets
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "不支持");
    EXPECT_EQ(scripted.Records()[0].message.caption, "软件提示");
}

TEST_F(DeveloperKeysTest, LightHangsOnTheSelectionAlongItsDownAxis)
{
    quvavr::MeshNode* lamp = AddModel({-1, 0, -1}, {1, 2, 1}, "c:\\models\\lamp.3ds");
    lamp->setRotation({0, 0, 90});  // the model's y axis now points along -x
    lamp->updateAbsolutePosition();
    controller.session.SetSelectedNode(lamp);
    Tap(irr::KEY_KEY_L);
    ASSERT_EQ(controller.session.document.lights.size(), 1u);
    const SceneLight& light = controller.session.document.lights[0];
    EXPECT_EQ(light.name, "lamp");
    EXPECT_EQ(light.node->getParent(), lamp);
    EXPECT_TRUE(light.record.Direction.equals({1, 0, 0})) << light.record.Direction.X << "," << light.record.Direction.Y;
    EXPECT_FLOAT_EQ(light.node->getLightData().DiffuseColor.r, 0.7f);

    Tap(irr::KEY_KEY_L);  // the model keeps its one light
    EXPECT_EQ(controller.session.document.lights.size(), 1u);

    quvavr::MeshNode* wall = AddWall(5.0f);
    controller.session.SetSelectedNode(wall);
    Tap(irr::KEY_KEY_L);
    EXPECT_EQ(controller.session.document.lights.size(), 1u);
}

}  // namespace
