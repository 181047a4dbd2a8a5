// The circle ring tool: centre, first circle, second circle, in three clicks.
#pragma once

#include "paving/model/TCircleRingRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TCircleRingRegionOP : public TManagerWD {
public:
    // After the first circle is fixed: the pointer places the second.
    enum RingStates { ToolSecondRadius = 3 };

    explicit TCircleRingRegionOP(TMyCanvas& canvas);

    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    // The radius line follows the circle being placed.
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
};

}  // namespace paving
