// Single parts of a realised cabinet changed in place: a part's name, material flags, profile or
// section; a door board given a profile section; a new part added beside another of its group.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/commands/CommandRow.h"

#include <optional>
#include <string_view>

namespace lib3d {

// A part's fields from the keys `Name`, `matdir`, `keepmat`, `BaseMat`, `BaseName`, then its
// profile by class from `Shape`, `SectFile`, `Offset`, `Flip`, `ClosePath`: a board given an
// outline becomes a profile bar along its length. NoFrame after `BaseMat` (nothing further is
// touched) unless the grain turned; otherwise nothing (the shared frame). The part may have been
// replaced.
std::optional<CommandEnd> EditCabinetPart(CabinetRealiser& realiser, CCabinetPart& part, std::string_view text);

// A door's board or bar takes the section at `sectionPath`: a horizontal bar for `DirType` 0, a
// vertical one for 1, replacing a part of another class; any other direction changes nothing.
// False when the part is not a board or bar of a door.
bool GiveDoorBoardSection(CabinetRealiser& realiser, CCabinetPart& part, std::string_view sectionPath);

// A new part of `Class` ("model", "panel", "loftframe", "hbar", "vbar", "dbar") placed beside
// the reference in its group. Refused without `SectFile` for a section class and when the new
// part gets no node (told to the user); nothing for another class.
bool AddPartBeside(CabinetRealiser& realiser, CCabinetPart& reference, std::string_view text);

}  // namespace lib3d
