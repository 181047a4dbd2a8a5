// Light presets: lamp colours and radii by model name, from the accessory scheme's light list.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lib3d {

struct LightPreset {
    std::string name;
    int red = 0;  // 0..255
    int green = 0;
    int blue = 0;
    float radius = 0.0f;  // millimetres
};

// `FindLightPreset`: index of the first preset whose name occurs in the text, -1 when none.
// A preset with an empty name matches nothing.
[[nodiscard]] int FindLightPreset(std::span<const LightPreset> presets, std::string_view text);

}  // namespace lib3d
