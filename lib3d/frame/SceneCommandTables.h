// The tables of the scene and cabinet commands, one per concern file. A command is added as one
// row in its concern's table; `SceneCommand` looks the id up over all of them.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "protocol/HostProtocol.h"

#include <span>

namespace lib3d {

class CSceneController;

using SceneCommandRow = CommandRow<CSceneController>;

// Every table, in the order the look-up goes through them.
std::span<const std::span<const SceneCommandRow>> SceneCommandTables();

// The concerns' tables (each in the file of its name).

}  // namespace lib3d
