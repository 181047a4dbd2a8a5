// The final passes of a scene description build.
#include "lib3d/scene/walk/SceneBuildFinish.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/LaidProductRecords.h"
#include "lib3d/scene/walk/LastSceneRecords.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/HostPaths.h"
#include "platform/text/Numbers.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <unordered_set>

namespace lib3d {

namespace {

using platform::text::ParseInt;

std::string NodeName(const irr::scene::ISceneNode* node) { return node->getName(); }

std::string NodeRecordOf(const SceneDocument& document, const LastSceneRecordIndex& records,
                         irr::scene::ISceneNode* node)
{
    const std::string plan = quvavr::GetNodeText(node, "Qv2dName");
    const bool wall = quvavr::GetNodeKind(node) == NodeKindWall;
    const WallGeometryRecordList& walls = document.wallRecordList;
    const int wallIndex = wall ? walls.IndexOfWallRecord(node) : -1;
    std::string record = wallIndex >= 0
                             ? records.FindNodeRecordBy2dNameAndSide(plan, walls[static_cast<std::size_t>(wallIndex)].side)
                             : records.FindNodeRecordBy2dName(plan);
    const std::string name = NodeName(node);
    if (const std::size_t at = name.find("-bool"); !plan.empty() && wall && at != std::string::npos && at > 0)
        record = records.FindNodeRecordByBoolName(plan, std::string_view(name).substr(at));
    if (record.empty() && quvavr::GetNodeText(node, RecordNameText).empty())
        record = records.FindNodeRecordById(ParseInt(quvavr::GetNodeText(node, "VemoNum")));
    return record;
}

void RestoreMaterials(LastSceneRestore& restore, irr::scene::ISceneNode* node)
{
    const std::string record = NodeRecordOf(restore.target.document, restore.records, node);
    if (record.empty())
        return;
    const bool structure = restore.target.document.structureList.contains(node);
    if (structure && !restore.target.document.globalSettingsText.empty())
        return;
    const std::string summary = GetRecordValue("smaterial", record);
    if (quvavr::GetNodeKind(node) == NodeKindFloor) {
        const auto materials = quvavr::NodeMaterials(node);
        if (!materials.empty() && materials[0].Texture1) {
            const std::string file = GetFileNamePart(materials[0].Texture1->getName().getPath().c_str());
            const std::size_t at = summary.find(file);
            if (at == std::string::npos || at == 0)
                return;
        }
    }
    ApplyMaterialSummary(*restore.target.scene.getVideoDriver(), restore.target.document, node, summary);
}

void RestoreLight(LastSceneRestore& restore, irr::scene::ISceneNode* node)
{
    const std::string plan = quvavr::GetNodeText(node, "Qv2dName");
    const bool floor = quvavr::GetNodeKind(node) == NodeKindFloor;
    std::string record = floor ? restore.records.FindLightRecordBy2dName(plan)
                               : restore.records.FindLightRecordByParent2dName(plan);
    if (record.empty() && quvavr::GetNodeText(node, RecordNameText).empty())
        record = restore.records.FindLightRecordByParentId(ParseInt(quvavr::GetNodeText(node, "VemoNum")));
    if (record.empty())
        return;
    if (!floor) {
        if (irr::scene::ILightSceneNode* light = FindLightOfNodeChecked(restore.target.document.lights, node)) {
            if (SceneLight* listed = FindSceneLight(restore.target.document.lights, light))
                ApplyLightRecord(*listed, record);
        } else if (restore.outLightState > 0 || quvavr::GetNodeKind(node) != NodeKindOpening) {
            CreateLightFromRecord(restore.target.scene, restore.target.document.lights, record, node);
        }
        return;
    }
    const int index = FindLightByName(restore.target.document.lights, quvavr::GetNodeText(node, LightNameText));
    if (index >= 0) {
        ApplyLightRecord(restore.target.document.lights[static_cast<std::size_t>(index)], record);
        return;
    }
    irr::scene::ILightSceneNode* light = CreateLightFromRecord(restore.target.scene, restore.target.document.lights, record, nullptr);
    if (!light)
        return;
    quvavr::SetNodeText(light, "Qv2dName", plan);
    quvavr::SetNodeText(node, LightNameText, "主光源");
    light->setName("主光源");
    if (SceneLight* listed = FindSceneLight(restore.target.document.lights, light))
        listed->name = "主光源";
    restore.target.document.mainLight = light;
}

// Whether the products laid on the node's slot come back: where the slot shows the picture that
// the record's material summary names for it, and where that picture is found nowhere and the
// slot shows none (nor does the summary, once a rebuild kept the products without their picture):
// the products keep their place and price, and the picture is noted as missing. Both names are
// taken as the summary writes them, so that a picture read back from either the summary or the
// plan compares equal.
bool LaidProductsStay(std::string_view summary, irr::scene::ISceneNode& node, int slot, std::vector<std::string>& missing)
{
    const std::string kept = GetMaterialTextField(summary, slot + 1);
    const std::string shown = GetMaterialTextField(BuildMaterialText(&node, slot, ""), 0);
    if (kept == shown)
        return true;
    if (!shown.empty() || !ResolveTextureFile(kept).empty())
        return false;
    // A picture gone before the 3D work was kept is named without its folder ("\6.jpg").
    std::string name = GetFolderPart(kept).empty() ? GetFileNamePart(kept) : platform::fs::DisplayPath(kept);
    if (std::ranges::find(missing, name) == missing.end())
        missing.push_back(std::move(name));
    return true;
}

// The engine finds a child by a walk through its parent's list, so taking thousands of pieces
// out of a large scene one by one is quadratic. The leaving nodes are put at the front of the
// list, in the order they go, so that each is found at once; the others keep their order.
// The list holds plain pointers: permuting its entries leaves every parent link and reference
// count as it was and touches no node, which in a large scene is what costs.
void PutFirstAmongSiblings(irr::scene::ISceneNode& parent, std::span<irr::scene::ISceneNode* const> leaving)
{
    auto& children = const_cast<irr::core::list<irr::scene::ISceneNode*>&>(parent.getChildren());
    std::unordered_set<irr::scene::ISceneNode*> first;
    std::vector<irr::scene::ISceneNode*> order;
    order.reserve(children.size());
    for (irr::scene::ISceneNode* node : leaving)
        if (node->getParent() == &parent && first.insert(node).second)
            order.push_back(node);
    for (irr::scene::ISceneNode* child : children)
        if (!first.contains(child))
            order.push_back(child);
    assert(order.size() == children.size());
    auto next = order.begin();
    for (irr::scene::ISceneNode*& child : children)
        child = *next++;
}

void PrepareRemoval(std::span<irr::scene::ISceneNode* const> removed)
{
    constexpr std::size_t kWorthReordering = 16;
    std::unordered_map<irr::scene::ISceneNode*, std::vector<irr::scene::ISceneNode*>> byParent;
    for (irr::scene::ISceneNode* node : removed)
        if (irr::scene::ISceneNode* parent = node->getParent())
            byParent[parent].push_back(node);
    for (const auto& [parent, nodes] : byParent)
        if (nodes.size() >= kWorthReordering)
            PutFirstAmongSiblings(*parent, nodes);
}

}  // namespace

void RemoveCoincidentWallEnds(std::vector<irr::scene::ISceneNode*>& nodeList,
                              std::span<irr::scene::ISceneNode* const> pieces,
                              const std::function<void(irr::scene::ISceneNode*)>& remove)
{
    if (pieces.empty())
        return;
    const std::unordered_set<irr::scene::ISceneNode*> leaving(pieces.begin(), pieces.end());
    std::erase_if(nodeList, [&leaving](irr::scene::ISceneNode* node) { return leaving.contains(node); });
    if (remove) {
        PrepareRemoval(pieces);
        for (irr::scene::ISceneNode* node : pieces)
            remove(node);
    }
}

void TieFloorsToLights(const std::vector<irr::scene::ISceneNode*>& nodeList, std::span<const SceneLight> lights)
{
    for (irr::scene::ISceneNode* node : nodeList) {
        const std::string plan = quvavr::GetNodeText(node, "Qv2dName");
        if (quvavr::GetNodeKind(node) != NodeKindFloor || plan.empty())
            continue;
        for (const SceneLight& light : lights)
            if (light.node && quvavr::GetNodeText(light.node.get(), "Qv2dName") == plan)
                quvavr::SetNodeText(node, LightNameText, light.name);
    }
}

void RestoreMaterialsAndLights(LastSceneRestore& restore)
{
    for (irr::scene::ISceneNode* node : restore.target.document.nodeList)
        RestoreMaterials(restore, node);
    const std::vector<irr::scene::ISceneNode*> nodes = restore.target.document.nodeList;  // lights add no nodes, but stay safe
    for (irr::scene::ISceneNode* node : nodes)
        RestoreLight(restore, node);
}

void RestoreLaidProducts(SceneDocument& document, const LastSceneRecordIndex& records)
{
    if (!records.KeepsLaidProducts())
        return;
    for (irr::scene::ISceneNode* node : document.nodeList) {
        const std::string record = NodeRecordOf(document, records, node);
        if (record.find("&laid") == std::string::npos)
            continue;
        const std::string summary = GetRecordValue("smaterial", record);
        for (irr::u32 slot = 0; slot < node->getMaterialCount(); ++slot) {
            std::string laid = LaidProductsOfSlot(record, static_cast<int>(slot));
            if (!laid.empty() && LaidProductsStay(summary, *node, static_cast<int>(slot), document.missingLaidPictures))
                KeepLaidProducts(*node, static_cast<int>(slot), std::move(laid), document.faceMaterialTable);
        }
    }
}

void NormaliseNodeAttributes(const std::vector<irr::scene::ISceneNode*>& nodeList)
{
    for (irr::scene::ISceneNode* node : nodeList) {
        const std::string name = GetRecordValue(protocol::keys::PartsName, quvavr::GetNodeText(node, "Info"));
        if (!name.empty())
            quvavr::SetNodeText(node, protocol::keys::PartsName, name);
        if (!quvavr::GetNodeText(node, "VemoNum").empty())
            quvavr::SetNodeText(node, "VemoNum", "");
    }
}

std::string InfoOfProductByPartsNumber(const std::vector<irr::scene::ISceneNode*>& nodeList,
                                       std::string_view partsNumber)
{
    for (const irr::scene::ISceneNode* node : nodeList) {
        if (quvavr::GetNodeKind(node) != NodeKindCeilingModule || NodeName(node).empty())
            continue;
        std::string info = quvavr::GetNodeText(node, "Info");
        if (GetRecordValue(protocol::keys::PartsNumber, info) == partsNumber)
            return info;
    }
    return {};
}

}  // namespace lib3d
