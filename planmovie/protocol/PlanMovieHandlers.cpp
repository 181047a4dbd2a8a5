// The editor's reactions to the host's document, position and view variables.
#include "planmovie/model/PlanMerge.h"
#include "planmovie/model/WallDistance.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "planmovie/tools/SelectTool.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace planmovie {

// The tool is cancelled and the selection dropped while their objects still exist. The undo
// history goes too, since its steps belong to the plan being cleared.
void PlanMovieWidget::ClearPlan()
{
    tools.Cancel();
    if (!selection.Empty()) {
        selection.Clear();
        SelectionChanged();
    }
    undo.Clear();
    document.Clear();
}

void PlanMovieWidget::ImportPlan(const std::string& text)
{
    // A line in progress ends in the plan it was drawn in.
    tools.Cancel();
    std::string error;
    // A failed load returns before the selection and undo history are touched, as both still
    // belong to the plan that stays.
    if (!document.Load(text, error)) {
        Raise(protocol::movie::ShowMessage, error);  // the plan stays as it was
        return;
    }
    selection.Clear();
    undo.Clear();
    document.SetSaved(true);
    view->ZoomAll();
    AskForPictures();
}

// Unlike an import, a merge is handed the undo stack and leaves the selection and the zoom as they
// are.
void PlanMovieWidget::MergePlan(const std::string& text)
{
    std::string error;
    if (!MergePlanText(document, undo, text, error))
        Raise(protocol::movie::ShowMessage, error);
    else
        AskForPictures();
}

// Takes the first selected object that has a box, whereas CurrentObject takes the one picked last;
// with several selected the two can differ.
const PlanObject* PlanMovieWidget::SelectedBoxObject() const
{
    for (const ObjectId id : selection.Ids())
        if (const PlanObject* object = document.Find(id); object && object->shape.hasBox)
            return object;
    return nullptr;
}

void PlanMovieWidget::ReportObjectPosition()
{
    const PlanObject* object = SelectedBoxObject();
    if (!object)
        return;
    const std::string text = WallPositionText(document, *object);
    if (!text.empty())
        Raise(protocol::movie::ObjRoomPos, text);
}

void PlanMovieWidget::SetObjectPosition(const std::string& text)
{
    const PlanObject* object = SelectedBoxObject();
    if (!object)
        return;
    const protocol::PlanRecord record = protocol::PlanRecord::Parse(text);
    const int side = platform::text::ParseInt(record.Value("type"));
    // The range is checked before the number is cast to WallSide. For example, "type=2&dis=500"
    // asks for 500 mm on side 2, while type 5 is ignored.
    if (side < 1 || side > 4)
        return;
    const double millimetres = platform::text::ParseInt(record.Value("dis"));
    (void)SetWallDistance(document, undo, object->id, static_cast<WallSide>(side), millimetres);
}

void PlanMovieWidget::ResetView()
{
    tools.Cancel();
    tools.ReleaseTool();
    selection.Clear();
    view->ZoomAll();
}

// Zero, negative and unreadable scales are ignored, and the view keeps its present scale.
void PlanMovieWidget::SetScale(const std::string& value)
{
    double scale = 0;
    if (platform::text::TryParseDouble(value, scale) && scale > 0)
        view->SetHostScale(scale);
}

// Cancelling comes first and happens for an unknown name too: the tool then stays, but the work in
// progress is dropped.
void PlanMovieWidget::ChooseTool(const std::string& name)
{
    tools.Cancel();
    (void)tools.Choose(name);  // an unknown operation keeps the current tool
}

}  // namespace planmovie
