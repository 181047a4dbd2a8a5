// Helpers shared by the furniture shape files.
#pragma once

#include "FurnitureShapes.h"

namespace mkpalette {
namespace shapes {

inline constexpr Colour Chrome{196, 198, 204};
inline constexpr Colour Black{32, 32, 34};
inline constexpr Colour DarkWood{72, 50, 34};

// The colour made lighter (f > 1) or darker.
[[nodiscard]] Colour Shade(Colour c, float f);
// Four square legs of `side` reaching `height`, their outer faces `inset` inside the w x d outline.
void Legs(FurnitureModel& m, Colour colour, float w, float d, float side, float height, float inset);
// Door or drawer fronts in a grid over [x0, x1] x [y0, y1], standing out of the face at z towards
// -z, each with a handle.
void Fronts(FurnitureModel& m, Colour colour, Colour handle, float x0, float x1, float y0, float y1, float z, int across,
            int down, bool drawerHandles);

}  // namespace shapes

// The kitchen, bathroom, lighting and decoration shapes.
[[nodiscard]] FurnitureModel BuildRoomShape(Shape shape, ShapeSize size, Colour main, Colour trim, int count);

}  // namespace mkpalette
