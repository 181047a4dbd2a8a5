// A board with one half-round end of radius half its depth ("carcpanel").
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

#include <vector>

namespace lib3d {

class CCArcPanelPart : public CCabinetPart {
public:
    CCArcPanelPart();

    std::string Side;
    std::vector<Vec3d> Outline;  // the built outline, mm

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The outline from the size, centred on the footprint; long straight edges of a board
    // more than three times as wide as deep are split.
    void BuildOutline();
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // the footprint centre
};

}  // namespace lib3d
