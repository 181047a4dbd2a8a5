// Taking back the newest operation from the session's undo texts.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

// Takes back the newest undo text and removes it, whether it applied or not.
void UndoLastOperation(SceneSession& s);

// The WebMat undo: the slot `meshn` of the entry gets back its picture (none: no picture)
// and colour; a room piece also its Info ("," back to "&") when the entry holds one. A slot
// the node lacks: nothing.
void RestoreWebMaterial(const SceneSession& s, irr::scene::ISceneNode& node, std::string_view entry);

}  // namespace lib3d
