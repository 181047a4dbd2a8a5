// The wall split tool.
#include "planmovie/tools/WallSplitTool.h"

#include "planmovie/model/PlanPicking.h"
#include "planmovie/model/WallEdits.h"

namespace planmovie {

// Splits the wall under a click at the snapped point. The pick uses the raw pointer position and
// the cut the snapped one, so snapping cannot change which wall is meant.
void WallSplitTool::Press(const ToolInput& input)
{
    const auto picked = PickObject(context.document, input.at, context.pickTolerance);
    const PlanObject* object = picked ? context.document.Find(*picked) : nullptr;
    if (!object || (object->kind != PlanKind::FreeWall && object->kind != PlanKind::PolylineWall)) {
        Raise({.kind = ToolEventKind::Message, .text = "请点击要拆分的墙体。"});
        return;
    }
    const PlanPoint at = drawing.snapper.Snap(context.document, input.at).point;
    // Made only once a wall is known to be hit, so a miss opens no edit.
    PlanEdit edit(context.document, context.undo);
    std::string message;
    if (!SplitWall(context.document, edit, *picked, at, message))
        Raise({.kind = ToolEventKind::Message, .text = message});
    (void)edit.Commit();
}

bool WallSplitTool::Escape()
{
    Raise({ToolEventKind::ToolReleased});
    return true;
}

}  // namespace planmovie
