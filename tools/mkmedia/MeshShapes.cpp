// Faces, boxes and lamp shades of the generated models.
#include "MeshShapes.h"

#include <algorithm>

namespace mkmedia {
namespace {

Point Cross(Point a, Point b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Takes three or four corners of a flat, convex face, the first three not in one line, since the
// normal comes from them. Each face gets vertices of its own, so neighbours never share picture
// coordinates. Indices have 16 bits, which limits a mesh to 65536 vertices, or 2730 boxes of 24.
void AddFace(Mesh3ds& mesh, std::vector<Point> corners, Point outward)
{
    const Point normal = Cross(corners[1] - corners[0], corners[2] - corners[0]);
    // The first corner stays in place and the others swap. Picture coordinates are given out
    // afterwards, so in a turned quad u runs towards the corner listed last; callers that care
    // list the corners clockwise.
    if (Dot(normal, outward) < 0)
        std::reverse(corners.begin() + 1, corners.end());
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // A triangle's third corner is also its last, so it takes (0, 1) rather than (1, 1).
        const float* uv = corners.size() == 3 && i == 2 ? uvs[3] : uvs[i];
        mesh.vertices.push_back({corners[i].x, corners[i].y, corners[i].z, uv[0], uv[1]});
    }
    // A fan round the first corner: a quad becomes 0, 1, 2 and 0, 2, 3.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.indices.push_back(first);
        mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
        mesh.indices.push_back(static_cast<std::uint16_t>(first + i + 1));
    }
}

// `min` must be the lower corner on every axis; with two values exchanged, the faces across that
// axis would show inwards.
void AppendBox(Mesh3ds& mesh, Point min, Point max)
{
    const Point x{max.x - min.x, 0, 0};
    const Point y{0, max.y - min.y, 0};
    const Point z{0, 0, max.z - min.z};
    const auto quad = [&](Point p0, Point u, Point v, Point outward) {
        AddFace(mesh, {p0, p0 + u, p0 + u + v, p0 + v}, outward);
    };
    const Point down{0, -y.y, 0};
    quad({min.x, max.y, min.z}, x, down, {0, 0, -1});            // -z
    quad({max.x, max.y, max.z}, Point{} - x, down, {0, 0, 1});   // +z
    quad({max.x, max.y, min.z}, z, down, {1, 0, 0});             // +x
    quad({min.x, max.y, max.z}, Point{} - z, down, {-1, 0, 0});  // -x
    quad({min.x, max.y, max.z}, x, Point{} - z, {0, 1, 0});      // top
    quad({min.x, min.y, min.z}, x, z, {0, -1, 0});               // bottom
}

Mesh3ds Box(Point min, Point max)
{
    Mesh3ds mesh;
    AppendBox(mesh, min, max);
    return mesh;
}

// `bottom` must be above 0, or the first two corners of a side coincide and AddFace finds no
// normal to turn it by; `top` may be 0, which makes a pyramid.
void AppendOpenFrustum(Mesh3ds& mesh, Point centre, float bottom, float top, float y0, float y1)
{
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int side = 0; side < 4; ++side) {
        const float* a = signs[side];
        const float* b = signs[(side + 1) % 4];
        const std::vector<Point> corners = {{centre.x + a[0] * bottom, y0, centre.z + a[1] * bottom},
                                            {centre.x + b[0] * bottom, y0, centre.z + b[1] * bottom},
                                            {centre.x + b[0] * top, y1, centre.z + b[1] * top},
                                            {centre.x + a[0] * top, y1, centre.z + a[1] * top}};
        const Point outward{(a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2};
        AddFace(mesh, corners, outward);
        // The same corners again for the inside: AddFace works on its own copy and winds this one
        // the other way.
        AddFace(mesh, corners, Point{} - outward);
    }
}

}  // namespace mkmedia
