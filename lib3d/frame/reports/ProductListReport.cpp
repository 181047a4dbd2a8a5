// The product and material list report: catalogue products apart from older objects that only
// carry catalogue materials.
#include "lib3d/frame/reports/ProductListReport.h"

#include "lib3d/frame/CSceneController.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {
namespace {

// A "," goes before an entry only when the list already holds something.
void AppendEntry(std::string& list, const std::string& entry)
{
    // Entries "A", "" and "B" give "A,,B", but "" followed by "B" gives just "B".
    if (!list.empty())
        list += ',';
    list += entry;
}

std::string MaterialIds(const irr::scene::ISceneNode* node)
{
    std::string ids;
    const auto materials = quvavr::NodeMaterials(node);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        // The separator depends on the slot's index and not on the text so far, so empty ids keep
        // their place: three slots with only the last one known give ";;7".
        if (i)
            ids += ';';
        ids += GetRecordValue("PartsID", materials[i].ProductRecord);
    }
    return ids;
}

}  // namespace

bool HasMaterialPartsNumber(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    // The test asks for PartsNumber while MaterialIds reports PartsID, so a record with only a
    // PartsID does not count. A node without slots gives false.
    return std::ranges::any_of(materials, [](const quvavr::SMaterial& material) {
        return !GetRecordValue("PartsNumber", material.ProductRecord).empty();
    });
}

// Sorts each listed node into one of two pairs of lists in a single pass; a node that fits neither
// is left out.
std::string ReportYshInfo(const CSceneController& controller)
{
    std::string products;
    std::string materials;
    std::string oldMaterials;
    std::string oldParts;
    for (irr::scene::ISceneNode* node : controller.document.nodeList) {
        if (!node)
            continue;
        const std::string info = quvavr::GetNodeText(node, "Info");
        // Tested first, so a catalogue product with catalogue materials is never listed among the
        // old objects as well.
        if (!info.empty() && GetRecordValue("SubType", info) == "0") {
            AppendEntry(products, GetRecordValue("PartsID", info));
            AppendEntry(materials, MaterialIds(node));
        } else if (HasMaterialPartsNumber(node)) {
            AppendEntry(oldParts, GetFileBaseName(node->getName()));
            AppendEntry(oldMaterials, MaterialIds(node));
        }
    }
    // HostEventText writes the command and the first field; the other three lists are joined on by
    // hand in the same "&Name=" form.
    return HostEventText(HostEvent::AllYshInfo, "Products", products) + "&Materials=" + materials
           + "&OldMats=" + oldMaterials + "&OldParts=" + oldParts;
}

}  // namespace lib3d
