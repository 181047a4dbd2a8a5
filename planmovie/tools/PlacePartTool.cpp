// The placing tool.
#include "planmovie/tools/PlacePartTool.h"

#include "planmovie/model/PlanNames.h"
#include "planmovie/model/WallOpenings.h"

#include <cmath>

namespace planmovie {

// Carries one element taken from the drawing context to its place in the plan. FollowTo records
// the pointer's point and Placed builds a copy of the element there. Preview and Drop both use
// that copy, so what is shown is what the drop writes. Drop acts once, and only after a first
// FollowTo; it and Escape both end in Status::Placed, after which nothing more is shown or
// written.
PlacePartTool::PlacePartTool(ToolContext& context, DrawingContext& drawing)
    : PlanTool(context), element(std::move(drawing.part))
{
    // Moving out of an optional leaves it engaged, so the reset is what really empties the
    // context.
    drawing.part.reset();
    if (element) {
        title = std::string(KindName(element->object.record.Value("name")));
        at = element->object.shape.box.centre;
    }
}

std::string PlacePartTool::ElementName() const
{
    return status == Status::Following && element ? title : std::string();
}

PlanObject PlacePartTool::Placed() const
{
    PlanObject object = element->object;
    protocol::PlanRecord& record = object.record;
    // Kept to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    record.SetNumber("xpos", std::round(at.x * 100) / 100);
    record.SetNumber("ypos", std::round(at.y * 100) / 100);
    std::string error;
    (void)object.Refresh(error);
    // The Refresh above brings the box up to date before its width is read here. With no wall in
    // reach the opening stays at the pointer.
    if (IsOpening(object))
        if (const auto seat = SeatInWall(context.document, at, object.shape.box.width, OpeningReach)) {
            SetSeat(record, *seat);
            (void)object.Refresh(error);
        }
    return object;
}

void PlacePartTool::FollowTo(PlanPoint point)
{
    at = point;
    moved = true;
}

void PlacePartTool::Press(const ToolInput& input)
{
    FollowTo(input.at);
    Drop();
}

void PlacePartTool::Drop()
{
    if (!element || status != Status::Following || !moved)
        return;
    PlanObject object = Placed();
    object.record.Set("name", NameSource(context.document).Next(element->kind));
    PlanEdit edit(context.document, context.undo);
    const ObjectId id = edit.Add(std::move(object));
    // Runs after Add, which supplies the id, and inside the same edit, so one undo takes back the
    // object and the holes together.
    RefreshWallHoles(context.document, edit, {id});
    (void)edit.Commit();
    status = Status::Placed;
    Raise({.kind = ToolEventKind::PartPlaced, .id = id});
}

bool PlacePartTool::Escape()
{
    status = Status::Placed;
    Raise({ToolEventKind::ToolReleased});
    return true;
}

void PlacePartTool::Preview(PlanPreview& preview) const
{
    if (!element || status != Status::Following || !moved)
        return;
    const PlanObject object = Placed();
    const auto corners = object.shape.box.Corners();
    auto outline = corners;
    outline.push_back(corners.front());
    preview.lines.push_back(std::move(outline));
    preview.lines.push_back({corners[0], corners[2]});
    preview.lines.push_back({corners[1], corners[3]});
}

}  // namespace planmovie
