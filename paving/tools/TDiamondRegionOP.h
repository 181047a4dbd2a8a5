// The diamond tool: the first click sets the centre, the pointer a corner of the bounding box
// (mirrored to the top left; Shift makes both diagonals equal), the second click adds it.
#pragma once

#include "paving/model/TDiamondRegion.h"
#include "paving/model/TDimension.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TDiamondRegionOP : public TManagerWD {
public:
    explicit TDiamondRegionOP(TMyCanvas& canvas);

    std::shared_ptr<TDimension> HalfWidthDimension;
    std::shared_ptr<TDimension> HalfHeightDimension;

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;
};

}  // namespace paving
