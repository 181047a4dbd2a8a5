// What scene command 5023 keeps of the scene when the host leaves the 3D view: the work that the
// host's next build from its plan takes back (KeptSceneWork).
#pragma once

#include "lib3d/session/SceneSession.h"

namespace lib3d {

// The scene's work as the next build from the plan takes it back: a state record per listed
// node, with the meshes of a piece whose name names no model file (a merged or split piece; a
// stand-in keeps its own record); a record per light; a record per camera node; the sky's
// picture; and the plan names of the pieces the scene was built with that it no longer holds,
// after those the undo list deleted.
[[nodiscard]] KeptSceneWork KeepSceneWork(const SceneSession& s);

}  // namespace lib3d
