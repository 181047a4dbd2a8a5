// The loft record: point path texts, section loading, areas, cap triangles and the section's
// placement and mitre at each path vertex.
#include "lib3d/scene/rooms/LoftObject.h"

#include "lib3d/scene/ShapeXml.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/geometry/DelaunayTriangulator.h"
#include "lib3d/scene/geometry/Polygon2d.h"
#include "lib3d/scene/geometry/Triangulate.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

using irr::core::vector3df;

// The vector comes in by value because normalize works in place, so the caller's vector is left as
// it was.
vector3df Normalised(vector3df v)
{
    return v.normalize();  // a zero vector stays zero
}

// Trapezoid area of the points in the coordinate pair that `pick` takes from each point.
template <typename Pick>
float TrapezoidArea(const std::vector<vector3df>& points, Pick pick)
{
    Outline2d outline;
    outline.reserve(points.size());
    for (const vector3df& p : points)
        outline.push_back(pick(p));
    return static_cast<float>(SignedArea2d(outline));
}

// The area of the points in the coordinate plane that the normal is closest to.
float AreaAcross(const std::vector<vector3df>& points, const vector3df& normal)
{
    // The comparisons below are strict, so a tie for the largest component, or a zero normal from
    // collinear points, ends in the last return. A normal of (0.7, 0, 0.7) is therefore measured
    // in (x, z). The result is the area of the projection, smaller than the real one for a tilted
    // face.
    const float ax = std::fabs(normal.X);
    const float ay = std::fabs(normal.Y);
    const float az = std::fabs(normal.Z);
    if (normal.Z != 0.0f && az > ax && az > ay)
        return TrapezoidArea(points, [](const vector3df& p) { return Point2d{p.X, p.Y}; });
    if (normal.X != 0.0f && ax > ay && ax > az)
        return TrapezoidArea(points, [](const vector3df& p) { return Point2d{p.Y, p.Z}; });
    return TrapezoidArea(points, [](const vector3df& p) { return Point2d{p.X, p.Z}; });
}

std::string PointText(const vector3df& p)
{
    return NumberToText(p.X) + "," + NumberToText(p.Y) + "," + NumberToText(p.Z);
}

}  // namespace

void TranslatePointPath(LoftPointPath& path, float dx, float dy, float dz)
{
    const vector3df move(dx, dy, dz);
    for (vector3df& p : path.Points)
        p += move;
}

std::string PointPathToText(const LoftPointPath& path)
{
    std::string text = "PlineData=";
    // The separator goes before every point but the first, so two points of a closed path read
    // PlineData=0,0,0;10,0,0&Closed=1.
    for (std::size_t i = 0; i < path.Points.size(); ++i) {
        if (i > 0)
            text += ";";
        text += PointText(path.Points[i]);
    }
    text += path.Closed ? "&Closed=1" : "&Closed=0";
    return text;
}

bool PointPathFromText(LoftPointPath& path, std::string_view text)
{
    const std::string points = GetRecordValue("PlineData", text);
    if (points.empty())
        return false;
    // The old points go only once a PlineData value has been found, which is what leaves the path
    // untouched on failure.
    path.Points.clear();
    const TextList items = SplitByDelimiter(points, ";");
    path.Points.reserve(items.size());
    for (irr::u32 i = 0; i < items.size(); ++i)
        path.Points.push_back(ParsePointText(items[i]));
    path.Closed = GetRecordValue("Closed", text) == "1" ? 1 : 0;
    return true;
}

vector3df ParsePointText(std::string_view text)
{
    const TextList pieces = SplitByDelimiter(text, ",");
    vector3df point(0.0f, 0.0f, 0.0f);
    // Pieces after the third are ignored: "4,5" gives (4, 5, 0) and "4,5,6,7" gives (4, 5, 6).
    if (pieces.size() >= 2) {
        point.X = static_cast<float>(ParseRecordNumber(pieces[0]));
        point.Y = static_cast<float>(ParseRecordNumber(pieces[1]));
    }
    if (pieces.size() >= 3)
        point.Z = static_cast<float>(ParseRecordNumber(pieces[2]));
    return point;
}

vector3df PointPathMinCorner(const LoftPointPath& path)
{
    if (path.Points.empty())
        return {0.0f, 0.0f, 0.0f};
    // Starting from the first point instead of the origin keeps 0 out of the result: (3, 4) and
    // (5, 2) give (3, 2, 0).
    vector3df corner(path.Points.front().X, path.Points.front().Y, 0.0f);
    for (const vector3df& p : path.Points) {
        corner.X = std::min(corner.X, p.X);
        corner.Y = std::min(corner.Y, p.Y);
    }
    return corner;
}

vector3df PointPathMaxCorner(const LoftPointPath& path)
{
    if (path.Points.empty())
        return {0.0f, 0.0f, 0.0f};
    // Seeded from the first point for the same reason as the minimum: (-5, -2) and (-3, -4) give
    // (-3, -2, 0), not the origin.
    vector3df corner(path.Points.front().X, path.Points.front().Y, 0.0f);
    for (const vector3df& p : path.Points) {
        corner.X = std::max(corner.X, p.X);
        corner.Y = std::max(corner.Y, p.Y);
    }
    return corner;
}

float ProjectedPolygonArea(const vector3df& p0, const vector3df& p1, const vector3df& p2)
{
    // The normal comes from two successive edges and serves only to choose the projection plane;
    // its sign has no influence on the area's sign.
    const vector3df normal = Normalised((p1 - p0).crossProduct(p2 - p1));
    return AreaAcross({p0, p1, p2}, normal);
}

std::string CLoftObject::ToText() const
{
    // PathNormal, the areas, the section outline and the profile are not written, so a text read
    // back needs its section loaded separately.
    return PointPathToText(PathPoints) + "&SectWidth=" + NumberToText(SectWidth) + "&SectHeight="
        + NumberToText(SectHeight) + "&Xside=" + IntToText(Xside) + "&Yside=" + IntToText(Yside) + "&Offset="
        + NumberToText(Offset);
}

bool CLoftObject::FromText(std::string_view text)
{
    // The path is read first because it is the only step that can fail; returning here means no
    // other field has been touched.
    if (!PointPathFromText(PathPoints, text))
        return false;
    auto read = [&](std::string_view key, auto&& set) {
        const std::string value = GetRecordValue(key, text);
        if (!value.empty())
            set(value);
    };
    read("SectWidth", [&](const std::string& v) { SectWidth = static_cast<float>(ParseRecordNumber(v)); });
    read("SectHeight", [&](const std::string& v) { SectHeight = static_cast<float>(ParseRecordNumber(v)); });
    read("Xside", [&](const std::string& v) { Xside = platform::text::ParseInt(v); });
    read("Yside", [&](const std::string& v) { Yside = platform::text::ParseInt(v); });
    read("Offset", [&](const std::string& v) { Offset = static_cast<float>(ParseRecordNumber(v)); });
    return true;
}

bool CLoftObject::LoadSectionFile(std::string_view path)
{
    // The shape is read into a local, so SectionPoints is touched only after the reading has
    // succeeded.
    OutlineShape shape;
    if (!ReadShapeXml(path, shape))
        return false;
    std::int32_t version = 0;
    std::int32_t fileVersion = 0;
    if (ReadQvShapesVersion(path, fileVersion)) {
        SectionPoints.SectionVersion = fileVersion;
        version = fileVersion;
    }
    SectionPoints.Points.clear();
    SectionPoints.Points.reserve(shape.points.size());
    for (const Vec3d& p : shape.points) {
        vector3df point(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
        // For a file point (3, 2), version -1 gives (3, -2) and version -2 gives (-3, -2).
        // Mirroring one axis reverses the winding of the outline, while mirroring both is a half
        // turn that keeps it.
        if (version < 0)
            point.Y = -point.Y;
        if (version == -2)
            point.X = -point.X;
        SectionPoints.Points.push_back(point);
    }
    return true;
}

float CLoftObject::ComputePathArea()
{
    const std::vector<vector3df>& p = PathPoints.Points;
    // Cleared first so that a path cut down below three points does not keep its earlier area.
    PathArea = 0.0f;
    if (p.size() >= 3)
        PathArea = AreaAcross(p, Normalised((p[1] - p[0]).crossProduct(p[2] - p[1])));
    return PathArea;
}

float CLoftObject::ComputeSectionArea()
{
    SectionArea = TrapezoidArea(SectionPoints.Points, [](const vector3df& p) { return Point2d{p.X, p.Y}; });
    return SectionArea;
}

int CLoftObject::TriangulateSection(std::vector<int>& indices) const
{
    Outline2d outline;
    outline.reserve(SectionPoints.Points.size());
    for (const vector3df& p : SectionPoints.Points)
        outline.push_back({protocol::SceneToMm<double>(p.X), protocol::SceneToMm<double>(p.Y)});
    DelaunayTriangulator triangulator;
    std::vector<Triangle> triangles;
    if (!TriangulatePolygon(triangulator, outline, triangles))
        return 0;
    // The caller's list is replaced only after the triangulation has succeeded. The outline was
    // filled in the order of SectionPoints.Points, so the corner numbers fit that list.
    indices.clear();
    indices.reserve(3 * triangles.size());
    for (const Triangle& t : triangles) {
        indices.push_back(t.a);
        indices.push_back(t.b);
        indices.push_back(t.c);
    }
    return static_cast<int>(indices.size());
}

LoftPointPath CLoftObject::PlaceSection(std::size_t i) const
{
    const std::vector<vector3df>& p = PathPoints.Points;
    const std::size_t n = p.size();
    // The last vertex of an open path has no outgoing segment, so the section of the vertex before
    // it is shifted along the last segment. The call goes one level deep, because vertex i - 1
    // always has a follower.
    if (!PathPoints.Closed && i + 1 == n && i > 0) {
        LoftPointPath placed = PlaceSection(i - 1);
        const vector3df move = p[i] - p[i - 1];
        TranslatePointPath(placed, move.X, move.Y, move.Z);
        return placed;
    }
    LoftPointPath placed;
    placed.Closed = 1;
    if (i >= n)
        return placed;
    // On a closed path the last vertex heads for the first one.
    const vector3df& next = i + 1 < n ? p[i + 1] : p[0];
    const vector3df dir = Normalised(next - p[i]);
    // With PathNormal (0, -1, 0) and travel along +x, side is +z, so a profile point (2, 3, 0)
    // lands at p[i] + (0, -3, 2).
    const vector3df side = Normalised(PathNormal.crossProduct(dir));
    placed.Points.reserve(ProfilePoints.Points.size());
    for (const vector3df& q : ProfilePoints.Points)
        placed.Points.push_back(p[i] + side * q.X + PathNormal * q.Y + dir * q.Z);
    return placed;
}

irr::core::plane3df CLoftObject::MiterPlane(std::size_t i) const
{
    const std::vector<vector3df>& p = PathPoints.Points;
    const std::size_t n = p.size();
    const vector3df& a = p[i];
    const vector3df& after = p[(i + 1) % n];
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at vertex 0.
    const vector3df& before = p[(i + n - 1) % n];
    // Both directions point away from the vertex and are made unit length first, otherwise the
    // longer segment would pull the bisector towards itself.
    const vector3df bisector = Normalised(Normalised(before - a) + Normalised(after - a));
    const vector3df cornerNormal = Normalised((a - before).crossProduct(after - a));
    // Being perpendicular to the bisector and to the corner's normal, m spans a plane holding
    // both. A path coming along +x and leaving along +z gives m = (0.707, 0, 0.707).
    const vector3df m = Normalised(bisector.crossProduct(cornerNormal));
    return {m, -m.dotProduct(a)};
}

LoftPointPath CLoftObject::MiteredSection(std::size_t i) const
{
    const std::size_t n = PathPoints.Points.size();
    if (n < 2 || (!PathPoints.Closed && (i == 0 || i + 1 == n)))
        return PlaceSection(i);
    const vector3df along = PathPoints.Points[i] - PathPoints.Points[(i + 1) % n];
    const irr::core::plane3df mitre = MiterPlane(i);
    LoftPointPath section = PlaceSection(i);
    const float across = mitre.Normal.dotProduct(along);
    if (across == 0.0f)
        return section;  // a void plane or a segment in the plane: the section stays square
    for (vector3df& s : section.Points) {
        // This solves Normal·(s + along * t) + D = 0 for t; the length and sign of along cancel
        // out. For a corner at the origin with that normal and along (0, 0, -2), the point (1, 0,
        // 0) gets t = 0.5 and moves to (1, 0, -1), which lies on the plane.
        const float t = -(mitre.Normal.dotProduct(s) + mitre.D) / across;
        s += along * t;
    }
    return section;
}

}  // namespace lib3d
