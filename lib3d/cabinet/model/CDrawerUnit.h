// A drawer ("抽屉"): a group whose parts form the box and its front, with the four cover modes
// of its front and the rail it runs on. Fitting and inner racks are laid out elsewhere.
#pragma once

#include "lib3d/cabinet/model/CGuiGroup.h"

#include <cstdint>
#include <string>

namespace lib3d {

// One drawer rail, copied by value. Lengths in mm.
struct DrawerRail {
    std::string name = "三节导轨";
    std::int32_t type = 1;  // 1 three-section rail, 2 bottom-mount rail
    double length = 400.0;  // the box is this long plus the drawer's MD
    double width = 13.5;    // room the rail takes on each side of the box
    std::string code1;
    std::string code2;

    friend bool operator==(const DrawerRail&, const DrawerRail&) = default;
};

class CDrawerUnit : public CGuiGroup {
public:
    CDrawerUnit();

    // How far the front covers the board beside its bay: 0 not at all, 1 half its thickness,
    // 2 all of it.
    std::int32_t CoverLeft = 0;
    std::int32_t CoverRight = 0;
    std::int32_t CoverUp = 0;
    std::int32_t CoverDown = 0;
    DrawerRail Rail;

    [[nodiscard]] std::unique_ptr<CGuiGroup> CloneGroup() const override;
};

}  // namespace lib3d
