// What part of the plan the stage shows: `zoom` stage units per plan unit, `centre` the plan point
// at the stage's centre; with the stage fit it maps plan points to control pixels and back.
#pragma once

#include "planmovie/model/PlanGeometry.h"
#include "planmovie/view/StageFit.h"

#include <QPointF>
#include <QTransform>

namespace planmovie {

class PlanViewport {
public:
    void Fit(int controlWidth, int controlHeight) { fit = FitStage(controlWidth, controlHeight); }
    [[nodiscard]] const StageFit& Fitted() const { return fit; }

    [[nodiscard]] double Zoom() const { return zoom; }
    [[nodiscard]] PlanPoint Centre() const { return centre; }
    // Control pixels per plan unit.
    [[nodiscard]] double PixelsPerUnit() const { return zoom / fit.scale; }

    // Plan units to control pixels.
    [[nodiscard]] QTransform ToControl() const;
    [[nodiscard]] PlanPoint ToPlan(QPointF control) const;
    // A stage point (the host's drag positions) to plan units.
    [[nodiscard]] PlanPoint StageToPlan(double stageX, double stageY) const;

    // The rectangle (plus a margin) fills the stage; an empty one gives the start view.
    void ShowRect(const PlanRect& rect);
    void Reset();
    // Zooms by `factor` keeping the plan point under `control` in place.
    void ZoomAt(double factor, QPointF control);
    // Moves the plan by a control-pixel offset.
    void Pan(QPointF controlDelta);

private:
    StageFit fit;
    double zoom = 1.0;
    PlanPoint centre{StageWidth / 2.0, StageHeight / 2.0};
};

}  // namespace planmovie
