// A board with one quarter-round end ("arcpanel"); a quarter ellipse when not wider than deep.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

#include <vector>

namespace lib3d {

class CArcPanelPart : public CCabinetPart {
public:
    CArcPanelPart();

    std::string Side;
    std::vector<Vec3d> Outline;  // the built outline, mm

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The outline from the size, centred on the footprint: 19 points when wider than deep,
    // else 18.
    void BuildOutline();
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // the footprint centre
};

}  // namespace lib3d
