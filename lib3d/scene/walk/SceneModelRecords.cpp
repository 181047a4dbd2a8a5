// Scene nodes described for the scene material file, and the file's records put back on nodes.
#include "lib3d/scene/walk/HouseScene.h"

#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "protocol/ProductKeys.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {
namespace {

// Describes scene nodes as records of their material summary, textures and place in the node list,
// and puts such records back on nodes. Storing replaces the whole record list; applying finds each
// node again by its list index, so the document's list must hold the same nodes in the same order
// as when the records were made. The material count is compared as a check, then the summary is
// applied and the single textures are laid over it.
std::string TextureNameOf(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

SceneModelRecord DescribeNode(const SceneDocument& document, irr::scene::ISceneNode* node)
{
    SceneModelRecord record;
    record.placement.Id = IntToText(IndexInNodeArray(document.nodeList, node));
    const std::string info = quvavr::GetNodeText(node, "Info");
    // Model nodes are named by their model file: a node without a name has no file to name it by.
    if (!std::string_view(node->getName()).empty())
        record.placement.ObjectName = GetRecordValue(protocol::keys::PartsName, info);
    record.materialSummary = NodeMaterialSummary(node);
    record.materialCount = static_cast<std::int32_t>(node->getMaterialCount());
    const bool structure = document.structureList.contains(node);
    // Read for structure nodes alone; elsewhere it stays empty, which keeps the apply step from
    // touching the node's Info.
    const std::string partsId = structure ? GetRecordValue(protocol::keys::PartsId, info) : std::string();
    const auto materials = quvavr::NodeMaterials(node);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (!materials[i].Texture1)
            continue;
        SceneModelTexture texture;
        // The slot number is stored because slots without a first texture get no entry: with slots
        // 0 and 2 textured, the second entry has index 2, not 1.
        texture.materialIndex = static_cast<std::int32_t>(i);
        texture.textureFile = TextureNameOf(materials[i].Texture1);
        texture.PartsID = partsId;
        texture.MD5 = Md5HexOfExistingFile(texture.textureFile);
        record.textures.push_back(std::move(texture));
    }
    return record;
}

}  // namespace

// Mode 1 describes the whole node list. Otherwise a multiple selection wins over the single node,
// which must be in the list to count. With nothing chosen the records end up empty.
void StoreModelRecordInfo(SceneModelRecordList& records, const SceneDocument& document,
                          const Selection& selection, int mode)
{
    records.clear();
    std::vector<irr::scene::ISceneNode*> chosen;
    if (mode == 1)
        chosen = document.nodeList;
    else if (!selection.nodes.empty())
        chosen = selection.nodes;
    else if (selection.node && IndexInNodeArray(document.nodeList, selection.node) >= 0)
        chosen.push_back(selection.node);
    for (irr::scene::ISceneNode* node : chosen)
        if (node && quvavr::GetNodeKind(node) != NodeKindOpeningFace)
            records.push_back(DescribeNode(document, node));
}

void ApplyModelRecordTextures(const SceneModelRecordList& records, SceneDocument& document,
                              irr::video::IVideoDriver& driver)
{
    for (const SceneModelRecord& record : records) {
        // Negative or past-the-end indexes are skipped, as after the list has shrunk.
        const int index = CStringToInt(record.placement.Id);
        if (index < 0 || static_cast<std::size_t>(index) >= document.nodeList.size())
            continue;
        irr::scene::ISceneNode* node = document.nodeList[static_cast<std::size_t>(index)];
        // A differing slot count means the record no longer fits: one made for 3 materials leaves
        // a node with 2 unchanged.
        if (!node || static_cast<std::int32_t>(node->getMaterialCount()) != record.materialCount)
            continue;
        // Must precede the loop below, since the recorded textures override what the summary sets.
        ApplyMaterialSummary(driver, document, node, record.materialSummary);
        const auto materials = quvavr::NodeMaterials(node);
        for (const SceneModelTexture& texture : record.textures) {
            if (texture.materialIndex < 0 || texture.materialIndex >= record.materialCount ||
                static_cast<std::size_t>(texture.materialIndex) >= materials.size())
                continue;
            // A file that is gone leaves the slot as the summary made it, whereas one that exists
            // but is no readable image clears the texture.
            if (!platform::fs::Exists(texture.textureFile))
                continue;
            quvavr::SMaterial& material = materials[static_cast<std::size_t>(texture.materialIndex)];
            material.Texture1 =
                IsReadableImageFile(texture.textureFile) ? LoadTextureFile(driver, texture.textureFile) : nullptr;
            material.Texture1Flag = false;
            // Replaces the whole Info text with this one key, and only on single-material nodes,
            // where the id can belong to no other slot.
            if (!texture.PartsID.empty() && record.materialCount == 1)
                quvavr::SetNodeText(node, "Info", "PartsID=" + texture.PartsID);
        }
    }
}

}  // namespace lib3d
