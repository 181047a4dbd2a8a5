// The dimension tools.
#include "planmovie/tools/DimensionTools.h"

#include "planmovie/model/PlanDimensions.h"
#include "planmovie/model/PlanNames.h"

#include <cmath>

namespace planmovie {

// Handles the clicks that measure the plan. The two point tool collects two snapped points and an
// unsnapped offset position, then commits one dimension and starts again; its preview computes the
// same offset from the pointer, so the line shown is the line written. The wall tool keeps no
// state and passes the clicked side to the host as an event. Escape in either tool asks for the
// tool to be released.
void DimensionTool::Press(const ToolInput& input)
{
    const PlanPoint point = drawing.snapper.Snap(context.document, input.at).point;
    now = point;
    switch (status) {
    case Status::FirstPoint:
        first = point;
        status = Status::SecondPoint;
        break;
    case Status::SecondPoint:
        // A second click on the first point is ignored and the tool keeps waiting. The two points
        // therefore differ once the offset stage is reached, which Preview relies on when it
        // divides by their distance.
        if (std::hypot(point.x - first.x, point.y - first.y) < 1e-6)
            return;
        second = point;
        status = Status::Offset;
        break;
    case Status::Offset: {
        // The offset point is where the user put the line, not snapped to anything.
        PlanEdit edit(context.document, context.undo);
        edit.Add(NewDimensionObject(NameSource(context.document).Next("尺寸标注"), first, second,
                                    DimensionOffset(first, second, input.at)));
        (void)edit.Commit();
        status = Status::FirstPoint;
        break;
    }
    }
}

void DimensionTool::Move(const ToolInput& input)
{
    // Follows the raw pointer in the offset stage, as Press does there.
    now = status == Status::Offset ? input.at : drawing.snapper.Snap(context.document, input.at).point;
}

bool DimensionTool::Escape()
{
    status = Status::FirstPoint;
    Raise({ToolEventKind::ToolReleased});
    return true;
}

void DimensionTool::Preview(PlanPreview& preview) const
{
    if (status == Status::SecondPoint) {
        preview.lines.push_back({first, now});
    } else if (status == Status::Offset) {
        const double offset = DimensionOffset(first, second, now);
        const double length = std::hypot(second.x - first.x, second.y - first.y);
        // The measured direction turned by a right angle and scaled to the offset: from (0, 0) to
        // (100, 0) with offset 20 the shift is (0, -20).
        const PlanPoint shift{(second.y - first.y) / length * offset, -(second.x - first.x) / length * offset};
        const PlanPoint a{first.x + shift.x, first.y + shift.y}, b{second.x + shift.x, second.y + shift.y};
        preview.lines.push_back({first, a, b, second});
    }
}

void WallDimensionTool::Press(const ToolInput& input)
{
    // The side travels as an integer code in the event, and the plan isn't changed here.
    Raise({.kind = ToolEventKind::AskSide, .code = static_cast<int>(SideOfWalls(context.document, input.at))});
}

bool WallDimensionTool::Escape()
{
    Raise({ToolEventKind::ToolReleased});
    return true;
}

}  // namespace planmovie
