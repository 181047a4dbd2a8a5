// New compositions from templates: a whole wardrobe stood against a wall, sized, styled and
// divided into equal bays and shelves; and a single cabinet wrapped into a composition of its own
// where the user dropped it.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <ISceneNode.h>
#include <vector3d.h>

#include <string_view>

namespace lib3d {

// `CreateWardrobeFromTemplate`: the composition of the record's "XmlFile" (under the program
// folder unless named with a drive) against the wall "WallNodeID" (a registry id of any piece of
// the wall; the wardrobe goes on its face into the room, `WardrobeWallFace`), at "xpos"/
// "zpos" or `Distance` mm from the wall's first ("PosType" 1) or second (2) end, sized by "Width",
// "Height", "Depth", "ThickNess", styled by "StyleType"/"JinType", with "CountX" dividers and
// "CountY" shelf rows, the "MatFile" material and the "Params" variables; realised with an undo
// entry and listed. False without a "WallNodeID"; false after the message "未找到附着墙体。" when
// that id names no piece of a listed wall; false, nothing kept, when the template does not load or nothing
// is realised. The caller draws the frame.
[[nodiscard]] bool CreateWardrobeFromTemplate(CabinetRealiser& realiser, std::string_view text,
                                              std::string_view programFolder);

// `DropTemplateAsComposition`: the single cabinet of the template wrapped into a new composition
// that it follows in size, placed at the scene point on the floor (a "楣板", or any kind with
// `keepHeight`, the 5014 option, keeps the point's height), turned to face out of `wall` when one
// is given (a "侧饰柱" then reaches the ceiling over the wall's floor); realised with an undo entry
// and listed. False, nothing kept, when the template does not load or nothing is realised. The
// caller draws the frame.
[[nodiscard]] bool DropTemplateAsComposition(CabinetRealiser& realiser, irr::scene::ISceneNode* wall,
                                             std::string_view templatePath, const irr::core::vector3df& point,
                                             bool keepHeight);

}  // namespace lib3d
