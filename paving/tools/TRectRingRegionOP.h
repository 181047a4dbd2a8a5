// The rectangular ring tool: the first rectangle is dragged out as with the rectangle tool, then
// the pointer chooses the ring width inside or outside it and a third click finishes.
#pragma once

#include "paving/model/TRectRingRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TRectRingRegionOP : public TManagerWD {
public:
    // After the first rectangle is fixed: the pointer chooses the ring width.
    enum RingStates { ToolRingWidth = 3 };

    explicit TRectRingRegionOP(TMyCanvas& canvas);

    QPoint StartPoint;  // the first click of the first rectangle

    [[nodiscard]] std::string Hint() const override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
    void DrawingRelease() override;

private:
    [[nodiscard]] bool FollowFirstCorner(QPoint p);
    [[nodiscard]] bool ChooseWidth(QPoint p);
    void FixFirstRectangle();

    bool widthMissing = false;  // the last click would have left the ring without its hole
};

}  // namespace paving
