// What the ray tracer shows behind the scene, written as the 3D view draws it: the sky box's
// picture on the faces of a cube round the camera, or, for a camera the engine takes for a
// parallel one, that picture stretched over the whole frame; a plain colour where the view shows
// no sky. Each is a picture only: lit by nothing, casting no shadow, unseen by the bounce.
#pragma once

#include <irrTypes.h>
#include <vector3d.h>

#include <string>
#include <string_view>

namespace lib3d {

// The camera as the scene text writes it. `halfWidth` and `halfHeight`: the view's half field,
// tangents at distance 1, or scene units when `parallel` (the text's camera is orthographic).
struct PovBackdropCamera {
    irr::core::vector3df position{0, 0, 0};
    irr::core::vector3df target{0, 0, 1};
    irr::core::vector3df up{0, 1, 0};
    bool parallel = false;
    double halfWidth = 1;
    double halfHeight = 1;
};

// The sky box round `centre`, `halfSize` from it along each axis (scene units): each face shows
// the picture file as the engine's sky box maps it, the horizon across the middle of the four
// sides and the whole picture on the top and the bottom faces. `pictureWidth` (pixels): the
// engine keeps two thirds of a pixel off each edge.
[[nodiscard]] std::string PovSkyCubeText(std::string_view pictureFile, irr::u32 pictureWidth,
                                         const irr::core::vector3df& centre, float halfSize);

// A flat picture that fills the whole frame of `camera`, whatever the picture's shape, `depth`
// in front of the camera (scene units, beyond the scene). `pigment`: a complete pigment block
// mapping the picture onto the unit square; PovFramePicturePigment or PovColourPigment.
[[nodiscard]] std::string PovFrameBackdropText(const PovBackdropCamera& camera, std::string_view pigment, double depth);
[[nodiscard]] std::string PovFramePicturePigment(std::string_view pictureFile);
// `colour`: 0x00RRGGBB.
[[nodiscard]] std::string PovColourPigment(irr::u32 colour);

}  // namespace lib3d
