// The merge the user asks for with Shift + click on a second composition while a cabinet of the
// first is selected: the side checked, the middle side panels asked, then the merge.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

namespace lib3d {

// `AttachCompose`: refused as `CheckMergeSide` says; otherwise the merge options dialog asks
// how the middle side panels are shared, and the merge is made as `MergeCompositions` makes it.
// Null, nothing changed, when refused or when the dialog is closed; the caller draws the frame.
[[nodiscard]] CComposeGroup* AttachCompose(CabinetRealiser& realiser, CComposeGroup& first, CComposeGroup& second);

}  // namespace lib3d
