// The scene commands of the cabinet side, as rows over the scene session: the scene dispatcher
// looks them up after the session's other tables.
#pragma once

#include "lib3d/commands/SessionCommandTables.h"

#include <span>

namespace lib3d {

std::span<const SessionCommandRow> SceneCabinetCommandRows();

}  // namespace lib3d
