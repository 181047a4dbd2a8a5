// Edits of the selection that the keys, the context menu and the commands share.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ILightSceneNode.h>

#include <string_view>

namespace lib3d {

// Deletes the multi-selection's listed nodes with an undo entry each (a room piece only while
// ConfirmStructureDelete is set, after a Yes), or the cabinet of its first node; the
// multi-selection is emptied.
void DeleteSelection(SceneSession& s);

// `DeleteNodeGroupAt`: the group leaves the list, with the cabinet group it belongs to; its
// nodes stay in the scene. Nothing for an index outside the list.
void DeleteNodeGroupAt(SceneSession& s, int index);

// The node's first lamp light aimed along its parent's axis.
void AimLightDownParentAxis(SceneSession& s, irr::scene::ILightSceneNode* light);

// Sizes and places the node that "nodeid" names from millimetre values (width, length,
// height, xpos, ypos, zpos); a node that is not a listed, non-structure node stays.
void PlaceNodeFromParams(SceneSession& s, std::string_view text);

}  // namespace lib3d
