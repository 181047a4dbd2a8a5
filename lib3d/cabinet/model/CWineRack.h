// A wine rack ("酒格架"): a group whose lattice of thin boards is generated from its size and
// its lattice settings, never read from its template.
#pragma once

#include "lib3d/cabinet/model/CGuiGroup.h"

#include <cstdint>

namespace lib3d {

class CWineRack : public CGuiGroup {
public:
    CWineRack();

    std::int32_t CeilType = 0;  // 0 square grid, 1 diagonal lattice, other values no boards
    double CeilSize = 100.0;    // clear size of one cell, mm
    double Thick = 9.0;         // board thickness, mm

    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
};

}  // namespace lib3d
