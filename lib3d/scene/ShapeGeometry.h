// 2D outlines of shaped boards and profiles: the vertex record with its corner value and
// formula texts, the text form "x,y,r,xExp,yExp,rExp;..." that templates store, and the
// geometry done on such outlines: stretching with formulas, rounded corners, areas, picking.
#pragma once

#include "lib3d/formula/TemplateVar.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ShapeXml.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// One vertex of a closed outline, mm. r > 0 rounds the corner with that radius, 0 keeps it
// sharp, a negative value drops the vertex when arcs are expanded. rExp "A" makes the corner an
// arc through the neighbouring vertices, "0" keeps it sharp whatever r holds.
struct ShapeVertex {
    double x = 0.0;
    double y = 0.0;
    double r = 0.0;
    std::string xExp;
    std::string yExp;
    std::string rExp;
    std::int32_t tag = 0;  // carried along, never read by the geometry

    friend bool operator==(const ShapeVertex&, const ShapeVertex&) = default;
};

using Shape = std::vector<ShapeVertex>;

// One vertex of "x,y,r,xExp,yExp,rExp": numbers read as C atof reads them, missing trailing
// items left 0 or empty, tag 0.
[[nodiscard]] ShapeVertex ParseShapeVertexText(std::string_view text);

// Replaces `shape` by the vertices of a ";"-separated text; an empty text gives no vertex, an
// empty piece between separators a vertex at (0, 0). Always true.
bool ParseShapeText(std::string_view text, Shape& shape);

// Component-wise smallest and largest x, y and z of the points; (0, 0, 0) for none.
[[nodiscard]] Vec3d PointsMinCorner(const std::vector<Vec3d>& points);
[[nodiscard]] Vec3d PointsMaxCorner(const std::vector<Vec3d>& points);

// A vertex at the smallest (largest) x and y of the shape, r 0 and no formulas; all zero for
// an empty shape.
[[nodiscard]] ShapeVertex ShapeMinCorner(const Shape& shape);
[[nodiscard]] ShapeVertex ShapeMaxCorner(const Shape& shape);

// A variable whose symbol and name are `name`.
[[nodiscard]] TemplateVar MakeTemplateVar(std::string_view name, double value);

// Stretches the shape from its bounding box to W x H (mm), then evaluates each vertex's
// formulas with "W" and "H" (a formula that fails keeps the stretched value; rExp "A" is no
// formula). A shape without extent in x or y is left as it is.
void ScaleShapeToSize(Shape& shape, double width, double height);
// As ScaleShapeToSize, with `extra` variables after "W" and "H" (theirs of those names are left
// out).
void StretchShapeToSize(Shape& shape, double width, double height, const TemplateVarList& extra);

// The shoelace sum, positive for clockwise outlines with y up; 0 below three vertices.
[[nodiscard]] double ShapeSignedArea(const Shape& shape);
[[nodiscard]] double TriangleSignedArea(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c);
[[nodiscard]] double ShapeVertexDistance(const ShapeVertex& a, const ShapeVertex& b);

// A probe within 1 mm of the edge a-b, more than 1 mm from both ends and outside the rounding
// of either corner.
[[nodiscard]] bool IsOnEdgeInterior(const ShapeVertex& probe, const ShapeVertex& a, const ShapeVertex& b);
// The probe lies on the inside of some edge of the closed shape.
[[nodiscard]] bool ShapeEdgeHitTest(const Shape& shape, const ShapeVertex& probe);
// The probe lies inside the shape under the even-odd rule (coordinates in single precision).
[[nodiscard]] bool PointInShape(const Shape& shape, const ShapeVertex& probe);

// The circle through three points. False when all three lie at one y or on one line.
[[nodiscard]] bool CircleThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3,
                                       double& centreX, double& centreY, double& radius);

// Appends the points of the rounded corner at `vertex` between `previous` and `next` to
// `out.points` (its count unchanged): a fillet of radius vertex.r, or for rExp "A" the arc
// through the neighbours (vertex.r then takes its radius). A corner without a finite
// rounding (collinear edges) stays a sharp point.
void BuildCornerArc(ShapeVertex& vertex, const ShapeVertex& previous, const ShapeVertex& next, OutlineShape& out);

// Replaces out's points by the outline with its corners rounded; vertices with a negative r
// are dropped. Always true.
bool ExpandShapeArcs(const Shape& shape, OutlineShape& out);

}  // namespace lib3d
