// A function part (a single-group template: lintel, fitting, feet, side column, finishing panel,
// door, shelf, board, post, rail, drawer, hardware, model) dropped on a cabinet: the rules by
// its kind and the kind of the cabinet group that was hit; the placement in the bay around the
// drop point is FunctionPartPlacement's.
#pragma once

#include "lib3d/commands/cabinet/FunctionPartPlacement.h"

#include <string_view>

namespace lib3d {

// `InsertCabinetPart`: the template at `path` built into the composition of `target`. True when
// a part was inserted or the host was asked to place a door; false, the composition as it was,
// when the template does not load, does not fit, is declined or has no place there (the user is
// told where a message is due).
bool InsertCabinetPart(CabinetCommandContext& c, CGuiGroup& target, std::string_view path, const FunctionPartDrop& drop);

}  // namespace lib3d
