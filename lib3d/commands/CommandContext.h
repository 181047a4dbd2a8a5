// What the commands that work on the scene alone are given: the document, the engine, the
// selection and the undo list (as a build is given its `SceneBuild`). Their handlers stay in
// their concern's file; each file hands out one table of rows over the context.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "lib3d/commands/UndoList.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/Selection.h"
#include "quvavr/EngineDevice.h"

#include <span>

namespace lib3d {

struct CommandContext {
    SceneDocument& document;
    quvavr::EngineDevice* engine;  // null without a device
    Selection& selection;
    UndoList& undo;
};

using ContextCommandRow = CommandRow<CommandContext>;

// Every table over the context, in the order the look-up goes through them.
std::span<const std::span<const ContextCommandRow>> ContextCommandTables();

// The concerns' tables (each in the file of its name).
std::span<const ContextCommandRow> LampCommandRows();
std::span<const ContextCommandRow> CameraPlacementRows();
std::span<const ContextCommandRow> NodeEditRows();
std::span<const ContextCommandRow> ScenePictureRows();

}  // namespace lib3d
