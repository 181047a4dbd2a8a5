// The arc wall tool.
#include "planmovie/tools/ArcWallTool.h"

#include "planmovie/model/WallEdits.h"

#include <cmath>

namespace planmovie {

namespace {

constexpr double UnitsPerMillimetre = 0.05;

}  // namespace

PlanPoint ArcWallTool::Snapped(PlanPoint raw) const
{
    const std::vector<PlanPoint> own = arcs > 0 ? std::vector{chainStart} : std::vector<PlanPoint>{};
    return drawing.snapper.Snap(context.document, raw, std::nullopt, own).point;
}

bool ArcWallTool::AddWall(PlanWall wall)
{
    wall.thickness = drawing.parameters.wallThickness * UnitsPerMillimetre;
    wall.height = drawing.parameters.wallHeight;
    if (wall.Length() < MinWallLength) {
        Raise({.kind = ToolEventKind::Message, .text = "墙体长度不能小于10毫米。"});
        return false;
    }
    PlanEdit edit(context.document, context.undo);
    (void)AddJoinedWalls(context.document, edit, {wall}, false);
    (void)edit.Commit();
    return true;
}

void ArcWallTool::Press(const ToolInput& input)
{
    const PlanPoint point = Snapped(input.at);
    now = point;
    switch (status) {
    case Status::WaitStart:
        chainStart = start = point;
        arcs = 0;
        status = Status::WaitMiddle;
        break;
    case Status::WaitMiddle:
        middle = point;
        status = Status::WaitEnd;
        break;
    case Status::WaitEnd: {
        PlanWall wall;
        wall.start = start;
        wall.middle = middle;
        wall.end = point;
        if (!AddWall(wall))
            return;
        ++arcs;
        start = point;
        status = Status::WaitMiddle;
        break;
    }
    }
}

void ArcWallTool::Move(const ToolInput& input)
{
    now = Snapped(input.at);
}

bool ArcWallTool::Escape()
{
    status = Status::WaitStart;
    Raise({ToolEventKind::LineEnded});
    return true;
}

void ArcWallTool::Close()
{
    if (arcs == 0 || status == Status::WaitStart)
        return;
    PlanWall wall;
    wall.start = start;
    wall.end = chainStart;
    if (AddWall(wall))
        status = Status::WaitStart;
}

void ArcWallTool::Cancel()
{
    status = Status::WaitStart;
}

void ArcWallTool::Preview(PlanPreview& preview) const
{
    if (status == Status::WaitMiddle) {
        preview.lines.push_back({start, now});
    } else if (status == Status::WaitEnd) {
        PlanWall wall;
        wall.start = start;
        wall.middle = middle;
        wall.end = now;
        preview.lines.push_back(wall.CentreLine());
    }
}

}  // namespace planmovie
