// Room slabs, surround-ceiling profiles and strip solids, built from the strip and band pieces.
#include "lib3d/mesh/SurfaceMeshes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/MeshMeasures.h"
#include "lib3d/mesh/OutlineGeometry.h"
#include "lib3d/mesh/StripMeshes.h"

#include <plane3d.h>

#include <array>
#include <vector>

namespace lib3d {
namespace {

using irr::u32;
using irr::core::vector2df;
using irr::core::vector3df;
using BufferPtr = quvavr::IrrPtr<irr::scene::IMeshBuffer>;

// One face of a room slab: a vertex per outline point, the given triangles in the given
// winding, the normal of the first of them.
BufferPtr BuildSurfaceFace(const PointList& points, const std::vector<std::array<u32, 3>>& triangles,
                           const RectXZ& rect, bool swapSecondAndThird)
{
    // The extents keep their sign, so a rectangle that runs backwards still maps properly: from 6
    // to 2, a point at X = 3 gets u = (3 - 6) / -4 = 0.75.
    const double width = rect.xTo - rect.xFrom;
    const double depth = rect.zTo - rect.zFrom;
    std::vector<irr::video::S3DVertex> vertices;
    std::vector<u32> indices;
    // The exact zero tests protect the two divisions below, and the triangle test protects
    // wound.front(). When one fails, both lists stay empty and the buffer is made without
    // geometry, so the caller's other buffers keep their places.
    if (width != 0.0 && depth != 0.0 && !triangles.empty()) {
        std::vector<std::array<u32, 3>> wound = triangles;
        if (swapSecondAndThird) {
            for (auto& t : wound)
                std::swap(t[1], t[2]);
        }
        const std::array<u32, 3>& first = wound.front();
        // Taken after the swap, so that the normal turns over together with the winding. All
        // vertices share it, which suits a face whose points lie at one height.
        const vector3df normal = irr::core::plane3df(points[first[0]], points[first[1]], points[first[2]]).Normal;
        vertices.reserve(points.size());
        for (u32 i = 0; i < points.size(); ++i) {
            const vector3df& p = points[i];
            const vector2df uv(static_cast<float>((p.X - rect.xFrom) / width), static_cast<float>((p.Z - rect.zFrom) / depth));
            vertices.emplace_back(p, normal, irr::video::SColor(kBuilderGrey), uv);
        }
        indices.reserve(3 * wound.size());
        for (const auto& t : wound)
            indices.insert(indices.end(), t.begin(), t.end());
    }
    return CreateStandardBuffer(vertices, indices);
}

PointList ClosedRing(PointList points)
{
    if (points.size() > 0) {
        // Copied out first, because push_back may move the list's storage while it still needs the
        // value. An empty list has no first point and stays empty.
        const vector3df first = points[0];
        points.push_back(first);
    }
    return points;
}

}  // namespace

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildRoomSurfaceMesh(float x0, float z0, float elevation,
                                                               std::string_view outline,
                                                               std::string_view triangleText, float thickness,
                                                               bool flip)
{
    const PointList lower = ParsePlanPoints(outline, elevation);
    const PointList upper = ParsePlanPoints(outline, elevation + thickness);
    const irr::core::array<irr::u16> numbers = ParseIndexListSemicolon(triangleText);
    std::vector<std::array<u32, 3>> triangles;
    // Numbers left over after the last full triple are ignored: of seven, the seventh is dropped.
    // Writing t + 2 on the left avoids an unsigned size() - 2, which would wrap for a list of
    // fewer than two.
    for (u32 t = 0; t + 2 < numbers.size(); t += 3) {
        const std::array<u32, 3> triangle{numbers[t], numbers[t + 1], numbers[t + 2]};
        // Both point lists come from the same outline text and differ in height alone, so a number
        // checked against lower also holds for upper.
        if (triangle[0] < lower.size() && triangle[1] < lower.size() && triangle[2] < lower.size())
            triangles.push_back(triangle);
    }
    const RectXZ rect = ParsePolylineText(x0, z0, outline);
    // The two faces take opposite flip values and so look away from each other. The band's facing
    // depends on the sign of the thickness as well: at -0.5 it is false without flip and true with
    // it, at 0.5 the reverse.
    const BufferPtr buffers[] = {
        BuildSurfaceFace(lower, triangles, rect, flip),
        BuildSurfaceFace(upper, triangles, rect, !flip),
        // From the second face back to the first.
        BuildPolygonMesh(ClosedRing(upper), -thickness, flip ? thickness < 0.0f : thickness >= 0.0f),
    };
    return CreateAnimatedMesh(buffers);
}

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSurroundCeilingMesh(const PointList& points, float height,
                                                                   bool closed, float width)
{
    PointList a(points);
    // The offset is worked out on the open list, with closed passed as a flag. Repeating the first
    // point before this step would put a segment of no length into the polyline.
    PointList b = OffsetPolyline(points, closed, width);
    if (closed) {
        a = ClosedRing(a);
        b = ClosedRing(b);
    }
    // The band and the side along the offset edge share this facing, and the side along the given
    // points takes the opposite one. A width of zero counts as negative here.
    const bool facing = width > 0.0f;
    std::vector<BufferPtr> buffers{BuildBandMesh(a, b, 0.0f, facing), BuildPolygonMesh(a, height, !facing),
                                   BuildPolygonMesh(b, height, facing)};
    if (!closed)
        buffers.push_back(BuildBandEndCaps(a, b, height));
    return CreateAnimatedMesh(buffers);
}

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromPointStrip(const PointList& points, float height)
{
    const u32 n = points.size();
    PointList a;
    PointList b;
    // For six points a becomes 0, 1, 2 and b becomes 5, 4, 3, so entries with the same index lie
    // across the strip from each other.
    for (u32 i = 0; i < n / 2; ++i)
        a.push_back(points[i]);
    // The test reads i before it is lowered, so the body sees n - 1 down to n / 2, and an empty
    // outline ends the loop at once.
    for (u32 i = n; i-- > n / 2;)
        b.push_back(points[i]);
    // The sign of the area tells which way the outline turns. The walls and the band at the full
    // height take the inverse of this value and the band at 0 takes the value itself, so reversing
    // the outline switches all three together.
    const bool facing = PolygonAreaXZ(points) < 0.0f;
    const BufferPtr buffers[] = {BuildPolygonMesh(ClosedRing(points), height, !facing),
                                 BuildBandMesh(a, b, height, !facing), BuildBandMesh(a, b, 0.0f, facing)};
    return CreateAnimatedMesh(buffers);
}

}  // namespace lib3d
