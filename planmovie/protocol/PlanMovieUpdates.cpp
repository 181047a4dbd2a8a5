// The editor's reactions to what changed in 3D, and printing.
#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanUpdates.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "planmovie/view/PlanPrint.h"
#include "platform/text/Numbers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace planmovie {

namespace {

// Gives null when the system has no default printer, which Print reports to the host.
std::unique_ptr<QPagedPaintDevice> DefaultPrinter()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(printer, QPrinter::HighResolution);
}

}  // namespace

void PlanMovieWidget::DropMissingFromSelection()
{
    std::vector<ObjectId> kept;
    for (const ObjectId id : selection.Ids())
        if (document.Find(id))
            kept.push_back(id);
    // kept is drawn from the selection in the same order, so equal sizes mean that nothing is gone
    // and SelectionChanged is not needed.
    if (kept.size() == selection.Ids().size())
        return;
    selection.Set(std::move(kept));
    SelectionChanged();
}

// Plan changes fall through to DropMissingFromSelection at the end, since they can remove selected
// objects; print messages return before it. A Delete without the DeletedIn3d prefix returns false
// and goes on to the later handlers.
bool PlanMovieWidget::HandleUpdates(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    if (name == Update) {
        std::string message;
        if (!ApplyObjectUpdates(document, undo, value, message))
            Raise(ShowMessage, message);
    } else if (name == UpdateDelete) {
        (void)DeleteByPlanNames(document, undo, value);
    } else if (name == UpdateMap) {
        ApplyFloorMaps(document, undo, value);
        AskForPictures();  // the pictures laid in 3D
    } else if (name == UpdateMaterial) {
        ApplyMaterials(document, undo, value);
    } else if (name == Transform) {
        (void)ApplyTransform(document, undo, value);
    } else if (name == Delete && value.starts_with(DeletedIn3d)) {
        // One object deleted in 3D, by its whole plan name.
        if (const auto id = FindByPlanName(document, std::string_view(value).substr(DeletedIn3d.size())))
            DeleteObjects(document, undo, {*id});
    } else if (name == PrinterWidth) {
        PrintAnswered(true);
        return true;
    } else if (name == Orientation) {
        PrintAnswered(false);
        return true;
    } else if (name == FilePrint) {
        if (value == "1")
            Print();
        return true;
    } else {
        return false;
    }
    DropMissingFromSelection();
    return true;
}

// The two answers may come in either order; the second one prints. Clearing printAsked keeps a
// later width or orientation from printing again.
void PlanMovieWidget::PrintAnswered(bool width)
{
    (width ? widthAnswered : orientationAnswered) = true;
    if (printAsked && widthAnswered && orientationAnswered) {
        printAsked = false;
        Print();
    }
}

// Takes the page width from the last PrinterWidth, which must be finite, above 0 and at most 1e4,
// before a device is asked for.
void PlanMovieWidget::Print()
{
    const auto width = LastNumber(protocol::movie::PrinterWidth);
    if (!width || !std::isfinite(*width) || *width <= 0 || *width > 1e4) {
        Raise(protocol::movie::ShowMessage, "打印纸宽度无效，无法打印。");
        return;
    }
    // printTarget, when set, supplies the device in place of the default printer.
    std::unique_ptr<QPagedPaintDevice> device = printTarget ? printTarget() : DefaultPrinter();
    if (!device) {
        Raise(protocol::movie::ShowMessage, "没有找到打印机，无法打印。");
        return;
    }
    const auto orientation = lastValues.find(protocol::movie::Orientation);
    // Only "1" means landscape; a missing or different value prints portrait.
    const bool landscape = orientation != lastValues.end() && orientation->second == "1";
    (void)device->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Options are copied, so switching the grid off does not reach the view on screen.
    PaintOptions options = view->Options();
    options.grid = false;  // paper shows the plan, not the editor's aids
    if (!PrintPlan(document, *device, *width, options))
        Raise(protocol::movie::ShowMessage, "打印失败。");
}

}  // namespace planmovie
