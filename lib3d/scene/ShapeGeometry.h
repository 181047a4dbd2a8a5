// 2D outlines of shaped boards and profiles: the vertex record with its corner value and
// formula texts, and the text form "x,y,r,xExp,yExp,rExp;..." that templates store.
#pragma once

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

}  // namespace lib3d
