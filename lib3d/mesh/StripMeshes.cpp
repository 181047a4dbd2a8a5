// Strip and band builders over the quad pattern: for rows at 0..n-1 and n..2n-1, segment i is
// (i, n+i, n+i+1), (i, n+i+1, i+1), or (i, n+i+1, n+i), (i, i+1, n+i+1) turned over.
#include "lib3d/mesh/StripMeshes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/OutlineGeometry.h"

#include <plane3d.h>

#include <vector>

namespace lib3d {
namespace {

using irr::u32;
using irr::core::vector2df;
using irr::core::vector3df;
using irr::video::S3DVertex;

// Collects the vertices and indices of one piece before its buffer is created. Quad relies on the
// vertex order: the first row at 0..n-1, then the second row at n..2n-1. Indices are not checked
// against the vertices.
struct BufferLists {
    std::vector<S3DVertex> vertices;
    std::vector<u32> indices;

    void Triangle(u32 a, u32 b, u32 c) { indices.insert(indices.end(), {a, b, c}); }
    // n is the row length and i + 1 must stay below it. For n = 3 and i = 0 the triangles are (0,
    // 3, 4) and (0, 4, 1), or flipped (0, 4, 3) and (0, 1, 4).
    void Quad(u32 i, u32 n, bool flip)
    {
        if (flip) {
            Triangle(i, n + i + 1, n + i);
            Triangle(i, i + 1, n + i + 1);
        } else {
            Triangle(i, n + i, n + i + 1);
            Triangle(i, n + i + 1, i + 1);
        }
    }
    [[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> Create() const
    {
        return CreateStandardBuffer(vertices, indices);
    }
};

// The order of the corners decides which way the normal points; swapping two of them reverses it.
vector3df PlaneNormal(const vector3df& a, const vector3df& b, const vector3df& c)
{
    return irr::core::plane3df(a, b, c).Normal;
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> EmptyBuffer()
{
    return BufferLists{}.Create();
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildStrip(const PointList& points, const vector3df& offset, bool flip)
{
    const u32 n = points.size();
    if (n < 2)
        return EmptyBuffer();
    // These are the corners of the first triangle that Quad emits for segment 0, in the same
    // order, so normal and winding agree. A strip running towards +x with an upward offset faces
    // -z, or +z when flipped. The one normal serves the whole strip, even where the polyline
    // bends.
    const vector3df normal = flip ? PlaneNormal(points[0], points[1] + offset, points[0] + offset)
                                  : PlaneNormal(points[0], points[0] + offset, points[1] + offset);
    BufferLists lists;
    lists.vertices.reserve(2 * std::size_t(n));
    lists.indices.reserve(6 * std::size_t(n - 1));
    // Because u alternates, each segment spans the full texture width, and neighbouring segments
    // show it mirrored.
    for (u32 i = 0; i < n; ++i)
        lists.vertices.emplace_back(points[i], normal, irr::video::SColor(kBuilderGrey), vector2df(float(i % 2), 0.0f));
    for (u32 i = 0; i < n; ++i)
        lists.vertices.emplace_back(points[i] + offset, normal, irr::video::SColor(kBuilderGrey),
                                    vector2df(float(i % 2), 1.0f));
    // n points have n - 1 segments; the last pair is not joined back to the first.
    for (u32 i = 0; i + 1 < n; ++i)
        lists.Quad(i, n, flip);
    return lists.Create();
}

}  // namespace

// A negative height puts the second row below the points, which also reverses the direction the
// strip faces.
quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildPolygonMesh(const PointList& points, float height, bool flip)
{
    return BuildStrip(points, {0.0f, height, 0.0f}, flip);
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildPolygonMeshAlt(const PointList& points, float dx, float dy, float dz,
                                                            bool flip)
{
    return BuildStrip(points, {dx, dy, dz}, flip);
}

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSweepMesh(const PointList& a, const PointList& b, bool closed,
                                                         bool flip)
{
    const u32 n = a.size();
    quvavr::IrrPtr<irr::scene::IMeshBuffer> buffer;
    // Points of b beyond the length of a are not used. The short-input case still yields an
    // animated mesh, holding one empty buffer.
    if (n < 2 || b.size() < n) {
        buffer = EmptyBuffer();
    } else {
        vector3df normal = PlaneNormal(a[0], b[0], b[1]);
        // Quad reverses the winding when flipped, so the normal has to be reversed with it.
        if (flip)
            normal = -normal;
        BufferLists lists;
        lists.vertices.reserve(2 * std::size_t(n));
        for (u32 i = 0; i < n; ++i)
            lists.vertices.emplace_back(a[i], normal, irr::video::SColor(kBuilderWhite), vector2df(float(i % 2), 0.0f));
        for (u32 i = 0; i < n; ++i)
            lists.vertices.emplace_back(b[i], normal, irr::video::SColor(kBuilderWhite), vector2df(float(i % 2), 1.0f));
        for (u32 i = 0; i + 1 < n; ++i)
            lists.Quad(i, n, flip);
        // Quad cannot make the closing segment, since its i + 1 would run into the second row. The
        // indices are wrapped by hand instead: for n = 3 they are (2, 5, 3) and (2, 3, 0), or
        // flipped (2, 3, 5) and (2, 0, 3).
        if (closed) {
            if (flip) {
                lists.Triangle(n - 1, n, 2 * n - 1);
                lists.Triangle(n - 1, 0, n);
            } else {
                lists.Triangle(n - 1, 2 * n - 1, n);
                lists.Triangle(n - 1, n, 0);
            }
        }
        buffer = lists.Create();
    }
    return CreateAnimatedMesh({&buffer, 1});
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildBandMesh(const PointList& a, const PointList& b, float height,
                                                      bool flip)
{
    const u32 n = a.size();
    if (n < 2 || b.size() < n)
        return EmptyBuffer();
    PointList all(a);
    // All of b counts towards the texture rectangle, including points past the first n that get no
    // vertices.
    for (u32 i = 0; i < b.size(); ++i)
        all.push_back(b[i]);
    const RectXZ rect = PointsBoundsXZ(all);
    const double width = rect.xTo - rect.xFrom;
    const double depth = rect.zTo - rect.zFrom;
    // Both extents are divisors in the texture coordinates below, so a flat rectangle has to leave
    // here.
    if (width == 0.0 || depth == 0.0)
        return EmptyBuffer();

    vector3df normal = PlaneNormal(a[0], b[0], b[1]);
    if (flip)
        normal = -normal;
    const vector3df raise(0.0f, height, 0.0f);
    BufferLists lists;
    lists.vertices.reserve(2 * std::size_t(n));
    auto add = [&](const vector3df& p) {
        // The rectangle includes the origin, so a band away from it covers only part of the
        // texture: x from 10 to 20 gives u from 0.5 to 1. Raising the point does not matter here,
        // as only x and z are read.
        const vector2df uv(static_cast<float>((p.X - rect.xFrom) / width), static_cast<float>((p.Z - rect.zFrom) / depth));
        lists.vertices.emplace_back(p + raise, normal, irr::video::SColor(kBuilderWhite), uv);
    };
    for (u32 i = 0; i < n; ++i)
        add(a[i]);
    for (u32 i = 0; i < n; ++i)
        add(b[i]);

    // Exact comparison on purpose: rows that only nearly meet keep their quad.
    auto same = [](const vector3df& p, const vector3df& q) { return p.X == q.X && p.Y == q.Y && p.Z == q.Z; };
    const bool sharedStart = same(b[0], a[0]);
    const bool sharedEnd = same(b[n - 1], a[n - 1]);
    // Vertices 0 and n coincide, so one triangle of segment 0 would have no area. Only the other
    // is emitted, and the quad loop then starts at segment 1.
    if (sharedStart) {
        if (flip)
            lists.Triangle(0, 1, n + 1);
        else
            lists.Triangle(0, n + 1, 1);
    }
    // Here vertices n - 1 and 2n - 1 coincide, and n - 1 stands in for both. With n = 4 the
    // triangle is (2, 6, 3), or flipped (2, 3, 6).
    if (sharedEnd) {
        if (flip)
            lists.Triangle(n - 2, n - 1, 2 * n - 2);
        else
            lists.Triangle(n - 2, 2 * n - 2, n - 1);
    }
    const u32 firstQuad = sharedStart ? 1 : 0;
    const u32 quadEnd = sharedEnd ? n - 2 : n - 1;  // one past the last quad segment
    // With n = 2 and a shared end the range is empty, because the single segment has already been
    // emitted as a triangle.
    for (u32 i = firstQuad; i < quadEnd; ++i)
        lists.Quad(i, n, flip);
    return lists.Create();
}

quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromTwoOutlines(const PointList& a, const PointList& b,
                                                                   float height, bool flip)
{
    const quvavr::IrrPtr<irr::scene::IMeshBuffer> buffer = BuildBandMesh(a, b, height, flip);
    return CreateAnimatedMesh({&buffer, 1});
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildBandEndCaps(const PointList& a, const PointList& b, float height)
{
    const u32 n = a.size();
    if (n < 1 || b.size() < n)
        return EmptyBuffer();
    const vector3df raise(0.0f, height, 0.0f);
    BufferLists lists;
    // A single point per row is enough here; both caps then stand in the same place.
    for (const u32 end : {0u, n - 1}) {
        // The corners go round the quad, from a up, across to b and down. Each cap has its own
        // four vertices because its normal differs from the other's.
        const vector3df corners[] = {a[end], a[end] + raise, b[end] + raise, b[end]};
        const vector3df normal = PlaneNormal(corners[0], corners[1], corners[2]);
        for (const vector3df& corner : corners)
            lists.vertices.emplace_back(corner, normal, irr::video::SColor(kBuilderWhite), vector2df(0.0f, 0.0f));
    }
    // Each cap is split along the diagonal from its first to its third corner; the second cap
    // repeats the first with 4 added. Quad does not fit, since it expects two rows.
    lists.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    return lists.Create();
}

}  // namespace lib3d
