// The face of a node under the cursor of the scene's window.
#pragma once

#include "lib3d/session/SceneWindow.h"

namespace lib3d {

// `CursorFaceNormalOnNode`: true when the cursor ray meets the node; `normal` gets the normal
// (not of unit length) of the first front-facing triangle met, in buffer and index order.
[[nodiscard]] bool CursorFaceNormalOnNode(const SceneWindow& window, irr::core::position2di cursor,
                                          irr::scene::ISceneNode& node, irr::core::vector3df& normal);

}  // namespace lib3d
