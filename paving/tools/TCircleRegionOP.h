// The circle tool: the first click sets the centre, the pointer the rim, the second click adds
// the circle.
#pragma once

#include "paving/model/TCircleRegion.h"
#include "paving/tools/TManagerWD.h"

namespace paving {

class TCircleRegionOP : public TManagerWD {
public:
    explicit TCircleRegionOP(TMyCanvas& canvas);

    [[nodiscard]] std::string Hint() const override;
    [[nodiscard]] std::shared_ptr<TObjectWD> CreateObject(TMyCanvas& canvas) override;

protected:
    void ArmedPress(QPoint click) override;
    void DrawingPress(QPoint click) override;
    [[nodiscard]] bool DrawingMove(QPoint pointer) override;
    void DrawingRelease() override;
};

}  // namespace paving
