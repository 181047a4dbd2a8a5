// The room wizard: a rectangular or L-shaped room from its inner sides in mm, turned by quarter
// turns. Its walls stand outside the inner outline, drawn along their room faces and joined all
// round; its floor fills the outline; walls and floor name their room "roomobj_<n>" (`parent`).
// The same shape function draws the room dialog's preview.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

enum class RoomShapeKind { Rectangle = 0, LShape = 1 };

// mm. Rectangle: `a` along x, `b` along y. L: a block `a` by `b` with an arm `c` long and `d`
// wide running on from the block's top right corner (`d` below `b`).
struct RoomSides {
    double a = 0, b = 0, c = 0, d = 0;
};

// The inner outline in mm, clockwise on the plan, turned by `turn` degrees (clockwise on the
// plan, a multiple of 90) with its top-left corner at (0, 0); empty when a side is 0 or less.
[[nodiscard]] std::vector<PlanPoint> RoomShape(RoomShapeKind kind, const RoomSides& sides, int turn);

struct WizardRoom {
    RoomShapeKind kind = RoomShapeKind::Rectangle;
    RoomSides sides;
    int turn = 0;
    double height = 2800;    // mm
    double thickness = 120;  // mm
};

// The host's record ("height=..&length=..&width=.." or "height=..&sidea=..&sideb=..&sidec=..
// &sided=..&rot=..") with the wall thickness in mm; nothing, with `message` for the user, when a
// side, the height or the thickness is 0 or less or the turn is no quarter turn.
[[nodiscard]] std::optional<WizardRoom> ReadWizardRoom(RoomShapeKind kind, std::string_view text, double thickness,
                                                       std::string& message);

// Adds the room as one edit with the inner outline's top-left corner at `at` (plan units);
// returns the floor's id.
ObjectId CreateWizardRoom(PlanDocument& document, UndoStack& undo, const WizardRoom& room, PlanPoint at);

}  // namespace planmovie
