// Scene commands 5071 and 5140: the selected node split down to an area given in square metres,
// and walls subdivided and given back exactly the mesh they had before the first subdivision.
#include "lib3d/mesh/MeshSubdivision.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/ViewSettings.h"
#include "tests/lib3d/commands/CommandScene.h"
#include "tests/lib3d/mesh/BufferTesting.h"

#include <SMesh.h>

#include <cstring>
#include <vector>

namespace lib3d {
namespace {

class SubdivisionCommands : public test::CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        savedSwitch = SubdivideKind3;
    }
    void TearDown() override
    {
        SubdivideKind3 = savedSwitch;
        CommandScene::TearDown();
    }

    // A listed model of one buffer: a triangle of area 60 and one of area 50 (square scene units).
    quvavr::MeshNode* AddTwoTriangleModel()
    {
        const auto buffer = test::MakeBuffer({{0, 0, 0}, {10, 0, 0}, {0, 0, 12}, {20, 0, 0}, {30, 0, 0}, {20, 0, 10}},
                                             {0, 2, 1, 3, 5, 4});
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(buffer.get());
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 1);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    static irr::scene::IMeshBuffer& FirstBuffer(irr::scene::ISceneNode* node)
    {
        return *quvavr::AsMeshNode(node)->getMesh()->getMeshBuffer(0);
    }

    std::uint8_t savedSwitch = 1;
};

TEST_F(SubdivisionCommands, SelectionIsSplitDownToSquareMetresTimesAHundred)
{
    // 0.5 m² is 50 square units: only the triangle of 60 is split (into four of 15); 0.6 m² splits
    // none, and neither does a text that gives no area.
    const struct {
        const char* text;
        irr::u32 triangles;
    } cases[] = {{"0.5", 5}, {"0.6", 2}, {"", 2}, {"0", 2}, {"-1", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        quvavr::MeshNode* node = AddTwoTriangleModel();
        controller.session.SetSelectedNode(node);
        EXPECT_EQ(FramesOf(protocol::CommandSubdivideNode, c.text), 1);
        EXPECT_EQ(FirstBuffer(node).getIndexCount(), 3 * c.triangles);
        EXPECT_EQ(FirstBuffer(node).getVertexCount(), c.triangles == 2 ? 6u : 9u);
    }

    // A node outside the node list is left alone.
    quvavr::MeshNode* loose = AddTwoTriangleModel();
    controller.session.document.nodeList.pop_back();
    controller.session.SetSelectedNode(loose);
    Run(protocol::CommandSubdivideNode, "0.01");
    EXPECT_EQ(FirstBuffer(loose).getIndexCount(), 6u);
}

TEST_F(SubdivisionCommands, WallsSwitchedOnAndOffGetTheirMeshesBackExactly)
{
    quvavr::MeshNode* wall = AddWall(0.0f, 0.2f);
    // A wall the build already recorded keeps that record.
    quvavr::MeshNode* built = AddWall(5.0f);
    ASSERT_NE(controller.session.document.wallRecordList.AddWallRecord(built), nullptr);
    // Not room structure: never touched.
    quvavr::MeshNode* loose = AddWall(8.0f);
    controller.session.document.structureList.pop_back();

    const auto vertices = [](irr::scene::ISceneNode* node) {
        const irr::scene::IMeshBuffer& buffer = FirstBuffer(node);
        const auto* first = static_cast<const irr::video::S3DVertex*>(buffer.getVertices());
        return std::vector<char>(reinterpret_cast<const char*>(first),
                                 reinterpret_cast<const char*>(first + buffer.getVertexCount()));
    };
    const std::vector<char> wallBefore = vertices(wall);
    const auto trianglesBefore = test::TrianglesOf(FirstBuffer(wall));
    const std::vector<char> builtBefore = vertices(built);

    SubdivideKind3 = 0;
    Run(protocol::CommandSubdivideWalls, "1");
    EXPECT_EQ(SubdivideKind3, 1);
    EXPECT_GT(FirstBuffer(wall).getVertexCount(), 8u);
    EXPECT_GT(FirstBuffer(built).getVertexCount(), 8u);
    EXPECT_EQ(FirstBuffer(loose).getVertexCount(), 8u);
    // Switched on again: the records still hold the meshes from before the first time.
    Run(protocol::CommandSubdivideWalls, "1");

    Run(protocol::CommandSubdivideWalls, "0");
    EXPECT_EQ(SubdivideKind3, 0);
    EXPECT_EQ(vertices(wall), wallBefore);
    EXPECT_EQ(test::TrianglesOf(FirstBuffer(wall)), trianglesBefore);
    EXPECT_EQ(vertices(built), builtBefore);
    EXPECT_EQ(FirstBuffer(wall).getBoundingBox(), irr::core::aabbox3df(-2, 0, 0, 2, 3, 0.2f));
}

TEST_F(SubdivisionCommands, WallsOfManyFacesStayWhole)
{
    quvavr::MeshNode* dense = AddWall(0.0f);
    // A wall of kSubdivisionPolyLimit triangles: the first face repeated.
    irr::scene::IMeshBuffer& buffer = FirstBuffer(dense);
    std::vector<irr::u32> indices;
    for (irr::u32 t = 0; t < kSubdivisionPolyLimit; ++t)
        indices.insert(indices.end(), {0, 2, 1});
    std::vector<irr::video::S3DVertex> corners(static_cast<const irr::video::S3DVertex*>(buffer.getVertices()),
                                               static_cast<const irr::video::S3DVertex*>(buffer.getVertices()) + 4);
    const auto replacement = CreateStandardBuffer(corners, indices);
    quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
    mesh->addMeshBuffer(replacement.get());
    dense->setMesh(mesh.get());

    Run(protocol::CommandSubdivideWalls, "1");
    EXPECT_EQ(FirstBuffer(dense).getVertexCount(), 4u);
    EXPECT_EQ(controller.session.document.wallRecordList.IndexOfWallRecord(dense), -1);
}

}  // namespace
}  // namespace lib3d
