// Board and door templates laid over an opening of a whole-cabinet composition, the opening
// bounded by four boards: found around a point, or among a list of board nodes over the whole
// cabinet. Each side covers its boundary board by a rule; a second leaf may be asked for.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <span>
#include <string_view>

namespace lib3d {

// How a laid-out board meets one boundary board, the values of the cover text's keys `up`,
// `down`, `left` and `right` (a missing key is 0). Drawer covers are coded otherwise
// (DrawerCover): the two are never mixed.
enum BoardLayoutCover : int { CoverBoardFully = 0, CoverBoardHalf = 1, StopAtBoardFace = 2 };

// `LayoutBoardAtPoint`: the boards met above, below, left and right of the scene point (a side
// with none is the composition's edge) bound the opening. The template (loaded from its file,
// `GroupType` 1) is sized to it by the cover text and its gap SD (default 1) within its W and H
// limits (told when clamped, "宽度值按最小值300处理"), stands at the front less the composition's
// GD (or inset behind the boards when every side stops at a face), is turned for a view from
// the back, and is realised with an undo entry. Count text "1": two leaves, each half less SD,
// the second a mirrored copy for a hinged door. False, nothing kept, when the template does not
// load, lacks W or H, or is not realised.
[[nodiscard]] bool LayoutBoardAtPoint(CabinetRealiser& realiser, CComposeGroup& composition,
                                      const irr::core::vector3df& point, std::string_view templatePath,
                                      std::string_view coverText, std::string_view countText);

// `LayoutBoardOverCabinet`: the same over the whole cabinet, bounded by the panels among the
// nodes that belong to groups directly in the composition: the highest top or shelf, the lowest
// bottom or shelf, the innermost side boards. False, nothing changed, without all four.
[[nodiscard]] bool LayoutBoardOverCabinet(CabinetRealiser& realiser, CComposeGroup& composition,
                                          std::span<irr::scene::ISceneNode* const> nodes,
                                          std::string_view templatePath, std::string_view coverText,
                                          std::string_view countText);

}  // namespace lib3d
