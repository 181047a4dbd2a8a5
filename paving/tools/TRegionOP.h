// The rectangle tool: drags out rectangles (Shift squares them) with two live dimension lines,
// picks, selects, drags and nudges them, and turns a dropped product into a rectangle of its own.
#pragma once

#include "paving/model/TDimension.h"
#include "paving/model/TRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TRegionOP : public TManagerWD {
public:
    explicit TRegionOP(TMyCanvas& canvas);

    QPoint StartPoint;  // the first click of the rectangle being drawn
    QPoint LastPoint;   // the pointer of the last move
    std::shared_ptr<TDimension> WidthDimension;
    std::shared_ptr<TDimension> HeightDimension;

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DrawingMouseUp(int button, int x, int y) override;
    [[nodiscard]] std::string Hint() const override;
    void Drag(int x, int y, int dx, int dy) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;
    // The material at its real size, centred on the canvas's DragPoint, stretched once (FillWhole).
    void PlaceMaterialAsObject(TMyCanvas& canvas) override;

private:
    [[nodiscard]] TRegion* Drawn() const;
};

// The far corner of a square from `start` towards `pointer`: the side is the smaller distance.
[[nodiscard]] QPoint SquareCorner(QPoint start, QPoint pointer);

}  // namespace paving
