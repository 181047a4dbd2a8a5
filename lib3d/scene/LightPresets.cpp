// Light presets by model name.
#include "lib3d/scene/LightPresets.h"

#include "lib3d/records/NumberText.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <algorithm>

namespace lib3d {

// Loads named light colours and radii from an XML file into this one shared list and finds the
// entry whose name occurs in a text. LoadLightPresets resolves the path, takes the first "//Light"
// element and turns its children into presets with ReadPreset. Searching works on whatever span
// the caller passes, not on the shared list itself.
std::vector<LightPreset> LightPresets;

namespace {

void Tell(std::string_view text)
{
    (void)platform::ui::MessageBox(text, "提示", platform::ui::Buttons::Ok);
}

LightPreset ReadPreset(pugi::xml_node data)
{
    LightPreset preset;
    preset.name = platform::xml::AttrText(data, "name");
    const auto channel = [data](const char* key, int& value) {
        if (data.attribute(key))
            value = platform::text::ParseInt(platform::xml::AttrText(data, key));
    };
    channel("R", preset.red);
    channel("G", preset.green);
    channel("B", preset.blue);
    if (data.attribute("radius"))
        preset.radius = static_cast<float>(ParseRecordNumber(platform::xml::AttrText(data, "radius")));
    return preset;
}

}  // namespace

bool LoadLightPresets(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    // An unresolved path gets an empty result, so it goes through the same check as a file that
    // failed to load.
    platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    if (!loaded.ok()) {
        Tell("文件加载失败:" + platform::fs::DisplayPath(path));
        return false;
    }
    const pugi::xml_node light = platform::xml::SelectFirst(loaded.document->dom, "//Light").node;
    if (!light) {
        Tell("没找到Light");
        return false;
    }
    std::vector<LightPreset> presets;
    for (pugi::xml_node data : platform::xml::ChildElements(light, "LightData"))
        presets.push_back(ReadPreset(data));
    // Replaced in one step after all reading is done; an index found earlier refers to the old
    // list.
    LightPresets = std::move(presets);
    return true;
}

int FindLightPreset(std::span<const LightPreset> presets, std::string_view text)
{
    const auto found = std::find_if(presets.begin(), presets.end(), [text](const LightPreset& preset) {
        // An empty name would be found in every text. The first match wins, so file order counts:
        // "Lamp" listed before "Lamp2" also takes the text "Lamp2 left".
        return !preset.name.empty() && text.find(preset.name) != std::string_view::npos;
    });
    return found == presets.end() ? -1 : static_cast<int>(found - presets.begin());
}

}  // namespace lib3d
