// The commands that work on the scene session: each concern keeps its handlers in its own file
// and hands out one table of rows over the session.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "lib3d/session/SceneSession.h"

#include <span>

namespace lib3d {

using SessionCommandRow = CommandRow<SceneSession>;

// Every table over the session, in the order the look-up goes through them.
std::span<const std::span<const SessionCommandRow>> SessionCommandTables();

// The concerns' tables (each in the file of its name).
std::span<const SessionCommandRow> HostOptionRows();
std::span<const SessionCommandRow> SceneFileRows();
std::span<const SessionCommandRow> PictureCommandRows();
std::span<const SessionCommandRow> LampCommandRows();
std::span<const SessionCommandRow> CameraPlacementRows();
std::span<const SessionCommandRow> NodeEditRows();
std::span<const SessionCommandRow> ScenePictureRows();
std::span<const SessionCommandRow> ModelCommandRows();
std::span<const SessionCommandRow> ModelFileRows();
std::span<const SessionCommandRow> PackageCommandRows();
std::span<const SessionCommandRow> SelectionCommandRows();
std::span<const SessionCommandRow> CopyCommandRows();
std::span<const SessionCommandRow> EditDialogRows();
std::span<const SessionCommandRow> CombineCommandRows();
std::span<const SessionCommandRow> WallDistanceRows();
std::span<const SessionCommandRow> GroupCommandRows();
std::span<const SessionCommandRow> SubdivisionRows();
std::span<const SessionCommandRow> BandCommandRows();
std::span<const SessionCommandRow> RenderCommandRows();
std::span<const SessionCommandRow> ViewCommandRows();
std::span<const SessionCommandRow> CameraCommandRows();
std::span<const SessionCommandRow> OptionCommandRows();
std::span<const SessionCommandRow> LightCommandRows();
std::span<const SessionCommandRow> SurfaceCommandRows();
std::span<const SessionCommandRow> MaterialReportRows();
std::span<const SessionCommandRow> ProductReplacementRows();
std::span<const SessionCommandRow> MaterialCommandRows();
std::span<const SessionCommandRow> ColourCommandRows();
std::span<const SessionCommandRow> BinarySceneRows();
std::span<const SessionCommandRow> SceneFileOpenRows();
std::span<const SessionCommandRow> SceneVariantRows();
std::span<const SessionCommandRow> HouseCommandRows();
std::span<const SessionCommandRow> ReportCommandRows();

}  // namespace lib3d
