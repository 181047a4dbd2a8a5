// The variables the host sets on the plan editor, in the order the plan texts' fuzz target picks
// them by a record's first byte; and such a record, for the seeds.
#pragma once

#include "protocol/MovieNames.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz {

namespace movie = protocol::movie;

inline constexpr std::string_view kPlanVariables[] = {
    movie::AuthorBool, movie::CurrentDir, movie::ResetQuva2d, movie::ScaleValue, movie::Shadow, movie::HideFace,
    movie::Download, movie::SaveData, movie::Saved, movie::ClearData, movie::ImportQvd, movie::MergeQvd,
    movie::All3d, movie::SaleStat, movie::GetObjPos, movie::SetObjPos, movie::Undo, movie::Cancel, movie::Cancel1,
    movie::OptionNow, movie::ShowHelp, movie::ZoomOut, movie::ZoomIn, movie::ZoomWin, movie::ZoomAll,
    movie::DrawWallType, movie::WallHeight, movie::ColourNow, movie::ThickValue, movie::FreeWall, movie::ArcWall,
    movie::Floor, movie::AutoFloor, movie::BreakWall, movie::StructureDimensions, movie::DistanceValue,
    movie::RotateValue, movie::DisLine, movie::LineSet, movie::NullZoom, movie::DrawLine, movie::SplineType,
    movie::LineType, movie::ZposValueDrawing, movie::HeightValueDrawing, movie::SetOrth, movie::SetSnap,
    movie::SnapGrid, movie::SnapCentre, movie::SnapEnd, movie::SnapEdge, movie::SnapObjects, movie::SnapMinDis,
    movie::GridSize, movie::GridExtent, movie::ShowGrid, movie::RedrawGrid, movie::WizardRoom, movie::WizardLRoom,
    movie::WallSizeAnswer, movie::OffsetWallAnswer, movie::RoomName, movie::RoomDataAnswer, movie::PropertyAnswer,
    movie::ObjectProperties, movie::RoomDimensions, movie::AutoWallBzAnswer, movie::RoomType, movie::RotateCommand,
    movie::CreateParts, movie::DragMove, movie::DragDrop, movie::PeiJian, movie::HxImport, movie::HxScale,
    movie::ReloadHxImage, movie::BmpFileNow, movie::BmpFileWidth, movie::BmpFileHeight, movie::BmpFileTime,
    movie::BitmapPos, movie::BitmapObject, movie::WindoorPropAnswer, movie::SelByNameAnswer, movie::CopyObject,
    movie::RotateDoor, movie::Mirror, movie::MirrorY, movie::GoTop, movie::GoBack, movie::Freeze,
    movie::RotateObjects, movie::RotateAll, movie::MoveObject, movie::ArrayObject, movie::SetAlign,
    movie::SetColour, movie::Font, movie::ObjectChange, movie::LengthValue, movie::WidthValue, movie::HeightValue,
    movie::RotateValueCommand, movie::XposValue, movie::YposValue, movie::ZposValue, movie::Delete, movie::Arrow,
    movie::Closed, movie::OutlineKind, movie::VertexFocus, movie::VertexX, movie::VertexY, movie::SectionAnswer,
    movie::AutoSectionAnswer, movie::ModulePutType, movie::HideModules, movie::SelectModules, movie::TileModules,
    movie::AlignModules, movie::ModuleRow, movie::ModuleColumn, movie::PrinterWidth, movie::Orientation,
    movie::FilePrint, movie::Update, movie::UpdateDelete, movie::UpdateMap, movie::UpdateMaterial, movie::Transform,
};

// A record setting `name` to `value`, ended by the NUL that separates records.
inline std::string PlanRecord(std::string_view name, std::string_view value)
{
    static_assert(std::size(kPlanVariables) < 256);
    // A NUL would end the record: the first variable is picked by the count instead.
    const auto index =
        std::find(std::begin(kPlanVariables), std::end(kPlanVariables), name) - std::begin(kPlanVariables);
    std::string record(1, static_cast<char>(index == 0 ? std::ssize(kPlanVariables) : index));
    record.append(value);
    record.push_back('\0');
    return record;
}

}  // namespace fuzz
