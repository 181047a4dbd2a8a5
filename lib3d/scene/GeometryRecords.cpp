// Geometry of the built walls and surfaces, and the faces with a laid-material result.
#include "lib3d/scene/GeometryRecords.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>

#include <algorithm>

namespace lib3d {

namespace {

// The counts stay 0 and the indices empty when the node is not a plain mesh node, has no mesh or
// its mesh has no buffer. The type test has to come before the cast, which checks nothing itself.
BufferSnapshot SnapshotOfFirstBuffer(irr::scene::ISceneNode* node)
{
    BufferSnapshot snapshot;
    if (node->getType() != irr::scene::ESNT_MESH)
        return snapshot;
    irr::scene::IMesh* mesh = static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    const irr::scene::IMeshBuffer* buffer = mesh && mesh->getMeshBufferCount() > 0 ? mesh->getMeshBuffer(0) : nullptr;
    if (!buffer)
        return snapshot;
    snapshot.vertexCount = static_cast<std::int32_t>(buffer->getVertexCount());
    snapshot.indexCount = static_cast<std::int32_t>(buffer->getIndexCount());
    snapshot.indices.resize(buffer->getIndexCount());
    // `getIndices` hands out a 16-bit pointer whatever the buffer holds, so 32-bit data must be
    // reinterpreted before copying. Read as 16-bit, the index 70000 would come out on a
    // little-endian machine as the two entries 4464 and 1.
    if (buffer->getIndexType() == irr::video::EIT_32BIT) {
        const auto* indices = reinterpret_cast<const irr::u32*>(buffer->getIndices());
        std::copy_n(indices, snapshot.indices.size(), snapshot.indices.begin());
    } else {
        std::copy_n(buffer->getIndices(), snapshot.indices.size(), snapshot.indices.begin());
    }
    return snapshot;
}

int IndexIn(const std::unordered_map<const irr::scene::ISceneNode*, int>& indexOf, const irr::scene::ISceneNode* node)
{
    const auto found = indexOf.find(node);
    return found == indexOf.end() ? -1 : found->second;
}

}  // namespace

WallGeometryRecord* WallGeometryRecordList::AddWallRecord(irr::scene::ISceneNode* node)
{
    if (!node || quvavr::GetNodeKind(node) != NodeKindWall || IndexOfWallRecord(node) >= 0)
        return nullptr;
    auto record = std::make_unique<WallGeometryRecord>();
    record->node = quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(node);
    record->buffer = SnapshotOfFirstBuffer(node);
    // The size before the push is the new record's index: the first wall gets 0, the next 1.
    // Records leave the list only all together, so a stored index never shifts.
    indexOf.emplace(node, static_cast<int>(records.size()));
    records.push_back(std::move(record));
    // The vector owns pointers, so its growth moves no record; the caller's pointer holds until
    // `ClearWallRecords`.
    return records.back().get();
}

int WallGeometryRecordList::IndexOfWallRecord(const irr::scene::ISceneNode* node) const
{
    return IndexIn(indexOf, node);
}

// Unlike walls, no node kind is tested here; null and an already listed node are the cases
// refused.
SurfaceGeometryRecord* SurfaceGeometryRecordList::AddSurfaceRecord(irr::scene::ISceneNode* node)
{
    if (!node || IndexOfSurfaceRecord(node) >= 0)
        return nullptr;
    auto record = std::make_unique<SurfaceGeometryRecord>();
    record->node = quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(node);
    record->buffer = SnapshotOfFirstBuffer(node);
    indexOf.emplace(node, static_cast<int>(records.size()));
    records.push_back(std::move(record));
    return records.back().get();
}

int SurfaceGeometryRecordList::IndexOfSurfaceRecord(const irr::scene::ISceneNode* node) const
{
    return IndexIn(indexOf, node);
}

// A linear search in which node and slot must both match; with duplicate entries the first one
// answers.
int FaceMaterialEntries::FindNodeKeyEntry(const irr::scene::ISceneNode* node, int slot) const
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const FaceMaterialEntry& entry) {
        return entry.node == node && entry.slot == slot;
    });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

LaidFaces LaidFacesByNode(const FaceMaterialEntries& table)
{
    LaidFaces faces;
    // The map stores addresses of the table's own entries. Adding or erasing entries in the table
    // can leave them dangling, so the map has to be built anew after such a change.
    for (const FaceMaterialEntry& face : table.entries)
        if (!face.laidProducts.empty())
            faces[face.node.get()].push_back(&face);
    return faces;
}

// The span looks into the vector held by `faces` and copies nothing, so `faces` must outlive it
// and stay unchanged meanwhile.
std::span<const FaceMaterialEntry* const> LaidFacesOf(const LaidFaces& faces, const irr::scene::ISceneNode* node)
{
    const auto found = faces.find(node);
    return found == faces.end() ? std::span<const FaceMaterialEntry* const>() : found->second;
}

}  // namespace lib3d
