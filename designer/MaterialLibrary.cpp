/*
 * Turns the bundled catalogue list into material records and decides which of them fit a requested
 * category. The list is read and parsed anew on each call, so nothing here goes stale or has to be
 * reset. Both the offered category names and the filter rest on one fixed list, which tells a real
 * category from other request texts.
 */
#include "designer/MaterialLibrary.h"

#include "designer/UpubfuntionKeys.h"

#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"
#include "protocol/ProductKeys.h"

#include <algorithm>

namespace designer {

const std::vector<std::string>& MaterialLibraryCategories()
{
    static const std::vector<std::string> categories{"地面材料", "墙面材料", "装饰材料"};
    return categories;
}

std::vector<LibraryMaterial> ReadMaterialLibrary(const std::string& programFolder)
{
    std::vector<LibraryMaterial> materials;
    const auto bytes = platform::fs::ReadFile(programFolder + "\\newpartsbase\\partsbasem.txt");
    if (!bytes)
        return materials;
    for (std::string line : SplitText(*bytes, "\n")) {
        // Splitting at "\n" leaves the "\r" of a CRLF line, which would otherwise stick to the
        // value of the record's last pair.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto text = platform::text::GbkToUtf8(line);
        if (!text.ok() || GetKeyValue(protocol::keys::PartsId, text.text).empty())
            continue;
        LibraryMaterial material{text.text, GetKeyValue(protocol::keys::PartsName, text.text),
                                 GetKeyValue("typeid", text.text), {}};
        // The record names its thumbnail inside the program folder; Join refuses a way out.
        if (const std::string picture = GetKeyValue(protocol::keys::PicPath, text.text); !picture.empty()) {
            if (const auto joined = platform::fs::Join(programFolder, picture))
                material.thumbnail = joined->string();
        }
        materials.push_back(std::move(material));
    }
    return materials;
}

bool InMaterialCategory(const LibraryMaterial& material, std::string_view category)
{
    const auto& known = MaterialLibraryCategories();
    // "104" is none of the three names, so it lets every material through; "墙面材料" passes only
    // records with exactly that typeid.
    if (std::find(known.begin(), known.end(), category) == known.end())
        return true;
    return material.category == category;
}

}  // namespace designer
