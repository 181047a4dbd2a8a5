// A profile bar along x ("hbar"): its length is the width, its section in the y-z plane.
#pragma once

#include "lib3d/cabinet/parts/CBarPart.h"

namespace lib3d {

class CHbarPart : public CBarPart {
public:
    CHbarPart() : CBarPart(BarAxis::X, "hbar", 3) {}

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override { return CloneBar<CHbarPart>(); }
};

}  // namespace lib3d
