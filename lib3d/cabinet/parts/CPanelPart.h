// A plain board ("panel").
#pragma once

#include "lib3d/cabinet/parts/CCabinetPart.h"

namespace lib3d {

class CPanelPart : public CCabinetPart {
public:
    CPanelPart();

    std::string PanelText;  // kept and copied; the model does not read it

    [[nodiscard]] std::unique_ptr<CCabinetPart> Clone() const override;
    // The centre of the footprint: (SizeX / 2, SizeY / 2, 0).
    [[nodiscard]] Vec3d GetPivotOffset() const override;
};

// (SizeX / 2, SizeY / 2, 0), the reference point of boards and shaped panels.
[[nodiscard]] Vec3d FootprintCentre(const CCabinetPart& part);

}  // namespace lib3d
