// Where a segment meets a node: the triangle, structure and face-plane hit tests of the picks.
// Each returns the squared distance from the segment's start to the hit, or -1 for no hit.
// Scene units.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <line3d.h>
#include <vector3d.h>

namespace lib3d {

// `TriangleHitOnNode`: the nearest front-facing triangle of the node's mesh met by the line of
// the segment, in world space, a mirrored node's triangles mirrored with it. The world box is
// tested first, except for a node standing diagonally (45 degrees about y, whose box can be too
// thin to meet); cabinet nodes (kinds 18, 19) are tested against their local box instead.
// Outputs the mesh buffer, the point and the unit normal of the hit triangle.
[[nodiscard]] float TriangleHitOnNode(const irr::core::line3df& segment, irr::scene::ISceneNode& node,
                                      irr::u32* buffer = nullptr, irr::core::vector3df* point = nullptr,
                                      irr::core::vector3df* normal = nullptr);

// `TriangleHitOnStructure`: the triangles of a room piece that count for picking (its wall or
// surface record's index list in the document, else buffer 0's), all indexing buffer 0.
[[nodiscard]] float TriangleHitOnStructure(const SceneDocument& document, const irr::core::line3df& segment,
                                           irr::scene::ISceneNode& node, irr::core::vector3df* point = nullptr);

// `PlaneHitOnNode`: the line of the segment on the node's face plane, within the height of its
// box widened along z (a flat face); a floor goes to PlaneHitOnFloor.
[[nodiscard]] float PlaneHitOnNode(const irr::core::line3df& segment, irr::scene::ISceneNode& node,
                                   irr::core::vector3df* point = nullptr);

// A hit distance (-1 for none) nearer than the best so far (-1 before any).
[[nodiscard]] constexpr bool IsNearerHit(float candidate, float best)
{
    return candidate > 0.0f && (best < 0.0f || candidate < best);
}

// The segment meets the closed box.
[[nodiscard]] bool SegmentMeetsBox(const irr::core::line3df& segment, const irr::core::aabbox3df& box);

// The point lies in front of the plane (beyond 0.0001).
[[nodiscard]] bool InFrontOfPlane(const irr::core::plane3df& plane, const irr::core::vector3df& point);

}  // namespace lib3d
