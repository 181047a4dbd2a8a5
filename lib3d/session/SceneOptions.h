// The option bytes the host and the view menu set and later operations read.
#pragma once

#include <cstdint>

namespace lib3d {

struct SceneOptions {
    std::uint8_t softwareDevice = 0;       // the software renderer: no light-limit notice
    std::uint8_t selectionLocked = 0;      // clicks do not change the selection
    std::uint8_t dropOption5014 = 0;
    std::uint8_t dropOption5016 = 0;
    std::uint8_t autoAlign = 1;            // dragged models snap to the nearest wall
    std::uint8_t modelMirrorsEnabled = 0;  // mirror models reflect
    std::uint8_t modelLoadOption = 0;      // cached meshes are read again
    std::uint8_t option60 = 0;
    std::uint8_t sameRoomOnly = 0;         // the grid visibility keeps the camera's room only
    std::uint8_t simplifiedRender = 0;     // listed nodes drawn simplified
};

}  // namespace lib3d
