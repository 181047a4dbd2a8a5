// The floor tools.
#include "planmovie/tools/FloorTools.h"

#include "planmovie/model/Colour.h"
#include "planmovie/model/FloorSplit.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanRegions.h"
#include "planmovie/model/PlanRooms.h"
#include "protocol/Units.h"

#include <cmath>

namespace planmovie {

// Makes floors from corners clicked one by one or from the region that walls enclose around a
// click. Both tools end in AddFloor, which checks the size, writes the floor and the new area
// total as one edit, and then raises FloorAdded. The corner tool gathers points through AddPoint,
// whether clicked or typed, and hands them over in Finish. The automatic tool keeps no points and
// also cuts the region out of the floors beneath it.
void AddFloor(ToolContext& context, const DrawingParameters& parameters, const std::vector<PlanPoint>& outline,
              const std::function<void(const ToolEvent&)>& raise, bool split)
{
    // The 3D walk drops rooms of one square plan unit or less.
    if (std::fabs(SignedArea(outline)) <= 1) {
        raise({.kind = ToolEventKind::Message, .text = "地面区域太小，无法生成。"});
        return;
    }
    FloorStyle style;
    style.ceilingHeight = parameters.wallHeight;
    if (parameters.colour)
        style.colour = WindowsFromRgb(*parameters.colour);
    PlanEdit edit(context.document, context.undo);
    if (split)
        (void)CutFloorsUnder(context.document, edit, outline);
    const ObjectId id = edit.Add(NewFloorObject(NameSource(context.document).Next("地面"), outline, style));
    UpdateRoomSumArea(context.document, edit);
    (void)edit.Commit();
    // Raised after the commit, so a handler that looks the id up finds the finished floor.
    raise({.kind = ToolEventKind::FloorAdded, .id = id});
}

void FloorTool::Press(const ToolInput& input)
{
    const std::optional<PlanPoint> anchor = points.empty() ? std::nullopt : std::optional(points.back());
    // The first corner is offered as a snap point so that a click near it lands on it exactly
    // enough for the closing test in AddPoint.
    const std::vector<PlanPoint> own = points.empty() ? std::vector<PlanPoint>{} : std::vector{points.front()};
    AddPoint(drawing.snapper.Snap(context.document, input.at, anchor, own).point);
}

void FloorTool::Move(const ToolInput& input)
{
    const std::optional<PlanPoint> anchor = points.empty() ? std::nullopt : std::optional(points.back());
    now = drawing.snapper.Snap(context.document, input.at, anchor).point;
}

void FloorTool::AddPoint(PlanPoint point)
{
    now = point;
    if (status == Status::WaitStart) {
        points = {point};
        status = Status::WaitNext;
        return;
    }
    // The closing click isn't stored: A, B, C and then A again finishes with the three corners A,
    // B, C. With fewer than three corners a return to the first one can't close anything.
    if (points.size() >= 3 && Distance(point, points.front()) < 1e-6) {
        Finish();
        return;
    }
    // A repeated click on the last corner, as in a double click, adds nothing.
    if (Distance(point, points.back()) > 1e-6)
        points.push_back(point);
}

void FloorTool::Finish()
{
    // One or two corners make no floor and are dropped without a message.
    if (points.size() >= 3)
        AddFloor(context, drawing.parameters, points, [this](const ToolEvent& event) { Raise(event); });
    points.clear();
    status = Status::WaitStart;
}

bool FloorTool::Escape()
{
    // Escape keeps the floor when it has enough corners; Cancel is the way that discards them.
    Finish();
    Raise({ToolEventKind::LineEnded});
    return true;
}

void FloorTool::Cancel()
{
    points.clear();
    status = Status::WaitStart;
}

bool FloorTool::TypedSegment(double millimetres, double degrees, std::optional<double>)
{
    // A typed segment needs a corner to start from. Once there is one, the new point goes through
    // AddPoint without snapping, so it can also close the floor.
    if (status != Status::WaitNext)
        return false;
    AddPoint(PointAtBearing(points.back(), degrees, protocol::MmToPlanUnits(millimetres)));
    return true;
}

std::optional<double> FloorTool::SegmentAngle() const
{
    // With the pointer on the last corner there is no direction to report.
    if (status != Status::WaitNext || Distance(now, points.back()) < 1e-9)
        return std::nullopt;
    return BearingDegrees(points.back(), now);
}

void FloorTool::Preview(PlanPreview& preview) const
{
    if (status != Status::WaitNext)
        return;
    std::vector<PlanPoint> line = points;
    line.push_back(now);
    line.push_back(points.front());
    preview.lines.push_back(std::move(line));
}

void AutoFloorTool::Press(const ToolInput& input)
{
    const auto region = EnclosedRegion(context.document, input.at);
    if (!region) {
        Raise({.kind = ToolEventKind::Message, .text = "点击处没有墙体围合的区域。"});
        return;
    }
    // 生成地面 sets no colour of its own: black is the wall tools' line colour left set, and a
    // floor filled with it hides the plan, so such a floor gets none and is drawn as a floor.
    DrawingParameters parameters = drawing.parameters;
    // An unset colour doesn't equal 0, so this clears black alone. Working on a copy leaves the
    // shared parameters as the host set them.
    if (parameters.colour == 0u)
        parameters.colour.reset();
    AddFloor(context, parameters, *region, [this](const ToolEvent& event) { Raise(event); }, true);
}

bool AutoFloorTool::Escape()
{
    Raise({ToolEventKind::ToolReleased});
    return true;
}

}  // namespace planmovie
