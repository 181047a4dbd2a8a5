// The diamond tool: the first click sets the centre, the pointer a corner of the bounding box
// (mirrored to the top left; Shift makes both diagonals equal), the second click adds it.
#pragma once

#include "paving/model/TDiamondRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TDiamondRegionOP : public TManagerWD {
public:
    explicit TDiamondRegionOP(TMyCanvas& canvas);

    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    // Lines from the corner: the half width, then the half height.
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
};

}  // namespace paving
