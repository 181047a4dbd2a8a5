// A profile bar along z ("vbar"): its length is the height, its section in the x-y plane.
#pragma once

#include "lib3d/cabinet/parts/CBarPart.h"

namespace lib3d {

class CVbarPart : public CBarPart {
public:
    CVbarPart() : CBarPart(BarAxis::Z, "vbar", 1) {}

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override { return CloneBar<CVbarPart>(); }
};

}  // namespace lib3d
