// Edits of the walls inside one PlanEdit: adding joined chains, refreshing the mitred faces of
// walls and their joined neighbours, moving a wall's ends with the neighbours that share them,
// splitting, offsetting and resizing. Two walls are joined when each names the other at ends
// that meet; a join whose ends no longer meet (one wall moved alone) counts as a free end.
#pragma once

#include "planmovie/model/PlanWall.h"
#include "planmovie/model/UndoStack.h"

#include <string>
#include <vector>

namespace planmovie {

// Rewrites the faces of the walls `changed` (their geometry changed) and of the walls joined to
// them.
void RefreshWalls(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& changed);

// Adds the walls end to end, each joined to the next (the last to the first when `closed`), and
// joins an open end of the chain to an existing wall whose free end lies on it. The walls' names
// and joins are set here. Returns the new walls' ids in order.
std::vector<ObjectId> AddJoinedWalls(PlanDocument& document, PlanEdit& edit, std::vector<PlanWall> walls, bool closed,
                                     const protocol::PlanRecord& extraKeys = {});

// The wall takes `updated` (same joins); each joined wall's end that met the old end moves to the
// new one.
void MoveWallEnds(PlanDocument& document, PlanEdit& edit, ObjectId id, PlanWall updated);

// Turns the walls round (ends and joins swapped), so that their room faces change sides.
void ReverseWalls(PlanDocument& document, PlanEdit& edit, const std::vector<ObjectId>& ids);

// Each returns false with `message` set (for the user) when it changes nothing.
// Moves a straight wall sideways by `distance` plan units along its right normal; the joined walls
// stretch to meet it.
[[nodiscard]] bool OffsetWall(PlanDocument& document, PlanEdit& edit, ObjectId id, double distance, std::string& message);
// A new thickness; a wall drawn along a face keeps that face where it is.
[[nodiscard]] bool SetWallThickness(PlanDocument& document, PlanEdit& edit, ObjectId id, double thickness,
                                    std::string& message);
// A straight wall's new length, kept from its start (`fromEnd` false) or from its end.
[[nodiscard]] bool SetWallLength(PlanDocument& document, PlanEdit& edit, ObjectId id, double length, bool fromEnd,
                                 std::string& message);
// Splits a straight wall where the point falls on its centre line into two joined walls.
[[nodiscard]] bool SplitWall(PlanDocument& document, PlanEdit& edit, ObjectId id, PlanPoint at, std::string& message);

}  // namespace planmovie
