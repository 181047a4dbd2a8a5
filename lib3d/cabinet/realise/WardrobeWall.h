// The wall face a wardrobe stands against when the user picked any piece of a wall: either face,
// its top, an end or the piece under a raised wall. The wardrobe turns its back to the face, so
// the face must look into the room.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>

namespace lib3d {

// Whether the node is a piece of a wall: a face (kind 3) or a top, end or foot piece.
[[nodiscard]] bool IsWallPiece(const irr::scene::ISceneNode& node);

// The face of the picked piece's wall a wardrobe goes on. The piece itself when it is a face,
// else the face nearest where the last click met the piece (its box centre when the click was
// elsewhere); of that face and those across the wall's thickness behind it, the first that looks
// into a room (a floor lies in front of it), preferring the side the active camera is on. Null
// when the node is no wall piece.
[[nodiscard]] irr::scene::ISceneNode* WardrobeWallFace(CabinetRealiser& realiser, irr::scene::ISceneNode& picked);

}  // namespace lib3d
