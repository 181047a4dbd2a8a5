// The records the host's room, wall and floor dialogs edit, and their answers applied as one edit.
// Walls go out with `wallthick` in mm and come back in plan units (the dialog multiplies by
// 0.05), so confirming never thins a wall. The floor of a wizard room stands for its whole room
// ("roomobj_<n>"): the floor's keys and those of the room's first wall.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <optional>
#include <string>
#include <string_view>

namespace planmovie {

// Rooms, walls, square columns and floors; nothing for other objects.
[[nodiscard]] std::optional<std::string> PropertyRecord(const PlanDocument& document, ObjectId id);

// The dialog's answer: surface keys onto the objects its `name` names (the walls and floor of a
// "roomobj_<n>"), `wallthick` as the walls' new thickness, `topzpos` "NaN" or "undefined" as no
// ceiling. False with `message` when the name matches nothing.
[[nodiscard]] bool ApplyProperties(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& message);

// The wall size answer ("length=..&thick=..&side=..", mm; side 1 keeps the wall's end) for a wall.
[[nodiscard]] bool ApplyWallSize(PlanDocument& document, UndoStack& undo, ObjectId wall, std::string_view text,
                                 std::string& message);

}  // namespace planmovie
