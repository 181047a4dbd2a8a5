// Flat polygon and slab builders: triangulate the outline in plan millimetres, then build each
// face from the scene points with one reference normal.
#include "lib3d/scene/geometry/FlatMeshes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/StripMeshes.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/geometry/FaceBuilding.h"
#include "lib3d/scene/geometry/Triangulate.h"

#include <plane3d.h>

#include <optional>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector2df;
using irr::core::vector3df;
using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;
using UvFunction = std::function<vector2df(const vector3df&)>;

// The span owns nothing: the list must outlive it.
std::span<const vector3df> View(const PointList& points)
{
    return points;
}

// Maps the rectangle's `from` corner to (0, 0) and its `to` corner to (1, 1). For x from 2 to 6, a
// point at X = 3 gets (3 - 2) / 4 = 0.25. A side of zero length gives 0 instead of a division by
// zero. The rectangle is captured by value, so the returned function does not depend on the
// caller's `rect`.
UvFunction RectUv(const RectXZ& rect)
{
    const double width = rect.xTo - rect.xFrom;
    const double depth = rect.zTo - rect.zFrom;
    return [=](const vector3df& p) {
        return vector2df(width != 0.0 ? static_cast<float>((p.X - rect.xFrom) / width) : 0.0f,
                         depth != 0.0 ? static_cast<float>((p.Z - rect.zFrom) / depth) : 0.0f);
    };
}

// Works on its own copy of the list, so the caller's points keep their heights and can still serve
// as the other cap.
PointList Raised(PointList points, float dy)
{
    for (irr::u32 i = 0; i < points.size(); ++i)
        points[i].Y += dy;
    return points;
}

// Repeats the first point at the end so that the side band also covers the edge from the last
// point back to the first. An empty list stays empty.
PointList Ring(PointList points)
{
    if (points.size() > 0) {
        // Copied out first, because push_back may move the storage that points[0] lies in.
        const vector3df first = points[0];
        points.push_back(first);
    }
    return points;
}

// The side band faces out when f holds: by the thickness's sign, turned over by the flip flag.
bool SideFacing(bool flip, float thickness)
{
    // Zero counts as a positive thickness: it gives true without `flip` and false with it. A
    // thickness of -0.2 gives the opposite of both.
    return flip ? thickness < 0.0f : thickness >= 0.0f;
}

// Points away from the slab's body. A thickness of 0.2 gives (0, -1, 0); -0.2 gives (0, 1, 0),
// since the slab then hangs below its base height and the base is its upper face.
vector3df BottomNormal(float thickness)
{
    vector3df normal(0.0f, -thickness, 0.0f);
    return normal.normalize();
}

// Shows the notice itself, so a caller only has to return null.
bool HasEnoughPoints(const PointList& points)
{
    if (points.size() >= 3)
        return true;
    ShowFaceNotice(kTooFewPointsNotice);
    return false;
}

// The triangles index `points` in its own order. An empty result counts as a failure too, so
// callers may read the first triangle of whatever they get back.
std::optional<std::vector<Triangle>> TriangulateOutline(const PointList& points)
{
    DelaunayTriangulator triangulator;
    std::vector<Triangle> triangles;
    if (!TriangulatePolygon(triangulator, ToPlanPolygon(points), triangles) || triangles.empty()) {
        ShowFaceNotice(kTriangulationNotice);
        return std::nullopt;
    }
    return triangles;
}

// "A^L$$B" gives "A" and "B": the text from the mark on is cut away, and empty pieces are dropped
// so that they never become holes without points.
std::vector<std::string> HoleItems(std::string_view holes)
{
    std::vector<std::string> items;
    const TextList pieces = SplitByDelimiter(holes, "$");
    for (irr::u32 i = 0; i < pieces.size(); ++i) {
        std::string item = pieces[i];
        const std::size_t mark = item.find('^');
        // A mark in first place is left alone; cutting there would empty the item and drop it.
        if (mark != std::string::npos && mark > 0)
            item.erase(mark);
        if (!item.empty())
            items.push_back(std::move(item));
    }
    return items;
}

// Bottom and top faces, then the side band, of a slab whose caps share their triangles.
std::vector<BufferPtr> SlabBuffers(const PointList& bottom, const PointList& top, std::span<const Triangle> triangles,
                                   const UvFunction& uv, float thickness, bool bandFacing)
{
    const vector3df normal = BottomNormal(thickness);
    std::vector<BufferPtr> buffers;
    // Both caps use the same triangles. The opposite reference normals make BuildOrientedFace wind
    // them in opposite directions, so no second triangulation is needed.
    buffers.push_back(BuildOrientedFace(View(bottom), triangles, normal, uv));
    buffers.push_back(BuildOrientedFace(View(top), triangles, -normal, uv));
    buffers.push_back(BuildPolygonMesh(Ring(bottom), thickness, bandFacing));
    return buffers;
}

}  // namespace

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildFlatPolygonMesh(const PointList& points, bool flip)
{
    if (!HasEnoughPoints(points))
        return {};
    const std::optional<std::vector<Triangle>> triangles = TriangulateOutline(points);
    if (!triangles)
        return {};
    // TriangulateOutline returns no empty list, so there is a first triangle. Its normal becomes
    // the reference for the whole face; with `flip`, b and c change places, which negates that
    // normal and so turns every triangle.
    const Triangle& first = triangles->front();
    const vector3df reference = flip ? irr::core::plane3df(points[first.a], points[first.c], points[first.b]).Normal
                                     : irr::core::plane3df(points[first.a], points[first.b], points[first.c]).Normal;
    const BufferPtr buffer = BuildOrientedFace(View(points), *triangles, reference, RectUv(PointsBoundsXZ(points)));
    return CreateAnimatedMesh({&buffer, 1});
}

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildFlatPolygonMeshFromText(float height, std::string_view outline,
                                                                       bool flip)
{
    return BuildFlatPolygonMesh(ParsePlanPoints(outline, height), flip);
}

// `flip` affects only the side band. Which way the two caps face depends on the sign of
// `thickness` alone.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabMesh(float x, float z, float baseHeight, std::string_view outline,
                                                        float thickness, bool flip)
{
    const PointList bottom = ParsePlanPoints(outline, baseHeight);
    if (!HasEnoughPoints(bottom))
        return {};
    const std::optional<std::vector<Triangle>> triangles = TriangulateOutline(bottom);
    if (!triangles)
        return {};
    // The same text is read again with only the height changed, so point i of the top lies over
    // point i of the bottom and the triangles fit both.
    const PointList top = ParsePlanPoints(outline, baseHeight + thickness);
    const std::vector<BufferPtr> buffers = SlabBuffers(bottom, top, *triangles, RectUv(ParsePolylineText(x, z, outline)),
                                                       thickness, SideFacing(flip, thickness));
    return CreateAnimatedMesh(buffers);
}

// Appends the points of each hole to both caps, triangulates the plan once, and uses the resulting
// indices for the bottom and the top. The minimum of three points is checked for the outline only,
// not for the holes.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabWithHolesMesh(float x, float z, float baseHeight,
                                                                 std::string_view outline, std::string_view holes,
                                                                 float thickness, bool flip)
{
    PointList bottom = ParsePlanPoints(outline, baseHeight);
    if (!HasEnoughPoints(bottom))
        return {};
    PointList top = ParsePlanPoints(outline, baseHeight + thickness);
    // Must be taken before hole points are appended: it is the only record of where the outline
    // ends in `bottom`.
    const std::size_t outlineCount = bottom.size();
    const std::vector<std::string> items = HoleItems(holes);
    std::vector<Outline2d> holeOutlines;
    // Bottom and top receive the hole points in the same order, so one index means the same corner
    // in both. With an outline of 4 points and a hole of 4, indices 0 to 3 are the outline and 4
    // to 7 the hole.
    for (const std::string& item : items) {
        const PointList holeBottom = ParsePlanOutline(item, baseHeight);
        holeOutlines.push_back(ToPlanPolygon(holeBottom));
        for (irr::u32 i = 0; i < holeBottom.size(); ++i)
            bottom.push_back(holeBottom[i]);
        const PointList holeTop = ParsePlanOutline(item, baseHeight + thickness);
        for (irr::u32 i = 0; i < holeTop.size(); ++i)
            top.push_back(holeTop[i]);
    }

    DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<Triangle> triangles;
    // Holds outline and hole points alike; only its first `outlineCount` points are passed on as
    // the outer outline.
    const Outline2d plan = ToPlanPolygon(bottom);
    if (!TriangulatePolygonWithHoles(triangulator, std::span(plan).first(outlineCount), holeOutlines, vertices,
                                     triangles) ||
        triangles.empty()) {
        ShowFaceNotice(kTriangulationNotice);
        return {};
    }

    const bool facing = SideFacing(flip, thickness);
    const vector3df normal = BottomNormal(thickness);
    const UvFunction uv = RectUv(ParsePolylineText(x, z, outline));
    std::vector<BufferPtr> buffers;
    buffers.push_back(BuildOrientedFace(View(bottom), triangles, normal, uv));
    buffers.push_back(BuildOrientedFace(View(top), triangles, -normal, uv));
    // `bottom` now ends with the hole points, so the outer ring is taken from its first
    // `outlineCount` points. Ringing the whole list would join the outline to the holes.
    PointList outerRing;
    for (std::size_t i = 0; i < outlineCount; ++i)
        outerRing.push_back(bottom[static_cast<irr::u32>(i)]);
    buffers.push_back(BuildPolygonMesh(Ring(outerRing), thickness, !facing));
    for (const std::string& item : items)
        buffers.push_back(BuildPolygonMesh(Ring(ParsePlanPoints(item, baseHeight)), thickness, facing));
    return CreateAnimatedMesh(buffers);
}

// There is no text to read a second time, so the top is a raised copy of the same points. Each
// point keeps its own height plus `thickness`, and the triangles stay valid for both caps.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSlabMeshFromPoints(const PointList& points, float thickness, bool flip)
{
    if (!HasEnoughPoints(points))
        return {};
    const std::optional<std::vector<Triangle>> triangles = TriangulateOutline(points);
    if (!triangles)
        return {};
    const std::vector<BufferPtr> buffers = SlabBuffers(points, Raised(points, thickness), *triangles,
                                                       RectUv(PointsBoundsXZ(points)), thickness,
                                                       SideFacing(flip, thickness));
    return CreateAnimatedMesh(buffers);
}

std::vector<Outline2d> ParseHoleOutlines(std::string_view holes)
{
    // The height of 0 has no effect, as ToPlanPolygon drops Y.
    std::vector<Outline2d> outlines;
    for (const std::string& item : HoleItems(holes))
        outlines.push_back(ToPlanPolygon(ParsePlanOutline(item, 0.0f)));
    return outlines;
}

}  // namespace lib3d
