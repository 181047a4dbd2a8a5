// Midpoint subdivision of triangle lists in place, and cutting buffers back.
#include "lib3d/mesh/MeshSubdivision.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/SubdivisionPlan.h"
#include "quvavr/NodeFields.h"

#include <IMesh.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace lib3d {
namespace {

using irr::u32;
using irr::core::vector2df;
using irr::core::vector3df;

struct Corner {
    vector3df position;
    vector3df normal;
    irr::video::SColor colour;
    vector2df uv;
    std::optional<vector2df> uv2;
};

Corner ReadCorner(irr::scene::IMeshBuffer& buffer, EditableBuffer& editable, u32 index)
{
    const irr::video::S3DVertex& v = *StandardVertex(buffer, index);
    Corner corner{v.Pos, v.Normal, v.Color, v.TCoords, std::nullopt};
    if (const vector2df* second = editable.SecondTexCoords(index))
        corner.uv2 = *second;
    return corner;
}

// Splits the triangle (i0, i1, i2) at index position p into four: its middle (m01, m12, m20)
// takes its place and the three corner triangles are appended. Each midpoint vertex copies
// the normal of the corner it starts from and the colour of i0.
void SplitTriangle(irr::scene::IMeshBuffer& buffer, EditableBuffer& editable, u32 p)
{
    const u32 corners[] = {IndexAt(buffer, p), IndexAt(buffer, p + 1), IndexAt(buffer, p + 2)};
    const Corner c[] = {ReadCorner(buffer, editable, corners[0]), ReadCorner(buffer, editable, corners[1]),
                        ReadCorner(buffer, editable, corners[2])};
    const u32 first = editable.VertexCount();
    for (int k = 0; k < 3; ++k) {
        const Corner& from = c[k];
        const Corner& to = c[(k + 1) % 3];
        const u32 added = editable.AppendVertexCopy(corners[k]);
        irr::video::S3DVertex& v = *StandardVertex(buffer, added);
        v.Pos = (from.position + to.position) * 0.5f;
        v.Normal = from.normal;
        v.Color = c[0].colour;
        v.TCoords = (from.uv + to.uv) * 0.5f;
        if (from.uv2 && to.uv2)
            *editable.SecondTexCoords(added) = (*from.uv2 + *to.uv2) * 0.5f;
    }
    SetIndexAt(buffer, p, first);
    SetIndexAt(buffer, p + 1, first + 1);
    SetIndexAt(buffer, p + 2, first + 2);
    for (const u32 index : {corners[0], first, first + 2, first, corners[1], first + 1, first + 1, corners[2], first + 2})
        editable.AppendIndex(index);
}

// Some buffer of the mesh has more area (in its own space) than subdivision could cover.
bool HasOversizedBuffer(irr::scene::IMesh* mesh, float threshold)
{
    const double limit = static_cast<double>(threshold) * kSubdivisionVertexLimit;
    for (u32 b = 0; mesh && b < mesh->getMeshBufferCount(); ++b) {
        const float area = BufferSurfaceArea(*mesh->getMeshBuffer(b), irr::core::IdentityMatrix);
        if (!(area <= limit))  // also a buffer whose area is not a number
            return true;
    }
    return false;
}

irr::scene::IMeshBuffer* NodeBuffer(irr::scene::ISceneNode* node, u32 bufferIndex)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh || bufferIndex >= mesh->getMeshBufferCount())
        return nullptr;
    return mesh->getMeshBuffer(bufferIndex);
}

}  // namespace

void SubdivideBuffer(irr::scene::IMeshBuffer& buffer, float threshold)
{
    const std::unique_ptr<EditableBuffer> editable = MakeEditable(buffer);
    if (!editable)
        return;
    // The splits' vertices and indices as predicted, in one block each: grown one split at a
    // time, a big flat's surfaces moved their lists tens of thousands of times.
    const auto growth = static_cast<u32>(PredictSubdivisionGrowth(buffer, threshold));
    editable->Reserve(editable->VertexCount() + growth, buffer.getIndexCount() + 3 * growth);
    // Triangles appended by a split are reached later by the same walk; a split triangle's
    // place holds its middle piece, which is tested again.
    for (u32 p = 0; p + 2 < buffer.getIndexCount() && editable->VertexCount() < kSubdivisionVertexLimit;) {
        const u32 count = editable->VertexCount();
        const u32 a = IndexAt(buffer, p);
        const u32 b = IndexAt(buffer, p + 1);
        const u32 c = IndexAt(buffer, p + 2);
        if (a < count && b < count && c < count &&
            TriangleArea(StandardVertex(buffer, a)->Pos, StandardVertex(buffer, b)->Pos,
                         StandardVertex(buffer, c)->Pos) > threshold)
            SplitTriangle(buffer, *editable, p);
        else
            p += 3;
    }
    buffer.recalculateBoundingBox();
    buffer.setDirty();
}

void SubdivideNodeMesh(irr::scene::ISceneNode* node, float threshold)
{
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        SubdivideBuffer(*mesh->getMeshBuffer(b), threshold);
}

void SubdivideListedNodes(std::span<irr::scene::ISceneNode* const> nodeList,
                          std::span<irr::scene::ISceneNode* const> structureList,
                          std::span<const SubdivisionPass> passes, std::span<const irr::core::vector3df> lights,
                          std::size_t budget)
{
    std::vector<SubdivisionCandidate> candidates;
    std::vector<const SubdivisionPass*> passOf;
    // Hashed once: a search of the list per node made a big flat's load quadratic.
    const std::unordered_set<const irr::scene::ISceneNode*> structure(structureList.begin(), structureList.end());
    for (irr::scene::ISceneNode* node : nodeList) {
        const int kind = quvavr::GetNodeKind(node);
        const auto pass = std::find_if(passes.begin(), passes.end(), [&](const SubdivisionPass& p) {
            return std::find(p.kinds.begin(), p.kinds.end(), kind) != p.kinds.end();
        });
        if (pass == passes.end())
            continue;
        if (!structure.contains(node))
            continue;
        if (MeshPolyCount(NodeMesh(node)) >= kSubdivisionPolyLimit || HasOversizedBuffer(NodeMesh(node), pass->threshold))
            continue;
        candidates.push_back({node, pass->threshold, DistanceToNearest(node, lights)});
        passOf.push_back(&*pass);
    }
    const std::vector<float> thresholds = PlanSubdivision(candidates, budget);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        passOf[i]->registerNode(candidates[i].node);
        SubdivideNodeMesh(candidates[i].node, thresholds[i]);
    }
}

void TruncateBuffer(irr::scene::IMeshBuffer& buffer, u32 vertexCount, u32 indexCount)
{
    const std::unique_ptr<EditableBuffer> editable = MakeEditable(buffer);
    if (!editable)
        return;
    editable->Truncate(vertexCount, indexCount);
    buffer.recalculateBoundingBox();
    buffer.setDirty();
}

void TruncateNodeBuffer(irr::scene::ISceneNode* node, u32 bufferIndex, u32 vertexCount, u32 indexCount)
{
    if (irr::scene::IMeshBuffer* buffer = NodeBuffer(node, bufferIndex))
        TruncateBuffer(*buffer, vertexCount, indexCount);
}

void RestoreNodeBuffer(irr::scene::ISceneNode* node, u32 vertexCount, std::span<const u32> indices)
{
    irr::scene::IMeshBuffer* buffer = NodeBuffer(node, 0);
    if (!buffer || buffer->getVertexCount() < vertexCount || buffer->getIndexCount() < indices.size())
        return;
    TruncateBuffer(*buffer, vertexCount, static_cast<u32>(indices.size()));
    for (u32 i = 0; i < indices.size(); ++i)
        SetIndexAt(*buffer, i, indices[i]);
    buffer->setDirty();
}

}  // namespace lib3d
