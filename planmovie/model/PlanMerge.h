// Adding a second plan to the current one as one edit. Plan names stay unique: a merged object
// whose name or plan name is taken gets a free one, and the merged walls' openings and joins
// follow the renamed plan names.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

// Adds the objects at the end inside `edit`, renamed where their names or plan names are taken
// (openings in `holedata` and wall joins follow); returns the new ids in order.
std::vector<ObjectId> AddRenamedCopies(PlanDocument& document, PlanEdit& edit, std::vector<PlanObject> objects);

// False with `error` set when the text is refused; the plan is then unchanged.
[[nodiscard]] bool MergePlanText(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& error);

}  // namespace planmovie
