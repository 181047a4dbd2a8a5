// The face of a wall with its openings cut out, and the reveal band that lines an opening
// through the wall's thickness. Both work in the wall's own frame: x along the wall from its
// centre, y up from its foot, z out of the face.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>
#include <IMeshBuffer.h>

#include <span>

namespace lib3d {

// The rectangle from -length/2 to length/2 and from 0 to height minus the openings' outlines,
// every triangle facing (0, 0, -1); u runs 0 to 1 along the wall, v 0 at the top to 1 at the
// foot. Null after the notice "三角异常" when it cannot be triangulated.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildWallFaceMesh(double length, double height,
                                                                          std::span<const Outline2d> openings);

// The opening's outline set on plane 0 (points (0, x, y), swept along x), 1 ((y, 0, x), along
// y) or 2 ((x, y, 0), along z) and swept by `depth` into a band (BuildPolygonMeshAlt, turned
// over by `flip`), closed along the foot as well: a door's foot covers the floor across the
// wall. Null for fewer than two points or another plane.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildOpeningRevealMesh(std::span<const Point2d> outline,
                                                                            float depth, int plane, bool flip);

}  // namespace lib3d
