// A mesh node of ours draws from its system material records, mirrors its mesh when flipped
// (drawing, boxes and picking alike), and carries the node fields.
#include "TestMeshes.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <IVideoDriver.h>
#include <gtest/gtest.h>

namespace {

using namespace quvavr;
namespace video = irr::video;
using irr::core::vector3df;

class MeshNodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine = CreateNullEngineDevice();
        ASSERT_TRUE(engine);
        scene().addCameraSceneNode(nullptr, {0, 0, -50}, {0, 0, 0});
    }

    irr::scene::ISceneManager& scene() { return engine->Scene(); }

    // Primitives the driver was asked to draw for one frame.
    irr::u32 DrawFrame()
    {
        engine->Driver().beginScene(true, true, video::SColor(0));
        scene().drawAll();
        engine->Driver().endScene();
        return engine->Driver().getPrimitiveCountDrawn();
    }

    std::unique_ptr<EngineDevice> engine;
};

TEST_F(MeshNodeTest, TakesOneRecordPerBufferFromTheMeshMaterials)
{
    auto mesh = test::MakeBoxMesh(scene(), {0, 0, 0}, {1, 1, 1}, 2);
    mesh->getMeshBuffer(0)->getMaterial().DiffuseColor = 0xFF336699;
    mesh->getMeshBuffer(0)->getMaterial().MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
    MeshNode* node = AddMeshNode(scene(), mesh.get(), nullptr, 7);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getID(), 7);
    EXPECT_EQ(node->getParent(), scene().getRootSceneNode());
    ASSERT_EQ(node->getMaterialCount(), 2u);
    ASSERT_EQ(node->Materials().size(), 2u);
    // Drawn fully opaque by the engine: the record lets nothing through.
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x00336699u);
    EXPECT_EQ(node->Materials()[0].MaterialType, EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(AsMeshNode(static_cast<irr::scene::ISceneNode*>(node)), node);
    EXPECT_EQ(AsMeshNode(scene().getActiveCamera()), nullptr);
    EXPECT_EQ(AddMeshNode(scene(), nullptr), nullptr);
}

TEST_F(MeshNodeTest, EngineMaterialFollowsTheRecord)
{
    auto mesh = test::MakeBoxMesh(scene(), {0, 0, 0}, {1, 1, 1});
    MeshNode* node = AddMeshNode(scene(), mesh.get());
    node->Materials()[0].MaterialType = EMT_TRANSPARENT_REFLECTION_2_LAYER;
    node->Materials()[0].DiffuseColor = 0x40FF0000;
    EXPECT_EQ(node->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_EQ(node->getMaterial(0).DiffuseColor.color, 0xBFFF0000u);  // the opacity left
    // A change made through Irrlicht's material does not outlive the next derivation.
    node->getMaterial(0).DiffuseColor = 0xFF00FF00;
    EXPECT_EQ(node->getMaterial(0).DiffuseColor.color, 0xBFFF0000u);
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x40FF0000u);
}

TEST_F(MeshNodeTest, DrawsEachVisibleBufferOnceInItsPass)
{
    auto mesh = test::MakeBoxMesh(scene(), {-1, -1, -1}, {1, 1, 1}, 3);
    MeshNode* node = AddMeshNode(scene(), mesh.get());
    EXPECT_EQ(DrawFrame(), 36u);

    // One solid, one transparent, one hidden buffer: each drawn buffer exactly once.
    node->Materials()[1].MaterialType = EMT_TRANSPARENT_TEXTURE;
    node->Materials()[2].Hidden = true;
    EXPECT_EQ(DrawFrame(), 24u);

    // A simplified node draws its box instead of its triangles.
    node->Attributes().simplified = 1;
    EXPECT_EQ(DrawFrame(), 0u);
    node->Attributes().simplified = 0;

    node->setVisible(false);
    EXPECT_EQ(DrawFrame(), 0u);
}

TEST_F(MeshNodeTest, FlipMirrorsTheMeshInXForBoxesAndPicking)
{
    auto mesh = test::MakeBoxMesh(scene(), {0, 0, 0}, {2, 1, 1});
    // Under a group of its own, so that picking sees this node and not the camera's frustum.
    irr::scene::ISceneNode* group = scene().addEmptySceneNode();
    MeshNode* node = AddMeshNode(scene(), mesh.get(), group, 1, {5, 0, 0});
    node->updateAbsolutePosition();
    EXPECT_FLOAT_EQ(node->getTransformedBoundingBox().MinEdge.X, 5.0f);
    EXPECT_FLOAT_EQ(node->getTransformedBoundingBox().MaxEdge.X, 7.0f);

    node->Attributes().flip = 1;
    node->updateAbsolutePosition();
    const irr::core::aabbox3df box = node->getTransformedBoundingBox();
    EXPECT_FLOAT_EQ(box.MinEdge.X, 3.0f);
    EXPECT_FLOAT_EQ(box.MaxEdge.X, 5.0f);
    // Position, rotation and scale read as they were set.
    EXPECT_EQ(node->getPosition(), vector3df(5, 0, 0));
    EXPECT_EQ(node->getScale(), vector3df(1, 1, 1));

    irr::scene::ISceneCollisionManager* picker = scene().getSceneCollisionManager();
    const irr::core::line3df throughMirror({4, 0.5f, -10}, {4, 0.5f, 10});
    const irr::core::line3df throughOriginal({6, 0.5f, -10}, {6, 0.5f, 10});
    EXPECT_EQ(picker->getSceneNodeFromRayBB(throughMirror, 0, false, group), node);
    EXPECT_EQ(picker->getSceneNodeFromRayBB(throughOriginal, 0, false, group), nullptr);
    // Drawn with the other side culled, as its triangles now wind the other way.
    EXPECT_TRUE(node->getMaterial(0).FrontfaceCulling);
    EXPECT_FALSE(node->getMaterial(0).BackfaceCulling);
}

}  // namespace
