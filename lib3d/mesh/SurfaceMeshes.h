// Solids built from outlines: a room slab from a plan outline and its precomputed triangles, a
// box profile run along a polyline (surround ceilings), and a solid standing on a strip outline
// (sills). Each returns one animated mesh that the caller alone holds.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>

#include <string_view>

namespace lib3d {

// Three buffers: the face at `elevation` from the plan outline's points (ParsePlanPoints) and
// the triangles of `triangleText` (";"-separated point numbers, three per triangle), the same
// face at elevation + thickness wound the other way, and the band between them. Faces are
// textured over the outline's rectangle at (x0, z0) (ParsePolylineText); a face whose
// rectangle is flat is empty. Triangles naming a point beyond the outline are left out.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildRoomSurfaceMesh(float x0, float z0, float elevation,
                                                                             std::string_view outline,
                                                                             std::string_view triangleText,
                                                                             float thickness, bool flip);

// A box profile `width` wide (sideways, OffsetPolyline) and `height` high along the points:
// the flat band at the points' height, the sides along both edges and, for an open polyline,
// the two end caps. The sign of the width chooses the side and the facing.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSurroundCeilingMesh(const PointList& points,
                                                                                 float height, bool closed,
                                                                                 float width);

// The solid of the given height over an outline given as two sides: the first half of the
// points and the second half reversed. Side walls, top and bottom, facing outward by the turn
// of the outline (PolygonAreaXZ).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromPointStrip(const PointList& points,
                                                                                float height);

}  // namespace lib3d
