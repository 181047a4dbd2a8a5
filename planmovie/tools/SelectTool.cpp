// The selection tool.
#include "planmovie/tools/SelectTool.h"

#include "planmovie/model/PlanPicking.h"

#include <cmath>

namespace planmovie {

void SelectTool::Press(const ToolInput& input)
{
    Selection& selection = context.selection;
    const auto picked = PickObject(context.document, input.at, context.pickTolerance);
    if (!picked)
        selection.Clear();
    else if (input.shift)
        selection.Add(*picked);
    else if (!selection.Contains(*picked))
        selection.Set({*picked});
    start = now = input.at;
    status = picked ? Status::Pressed : Status::Idle;
}

void SelectTool::Move(const ToolInput& input)
{
    if (status == Status::Idle)
        return;
    now = input.at;
    // A jitter smaller than the pick tolerance is still a click.
    if (status == Status::Pressed && std::hypot(now.x - start.x, now.y - start.y) > context.pickTolerance)
        status = Status::Dragging;
}

void SelectTool::Release(const ToolInput& input)
{
    if (status == Status::Dragging) {
        now = input.at;
        PlanEdit edit(context.document, context.undo);
        for (const ObjectId id : context.selection.Ids())
            edit.Move(id, now.x - start.x, now.y - start.y);
        (void)edit.Commit();
    }
    status = Status::Idle;
}

void SelectTool::DoubleClick(const ToolInput& input)
{
    if (const auto picked = PickObject(context.document, input.at, context.pickTolerance)) {
        context.selection.Set({*picked});
        Raise({.kind = ToolEventKind::ObjectOpened, .id = *picked});
    }
}

bool SelectTool::Escape()
{
    status = Status::Idle;
    context.selection.Clear();
    return false;
}

void SelectTool::Cancel()
{
    status = Status::Idle;
}

void SelectTool::Preview(PlanPreview& preview) const
{
    if (status != Status::Dragging)
        return;
    // The selection's outlines where the drop would put them.
    const double dx = now.x - start.x, dy = now.y - start.y;
    for (const ObjectId id : context.selection.Ids()) {
        const PlanObject* object = context.document.Find(id);
        if (!object)
            continue;
        const PlanRect& b = object->shape.bounds;
        preview.lines.push_back({{b.left + dx, b.top + dy}, {b.right + dx, b.top + dy}, {b.right + dx, b.bottom + dy},
                                 {b.left + dx, b.bottom + dy}, {b.left + dx, b.top + dy}});
    }
}

}  // namespace planmovie
