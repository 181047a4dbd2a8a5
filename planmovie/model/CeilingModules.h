// Integrated-ceiling modules: box objects on layer "9999" (`充填矩形`, `射灯`) laid in a ceiling
// outline (a ceiling or platform polyline, or a circular ceiling). Tiling, alignment and row and
// column copies are one edit each; copies drop the original's plan name, NodeID and parent.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <optional>
#include <string_view>
#include <vector>

namespace planmovie {

inline constexpr std::string_view ModuleLayer = "9999";

[[nodiscard]] bool IsModule(const PlanObject& object);
// The ceiling whose outline holds the module's centre (the innermost when several do).
[[nodiscard]] std::optional<ObjectId> ModuleCeiling(const PlanDocument& document, const PlanObject& module);
// The modules whose centres lie in the ceiling, in plan order.
[[nodiscard]] std::vector<ObjectId> ModulesIn(const PlanDocument& document, ObjectId ceiling);

// Fills the module's ceiling with modules like it from the corner of the ceiling's bounds (put
// type 0: the top left): every cell wholly inside the outline gets one; the ceiling's other
// modules go. The number of modules in the ceiling afterwards; 0 (nothing changed) when the
// module lies in no ceiling or no cell fits.
std::size_t TileModules(PlanDocument& document, UndoStack& undo, ObjectId module);

// Moves the ceiling's modules together so that their bounds meet the ceiling's bounds on one side
// ("top", "bottom", "left", "right") or are centred on it ("centerx", "centery").
bool AlignModules(PlanDocument& document, UndoStack& undo, ObjectId module, std::string_view type);

// Copies of the module along x (`rows`) or y, `gap` mm apart: type 0 the whole line across the
// ceiling starting `offset` mm from its left (top) side, type 1 towards -x (up), type 2 towards
// +x (down), as far as the copies fit in the ceiling. The number of copies made.
std::size_t CopyModuleLine(PlanDocument& document, UndoStack& undo, ObjectId module, bool rows, double gap,
                           double offset, int type);

}  // namespace planmovie
