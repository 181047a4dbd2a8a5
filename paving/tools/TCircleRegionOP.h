// The circle tool: the first click sets the centre, the pointer the rim, the second click adds
// the circle.
#pragma once

#include "paving/model/TCircleRegion.h"
#include "paving/model/TDimension.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TCircleRegionOP : public TManagerWD {
public:
    explicit TCircleRegionOP(TMyCanvas& canvas);

    std::shared_ptr<TDimension> RadiusDimension;

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DrawingMouseUp(int button, int x, int y) override;
    [[nodiscard]] std::string Hint() const override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;
};

}  // namespace paving
