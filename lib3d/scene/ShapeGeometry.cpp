// Shape texts of shaped boards and profiles.
#include "lib3d/scene/ShapeGeometry.h"

#include "lib3d/formula/SizeFormula.h"
#include "lib3d/records/NumberText.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

// The pieces between separators, empty ones kept; a text without the separator is one piece.
std::vector<std::string_view> SplitShapeText(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size() || pieces.empty())
        pieces.push_back(text.substr(start));
    return pieces;
}

constexpr double kQuarterTurn = 1.5708;  // above it a rounded corner gets twice the segments
constexpr double kFullTurn = 6.283185307179586;
constexpr int kCornerSegments = 16;

double Normalised(double angle)
{
    return angle < 0.0 ? angle + kFullTurn : angle;
}

ShapeVertex Corner(const Shape& shape, const auto& pick)
{
    ShapeVertex corner;
    if (shape.empty())
        return corner;
    corner.x = shape.front().x;
    corner.y = shape.front().y;
    for (const ShapeVertex& vertex : shape) {
        corner.x = pick(corner.x, vertex.x);
        corner.y = pick(corner.y, vertex.y);
    }
    return corner;
}

Vec3d PointsCorner(const std::vector<Vec3d>& points, const auto& pick)
{
    if (points.empty())
        return {};
    Vec3d corner = points.front();
    for (const Vec3d& point : points) {
        corner.x = pick(corner.x, point.x);
        corner.y = pick(corner.y, point.y);
        corner.z = pick(corner.z, point.z);
    }
    return corner;
}

void StretchWithVariables(Shape& shape, double width, double height, const TemplateVarList& variables)
{
    const ShapeVertex low = ShapeMinCorner(shape);
    const ShapeVertex high = ShapeMaxCorner(shape);
    const double dx = high.x - low.x;
    const double dy = high.y - low.y;
    if (dx == 0.0 || dy == 0.0)
        return;
    // A formula that does not evaluate keeps the stretched value.
    for (ShapeVertex& vertex : shape) {
        vertex.x = width / dx * (vertex.x - low.x);
        if (!vertex.xExp.empty())
            static_cast<void>(EvaluateFormula(vertex.xExp, variables, vertex.x));
        vertex.y = height / dy * (vertex.y - low.y);
        if (!vertex.yExp.empty())
            static_cast<void>(EvaluateFormula(vertex.yExp, variables, vertex.y));
        if (!vertex.rExp.empty() && vertex.rExp != "A")
            static_cast<void>(EvaluateFormula(vertex.rExp, variables, vertex.r));
    }
}

void AppendSharpCorner(const ShapeVertex& vertex, OutlineShape& out)
{
    out.points.push_back({vertex.x, vertex.y, 0.0});
}

bool AllFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

ShapeVertex ParseShapeVertexText(std::string_view text)
{
    const std::vector<std::string_view> items = SplitShapeText(text, ',');
    ShapeVertex vertex;
    // Coordinates feed geometry: not-a-number and infinities read as 0.
    double* const numbers[] = {&vertex.x, &vertex.y, &vertex.r};
    std::string* const formulas[] = {&vertex.xExp, &vertex.yExp, &vertex.rExp};
    for (std::size_t i = 0; i < items.size() && i < 6; ++i) {
        if (i < 3)
            *numbers[i] = ParseRecordNumber(items[i]);
        else
            formulas[i - 3]->assign(items[i]);
    }
    return vertex;
}

bool ParseShapeText(std::string_view text, Shape& shape)
{
    shape.clear();
    if (text.empty())
        return true;
    for (std::string_view piece : SplitShapeText(text, ';'))
        shape.push_back(ParseShapeVertexText(piece));
    return true;
}

Vec3d PointsMinCorner(const std::vector<Vec3d>& points)
{
    return PointsCorner(points, [](double a, double b) { return std::min(a, b); });
}

Vec3d PointsMaxCorner(const std::vector<Vec3d>& points)
{
    return PointsCorner(points, [](double a, double b) { return std::max(a, b); });
}

ShapeVertex ShapeMinCorner(const Shape& shape)
{
    return Corner(shape, [](double a, double b) { return std::min(a, b); });
}

ShapeVertex ShapeMaxCorner(const Shape& shape)
{
    return Corner(shape, [](double a, double b) { return std::max(a, b); });
}

TemplateVar MakeTemplateVar(std::string_view name, double value)
{
    TemplateVar variable;
    variable.NickName = name;
    variable.Name = name;
    variable.Value = value;
    return variable;
}

void ScaleShapeToSize(Shape& shape, double width, double height)
{
    StretchShapeToSize(shape, width, height, {});
}

void StretchShapeToSize(Shape& shape, double width, double height, const TemplateVarList& extra)
{
    TemplateVarList variables{MakeTemplateVar("W", width), MakeTemplateVar("H", height)};
    for (const TemplateVar& variable : extra)
        if (variable.NickName != "W" && variable.NickName != "H")
            variables.push_back(variable);
    StretchWithVariables(shape, width, height, variables);
}

double ShapeSignedArea(const Shape& shape)
{
    const std::size_t n = shape.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const ShapeVertex& from = shape[(i + n - 1) % n];
        const ShapeVertex& to = shape[i];
        sum += (to.x - from.x) * (from.y + to.y) / 2.0;
    }
    return sum;
}

double TriangleSignedArea(const ShapeVertex& a, const ShapeVertex& b, const ShapeVertex& c)
{
    return ShapeSignedArea(Shape{a, b, c});
}

double ShapeVertexDistance(const ShapeVertex& a, const ShapeVertex& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsOnEdgeInterior(const ShapeVertex& probe, const ShapeVertex& a, const ShapeVertex& b)
{
    const double toA = ShapeVertexDistance(probe, a);
    const double toB = ShapeVertexDistance(probe, b);
    const double length = ShapeVertexDistance(a, b);
    if (!(toA > 1.0 && toB > 1.0 && std::abs(toA + toB - length) < 1.0))
        return false;
    return (a.r == 0.0 && b.r == 0.0) || (toA > a.r && toB > b.r);
}

bool ShapeEdgeHitTest(const Shape& shape, const ShapeVertex& probe)
{
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (IsOnEdgeInterior(probe, shape[i], shape[(i + 1) % shape.size()]))
            return true;
    return false;
}

bool PointInShape(const Shape& shape, const ShapeVertex& probe)
{
    const float px = static_cast<float>(probe.x);
    const float py = static_cast<float>(probe.y);
    bool inside = false;
    for (std::size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++) {
        const float xi = static_cast<float>(shape[i].x);
        const float yi = static_cast<float>(shape[i].y);
        const float xj = static_cast<float>(shape[j].x);
        const float yj = static_cast<float>(shape[j].y);
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool CircleThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3, double& centreX,
                         double& centreY, double& radius)
{
    constexpr double kFlat = 1e-6;
    if (std::abs(y1 - y2) < kFlat && std::abs(y2 - y3) < kFlat)
        return false;
    const double m12x = (x1 + x2) / 2.0;
    const double m12y = (y1 + y2) / 2.0;
    const double m23x = (x2 + x3) / 2.0;
    const double m23y = (y2 + y3) / 2.0;
    double u = 0.0;
    double v = 0.0;
    if (std::abs(y2 - y1) >= kFlat) {
        const double g = -(x2 - x1) / (y2 - y1);
        if (std::abs(y3 - y2) >= kFlat) {
            const double t = -(x3 - x2) / (y3 - y2);
            // Parallel bisectors: the points lie on one line and no circle passes through them.
            if (g == t)
                return false;
            u = (m23y + g * m12x - t * m23x - m12y) / (g - t);
            v = m12y + g * (u - m12x);
        } else {
            u = m23x;
            v = g * (m23x - m12x) + m12y;
        }
    } else {
        u = m12x;
        v = -((x3 - x2) / (y3 - y2)) * (m12x - m23x) + m23y;
    }
    const double r = std::hypot(x2 - u, y2 - v);
    if (!AllFinite({u, v, r}))
        return false;
    centreX = u;
    centreY = v;
    radius = r;
    return true;
}

void BuildCornerArc(ShapeVertex& vertex, const ShapeVertex& previous, const ShapeVertex& next, OutlineShape& out)
{
    const double turn = TriangleSignedArea(previous, vertex, next);
    const bool throughNeighbours = vertex.rExp == "A";
    ArcShape arc;
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    if (throughNeighbours) {
        if (!CircleThroughPoints(vertex.x, vertex.y, previous.x, previous.y, next.x, next.y, arc.centre.x,
                                 arc.centre.y, vertex.r)) {
            AppendSharpCorner(vertex, out);
            return;
        }
        startX = previous.x;
        startY = previous.y;
        endX = next.x;
        endY = next.y;
    } else {
        // Edges on one line leave no corner to round (the fillet would divide by zero).
        if (turn == 0.0) {
            AppendSharpCorner(vertex, out);
            return;
        }
        const double toPrevious = std::atan2(previous.y - vertex.y, previous.x - vertex.x);
        const double toNext = std::atan2(next.y - vertex.y, next.x - vertex.x);
        const double bisector = (toPrevious + toNext) / 2.0;
        const double opening = turn > 0.0 ? toNext - toPrevious : toPrevious - toNext;
        const double centreDistance = vertex.r / std::sin(opening / 2.0);
        const double tangent = vertex.r / std::tan(opening / 2.0);
        arc.centre.x = vertex.x + centreDistance * std::cos(bisector);
        arc.centre.y = vertex.y + centreDistance * std::sin(bisector);
        startX = vertex.x + tangent * std::cos(toPrevious);
        startY = vertex.y + tangent * std::sin(toPrevious);
        endX = vertex.x + tangent * std::cos(toNext);
        endY = vertex.y + tangent * std::sin(toNext);
        if (!AllFinite({arc.centre.x, arc.centre.y, startX, startY, endX, endY})) {
            AppendSharpCorner(vertex, out);
            return;
        }
    }
    arc.radius = vertex.r;
    arc.startAngle = std::atan2(startY - arc.centre.y, startX - arc.centre.x);
    arc.endAngle = std::atan2(endY - arc.centre.y, endX - arc.centre.x);
    const double start = Normalised(arc.startAngle);
    const double end = Normalised(arc.endAngle);
    arc.segments = std::abs(end - start) > kQuarterTurn ? 2 * kCornerSegments : kCornerSegments;
    const double middle = (start + end) / 2.0;
    ShapeVertex onArc;
    onArc.x = arc.centre.x + arc.radius * std::cos(middle);
    onArc.y = arc.centre.y + arc.radius * std::sin(middle);
    const double side = TriangleSignedArea(previous, onArc, next);
    arc.direction = side * turn < 0.0 || turn > 0.0 ? -1 : 1;
    BuildArcPoints(arc);
    const std::vector<Vec3d>& points = arc.shape.points;
    if (!throughNeighbours) {
        out.points.insert(out.points.end(), points.begin(), points.end());
    } else if (points.size() > 2) {
        // The first point is the previous vertex itself; the last is left out as well.
        out.points.insert(out.points.end(), points.begin() + 1, points.end() - 1);
    }
}

bool ExpandShapeArcs(const Shape& shape, OutlineShape& out)
{
    out.points.clear();
    const std::size_t n = shape.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ShapeVertex& vertex = shape[i];
        if (vertex.r == 0.0 || vertex.rExp == "0") {
            AppendSharpCorner(vertex, out);
        } else if (vertex.r > 0.0) {
            ShapeVertex corner = vertex;
            BuildCornerArc(corner, shape[(i + n - 1) % n], shape[(i + 1) % n], out);
        }
    }
    return true;
}

}  // namespace lib3d
