// The rectangle tool: drags out rectangles (Shift squares them) with two live dimension lines,
// picks, selects, drags and nudges them, and turns a dropped product into a rectangle of its own.
#pragma once

#include "paving/model/TRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TRegionOP : public TManagerWD {
public:
    explicit TRegionOP(TMyCanvas& canvas);

    QPoint StartPoint;  // the first click of the rectangle being drawn

    [[nodiscard]] std::string Hint() const override;
    void Drag(int x, int y, int dx, int dy) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;
    // The material at its real size, centred on the canvas's DragPoint, stretched once (FillWhole).
    void PlaceMaterialAsObject(TMyCanvas& canvas) override;

protected:
    // Also selects the picked object, redraws and puts the angle box in focus.
    void Pick(int button, int x, int y) override;
    void DragPicked(TShiftState shift, int x, int y) override;
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
    void DrawingRelease() override;

private:
    [[nodiscard]] TRegion* Region() const;
};

}  // namespace paving
