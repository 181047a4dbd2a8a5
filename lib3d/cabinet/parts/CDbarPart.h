// A profile bar along y ("dbar"): its length is the depth, its section in the x-z plane.
#pragma once

#include "lib3d/cabinet/parts/CBarPart.h"

namespace lib3d {

class CDbarPart : public CBarPart {
public:
    CDbarPart() : CBarPart(BarAxis::Y, "dbar", 0) {}

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override { return CloneBar<CDbarPart>(); }
};

}  // namespace lib3d
