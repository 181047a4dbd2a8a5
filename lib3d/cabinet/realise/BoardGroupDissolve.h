// A group that holds one board (a "中竖板" or "中侧板" put in as its own cabinet) turned back
// into a board of the composition's cabinet body.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

namespace lib3d {

// `DissolveBoardGroup`: the body's boards that run across the group's board are split at it;
// then, when the composition's first cabinet is its body ("柜体"), the group becomes a board of
// the body of its size, place and name (`AlignZ` -1, the body's material) with its node, and
// the group is deleted. Nothing for a group without a composition or without a board.
void DissolveBoardGroup(CabinetRealiser& realiser, CGuiGroup& group);

}  // namespace lib3d
