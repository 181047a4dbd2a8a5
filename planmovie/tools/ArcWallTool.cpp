// The arc wall tool.
#include "planmovie/tools/ArcWallTool.h"

#include "planmovie/model/WallEdits.h"
#include "protocol/Units.h"

#include <cmath>

namespace planmovie {

namespace {

}  // namespace

// Turns clicks into a chain of arc walls that can be closed into a loop. Each click is snapped and
// moves the status from start to middle to end; the end click commits a wall as its own edit and
// goes back to waiting for a middle, with that end as the next start. The chain keeps the ids of
// the walls added so far, which closing needs to find the loop's direction. Escape and Cancel
// forget the chain but leave the walls already committed in the plan.
PlanPoint ArcWallTool::Snapped(PlanPoint raw) const
{
    const std::vector<PlanPoint> own = chain.empty() ? std::vector<PlanPoint>{} : std::vector{chainStart};
    return drawing.snapper.Snap(context.document, raw, std::nullopt, own).point;
}

// Thickness and height come from the host's current parameters, so a change between two clicks
// applies to the next wall. The thickness is converted to plan units while the height stays in
// millimetres.
std::optional<ObjectId> ArcWallTool::AddWall(PlanEdit& edit, PlanWall wall)
{
    wall.thickness = protocol::MmToPlanUnits(drawing.parameters.wallThickness);
    wall.height = drawing.parameters.wallHeight;
    if (wall.Length() < MinWallLength) {
        Raise({.kind = ToolEventKind::Message, .text = "墙体长度不能小于10毫米。"});
        return std::nullopt;
    }
    return AddJoinedWalls(context.document, edit, {wall}, false).front();
}

void ArcWallTool::Press(const ToolInput& input)
{
    const PlanPoint point = Snapped(input.at);
    now = point;
    switch (status) {
    case Status::WaitStart:
        chainStart = start = point;
        chain.clear();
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
        PlanEdit edit(context.document, context.undo);
        const auto added = AddWall(edit, wall);
        (void)edit.Commit();
        // A wall that was too short leaves the status at WaitEnd with start and middle kept, so
        // the user can click another end.
        if (!added)
            return;
        chain.push_back(*added);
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
    chain.clear();
    Raise({ToolEventKind::LineEnded});
    return true;
}

void ArcWallTool::Close()
{
    // A middle point already clicked is dropped, since the closing wall runs straight from the end
    // of the last finished wall.
    if (chain.empty() || status == Status::WaitStart)
        return;
    PlanWall wall;
    wall.start = start;
    wall.end = chainStart;
    PlanEdit edit(context.document, context.undo);
    const auto added = AddWall(edit, wall);
    if (added) {
        chain.push_back(*added);
        std::vector<PlanPoint> loop;
        for (const ObjectId id : chain)
            if (const auto piece = ReadWall(*context.document.Find(id))) {
                const auto line = piece->CentreLine();
                // Each line leaves out its last point, because the next wall begins there: lines
                // of 5, 5 and 2 points give a loop of 4 + 4 + 1 = 9 points.
                loop.insert(loop.end(), line.begin(), line.end() - 1);
            }
        // The reversal belongs to the same edit as the closing wall, so both are committed
        // together.
        if (SignedArea(loop) < 0)
            ReverseWalls(context.document, edit, chain);
        status = Status::WaitStart;
        chain.clear();
    }
    (void)edit.Commit();
}

void ArcWallTool::Cancel()
{
    status = Status::WaitStart;
    chain.clear();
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
