// A step of a load that builds a scene again from its plan, once its cameras, default lights and
// sky stand: what the scene held of the view when the host left it comes back (KeptSceneWork).
#pragma once

#include "lib3d/session/KeptSceneWork.h"

namespace lib3d {

struct SceneSession;

// Nothing unless `kept` comes from a scene that had nodes. The cameras of the kept records: one
// of the build's own by the same name, in order, else a camera made again as the scene text
// loader makes it, each at its kept eye, target and view angle (the view angle of a parallel one
// stays); the one that was looked through active again and, unless it is the top camera, the main
// camera, whose view becomes the initial one. The kept sky picture on the sky when the sky
// shows another. With `lights` (MatLightByLast) the kept lights that hang on no node and have no
// plan name take the place of the build's own such lights: the lights of the scene are those
// 三维 had. Needs the device.
void RestoreKeptView(SceneSession& s, const KeptSceneWork& kept, bool lights);

}  // namespace lib3d
