// Ids that texts carry are looked up and checked: an id of a node that has gone, or one that
// was never given out, finds nothing and never reaches freed memory.
#include "TestMeshes.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"

#include <ILightSceneNode.h>
#include <gtest/gtest.h>

namespace {

using namespace quvavr;
namespace scene = irr::scene;

class HandlesTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine = CreateNullEngineDevice();
        ASSERT_TRUE(engine);
        mesh = test::MakeBoxMesh(engine->Scene(), {0, 0, 0}, {1, 1, 1});
    }
    NodeRegistry& Nodes() { return engine->Extras().Nodes(); }
    std::unique_ptr<EngineDevice> engine;
    IrrPtr<irr::scene::SMesh> mesh;
};

TEST_F(HandlesTest, IdsAreStablePerObjectAndNeverReused)
{
    MeshNode* a = AddMeshNode(engine->Scene(), mesh.get());
    MeshNode* b = AddMeshNode(engine->Scene(), mesh.get());
    const NodeHandle ha = Nodes().HandleOf(a);
    const NodeHandle hb = Nodes().HandleOf(b);
    EXPECT_EQ(ha.v, 1u);
    EXPECT_EQ(hb.v, 2u);
    EXPECT_EQ(Nodes().HandleOf(a), ha);
    EXPECT_EQ(Nodes().FindById(ha), a);
    EXPECT_EQ(Nodes().HandleOf(nullptr).v, 0u);

    engine->Extras().RemoveNode(a);
    MeshNode* c = AddMeshNode(engine->Scene(), mesh.get());
    EXPECT_EQ(Nodes().HandleOf(c).v, 3u);
}

TEST_F(HandlesTest, StaleAndUnknownIdsAreRefused)
{
    MeshNode* removed = AddMeshNode(engine->Scene(), mesh.get());
    MeshNode* detached = AddMeshNode(engine->Scene(), mesh.get());
    MeshNode* parent = AddMeshNode(engine->Scene(), mesh.get());
    scene::ISceneNode* child = engine->Scene().addLightSceneNode(parent);
    const NodeHandle removedId = Nodes().HandleOf(removed);
    const NodeHandle detachedId = Nodes().HandleOf(detached);
    const NodeHandle childId = Nodes().HandleOf(child);

    engine->Extras().RemoveNode(removed);
    EXPECT_EQ(Nodes().FindByIdNoOops(removedId), nullptr);

    // Taken out of the scene behind the registry's back: the id still finds nothing.
    detached->remove();
    EXPECT_EQ(Nodes().FindByIdNoOops(detachedId), nullptr);
    parent->remove();
    EXPECT_EQ(Nodes().FindByIdNoOops(childId), nullptr);

    EXPECT_EQ(Nodes().FindByIdNoOops(NodeHandle{0}), nullptr);
    EXPECT_EQ(Nodes().FindByIdNoOops(NodeHandle{999}), nullptr);

    MeshNode* kept = AddMeshNode(engine->Scene(), mesh.get());
    const NodeHandle keptId = Nodes().HandleOf(kept);
    EXPECT_EQ(Nodes().FindByIdNoOops(keptId), kept);
    engine->Extras().ClearScene();
    EXPECT_EQ(Nodes().FindByIdNoOops(keptId), nullptr);
    EXPECT_EQ(Nodes().size(), 0u);
}

TEST_F(HandlesTest, MeshIdsHoldTheirMeshUntilForgotten)
{
    MeshRegistry& meshes = engine->Extras().Meshes();
    const irr::s32 before = mesh->getReferenceCount();
    const MeshHandle id = meshes.HandleOf(mesh.get());
    EXPECT_EQ(mesh->getReferenceCount(), before + 1);
    EXPECT_EQ(meshes.FindByIdNoOops(id), mesh.get());
    meshes.Forget(mesh.get());
    EXPECT_EQ(mesh->getReferenceCount(), before);
    EXPECT_EQ(meshes.FindByIdNoOops(id), nullptr);
}

}  // namespace
