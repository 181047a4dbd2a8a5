// Wall faces with openings and the opening reveals.
#include "lib3d/scene/geometry/WallFaceMeshes.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/mesh/StripMeshes.h"
#include "lib3d/scene/geometry/FaceBuilding.h"
#include "lib3d/scene/geometry/Triangulate.h"

#include <plane3d.h>

#include <vector>

namespace lib3d {

using irr::core::vector2df;
using irr::core::vector3df;

// The openings go in as holes of the wall's rectangle, the flat result is lifted to z = 0, and the
// normal of the plane through the outline's first three points is the reference by which the faces
// are oriented. A null result means the notice has already been shown.
quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildWallFaceMesh(double length, double height,
                                                            std::span<const Outline2d> openings)
{
    const Outline2d outline = RectangleOutlinePoints({length, height, 1, 1, 0.0, 0.0});
    DelaunayTriangulator triangulator;
    std::vector<Point2d> vertices;
    std::vector<Triangle> triangles;
    // Triangulation can succeed and still keep nothing, for instance when an opening covers the
    // whole wall, so an empty list counts as a failure too.
    if (!TriangulatePolygonWithHoles(triangulator, outline, openings, vertices, triangles) || triangles.empty()) {
        ShowFaceNotice(kTriangulationNotice);
        return {};
    }
    auto scenePoint = [](Point2d p) { return vector3df(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f); };
    const vector3df reference =
        irr::core::plane3df(scenePoint(outline[0]), scenePoint(outline[1]), scenePoint(outline[2])).Normal;
    std::vector<vector3df> points;
    points.reserve(vertices.size());
    for (const Point2d& p : vertices)
        points.push_back(scenePoint(p));
    // For length 4 and height 3, the point (1, 0.75) gets u = (1 + 2) / 4 = 0.75 and v = (3 -
    // 0.75) / 3 = 0.75.
    const auto uv = [&](const vector3df& p) {
        return vector2df(static_cast<float>((p.X + length / 2.0) / length), static_cast<float>((height - p.Y) / height));
    };
    const quvavr::IrrPtr<irr::scene::IMeshBuffer> buffer = BuildOrientedFace(points, triangles, reference, uv);
    return CreateAnimatedMesh({&buffer, 1});
}

quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildOpeningRevealMesh(std::span<const Point2d> outline, float depth, int plane,
                                                              bool flip)
{
    // The size test also guarantees that points[0] exists when the band is closed below.
    if (outline.size() < 2 || plane < 0 || plane > 2)
        return {};
    PointList points;
    points.reserve(outline.size() + 1);
    for (const Point2d& p : outline) {
        const float x = static_cast<float>(p.x);
        const float y = static_cast<float>(p.y);
        // The outline point (2, 3) becomes (0, 2, 3), (3, 0, 2) or (2, 3, 0) for planes 0, 1 and
        // 2; the coordinate left at zero is the axis of the sweep.
        points.push_back(plane == 0 ? vector3df(0.0f, x, y) : plane == 1 ? vector3df(y, 0.0f, x) : vector3df(x, y, 0.0f));
    }
    // Closed along the foot too: under a door the wall's depth has no floor, and the ground
    // beneath the house would show through as a strip.
    const vector3df first = points[0];
    points.push_back(first);
    const vector3df sweep = plane == 0 ? vector3df(depth, 0, 0) : plane == 1 ? vector3df(0, depth, 0) : vector3df(0, 0, depth);
    return BuildPolygonMeshAlt(points, sweep.X, sweep.Y, sweep.Z, flip);
}

}  // namespace lib3d
