// An L-shaped board whose outer and inner corners of the step may be rounded ("larcpanel").
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

#include <vector>

namespace lib3d {

class CLArcPanelPart : public CCabinetPart {
public:
    CLArcPanelPart();

    std::string Side;
    double lx = 0.0;  // set by the template
    double ly = 0.0;
    double r1 = 0.0;
    double r2 = 0.0;
    double r3 = 0.0;
    // Formulas over the parent's variables, evaluated into the dimensions when set.
    std::string lxExp;
    std::string lyExp;
    std::string r1Exp;
    std::string r2Exp;
    std::string r3Exp;
    int SegmentCount = 10;  // points per rounded corner
    std::vector<Vec3d> Outline;

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The outline from the size, the step and its radii, from the origin.
    void BuildOutline();
};

}  // namespace lib3d
