// Boxes and faces for the generated models, in the engine's axes (y up, left-handed), each face
// wound so that it shows to the side it faces.
#pragma once

#include "Writer3ds.h"

#include <vector>

namespace mkmedia {

// How much of the view window glass lets through, in percent.
constexpr std::uint8_t GlassTransparency = 60;

struct Point {
    float x = 0;
    float y = 0;
    float z = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Appends a face whose corners go round it; the picture spans it once, u from the first corner
// to the second, v from the first to the last. `outward` is the side the face must show to: the
// corners are turned round when they do not wind clockwise seen from there, the engine's front.
void AddFace(Mesh3ds& mesh, std::vector<Point> corners, Point outward);

// Appends the six faces of the box, each with the picture upright seen from outside: u along the
// face from left to right, v from its top down (top and bottom: u along x).
void AppendBox(Mesh3ds& mesh, Point min, Point max);

// A mesh of one box.
[[nodiscard]] Mesh3ds Box(Point min, Point max);

// Appends a four-sided frustum standing on y0 up to y1, centred on (x, z), square: `bottom` and
// `top` are the half sides; the side faces show outwards and inwards, the bottom is open.
void AppendOpenFrustum(Mesh3ds& mesh, Point centre, float bottom, float top, float y0, float y1);

}  // namespace mkmedia
