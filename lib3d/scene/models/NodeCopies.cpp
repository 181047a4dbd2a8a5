// Copies of listed scene nodes.
#include "lib3d/scene/models/NodeCopies.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scene/NodeLookups.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {
namespace {

// Duplicates a listed node as a new mesh node with the same transform, name, kind, flip, materials
// and, if it has one, light. CloneSceneNode drives the work and leaves materials and light to the
// two helpers, which expect the copy to exist already. The copy's light is a separate entry in the
// document's light list, so later changes to one light leave the other alone. The copy joins the
// node list only at the end, so an early return leaves that list unchanged.
void CopyMaterials(irr::scene::ISceneNode& from, quvavr::MeshNode& to)
{
    const std::span<quvavr::SMaterial> target = to.Materials();
    const std::span<const quvavr::SMaterial> records = quvavr::NodeMaterials(&from);
    if (!records.empty()) {
        // The smaller count limits the copy, so neither span is overrun; surplus materials of the
        // copy keep what they had.
        std::copy_n(records.begin(), std::min(records.size(), target.size()), target.begin());
        return;
    }
    // An engine mesh node of Irrlicht's own keeps engine materials only.
    const irr::u32 count = std::min<irr::u32>(from.getMaterialCount(), static_cast<irr::u32>(target.size()));
    for (irr::u32 i = 0; i < count; ++i)
        target[i] = quvavr::FromEngineMaterial(from.getMaterial(i));
}

void CopyLight(SceneBuild& target, irr::scene::ISceneNode& node, quvavr::MeshNode& copy)
{
    irr::scene::ILightSceneNode* old = FindLightOfNodeChecked(target.document.lights, &node);
    const SceneLight* oldEntry = FindSceneLight(target.document.lights, old);
    if (!oldEntry)
        return;
    // Taken by value because AddLightNode appends to the same list, after which `oldEntry` may no
    // longer point to the entry.
    const SLight record = oldEntry->record;
    irr::scene::ILightSceneNode* light = AddLightNode(target.scene, target.document.lights, &copy, old->getPosition(),
                                                      record.DiffuseColor, record.Radius,
                                                      GetFileBaseName(copy.getName()));
    SceneLight* entry = FindSceneLight(target.document.lights, light);
    if (!entry)
        return;
    // Name and ParentIndex belong to the new light, so they are saved before the whole record is
    // overwritten and put back afterwards.
    const std::string name = entry->record.Name;
    const irr::s32 parentIndex = entry->record.ParentIndex;
    entry->record = record;
    entry->record.Name = name;
    entry->record.ParentIndex = parentIndex;
    light->setPosition(old->getPosition());
    RefreshSceneLight(*entry);
}

}  // namespace

irr::scene::ISceneNode* CloneSceneNode(SceneBuild& target, irr::scene::ISceneNode* node)
{
    // Null and unlisted nodes are refused, as are nodes without a mesh below.
    if (!node || IndexInNodeArray(target.document.nodeList, node) < 0)
        return nullptr;
    irr::scene::IMesh* mesh = NodeMesh(node);
    if (!mesh)
        return nullptr;
    quvavr::MeshNode* copy = quvavr::AddMeshNode(target.scene, mesh, nullptr, node->getID());
    if (!copy)
        return nullptr;
    copy->setScale(node->getScale());
    copy->setRotation(node->getRotation());
    copy->setPosition(node->getPosition());
    // Has to be set before CopyLight, which names the new light after the copy.
    copy->setName(node->getName());
    // Only these two texts are carried over here, and only when they have a value.
    for (const std::string_view key : {std::string_view("Info"), protocol::keys::PartsName}) {
        const std::string value = quvavr::GetNodeText(node, key);
        if (!value.empty())
            quvavr::SetNodeText(copy, key, value);
    }
    CopyStandIn(*node, *copy);
    quvavr::SetNodeKind(copy, quvavr::GetNodeKind(node));
    // A mirrored model's copy must look like it.
    quvavr::SetNodeFlip(copy, quvavr::GetNodeFlip(node));
    CopyMaterials(*node, *copy);
    CopyLight(target, *node, *copy);
    AddToNodeList(target.document.nodeList, copy);
    return copy;
}

}  // namespace lib3d
