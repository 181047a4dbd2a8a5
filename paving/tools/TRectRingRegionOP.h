// The rectangular ring tool: the first rectangle is dragged out as with the rectangle tool, then
// the pointer chooses the ring width inside or outside it and a third click finishes.
#pragma once

#include "paving/model/TDimension.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TRectRingRegionOP : public TManagerWD {
public:
    // After the first rectangle is fixed: the pointer chooses the ring width.
    enum RingStates { ToolRingWidth = 3 };

    explicit TRectRingRegionOP(TMyCanvas& canvas);

    QPoint StartPoint;  // the first click of the first rectangle
    std::shared_ptr<TDimension> WidthDimension;
    std::shared_ptr<TDimension> HeightDimension;

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DrawingMouseUp(int button, int x, int y) override;
    [[nodiscard]] std::string Hint() const override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

private:
    [[nodiscard]] TRectRingRegion& Drawn() const;
    void FollowFirstCorner(QPoint p);
    void ChooseWidth(QPoint p);
    void FixFirstRectangle();

    bool widthMissing = false;  // the last click would have left the ring without its hole
};

}  // namespace paving
