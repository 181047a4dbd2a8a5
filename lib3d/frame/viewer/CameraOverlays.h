// The camera overlays of a frame: the wire figures of the camera nodes placed in the scene and
// the translucent wedge of the main camera's horizontal field of view (drawn in the map inset).
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <ICameraSceneNode.h>
#include <SColor.h>
#include <vector3d.h>

#include <array>

namespace lib3d {

class CSceneController;

// The figure of a camera: its position, the four far corners of its view frustum and the four
// points where the lines to them cross the plane `distance` in front of the camera. Corners in
// the order left-up, left-down, right-up, right-down.
struct CameraFigure {
    irr::core::vector3df position;
    std::array<irr::core::vector3df, 4> farCorners;
    std::array<irr::core::vector3df, 4> cutCorners;
};

// The figure of the camera as its projection and view make it now. `distance` in scene units.
[[nodiscard]] CameraFigure BuildCameraFigure(const irr::scene::ICameraSceneNode& camera, float distance);

// `DrawCameraGlyph`: one camera figure, in `colour` (white when the camera's selected byte is
// set); highlighted adds the line to the target, the lines to the far corners and the far
// rectangle. The figure is drawn at 45 degrees and aspect 1; the camera's own are given back.
void DrawCameraGlyph(CSceneController& controller, irr::scene::ICameraSceneNode& camera, irr::video::SColor colour,
                     float size, bool highlighted);

// `DrawCameraMarkers`: the figure of every named camera node of the scene but the active camera.
// `rootChildren`: the root's children among which the cameras stand, in the root's order (all of
// them without).
void DrawCameraMarkers(CSceneController& controller, irr::video::SColor colour, float size,
                       const NodeArray* rootChildren = nullptr);

// `DrawCameraViewWedge`: a light-green half-opaque triangle from the camera's position to the
// middles of the left and the right edge of its cut rectangle.
void DrawCameraViewWedge(CSceneController& controller, irr::scene::ICameraSceneNode& camera);

}  // namespace lib3d
