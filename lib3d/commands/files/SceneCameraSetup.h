// The cameras a loaded or built scene needs before it can be shown: the eye-level camera and the
// top camera, placed from the scene's nodes unless the scene brought its own.
#pragma once

#include "lib3d/scene/SceneCameras.h"

namespace lib3d {

struct SceneSession;

// The field of view of the top camera, radians.
inline constexpr float TopCameraFov = static_cast<float>(ScenePi * 0.1666667);

// `PlaceSceneCameras`: a main camera ("camra") in front of the first node and a top camera
// ("topcamera") over the nodes' box when the scene has none, the main camera's view kept as
// the initial one; the top camera tilted for the plan modes (3, 4, 5) when it looks straight
// down, ViewScale set (2 in mode 4, else 10 or the settings' "ViewScale" in mode 3, with the
// settings' camera and target in mode 3), and its parallel projection outside mode 4. False
// without a top camera afterwards. Needs the device.
[[nodiscard]] bool PlaceSceneCameras(SceneSession& s);

// A step of a load that other scene builds share, after the room's cameras are placed
// (PlaceSceneCameras): the active one chosen. Needs the device and the top camera.
void ChooseActiveCamera(SceneSession& s);

}  // namespace lib3d
