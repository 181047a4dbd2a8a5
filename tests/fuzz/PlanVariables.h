// The variables the host sets on the plan editor, in the order the plan texts' fuzz target picks
// them by a record's first byte; and such a record, for the seeds.
#pragma once

#include "protocol/MovieNames.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz {

using namespace planmovie::names;

inline constexpr std::string_view kPlanVariables[] = {
    AuthorBool, CurrentDir, ResetQuva2d, ScaleValue, Shadow, HideFace, Download, SaveData, Saved, ClearData,
    ImportQvd, MergeQvd, All3d, SaleStat, GetObjPos, SetObjPos, Undo, Cancel, Cancel1, OptionNow, ShowHelp,
    ZoomOut, ZoomIn, ZoomWin, ZoomAll, DrawWallType, WallHeight, ColourNow, ThickValue, FreeWall, ArcWall,
    Floor, AutoFloor, BreakWall, StructureDimensions, DistanceValue, RotateValue, DisLine, LineSet, NullZoom,
    DrawLine, SplineType, LineType, ZposValueDrawing, HeightValueDrawing, SetOrth, SetSnap, SnapGrid,
    SnapCentre, SnapEnd, SnapEdge, SnapObjects, SnapMinDis, GridSize, GridExtent, ShowGrid, RedrawGrid,
    WizardRoom, WizardLRoom, WallSizeAnswer, OffsetWallAnswer, RoomName, RoomDataAnswer, PropertyAnswer,
    ObjectProperties, RoomDimensions, AutoWallBzAnswer, RoomType, RotateCommand, CreateParts, DragMove,
    DragDrop, PeiJian, HxImport, HxScale, ReloadHxImage, BmpFileNow, BmpFileWidth, BmpFileHeight, BmpFileTime,
    BitmapPos, BitmapObject, WindoorPropAnswer, SelByNameAnswer, CopyObject, RotateDoor, Mirror, MirrorY, GoTop,
    GoBack, Freeze, RotateObjects, RotateAll, MoveObject, ArrayObject, SetAlign, SetColour, Font, ObjectChange,
    LengthValue, WidthValue, HeightValue, RotateValueCommand, XposValue, YposValue, ZposValue, Delete, Arrow,
    Closed, OutlineKind, VertexFocus, VertexX, VertexY, SectionAnswer, AutoSectionAnswer, ModulePutType,
    HideModules, SelectModules, TileModules, AlignModules, ModuleRow, ModuleColumn, PrinterWidth, Orientation,
    FilePrint, Update, UpdateDelete, UpdateMap, UpdateMaterial, Transform,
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
