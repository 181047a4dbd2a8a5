// Circle outlines of shaped ceilings.
#include "lib3d/scene/rooms/CeilingShapes.h"

#include <cmath>

namespace lib3d {

void CircleOutline::GeneratePoints()
{
    // The plan's circles use this value for a full turn; the outline closes through the builder.
    constexpr double kTurn = 6.28318;
    outline.points.clear();
    if (segments <= 0)
        return;
    outline.points.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double angle = i * kTurn / segments;
        outline.points.push_back({radius * std::cos(angle), radius * std::sin(angle), centre.z});
    }
}

}  // namespace lib3d
