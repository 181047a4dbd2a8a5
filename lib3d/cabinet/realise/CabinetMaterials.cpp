// Catalogue materials on door leaves and parts, and the grey level of the cabinet boards.
#include "lib3d/cabinet/realise/CabinetMaterials.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <algorithm>

namespace lib3d {
namespace {

// A number key counts only with a value: an empty one keeps what the material had.
void ReadOptionalNumber(std::string_view text, std::string_view key, double& field)
{
    if (const std::string value = GetRecordValue(key, text); !value.empty())
        field = platform::text::ParseDouble(value);
}

// The optional numbers, then the two texts that an absent key empties.
void ReadMaterialKeys(std::string_view text, PartMaterial& material)
{
    ReadOptionalNumber(text, "FanSheXiShu", material.reflect);
    ReadOptionalNumber(text, "PingHuaDu", material.shininess);
    ReadOptionalNumber(text, "AoTuDu", material.bumpy);
    ReadOptionalNumber(text, "TouMingDu", material.touming);
    material.sortname = GetRecordValue(protocol::keys::PartsTypeName, text);
    material.name = GetRecordValue(protocol::keys::PartsName, text);
}

}  // namespace

irr::scene::ISceneNode* FindListedNodeOfText(CabinetRealiser& realiser, std::string_view text, std::string_view key)
{
    int id = 0;
    // Zero and negative ids are refused here, before the cast to unsigned below, where -1 would
    // turn into 4294967295.
    if (!platform::text::TryParseInt(GetRecordValue(key, text), id) || id <= 0)
        return nullptr;
    SceneBuild build = realiser.Host().MakeBuild();
    quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&build.scene);
    irr::scene::ISceneNode* node =
        extras ? extras->Nodes().FindByIdNoOops({static_cast<std::uint32_t>(id)}) : nullptr;
    // A node found by its id still counts only while the document's node list holds it.
    return Listed(build.document.nodeList, node) ? node : nullptr;
}

bool SetDoorPanelMaterial(CabinetRealiser& realiser, std::string_view text)
{
    irr::scene::ISceneNode* node = FindListedNodeOfText(realiser, text);
    if (!node)
        return false;
    // The cast also takes a null group, so a node of no cabinet and a cabinet of another class
    // both end at the next test.
    auto* door = dynamic_cast<CSlidingDoor*>(realiser.FindCabinetGroupOfNode(node));
    if (!door || (door->GoodsType != "移门" && door->GoodsType != "掩门"))
        return false;
    const std::string file = GetRecordValue("MatFile", text);
    if (file.empty())
        return false;
    const int index = platform::text::ParseInt(GetRecordValue("PanelID", text));
    // With three leaves, 0 to 2 pass while -1 and 3 are refused. The sign is tested first because
    // the cast would make a negative index huge. This is the last refusal: nothing in the leaf has
    // been written before it.
    if (index < 0 || static_cast<std::size_t>(index) >= door->PanelParts.size())
        return false;
    CCabinetPart& leaf = *door->PanelParts[static_cast<std::size_t>(index)];
    // A reference, so the assignments below change the leaf's stored material directly. Numbers
    // whose keys are absent therefore keep the leaf's earlier values.
    PartMaterial& material = leaf.material;
    material.imagefile = file;
    material.width = platform::text::ParseInt(GetRecordValue("MatWidth", text));
    material.height = platform::text::ParseInt(GetRecordValue("MatHeight", text));
    ReadMaterialKeys(text, material);
    realiser.ApplyPartMaterial(leaf.sceneNode, material, false, -1);
    return true;
}

void SetPartMaterialFromText(CabinetRealiser& realiser, CCabinetPart& part, std::string_view file, double width,
                             double height, std::string_view text)
{
    // The work is done on a copy, so the part keeps its old material until the whole record is
    // read.
    PartMaterial material = part.material;
    material.imagefile = std::string(file);
    material.width = width;
    material.height = height;
    ReadMaterialKeys(text, material);
    // Stored before the call below, which moves the copy away and leaves its strings unspecified.
    part.material = material;
    realiser.ApplyPartMaterial(part.sceneNode, std::move(material), false, -1);
}

void SetCabinetNodeBrightness(CabinetRealiser& realiser, int level)
{
    // Clamped before the cast: -5 becomes 0 and 300 becomes 255, so the multiplication below
    // cannot carry into the next channel or the alpha byte.
    const auto grey = static_cast<irr::u32>(std::clamp(level, 0, 255));
    // The multiplication repeats the grey byte in red, green and blue: level 128 (0x80) gives
    // 0xFF808080.
    const irr::video::SColor colour(0xFF000000u + grey * 0x010101u);
    for (const std::unique_ptr<CComposeGroup>& composition : realiser.Lists().compositions) {
        std::vector<irr::scene::ISceneNode*> nodes;
        composition->CollectNodeRefs(nodes);
        for (irr::scene::ISceneNode* node : nodes) {
            // The null test comes first, so the kind is read only from a real node.
            if (!node || quvavr::GetNodeKind(node) != NodeKindCabinetBoard)
                continue;
            for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
                material.AmbientColor = colour;
        }
    }
}

}  // namespace lib3d
