// Rectangle-spanning tools.
#include "planmovie/tools/RectangleTools.h"

#include "planmovie/model/PlanPicking.h"

namespace planmovie {

// Turns a press, moves and a release into a rectangle and hands it to Spanned, where the derived
// tools either select the objects inside or raise a zoom event.
void RectangleTool::Press(const ToolInput& input)
{
    start = now = input.at;
    status = Status::Spanning;
}

void RectangleTool::Move(const ToolInput& input)
{
    if (status == Status::Spanning)
        now = input.at;
}

void RectangleTool::Release(const ToolInput& input)
{
    if (status != Status::Spanning)
        return;
    // Idle before Spanned runs, so whatever its events trigger finds the tool at rest. The release
    // point itself closes the rectangle, even if no Move came before it.
    status = Status::Idle;
    const PlanRect rect = PlanRect::Spanned(start, input.at);
    // A click spans nothing.
    if (rect.Width() > context.pickTolerance || rect.Height() > context.pickTolerance)
        Spanned(rect);
}

bool RectangleTool::Escape()
{
    status = Status::Idle;
    Raise({ToolEventKind::ToolReleased});
    return true;
}

void RectangleTool::Preview(PlanPreview& preview) const
{
    if (status == Status::Spanning)
        preview.band = PlanRect::Spanned(start, now);
}

void WindowSelectTool::Spanned(const PlanRect& rect)
{
    // Compared with the ids after Set, so spanning the same objects again raises nothing.
    const std::vector<ObjectId> before = context.selection.Ids();
    context.selection.Set(ObjectsInside(context.document, rect));
    if (context.selection.Ids() != before)
        Raise({ToolEventKind::SelectionChanged});
}

void ZoomWindowTool::Spanned(const PlanRect& rect)
{
    Raise({ToolEventKind::ZoomTo, rect});
}

}  // namespace planmovie
