// Light presets by model name.
#include "lib3d/scene/LightPresets.h"

#include <algorithm>

namespace lib3d {

int FindLightPreset(std::span<const LightPreset> presets, std::string_view text)
{
    const auto found = std::find_if(presets.begin(), presets.end(), [text](const LightPreset& preset) {
        return !preset.name.empty() && text.find(preset.name) != std::string_view::npos;
    });
    return found == presets.end() ? -1 : static_cast<int>(found - presets.begin());
}

}  // namespace lib3d
