// The straight wall tool.
#include "planmovie/tools/WallChainTool.h"

#include "planmovie/model/WallEdits.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <algorithm>
#include <cmath>

namespace planmovie {

// Collects clicked or typed points into a chain and turns it into walls when it ends. Press and
// TypedSegment both go through AddPoint, while Move only sets the pointer's place that Preview and
// SegmentAngle read. Finish hands the chain to Walls, commits the result and returns to WaitStart.
// During WaitNext there is at least one point, and one thickness fewer than points.
std::string SegmentLabel(double millimetres, double degrees)
{
    // Rounded before the modulus, so 359.97 becomes 360 and shows as 0; the added 360 brings a
    // bearing of -90 to 270.
    const double turned = std::fmod(std::round(degrees * 10) / 10 + 360, 360);
    return platform::text::FormatInt(std::lround(millimetres)) + " mm  " + platform::text::FormatGeneral(turned) + "°";
}

void WallChainTool::Press(const ToolInput& input)
{
    const std::optional<PlanPoint> anchor = points.empty() ? std::nullopt : std::optional(points.back());
    const std::vector<PlanPoint> own = points.empty() ? std::vector<PlanPoint>{} : std::vector{points.front()};
    AddPoint(drawing.snapper.Snap(context.document, input.at, anchor, own).point);
}

void WallChainTool::Move(const ToolInput& input)
{
    const std::optional<PlanPoint> anchor = points.empty() ? std::nullopt : std::optional(points.back());
    const std::vector<PlanPoint> own = points.empty() ? std::vector<PlanPoint>{} : std::vector{points.front()};
    // Snapped just as in Press, so the preview ends where a click would land.
    now = drawing.snapper.Snap(context.document, input.at, anchor, own).point;
}

void WallChainTool::RightClick(const ToolInput&)
{
    if (status == Status::WaitNext)
        Raise({ToolEventKind::LineMenu});
}

void WallChainTool::AddPoint(PlanPoint point)
{
    now = point;
    if (status == Status::WaitStart) {
        points = {point};
        thickness.clear();
        status = Status::WaitNext;
        return;
    }
    // The closing click is not stored as a point: Walls adds the piece back to the first one.
    if (points.size() >= 3 && Distance(point, points.front()) < 1e-6) {
        Finish(true);
        return;
    }
    // Tested before the length limit, or a double click would raise the message about short walls.
    if (Distance(point, points.back()) < 1e-6)
        return;  // the same point again (a double click)
    if (Distance(point, points.back()) < MinWallLength) {
        Raise({.kind = ToolEventKind::Message, .text = "墙体长度不能小于10毫米。"});
        return;
    }
    // Entry i belongs to the piece from point i to point i+1. It is fixed here, so a thickness
    // typed later changes only later pieces.
    thickness.push_back(typedThickness.value_or(protocol::MmToPlanUnits(drawing.parameters.wallThickness)));
    points.push_back(point);
}

std::vector<PlanWall> WallChainTool::Walls(std::vector<PlanPoint> line, std::vector<double> pieces, bool closed) const
{
    if (closed) {
        pieces.push_back(typedThickness.value_or(protocol::MmToPlanUnits(drawing.parameters.wallThickness)));
        if (SignedArea(line) < 0) {
            // Walking the other way round: piece i becomes piece n-2-i, the closing piece stays.
            std::reverse(line.begin(), line.end());
            // With corners A, B, C, D the pieces are AB, BC, CD, DA. Walking D, C, B, A needs CD,
            // BC, AB, DA, so all but the last are reversed.
            std::reverse(pieces.begin(), pieces.end() - 1);
        }
    }
    // The enum's number serves as a signed factor: with 1, a thickness of 12 shifts the centre
    // line by 6; with 0 it stays on the clicked line.
    const double side = static_cast<int>(drawing.parameters.drawSide);
    std::vector<double> offsets;
    for (const double t : pieces)
        offsets.push_back(side * t / 2);
    const std::vector<PlanPoint> centre = OffsetLine(line, offsets, closed);
    std::vector<PlanWall> walls;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        PlanWall wall;
        wall.start = centre[i];
        // The wrap brings the last piece of a closed chain back to the first point; an open chain
        // has one piece fewer than points and never reaches it.
        wall.end = centre[(i + 1) % centre.size()];
        wall.thickness = pieces[i];
        wall.height = drawing.parameters.wallHeight;
        wall.drawSide = drawing.parameters.drawSide;
        walls.push_back(wall);
    }
    return walls;
}

void WallChainTool::Finish(bool closed)
{
    const bool enough = closed ? points.size() >= 3 : points.size() >= 2;
    if (enough) {
        std::vector<PlanWall> walls = Walls(points, thickness, closed);
        // Checked again because the offset can shorten a piece, and the closing piece never passed
        // AddPoint. One short wall drops the whole chain.
        if (std::any_of(walls.begin(), walls.end(), [](const PlanWall& w) { return w.Length() < MinWallLength; })) {
            Raise({.kind = ToolEventKind::Message, .text = "墙体长度不能小于10毫米。"});
        } else {
            PlanEdit edit(context.document, context.undo);
            (void)AddJoinedWalls(context.document, edit, std::move(walls), closed);
            (void)edit.Commit();
        }
    }
    points.clear();
    thickness.clear();
    status = Status::WaitStart;
}

bool WallChainTool::Escape()
{
    // Pieces already placed are kept as an open chain, not thrown away; a lone first point makes
    // no wall.
    Finish(false);
    Raise({ToolEventKind::LineEnded});
    return true;
}

void WallChainTool::Close()
{
    if (status != Status::WaitNext)
        return;
    // Refusing leaves the chain as it is, so drawing can go on.
    if (points.size() < 3) {
        Raise({.kind = ToolEventKind::Message, .text = "至少画两段墙才能闭合。"});
        return;
    }
    Finish(true);
}

void WallChainTool::Cancel()
{
    Finish(false);
}

bool WallChainTool::TypedSegment(double millimetres, double degrees, std::optional<double> newThickness)
{
    // Taken before the status check, so a thickness typed ahead of the first point still counts.
    // Finish does not clear it, so it carries over to later chains.
    if (newThickness && *newThickness > 0)
        typedThickness = protocol::MmToPlanUnits(*newThickness);
    if (status != Status::WaitNext)
        return false;
    // Typed points are not snapped, but AddPoint may still refuse one that is too short.
    AddPoint(PointAtBearing(points.back(), degrees, protocol::MmToPlanUnits(millimetres)));
    return true;
}

std::optional<double> WallChainTool::SegmentAngle() const
{
    if (status != Status::WaitNext || Distance(now, points.back()) < 1e-9)
        return std::nullopt;
    return BearingDegrees(points.back(), now);
}

void WallChainTool::Preview(PlanPreview& preview) const
{
    if (status != Status::WaitNext)
        return;
    // Worked on copies, so the piece under the pointer is shown without joining the chain.
    std::vector<PlanPoint> line = points;
    std::vector<double> pieces = thickness;
    if (Distance(now, points.back()) >= MinWallLength) {
        line.push_back(now);
        pieces.push_back(typedThickness.value_or(protocol::MmToPlanUnits(drawing.parameters.wallThickness)));
    }
    preview.lines.push_back(line);
    if (line.size() < 2)
        return;
    if (Distance(now, points.back()) >= MinWallLength) {
        const PlanPoint from = points.back();
        preview.labels.push_back({{(from.x + now.x) / 2, (from.y + now.y) / 2},
                                  SegmentLabel(protocol::PlanUnitsToMm(Distance(from, now)), BearingDegrees(from, now))});
    }
    // Drawn as open even with the pointer on the first point, so no closing piece is added and the
    // order is kept.
    for (const PlanWall& wall : Walls(line, pieces, false)) {
        const WallFaces faces = ComputeFaces(wall, std::nullopt, std::nullopt);
        preview.lines.push_back({faces.left.front(), faces.left.back(), faces.right.back(), faces.right.front(),
                                 faces.left.front()});
    }
}

}  // namespace planmovie
