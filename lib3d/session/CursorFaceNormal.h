// What lies under the cursor of the scene's window: the face of a node, the person figure.
#pragma once

#include "lib3d/session/SceneWindow.h"

namespace lib3d {

// `CursorFaceNormalOnNode`: true when the cursor ray meets the node; `normal` gets the normal
// (not of unit length) of the first front-facing triangle met, in buffer and index order.
[[nodiscard]] bool CursorFaceNormalOnNode(const SceneWindow& window, irr::core::position2di cursor,
                                          irr::scene::ISceneNode& node, irr::core::vector3df& normal);

struct SceneSession;

// `IsPersonFigureUnderCursor`: the visible person figure is hit by the cursor ray of the
// session's window, and no picked node lies nearer.
[[nodiscard]] bool IsPersonFigureUnderCursor(const SceneSession& s, irr::core::position2di cursor);

}  // namespace lib3d
