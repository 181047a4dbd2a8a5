// Doors (and other single-cabinet templates) dropped onto a cabinet of a whole-cabinet
// composition: the track check, the old front doors replaced, the door sized to the opening and
// laid out in as many leaves as the opening takes or the user asks for; later laid again when the
// composition's size changes.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <vector3d.h>

#include <string_view>

namespace lib3d {

// `PlaceDoor`: the template file (kept as the group's TemplateFile) onto `picked`,
// a cabinet body ("柜体"), shelf group ("层板") or group of the template's own kind in a
// composition, where the user dropped it (`point`, scene units). A sliding door ("移门") needs a
// track space (composition variable GD above 0), a hinged door ("掩门") none above 50 mm and a
// composition of size grade 4 or below; each refusal is told. On a free composition (grade 0)
// replacing a group of the same kind is asked first, and the leaf count (with inset or overlay
// for hinged doors) is asked of the user. Nothing is taken away before everything is checked: a
// door of no width, no leaves, or no width for the composition's grade is refused with
// "门与柜体尺寸不匹配。" while the old doors still stand. The leaves are realised with undo
// entries. False, nothing changed, when nothing was placed; the caller draws the frame.
[[nodiscard]] bool PlaceDoor(CabinetRealiser& realiser, CGuiGroup& picked, std::string_view templatePath,
                             const irr::core::vector3df& point);

// The doors a drop laid over the front of `composition` (its full-height front doors of one
// kind, none with a place or width formula of its own across the width, side by side as the drop
// lays them) laid again over its opening as it stands now: as many leaves as it takes at about
// their present width, sharing it as the drop shares it, closed, a new leaf of the hand a drop
// gives it. Call it after the composition's size or variables changed; nothing happens when the
// doors already cover the opening, or when they are no such row. Leaves come and go without undo
// entries.
void FitFrontDoorsToOpening(CabinetRealiser& realiser, CComposeGroup& composition);

}  // namespace lib3d
