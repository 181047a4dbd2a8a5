// The world-space geometry of the picking rules that the frame drawing and the scene load use:
// world boxes, face planes, and where a segment meets a floor's triangles or its face plane.
// Scene units.
#pragma once

#include <IMesh.h>
#include <ISceneNode.h>
#include <aabbox3d.h>
#include <line3d.h>
#include <plane3d.h>
#include <vector3d.h>

#include <optional>
#include <span>

namespace lib3d {

// The node's bounding box with its two corners in world space, ordered per axis. Only the two
// corners are transformed, so the box of a node turned about y can be thinner than the node.
[[nodiscard]] irr::core::aabbox3df WorldBox(const irr::scene::ISceneNode& node);

// The union of the nodes' world boxes; (-1, -1, -1) to (1, 1, 1) for no nodes. A box with a
// corner that is not finite is left out: the cameras and lights placed from the union stay in
// the room.
[[nodiscard]] irr::core::aabbox3df GetNodesBoundingBox(std::span<irr::scene::ISceneNode* const> nodes);

// The world-space plane through the first triangle of mesh buffer `buffer` of the node's mesh
// (mesh scene nodes only), its normal of unit length (left as it is when of length 0). A node
// without such a triangle gives the plane with normal (0, 0, 0) and distance 0.
[[nodiscard]] irr::core::plane3df GetFacePlane(irr::scene::ISceneNode* node, irr::u32 buffer);

// `NodeBoxCentre`: the middle of WorldBox.
[[nodiscard]] irr::core::vector3df NodeBoxCentre(const irr::scene::ISceneNode& node);

// `TriangleHitOnMesh`: the squared distance from the segment's start to the nearest point where
// the segment crosses a front-facing triangle of the node's mesh in world space (all buffers, no
// mirror handling); -1 when it crosses none. The start itself counts only with `startCounts`.
// `point` receives the point of the hit.
[[nodiscard]] float TriangleHitOnMesh(const irr::core::line3df& segment, irr::scene::ISceneNode& node,
                                      irr::core::vector3df* point = nullptr, bool startCounts = false);

// `FirstTrianglePoint`: a point inside the first triangle of mesh buffer 0 in world space, halfway
// between its first corner and the middle of the opposite edge. None for a node without one.
[[nodiscard]] std::optional<irr::core::vector3df> FirstTrianglePoint(irr::scene::ISceneNode& node);

// `PlaneHitOnFloor`: where the segment crosses the face plane of the floor (its first triangle,
// GetFacePlane), accepted strictly inside the floor's world box widened by
// 0.001 above and below: the squared distance from the start, or -1.
[[nodiscard]] float PlaneHitOnFloor(const irr::core::line3df& segment, irr::scene::ISceneNode& floor,
                                    irr::core::vector3df* point = nullptr);

}  // namespace lib3d
