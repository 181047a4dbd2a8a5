// Parts of the furniture models.
#include "FurnitureModel.h"

#include "tools/mkmedia/MeshShapes.h"

#include <cmath>
#include <numbers>

namespace mkpalette {

using mkmedia::AddFace;
using mkmedia::Point;

// Turns boxes, upright cylinders and bars into mesh faces gathered by part name. Each shape call
// first fetches its part by a linear search, and a new name appends one, so calls sharing a name
// grow a single mesh and the colour of the first call stays. The returned reference points into a
// vector, so it holds only until the next new part is added.
mkmedia::Mesh3ds& FurnitureModel::Part(const std::string& name, Colour colour)
{
    for (mkmedia::Mesh3ds& part : parts)
        if (part.objectName == name)
            return part;
    mkmedia::Mesh3ds& part = parts.emplace_back();
    part.objectName = part.materialName = name;
    part.red = colour.r;
    part.green = colour.g;
    part.blue = colour.b;
    return part;
}

void FurnitureModel::Box(const std::string& part, Colour colour, Vec min, Vec max)
{
    mkmedia::AppendBox(Part(part, colour), {min.x, min.y, min.z}, {max.x, max.y, max.z});
}

void FurnitureModel::Cylinder(const std::string& part, Colour colour, float x, float z, float r0, float r1, float y0,
                              float y1, int sides)
{
    mkmedia::Mesh3ds& mesh = Part(part, colour);
    // Corner i of the ring. The last facet asks for i = sides, a full turn, which lands on corner
    // 0 again up to rounding.
    const auto at = [&](int i, float r, float y) {
        const double a = 2 * std::numbers::pi * i / sides;
        return Point{x + r * static_cast<float>(std::cos(a)), y, z + r * static_cast<float>(std::sin(a))};
    };
    for (int i = 0; i < sides; ++i) {
        // Direction through the middle of the facet. It stays horizontal for a cone too, so it is
        // not the slanted face's exact normal.
        const double mid = 2 * std::numbers::pi * (i + 0.5) / sides;
        const Point outward{static_cast<float>(std::cos(mid)), 0, static_cast<float>(std::sin(mid))};
        // A radius of 0 collapses that ring to a point on the axis, so the side becomes a triangle
        // and that end gets no cap.
        if (r0 > 0 && r1 > 0)
            AddFace(mesh, {at(i, r0, y0), at(i + 1, r0, y0), at(i + 1, r1, y1), at(i, r1, y1)}, outward);
        else if (r0 > 0)
            AddFace(mesh, {at(i, r0, y0), at(i + 1, r0, y0), Point{x, y1, z}}, outward);
        else
            AddFace(mesh, {at(i, r1, y1), at(i + 1, r1, y1), Point{x, y0, z}}, outward);
        if (r0 > 0)
            AddFace(mesh, {Point{x, y0, z}, at(i, r0, y0), at(i + 1, r0, y0)}, Point{0, -1, 0});
        if (r1 > 0)
            AddFace(mesh, {Point{x, y1, z}, at(i, r1, y1), at(i + 1, r1, y1)}, Point{0, 1, 0});
    }
}

void FurnitureModel::Bar(const std::string& part, Colour colour, float y, float z, float r, float x0, float x1,
                         int sides)
{
    mkmedia::Mesh3ds& mesh = Part(part, colour);
    // The ring lies in the y-z plane here, and one radius serves both ends, so both caps are drawn
    // every time.
    const auto at = [&](int i, float x) {
        const double a = 2 * std::numbers::pi * i / sides;
        return Point{x, y + r * static_cast<float>(std::cos(a)), z + r * static_cast<float>(std::sin(a))};
    };
    for (int i = 0; i < sides; ++i) {
        const double mid = 2 * std::numbers::pi * (i + 0.5) / sides;
        const Point outward{0, static_cast<float>(std::cos(mid)), static_cast<float>(std::sin(mid))};
        AddFace(mesh, {at(i, x0), at(i + 1, x0), at(i + 1, x1), at(i, x1)}, outward);
        AddFace(mesh, {Point{x0, y, z}, at(i, x0), at(i + 1, x0)}, Point{-1, 0, 0});
        AddFace(mesh, {Point{x1, y, z}, at(i, x1), at(i + 1, x1)}, Point{1, 0, 0});
    }
}

}  // namespace mkpalette
