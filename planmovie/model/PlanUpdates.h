// What the user changed in 3D, brought back into the plan by plan name, each text one edit (one
// undo step): placements (`update_command`, `transform_command`), deletions (`updatedel_command`,
// `delete_command`), floor pictures (`updatemap_command`) and materials (`updatemat_command`).
// A record naming no plan object is skipped, never guessed; objects added in 3D (records with a
// `filename`, compositions) become new plan objects.
#pragma once

#include "planmovie/model/UndoStack.h"

#include <string>
#include <string_view>

namespace planmovie {

// Records joined by "!": "GroupArray=..." (the plan keeps the groups its objects are in), placements by `qv2dname` (`xpos`, `ypos`, `rot`,
// `width`, `length` in plan units and degrees, `zpos`, `height` in mm, `flip`, `groupid`,
// `ghead`), new objects by `filename` and compositions (`NodeType=ComposeGroup`). False with
// `message` when the text is refused whole (too large); the plan then stays as it was.
bool ApplyObjectUpdates(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& message);

// One placement ("command=Transform&qv2dname=...&xpos=..."); false when it names no object.
bool ApplyTransform(PlanDocument& document, UndoStack& undo, std::string_view text);

// Deletes the objects whose plan names the list holds (names each followed by ","); the number
// deleted.
std::size_t DeleteByPlanNames(PlanDocument& document, UndoStack& undo, std::string_view names);

// Floor pictures: records "qv2dname=..&bitmap=..&bmpw=..&bmpl=..&bmpa=..[&info=..]".
void ApplyFloorMaps(PlanDocument& document, UndoStack& undo, std::string_view text);

// Materials: floors keep `material3d`, `topmat3d`, `daimat3d` and the ring ceiling's keys; walls
// their faces' materials and skirtings (room face, side 1: `material3d` and `intjmat3d`; other
// face, side -1: `material3d1` and `outtjmat3d`; without a side the first record of a wall is
// its room face); doors and windows their casing (`framemat3d`; `hasframe` "0" drops the casing).
void ApplyMaterials(PlanDocument& document, UndoStack& undo, std::string_view text);

}  // namespace planmovie
