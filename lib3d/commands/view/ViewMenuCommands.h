// The 3D view's context menu: its switches and its undo, as rows over the session. A table of its
// own: the menu's ids come only from the menu, never from the host's command dispatch.
#pragma once

#include "lib3d/commands/SessionCommandTables.h"

#include <span>

namespace lib3d {

// Every row ends with a frame.
std::span<const SessionCommandRow> ViewMenuRows();

}  // namespace lib3d
