// The selection tool.
#include "planmovie/tools/SelectTool.h"

#include "planmovie/model/PlanPicking.h"
#include "planmovie/model/WallOpenings.h"

#include <cmath>

namespace planmovie {

// Runs selection and dragging as one small state machine. Press picks an object (Pressed) or
// starts a rectangle (Spanning), Move turns Pressed into Dragging, and Release writes the move or
// the new selection and returns to Idle. The document stays untouched until Release, so abandoning
// a drag needs no undo. Selection changes go through SetSelection, which raises an event only when
// the ids differ.
void SelectTool::SetSelection(std::vector<ObjectId> ids)
{
    if (ids == context.selection.Ids())
        return;
    context.selection.Set(std::move(ids));
    Raise({ToolEventKind::SelectionChanged});
}

void SelectTool::Press(const ToolInput& input)
{
    const Selection& selection = context.selection;
    const auto picked = PickObject(context.document, input.at, context.pickTolerance);
    start = now = input.at;
    adding = input.shift;
    if (!picked) {
        status = Status::Spanning;
        return;
    }
    // Pressing an object that is already selected keeps the whole selection, so a group can be
    // dragged by any member. With 3 and 5 selected, a press on 5 keeps both, a press on 7 leaves
    // only 7, and Shift with 7 gives 3, 5 and 7.
    std::vector<ObjectId> ids = selection.Ids();
    if (input.shift) {
        if (!selection.Contains(*picked))
            ids.push_back(*picked);
    } else if (!selection.Contains(*picked)) {
        ids = {*picked};
    }
    SetSelection(std::move(ids));
    status = Status::Pressed;
}

void SelectTool::Move(const ToolInput& input)
{
    if (status == Status::Idle)
        return;
    // Once Dragging, coming back near the start does not turn the drag into a click again.
    now = input.at;
    // A jitter smaller than the pick tolerance is still a click.
    if (status == Status::Pressed && std::hypot(now.x - start.x, now.y - start.y) > context.pickTolerance)
        status = Status::Dragging;
}

std::optional<PlanObject> SelectTool::SeatedDrag() const
{
    if (context.selection.Ids().size() != 1)
        return std::nullopt;
    const PlanObject* object = context.document.Find(context.selection.Ids().front());
    if (!object || !IsOpening(*object))
        return std::nullopt;
    const PlanPoint centre = object->shape.box.centre;
    // The pointer's offset is added to the object's centre, so an opening gripped off centre does
    // not jump. Centre (10, 4), pressed at (11, 4), pointer now at (15, 4): the target is (14, 4).
    const PlanPoint to{centre.x + now.x - start.x, centre.y + now.y - start.y};
    const auto seat = SeatInWall(context.document, to, object->shape.box.width, OpeningReach);
    if (!seat)
        return std::nullopt;
    // Works on a copy: Preview calls this too and must not change the document.
    PlanObject seated = *object;
    SetSeat(seated.record, *seat);
    std::string error;
    (void)seated.Refresh(error);
    return seated;
}

void SelectTool::Release(const ToolInput& input)
{
    // Set before SeatedDrag, which reads `now` and not the event.
    now = input.at;
    if (status == Status::Dragging) {
        PlanEdit edit(context.document, context.undo);
        if (const auto seated = SeatedDrag()) {
            edit.Replace(*seated);
        } else {
            // Also the way for a lone opening with no wall in reach: it moves freely by the
            // offset.
            for (const ObjectId id : context.selection.Ids())
                edit.Move(id, now.x - start.x, now.y - start.y);
        }
        // Comes after the moves and before the commit, so the holes follow the new places within
        // the same undo step.
        RefreshWallHoles(context.document, edit, context.selection.Ids());
        (void)edit.Commit();
    } else if (status == Status::Spanning) {
        const PlanRect rect = PlanRect::Spanned(start, now);
        // Shift counts as it was at the press; letting it go during the drag changes nothing.
        std::vector<ObjectId> ids = adding ? context.selection.Ids() : std::vector<ObjectId>{};
        // A click on empty ground clears the selection (Shift keeps it).
        if (rect.Width() > context.pickTolerance || rect.Height() > context.pickTolerance)
            for (const ObjectId id : ObjectsInside(context.document, rect))
                if (std::find(ids.begin(), ids.end(), id) == ids.end())
                    ids.push_back(id);
        SetSelection(std::move(ids));
    }
    status = Status::Idle;
}

void SelectTool::DoubleClick(const ToolInput& input)
{
    if (const auto picked = PickObject(context.document, input.at, context.pickTolerance)) {
        SetSelection({*picked});
        Raise({.kind = ToolEventKind::ObjectOpened, .id = *picked});
    }
}

void SelectTool::RightClick(const ToolInput& input)
{
    // Drops a drag or rectangle in progress; the Release that follows then finds Idle and writes
    // nothing.
    status = Status::Idle;
    const auto picked = PickObject(context.document, input.at, context.pickTolerance);
    if (picked && !context.selection.Contains(*picked))
        SetSelection({*picked});
    else if (!picked)
        SetSelection({});
    // Raised after the selection has settled, so the menu's handler sees the selection it applies
    // to. An object within a larger selection keeps that selection.
    Raise({.kind = ToolEventKind::ContextMenu, .id = picked.value_or(0)});
}

bool SelectTool::Escape()
{
    status = Status::Idle;
    SetSelection({});
    // False because this is already the tool the handler would fall back to.
    return false;
}

void SelectTool::Cancel()
{
    status = Status::Idle;
}

void SelectTool::Preview(PlanPreview& preview) const
{
    if (status == Status::Spanning) {
        preview.band = PlanRect::Spanned(start, now);
        return;
    }
    if (status != Status::Dragging)
        return;
    if (const auto seated = SeatedDrag()) {
        auto corners = seated->shape.box.Corners();
        corners.push_back(corners.front());
        preview.lines.push_back(std::move(corners));
        return;
    }
    // The selection's outlines where the drop would put them.
    const double dx = now.x - start.x, dy = now.y - start.y;
    for (const ObjectId id : context.selection.Ids()) {
        const PlanObject* object = context.document.Find(id);
        if (!object)
            continue;
        // The upright bounds stand in for the real outline, so a turned object shows as the
        // rectangle around it.
        const PlanRect& b = object->shape.bounds;
        preview.lines.push_back({{b.left + dx, b.top + dy}, {b.right + dx, b.top + dy}, {b.right + dx, b.bottom + dy},
                                 {b.left + dx, b.bottom + dy}, {b.left + dx, b.top + dy}});
    }
}

}  // namespace planmovie
