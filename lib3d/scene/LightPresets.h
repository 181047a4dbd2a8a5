// Light presets: lamp colours and radii by model name, from the program folder's light file
// ("\default.xml"), read once when the 3D device is made.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct LightPreset {
    std::string name;
    int red = 0;  // 0..255
    int green = 0;
    int blue = 0;
    float radius = 1000.0f;  // millimetres
};

// `LightPresets`: the library's presets in file order; empty until a light file was loaded.
extern std::vector<LightPreset> LightPresets;

// `LoadLightPresets`: the "LightData" children of the file's "//Light" element replace
// LightPresets. A file that cannot be loaded ("文件加载失败:" + DisplayPath(path)) or has no "Light" element
// ("没找到Light") is told to the user under "提示", leaves the list as it was and gives false.
[[nodiscard]] bool LoadLightPresets(std::string_view path);

// `FindLightPreset`: index of the first preset whose name occurs in the text, -1 when none.
// A preset with an empty name matches nothing.
[[nodiscard]] int FindLightPreset(std::span<const LightPreset> presets, std::string_view text);

}  // namespace lib3d
