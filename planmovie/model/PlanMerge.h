// Adding a second plan to the current one as one edit. Plan names stay unique: a merged object
// whose name or plan name is taken gets a free one, and the merged walls' openings and joins
// follow the renamed plan names.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <string>
#include <string_view>

namespace planmovie {

// False with `error` set when the text is refused; the plan is then unchanged.
[[nodiscard]] bool MergePlanText(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& error);

}  // namespace planmovie
