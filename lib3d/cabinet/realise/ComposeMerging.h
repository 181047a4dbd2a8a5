// Merging a second composition into the first where the user asks (Shift + click on it while
// the first is selected), and taking the merge back.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <string_view>

namespace lib3d {

// The first step of `AttachCompose`: whether `second` may join `first`, which it may unless its
// origin lies left of `first`'s (x below -1 mm in `first`'s frame). False after telling the user
// "合并柜体必须在原柜体右侧。".
[[nodiscard]] bool CheckMergeSide(CabinetRealiser& realiser, const CComposeGroup& first,
                                  const CComposeGroup& second);

// The merge `AttachCompose` makes once the user chose how the middle side panels are shared
// (`mergeMode` 0 two, 1 one), for a `second` that `CheckMergeSide` let join `first`: a new
// composition of `first` and `second`'s cabinets, turned as `first` (with one shared middle
// side, `second` without its "左侧板" and with TL 0; without those trim lines of `second` whose
// namesakes in `first` already run round the whole), is realised and listed; both leave the
// scene, kept for undo, first then second, and the undo text "AttachCompose" names all three.
// The free models standing in them stay where they are. The caller draws the frame.
CComposeGroup& MergeCompositions(CabinetRealiser& realiser, CComposeGroup& first, CComposeGroup& second, int mergeMode);

// Takes back the merge an "AttachCompose" text records: the merged composition its "handle"
// names leaves the scene and is destroyed, the two kept ones come back, realised, at the end
// of the list (second, then first), and "合并柜已恢复为两个独立柜体。" is told. False, nothing
// changed, while fewer than two compositions are kept or the handle names no listed one.
[[nodiscard]] bool UndoAttachCompose(CabinetRealiser& realiser, std::string_view entry);

}  // namespace lib3d
