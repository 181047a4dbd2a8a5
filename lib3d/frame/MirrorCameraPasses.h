// The mirror and camera steps of a frame, as the library gives them to every controller it makes.
#pragma once

#include "lib3d/frame/FramePasses.h"

namespace lib3d {

// Fills the mirror slots (isMirrorNode, renderMirrorReflections) and the camera slots
// (drawCameraMarkers, drawCameraViewWedge); the other slots stay as they are.
void AddMirrorAndCameraPasses(FramePasses& passes);

}  // namespace lib3d
