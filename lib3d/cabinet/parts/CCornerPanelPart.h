// An L-shaped board ("cornerpanel"): the rectangle with a cwidth by cdepth corner cut away at
// y = size y.
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

namespace lib3d {

class CCornerPanelPart : public CCabinetPart {
public:
    CCornerPanelPart();

    std::string Side;
    double cwidth = 200.0;
    double cdepth = 200.0;
    std::array<Vec3d, 6> Corners{};  // the outline corners
    // Formulas over the parent's variables; when set, the group's evaluation writes the
    // dimensions and templates store the formula instead of the number.
    std::string cwidthExp;
    std::string cdepthExp;

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The six corners from the size, cwidth and cdepth, centred on the footprint. A side
    // other than "left" builds the right-hand board.
    void BuildOutline();
    [[nodiscard]] Vec3d GetPivotOffset() const override;  // the footprint centre
};

}  // namespace lib3d
