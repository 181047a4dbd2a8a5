// The object material dialog for the selection or a node of a group.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ISceneNode.h>

namespace lib3d {

// `EditSelectionMaterial`: the object material dialog for the selected listed node from slot
// `slot`; its "分解子物体" splits the current slot's part off into the new selection.
void EditSelectionMaterial(SceneSession& s, int slot);
// `EditNodeMaterials`: the same dialog for a node of a group; no split.
void EditNodeMaterials(SceneSession& s, irr::scene::ISceneNode* node, int slot);

}  // namespace lib3d
