// Triangulation of flat faces from 2D outlines: a polygon, a polygon with holes, and a wall
// face with openings. The Delaunay triangulation of the points gets every outline and hole side
// forced in as an edge; then only the triangles inside the outline and outside the holes stay,
// so the triangles cover the face exactly, without overlaps or gaps.
#pragma once

#include "lib3d/scene/geometry/DelaunayTriangulator.h"
#include "lib3d/scene/geometry/Polygon2d.h"

#include <cstddef>
#include <span>
#include <vector>

namespace lib3d {

// The most points (outline and holes together) that one triangulation accepts.
inline constexpr std::size_t kMaxTriangulationPoints = 5000;

// Each entry answers false for more than kMaxTriangulationPoints points, after showing the
// message "顶点数超出上限。" (caption "软件提示"), and false without a message when the points
// give no triangle (fewer than three, all on one line, or any of them not finite). On false the
// output lists are left as they were. Triangles are wound clockwise in a y-up frame; a point that
// repeats an earlier one is in the vertex list but in no triangle. Outlines must not cross
// themselves or each other: a side that would cross an earlier one is not forced in.

// Triangles over the outline's own points.
[[nodiscard]] bool TriangulatePolygon(DelaunayTriangulator& triangulator, std::span<const Point2d> outline,
                                      std::vector<Triangle>& triangles);

// Vertices: the outline's points, then every hole's points in hole order.
[[nodiscard]] bool TriangulatePolygonWithHoles(DelaunayTriangulator& triangulator,
                                               std::span<const Point2d> outline,
                                               std::span<const Outline2d> holes,
                                               std::vector<Point2d>& vertices,
                                               std::vector<Triangle>& triangles);

// Vertices: the rectangle traced with about one piece per 10 units of width and height (the
// recomputed counts are written back) minus its points that lie in or on an opening's box, then
// the openings' points. Openings are boxes in the wall: the triangles kept lie in the rectangle
// and outside every opening's box.
[[nodiscard]] bool TriangulateWallFace(DelaunayTriangulator& triangulator, SubdividedRect& rect,
                                       std::span<const Outline2d> openings,
                                       std::vector<Point2d>& vertices,
                                       std::vector<Triangle>& triangles);

}  // namespace lib3d
