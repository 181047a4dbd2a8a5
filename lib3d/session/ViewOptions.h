// The view options the host sets: walking through walls, the person figure, the map inset and
// its box, the orbit's tilt and step.
#pragma once

#include <rect.h>

#include <cstdint>

namespace lib3d {

struct ViewOptions {
    std::uint8_t walkThrough = 1;
    std::uint8_t personVisible = 0;
    int mapMode = 0;
    int mapBoxWidth = 162;
    int mapBoxHeight = 122;
    irr::core::recti mapBox{0, 0, 0, 0};
    int orbitTiltMode = 0;
    float orbitStep = 0.005f;
};

}  // namespace lib3d
