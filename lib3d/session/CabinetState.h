// What the session keeps of the cabinets beside their model: whether the drag under way changed
// one (its undo record is due at the release) and the grey level of their boards.
#pragma once

#include <cstdint>

namespace lib3d {

struct CabinetState {
    std::uint8_t changed = 0;
    int brightness = 128;  // set by the cabinets' brightness dialog
};

}  // namespace lib3d
