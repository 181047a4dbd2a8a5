// The plan's view on the stage.
#include "planmovie/view/PlanViewport.h"

#include <algorithm>

namespace planmovie {

namespace {

// Maps plan points to control pixels and back through a single transform built from the stage fit,
// the zoom and the centre. Zooming, panning and showing a rectangle change only zoom and centre,
// so painting and pointer input stay in step. The zoom is held between these limits and thus above
// zero, which inverting the transform and dividing by the zoom both need.
constexpr double MinZoom = 1e-4;
constexpr double MaxZoom = 1e3;

}  // namespace

QTransform PlanViewport::ToControl() const
{
    // control = stage / scale + offset; stage = (plan - centre) * zoom + stage centre.
    const double s = 1.0 / fit.scale;
    QTransform t;
    t.translate(fit.offsetX, fit.offsetY);
    t.scale(s, s);
    t.translate(StageWidth / 2.0, StageHeight / 2.0);
    t.scale(zoom, zoom);
    t.translate(-centre.x, -centre.y);
    return t;
}

PlanPoint PlanViewport::ToPlan(QPointF control) const
{
    const QPointF p = ToControl().inverted().map(control);
    return {p.x(), p.y()};
}

PlanPoint PlanViewport::StageToPlan(double stageX, double stageY) const
{
    return {(stageX - StageWidth / 2.0) / zoom + centre.x, (stageY - StageHeight / 2.0) / zoom + centre.y};
}

void PlanViewport::ShowRect(const PlanRect& rect)
{
    if (rect.Empty()) {
        Reset();
        return;
    }
    // A rectangle with no width or height, such as a single straight line, counts as one unit
    // there, which avoids dividing by zero.
    const double w = std::max(rect.Width(), 1.0), h = std::max(rect.Height(), 1.0);
    // The tighter side decides, and 0.9 leaves the margin: 400 by 200 units allow 2 and 3, so the
    // zoom is 0.9 * 2 = 1.8.
    zoom = std::clamp(0.9 * std::min(StageWidth / w, StageHeight / h), MinZoom, MaxZoom);
    centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PlanViewport::Reset()
{
    zoom = 1.0;
    centre = {StageWidth / 2.0, StageHeight / 2.0};
}

void PlanViewport::ZoomAt(double factor, QPointF control)
{
    const PlanPoint fixed = ToPlan(control);
    zoom = std::clamp(zoom * factor, MinZoom, MaxZoom);
    // Measured with the clamped zoom: at a limit both points agree and the centre stays put.
    const PlanPoint moved = ToPlan(control);
    centre = {centre.x + fixed.x - moved.x, centre.y + fixed.y - moved.y};
}

void PlanViewport::Pan(QPointF controlDelta)
{
    const double units = 1.0 / PixelsPerUnit();
    // Subtracted because the centre moves against the drag: pulling the plan right brings what
    // lies to the left into the middle.
    centre = {centre.x - controlDelta.x() * units, centre.y - controlDelta.y() * units};
}

}  // namespace planmovie
