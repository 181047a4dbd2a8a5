// The 定制 menu's rows and the texts they send.
#include "designer/CabinetCommandRules.h"

#include "designer/UpubfuntionKeys.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace designer {

namespace {

constexpr std::string_view WardrobeFolder = "\\定制产品\\整体衣柜\\";

}  // namespace

std::span<const CabinetCommandRow> CabinetCommandRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {"NCabinetWardrobe", "整体衣柜...", lib3d::CommandWardrobe, CabinetAsk::WardrobeDialog, WardrobeCommandText},
    };
    return rows;
}

std::string WardrobeCommandText(std::string_view selection, const CabinetAnswers& answers)
{
    std::string text = "WallNodeID=" + GetKeyValue("NodeID", selection);
    for (const auto& [key, value] : answers)
        text += "&" + key + "=" + value;
    return text;
}

CabinetAnswers WardrobeAnswers(const WardrobeChoice& choice)
{
    const auto n = [](int value) { return platform::text::FormatInt(value); };
    return {{"XmlFile", choice.templateFile}, {"Width", n(choice.width)},      {"Height", n(choice.height)},
            {"Depth", n(choice.depth)},       {"CountX", n(choice.countX)},    {"CountY", n(choice.countY)},
            {"StyleType", n(choice.styleType)}, {"PosType", n(choice.posType)}, {"Distance", n(choice.distance)}};
}

std::vector<std::string> WardrobeTemplates()
{
    std::vector<std::string> found;
    const auto folder = platform::fs::Resolve(platform::fs::ProgramPath(WardrobeFolder));
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error))
        return found;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file(error) && path.extension() == ".xml")
            found.push_back(std::string(WardrobeFolder) + path.filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace designer
