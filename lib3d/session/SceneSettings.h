// The scene's own settings: what the host showed it from (text, type, rooms, package password),
// how it is built and drawn (subdivision, ray grid, background, logo) and its first view, the
// one the view commands go back to.
#pragma once

#include <vector3d.h>

#include <cstdint>
#include <string>

namespace lib3d {

struct SceneSettings {
    std::string sceneText;
    int sceneType = 0;
    // Saved in the scene text, and the subdivision after a load runs only while it is 0; nothing
    // in the library sets it.
    int quickState = 0;
    int roomCount = 0;
    std::string packagePassword;
    int subdivisionParameter = 25;
    int rayGridDivisor = 10;
    std::uint32_t backgroundColour = 0;  // 0x00RRGGBB
    int logoEnabled = 0;
    int option30 = 5;
    irr::core::vector3df initialEye{0, 0, 0};
    irr::core::vector3df initialTarget{0, 0, 0};
    float initialFov = 0.0f;
};

}  // namespace lib3d
