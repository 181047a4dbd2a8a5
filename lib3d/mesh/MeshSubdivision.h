// Splitting large triangles of room surfaces so that per-vertex lighting looks smooth, and
// cutting a buffer back to its state before.
#pragma once

#include <IMeshBuffer.h>
#include <ISceneNode.h>

#include <cstddef>
#include <functional>
#include <span>

namespace lib3d {

// Subdivision stops once a buffer holds this many vertices: every index it writes must stay
// within 16 bits.
inline constexpr irr::u32 kSubdivisionVertexLimit = 65533;

// Node-list passes leave nodes whose mesh has this many triangles or more alone.
inline constexpr irr::u32 kSubdivisionPolyLimit = 6000;

// Splits triangle after triangle whose TriangleArea exceeds the threshold (strictly) into four
// at its side midpoints, testing the pieces again, until none is larger or the buffer reaches
// kSubdivisionVertexLimit; then recomputes the box. New vertices are appended (never shared),
// existing ones keep their values. Buffers of other than 36- or 44-byte vertices, or of a kind
// whose lists cannot grow, are left alone.
void SubdivideBuffer(irr::scene::IMeshBuffer& buffer, float threshold);

// SubdivideBuffer on every buffer of the node's frame-0 mesh.
void SubdivideNodeMesh(irr::scene::ISceneNode* node, float threshold);

// One kind of surface of a node-list pass: the node kinds, the threshold their lighting asks
// for, and what records a node's geometry as it was before it is first subdivided.
struct SubdivisionPass {
    std::span<const int> kinds;
    float threshold = 0.0f;
    std::function<void(irr::scene::ISceneNode*)> registerNode;
};

// The node-list pass of the surface and wall subdivision: each node of `nodeList`, in order,
// whose kind is one of a pass's kinds, that is also in `structureList` and whose mesh has fewer
// than kSubdivisionPolyLimit triangles is first handed to the pass's `registerNode` and then
// subdivided, at the threshold PlanSubdivision gives it within `budget` added vertices, the
// nodes far from every one of `lights` coarsened first. A node with a buffer larger than the
// threshold times kSubdivisionVertexLimit is left alone: its pieces could never all come under
// the threshold, and splitting it up to the limit costs time and memory for a lopsided result.
void SubdivideListedNodes(std::span<irr::scene::ISceneNode* const> nodeList,
                          std::span<irr::scene::ISceneNode* const> structureList,
                          std::span<const SubdivisionPass> passes, std::span<const irr::core::vector3df> lights,
                          std::size_t budget);

// Drops the vertices from `vertexCount` and the indices from `indexCount` on, then recomputes
// the box. Counts beyond the buffer change nothing.
void TruncateBuffer(irr::scene::IMeshBuffer& buffer, irr::u32 vertexCount, irr::u32 indexCount);

// TruncateBuffer on buffer `bufferIndex` of the node's frame-0 mesh; nothing when it has none.
void TruncateNodeBuffer(irr::scene::ISceneNode* node, irr::u32 bufferIndex, irr::u32 vertexCount,
                        irr::u32 indexCount);

// Gives the node's first buffer back the state recorded before subdivision: cut back to the
// recorded counts, the recorded indices written back. A buffer that is smaller than the record
// is not touched.
void RestoreNodeBuffer(irr::scene::ISceneNode* node, irr::u32 vertexCount, std::span<const irr::u32> indices);

}  // namespace lib3d
