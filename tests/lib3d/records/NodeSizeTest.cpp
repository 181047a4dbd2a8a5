// Node sizes come from the node's own bounding box and scale; fitting sets the scale so that
// the box (or the box of the buffers not excluded) gets the target extents.
#include "lib3d/records/NodeSize.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>

namespace lib3d {
namespace {

using irr::core::vector3df;

struct DeviceDrop {
    void operator()(irr::IrrlichtDevice* device) const { device->drop(); }
};

class NodeSizeTest : public testing::Test {
protected:
    void SetUp() override
    {
        device_.reset(irr::createDevice(irr::video::EDT_NULL));
        ASSERT_TRUE(device_);
        scene_ = device_->getSceneManager();
    }

    // A mesh node whose buffers each hold one box, given by its two corners.
    irr::scene::IMeshSceneNode* NodeOfBoxes(std::initializer_list<irr::core::aabbox3df> boxes)
    {
        auto* mesh = new irr::scene::SMesh;
        for (const auto& box : boxes) {
            auto* buffer = new irr::scene::SMeshBuffer;
            buffer->Vertices.push_back(irr::video::S3DVertex(box.MinEdge, {0, 1, 0}, 0xFFFFFFFF, {0, 0}));
            buffer->Vertices.push_back(irr::video::S3DVertex(box.MaxEdge, {0, 1, 0}, 0xFFFFFFFF, {1, 1}));
            buffer->recalculateBoundingBox();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
        mesh->recalculateBoundingBox();
        auto* node = scene_->addMeshSceneNode(mesh);
        mesh->drop();
        return node;
    }

    std::unique_ptr<irr::IrrlichtDevice, DeviceDrop> device_;
    irr::scene::ISceneManager* scene_ = nullptr;
};

TEST_F(NodeSizeTest, GetNodeSizeGivesWidthDepthHeightInMillimetres)
{
    auto* node = NodeOfBoxes({{0, 0, 0, 2, 3, 4}});
    node->setScale({1, 2, 0.5f});
    const vector3df size = GetNodeSize(*node);
    EXPECT_FLOAT_EQ(size.X, 200);  // x extent 2
    EXPECT_FLOAT_EQ(size.Y, 200);  // z extent 4 at scale 0.5
    EXPECT_FLOAT_EQ(size.Z, 600);  // y extent 3 at scale 2
}

TEST_F(NodeSizeTest, ScaleNodeToFitLeavesZeroTargetsAtScaleOne)
{
    auto* node = NodeOfBoxes({{0, 0, 0, 2, 0, 4}});
    node->setScale({5, 5, 5});
    ScaleNodeToFit(*node, node->getBoundingBox(), {8, 3, 0});
    // x: 8 / 2; y: a flat box counts as extent 1; z: target 0 keeps scale 1.
    EXPECT_EQ(node->getScale(), vector3df(4, 3, 1));
}

TEST_F(NodeSizeTest, SetNodeSizeExcludingMeasuresOnlyTheBuffersLeft)
{
    auto* node = NodeOfBoxes({{0, 0, 0, 2, 2, 2}, {0, 0, 0, 10, 10, 10}, {-2, 0, 0, 0, 1, 1}});
    SetNodeSizeExcluding(*node, {8, 4, 4}, " 1 ");
    EXPECT_EQ(node->getScale(), vector3df(2, 2, 2));  // box (-2,0,0)-(2,2,2)

    SetNodeSizeExcluding(*node, {8, 4, 4}, "0,1,2");
    EXPECT_EQ(node->getScale(), vector3df(4, 2, 2));  // nothing taken: (-1,-1,-1)-(1,1,1)

    auto* cube = scene_->addCubeSceneNode(10);  // not a mesh node: no buffers
    SetNodeSizeExcluding(*cube, {4, 4, 4}, "");
    EXPECT_EQ(cube->getScale(), vector3df(2, 2, 2));
}

}  // namespace
}  // namespace lib3d
