// A floor made over part of another floor (a room split by walls) takes that part from it: two
// floors on one spot would be walked, drawn, labelled and counted twice.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <vector>

namespace planmovie {

// Every floor under the outline keeps what lies outside it: its largest remaining part, the
// others becoming floors of their own with its record under new names; a floor left with nothing
// goes. Floors with holes are left as they are. The number of floors changed or removed.
std::size_t CutFloorsUnder(PlanDocument& document, PlanEdit& edit, const std::vector<PlanPoint>& outline);

}  // namespace planmovie
