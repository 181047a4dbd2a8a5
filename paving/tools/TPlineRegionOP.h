// The polygon tool: vertex by vertex; a click near the first vertex (it snaps within 50 pixels)
// or a right click finishes.
#pragma once

#include "paving/model/TPlineRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TPlineRegionOP : public TManagerWD {
public:
    explicit TPlineRegionOP(TMyCanvas& canvas);

    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    // The dimension line measures the segment being drawn.
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
};

}  // namespace paving
