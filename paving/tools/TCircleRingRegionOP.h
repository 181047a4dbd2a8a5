// The circle ring tool: centre, first circle, second circle, in three clicks.
#pragma once

#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TDimension.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TCircleRingRegionOP : public TManagerWD {
public:
    // After the first circle is fixed: the pointer places the second.
    enum RingStates { ToolSecondRadius = 3 };

    explicit TCircleRingRegionOP(TMyCanvas& canvas);

    std::shared_ptr<TDimension> RadiusDimension;  // the radius of the circle being placed

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;
};

}  // namespace paving
