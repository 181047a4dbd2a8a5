// Flat polygons and slabs meshed from outlines: floors, ceilings, caps, and slabs (bottom, top
// and side band) with or without holes. Each builder returns a new animated mesh holding one
// mesh that the caller alone holds, or null after a notice: "顶点数不能小于3。" for fewer than
// three outline points, "三角异常" when the outline cannot be triangulated.
#pragma once

#include "lib3d/records/ListParsers.h"
#include "lib3d/scene/geometry/Polygon2d.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>

#include <string_view>
#include <vector>

namespace lib3d {

// One buffer: the polygon, facing as its first triangle does (turned over with `flip`),
// textured over the points' x-z rectangle taken from the origin (PointsBoundsXZ).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildFlatPolygonMesh(const PointList& points, bool flip);

// BuildFlatPolygonMesh of a plan outline text (ParsePlanPoints form) at `height`.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildFlatPolygonMeshFromText(float height,
                                                                                     std::string_view outline,
                                                                                     bool flip);

// Three buffers: the outline at `baseHeight` facing away from the thickness, the outline at
// baseHeight + thickness facing the other way, and the side band between them. Textured over
// the outline's rectangle at (x, z) (ParsePolylineText).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabMesh(float x, float z, float baseHeight,
                                                                      std::string_view outline, float thickness,
                                                                      bool flip);

// As BuildSlabMesh with holes: bottom and top with the holes cut out, the outer side band, then
// one side band per hole. `holes` holds outlines joined by "$" (see ParseHoleOutlines).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabWithHolesMesh(float x, float z, float baseHeight,
                                                                               std::string_view outline,
                                                                               std::string_view holes,
                                                                               float thickness, bool flip);

// As BuildSlabMesh for scene points, textured over their rectangle from the origin.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabMeshFromPoints(const PointList& points,
                                                                                float thickness, bool flip);

// The holes of a slab in plan millimetres (ToPlanPolygon): outlines joined by "$"; an item is
// read up to a "^" that is not its first character (what follows describes a light band).
[[nodiscard]] std::vector<Outline2d> ParseHoleOutlines(std::string_view holes);

}  // namespace lib3d
