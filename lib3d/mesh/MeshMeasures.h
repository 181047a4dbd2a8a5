// Measures of outlines and meshes (perimeter, signed area, surface area) and two in-place
// buffer edits used before texturing: turning the faces over and box-projected coordinates.
#pragma once

#include "lib3d/records/ListParsers.h"

#include <IMeshBuffer.h>
#include <ISceneNode.h>
#include <matrix4.h>
#include <vector3d.h>

namespace lib3d {

// Length of the closed outline, the closing side included (two points count twice); 0 for
// fewer than two points.
[[nodiscard]] float PolygonPerimeter(const PointList& points);

// Signed area in the x-z plane: negative when the outline runs counter-clockwise with x to the
// right and z up, positive clockwise; 0 for fewer than three points.
[[nodiscard]] float PolygonAreaXZ(const PointList& points);

// Area of the triangle, |(p2 - p1) x (p3 - p1)| / 2, in any orientation.
[[nodiscard]] float TriangleArea(const irr::core::vector3df& p1, const irr::core::vector3df& p2,
                                 const irr::core::vector3df& p3);

// Sum of the triangle areas with the positions transformed by the matrix; 0 for buffers of
// other than 36- or 44-byte vertices. A trailing incomplete index triple is not a triangle.
[[nodiscard]] float BufferSurfaceArea(const irr::scene::IMeshBuffer& buffer, const irr::core::matrix4& transform);

// BufferSurfaceArea over every buffer of the node's frame-0 mesh, in world space; 0 without one.
[[nodiscard]] float NodeSurfaceArea(irr::scene::ISceneNode* node);

// Reverses every triangle (first and third index exchanged) and negates the normals of 36- and
// 44-byte vertices.
void FlipBufferFaces(irr::scene::IMeshBuffer& buffer);

// Box projection of the first texture coordinates: the larger normal axis of each vertex picks
// the plane (ties to up/down, then along z, then along x), u and v run over the buffer's box in
// that plane (v negated). A vertex whose plane is flat in the box keeps its coordinates. The
// buffer's material gets the plain texture transform.
void BoxMapBufferUVs(irr::scene::IMeshBuffer& buffer);

}  // namespace lib3d
