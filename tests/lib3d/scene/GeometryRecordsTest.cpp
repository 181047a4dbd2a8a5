// A node has at most one wall record and one surface record; a wall record is made only for
// walls, and both copy the node's first mesh buffer as it was when the record was made.
#include "NullScene.h"
#include "quvavr/NodeFields.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/SceneNodeKind.h"

#include <IMeshBuffer.h>

namespace {

using namespace lib3d;

// Each test gets a new fixture object, so both lists start empty and indices count from 0.
class GeometryRecordsTest : public test::NullScene {
protected:
    WallGeometryRecordList walls;
    SurfaceGeometryRecordList surfaces;
};

// The floor and the null node are refused before the wall is added, so the wall still gets index 0
// and the size stays 1.
TEST_F(GeometryRecordsTest, WallRecordsOnlyForWallsAndOncePerNode)
{
    quvavr::MeshNode* floor = AddBox();
    quvavr::SetNodeKind(floor, NodeKindFloor);
    quvavr::MeshNode* wall = AddBox();
    quvavr::SetNodeKind(wall, NodeKindWall);

    EXPECT_EQ(walls.AddWallRecord(floor), nullptr);
    EXPECT_EQ(walls.AddWallRecord(nullptr), nullptr);
    WallGeometryRecord* record = walls.AddWallRecord(wall);
    ASSERT_NE(record, nullptr);
    // A repeated add returns null, not the record already made; code that needs the existing one
    // has to look it up through IndexOfWallRecord.
    EXPECT_EQ(walls.AddWallRecord(wall), nullptr);
    EXPECT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls.IndexOfWallRecord(wall), 0);
    EXPECT_EQ(walls.IndexOfWallRecord(floor), -1);

    // The mesh has not changed since the record was made, so the copied indices must still equal
    // the live buffer one by one.
    const irr::scene::IMeshBuffer* buffer = wall->getMesh()->getMeshBuffer(0);
    EXPECT_EQ(record->side, 1);
    EXPECT_EQ(record->length, 0.0);
    EXPECT_TRUE(record->openings.empty());
    EXPECT_EQ(record->skirtingNode.get(), nullptr);
    EXPECT_EQ(record->buffer.vertexCount, static_cast<int>(buffer->getVertexCount()));
    ASSERT_EQ(record->buffer.indices.size(), buffer->getIndexCount());
    for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
        EXPECT_EQ(record->buffer.indices[i], buffer->getIndices()[i]);

    walls.ClearWallRecords();
    EXPECT_EQ(walls.size(), 0u);
    EXPECT_EQ(walls.IndexOfWallRecord(wall), -1);
}

TEST_F(GeometryRecordsTest, SurfaceRecordsForAnyNodeOncePerNode)
{
    // Neither box is given a kind: unlike a wall record, a surface record does not depend on it.
    quvavr::MeshNode* floor = AddBox();
    quvavr::MeshNode* other = AddBox();
    SurfaceGeometryRecord* record = surfaces.AddSurfaceRecord(floor);
    ASSERT_NE(record, nullptr);
    // A box has 6 faces of 2 triangles with 3 indices each, 6 * 2 * 3 = 36.
    EXPECT_EQ(record->buffer.indexCount, 36);
    EXPECT_EQ(surfaces.AddSurfaceRecord(floor), nullptr);
    // The first record's pointer is read again after this add, so growing the list must leave
    // earlier records where they are.
    ASSERT_NE(surfaces.AddSurfaceRecord(other), nullptr);
    // The refused second add of the floor took no place, so this node comes right after it at 1.
    EXPECT_EQ(surfaces.IndexOfSurfaceRecord(other), 1);
    // A record keeps its node alive when the node leaves the scene: no dangling node.
    engine->Extras().RemoveNode(floor);
    EXPECT_EQ(record->node->getParent(), nullptr);
    // The one reference left is the record's own, as the scene has let go of the node.
    EXPECT_EQ(record->node->getReferenceCount(), 1);
    surfaces.ClearSurfaceRecords();
    EXPECT_EQ(surfaces.IndexOfSurfaceRecord(other), -1);
}

TEST_F(GeometryRecordsTest, FaceMaterialEntriesAreFoundByNodeAndSlot)
{
    quvavr::MeshNode* a = AddBox();
    quvavr::MeshNode* b = AddBox();
    FaceMaterialEntries table;
    table.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(a), "a.pa", 0, {}});
    table.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(a), "a1.pa", 1, {}});
    table.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(b), "b.pa", 1, {}});
    EXPECT_EQ(table.FindNodeKeyEntry(a, 1), 1);
    EXPECT_EQ(table.FindNodeKeyEntry(b, 1), 2);
    // Node and slot must match in the same entry: b is listed with slot 1 and slot 0 is listed for
    // a, but no entry joins b with 0.
    EXPECT_EQ(table.FindNodeKeyEntry(b, 0), -1);
}

}  // namespace
