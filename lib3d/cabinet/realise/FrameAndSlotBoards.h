// Boards of a whole-cabinet composition reshaped from templates dropped on them: a plain board
// turned into a slotted profile board, and a frame-and-panel board put in place of a carcass
// board, a board group or an older frame board, or into the bay around the drop point.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <vector3d.h>

#include <string_view>

namespace lib3d {

// `ConvertBoardToSlotBoard`: the board (a "panel" thin along y or x) becomes a vertical profile
// bar of the slot-board template's section (`T` thick, default 18, the section repeated every
// `W`, default 100), in the board's group with its node; the board goes. The loaded template
// itself is destroyed. False, nothing changed, for another part, a template that does not load
// or a bar that gets no node.
[[nodiscard]] bool ConvertBoardToSlotBoard(CabinetRealiser& realiser, CCabinetPart& board,
                                           std::string_view templatePath);

// `PlaceFrameBoard`: the frame board of the template where the picked part is: in place of a
// carcass board ("背板", "侧板", "顶板", "底板" of a "柜体"), of a board group ("中背板",
// "中竖板", "层板", "中横板"), of the frame board picked, or new in the bay around the scene
// point. It is laid out before anything is taken away, then realised with an undo entry. False,
// nothing changed, without a composition, bay, loadable frame-board template or layout.
[[nodiscard]] bool PlaceFrameBoard(CabinetRealiser& realiser, CCabinetPart& picked, const irr::core::vector3df& point,
                                   std::string_view templatePath);

}  // namespace lib3d
