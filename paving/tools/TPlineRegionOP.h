// The polygon tool: vertex by vertex; a click near the first vertex (it snaps within 50 pixels)
// or a right click finishes.
#pragma once

#include "paving/model/TDimension.h"
#include "paving/model/TPlineRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TPlineRegionOP : public TManagerWD {
public:
    explicit TPlineRegionOP(TMyCanvas& canvas);

    std::shared_ptr<TDimension> SegmentDimension;  // the segment being drawn

    void MouseDown(int button, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

private:
    [[nodiscard]] TPlineRegion& Drawn() const;
};

}  // namespace paving
