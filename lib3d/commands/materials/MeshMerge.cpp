// One material's part of a node split off into a node of its own, and
// one buffer of a node replaced by another node's geometry; every vertex keeps its place in
// the world.
#include "lib3d/commands/materials/MeshMerge.h"
#include "quvavr/EngineDevice.h"

#include "lib3d/commands/MergedPartName.h"
#include "lib3d/mesh/BufferCopies.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/NodeListName.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <vector>

namespace lib3d {

namespace {

using Buffers = std::vector<quvavr::IrrPtr<irr::scene::IMeshBuffer>>;

// A listed node of the buffers, standing where asked, with the source node's id and kind.
quvavr::MeshNode* AddRebuiltNode(irr::scene::ISceneManager& scene, const Buffers& buffers,
                                 const irr::scene::ISceneNode& source, const irr::core::vector3df& position,
                                 const irr::core::vector3df& rotation, const irr::core::vector3df& scale,
                                 const std::string& name)
{
    // This only makes the node. Both callers put it into the document's list themselves, after its
    // materials are set.
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = CreateAnimatedMesh(buffers);
    quvavr::MeshNode* node =
        quvavr::AddMeshNode(scene, mesh->getMesh(0), nullptr, source.getID(), position, rotation, scale);
    if (!node)
        return nullptr;
    node->setName(name.c_str());
    quvavr::SetNodeKind(node, quvavr::GetNodeKind(&source));
    // Brings the absolute transformation up to date now, so that a caller need not wait for the
    // next frame to read it.
    node->updateAbsolutePosition();
    return node;
}

// The world box of a buffer of the node.
irr::core::aabbox3df WorldBoxOfBuffer(const irr::scene::ISceneNode& node, const irr::scene::IMeshBuffer& buffer)
{
    irr::core::vector3df low = buffer.getBoundingBox().MinEdge;
    irr::core::vector3df high = buffer.getBoundingBox().MaxEdge;
    node.getAbsoluteTransformation().transformVect(low);
    node.getAbsoluteTransformation().transformVect(high);
    irr::core::aabbox3df box(low);
    box.addInternalPoint(high);
    return box;
}

}  // namespace

irr::scene::ISceneNode* SplitOffMeshBuffer(SceneSession& s, irr::scene::ISceneNode& node, irr::u32 index)
{
    irr::scene::IMesh* mesh = NodeMesh(&node);
    const auto materials = quvavr::NodeMaterials(&node);
    // A single buffer cannot be split, since the remainder would have no geometry.
    if (!s.engine || !mesh || index >= mesh->getMeshBufferCount() || mesh->getMeshBufferCount() < 2)
        return nullptr;
    // The box, the pivot and the part's matrix are all taken from the absolute transformation, so
    // it must be current first.
    node.updateAbsolutePosition();
    const std::string baseName = GetFileBaseName(node.getName());
    irr::scene::ISceneManager& scene = s.engine->Scene();

    // The remaining buffers are shared with the old mesh and not copied. Each gets a reference of
    // its own, which keeps it alive after the old node has gone.
    Buffers rest;
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        if (i != index)
            rest.push_back(quvavr::IrrPtr<irr::scene::IMeshBuffer>::Grab(mesh->getMeshBuffer(i)));
    }
    quvavr::MeshNode* remainder = AddRebuiltNode(scene, rest, node, node.getAbsolutePosition(), node.getRotation(),
                                                 node.getScale(), baseName);
    // Nothing has been listed or removed yet, so a failure here leaves the document as it was.
    if (!remainder)
        return nullptr;
    // The split-off slot is skipped, so j falls one behind i after it: with four materials and
    // index 1, slots 0, 2 and 3 go to 0, 1 and 2.
    const auto restMaterials = remainder->Materials();
    for (std::size_t i = 0, j = 0; i < materials.size() && j < restMaterials.size(); ++i) {
        if (i != index)
            restMaterials[j++] = materials[i];
    }
    s.document.nodeList.push_back(remainder);

    irr::scene::IMeshBuffer& buffer = *mesh->getMeshBuffer(index);
    const irr::core::aabbox3df box = WorldBoxOfBuffer(node, buffer);
    // The middle of the box's ground plan at its lowest height: a box from (0, 1, 2) to (4, 3, 6)
    // gives the pivot (2, 1, 4).
    const irr::core::vector3df pivot(box.getCenter().X, box.MinEdge.Y, box.getCenter().Z);
    // The old node's turn and scale are baked into the vertices, which is why the part starts with
    // no rotation and a scale of 1. Its translation becomes the offset from the pivot: with the
    // old node at X 10 and the pivot at X 12, the points move by -2 and the part standing at 12
    // brings them back to 10.
    irr::core::matrix4 matrix = node.getAbsoluteTransformation();
    matrix.setTranslation(node.getAbsolutePosition() - pivot);
    quvavr::MeshNode* part = AddRebuiltNode(scene, {TransformedBufferCopy(buffer, matrix)}, node, pivot, {0, 0, 0},
                                            {1, 1, 1}, baseName + "_" + IntToText(static_cast<int>(index)));
    if (part) {
        // The part has one buffer only, so its material goes from slot `index` to slot 0.
        if (index < materials.size())
            part->Materials()[0] = materials[index];
        s.document.nodeList.push_back(part);
    }
    // This comes last: `mesh`, `buffer` and `materials` all belong to the old node and are read up
    // to this point.
    s.UnregisterNode(&node);
    return part;
}

irr::scene::ISceneNode* MergeNodeMeshes(SceneSession& s, irr::scene::ISceneNode& target, irr::u32 index,
                                        irr::scene::ISceneNode& part)
{
    irr::scene::IMesh* mesh = NodeMesh(&target);
    irr::scene::IMesh* partMesh = NodeMesh(&part);
    const auto materials = quvavr::NodeMaterials(&target);
    // The index must be valid both as a material and as a buffer, because it is used for either
    // below.
    if (!s.engine || !mesh || !partMesh || partMesh->getMeshBufferCount() == 0 || index >= materials.size()
        || index >= mesh->getMeshBufferCount())
        return nullptr;
    // Turned alike, the two differ only by position and scale.
    const irr::core::vector3df savedRotation = target.getRotation();
    // The target is turned only for the calculation. Each path from here must reach the restoring
    // setRotation further down, so no return may be put in between.
    target.setRotation(part.getRotation());
    target.updateAbsolutePosition();
    part.updateAbsolutePosition();
    // The centre is in the target's own coordinates, so the borrowed rotation does not change it.
    const irr::core::vector3df centre = mesh->getMeshBuffer(index)->getBoundingBox().getCenter();

    // The part's points go to the world and from there into the target's frame.
    irr::core::matrix4 toTarget;
    if (!target.getAbsoluteTransformation().getInverse(toTarget))
        toTarget = target.getAbsoluteTransformation();
    // The right-hand matrix acts first: part to world, then world to target. The part thereby
    // keeps its world size under the target's scale.
    const irr::core::matrix4 partToTarget = toTarget * part.getAbsoluteTransformation();
    const quvavr::IrrPtr<irr::scene::IMeshBuffer> moved = TransformedBufferCopy(*partMesh->getMeshBuffer(0), partToTarget);
    irr::core::matrix4 shift;
    // Where the part stood in the world is dropped; its box centre moves onto that of the replaced
    // buffer. With the old centre at (0, 1, 0) and the moved one at (5, 1, 2), the shift is (-5,
    // 0, -2).
    shift.setTranslation(centre - moved->getBoundingBox().getCenter());
    Buffers buffers;
    // Only the replaced buffer is new geometry; the others are shared by reference with the
    // target's mesh. Buffer order is kept, so material slots still match.
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        buffers.push_back(i == index ? TransformedBufferCopy(*moved, shift)
                                     : quvavr::IrrPtr<irr::scene::IMeshBuffer>::Grab(mesh->getMeshBuffer(i)));
    }
    quvavr::MeshNode* merged = AddRebuiltNode(s.engine->Scene(), buffers, target, target.getAbsolutePosition(),
                                              target.getRotation(), target.getScale(), GetFileBaseName(target.getName()));
    target.setRotation(savedRotation);
    target.updateAbsolutePosition();
    // The target has its own rotation back by now and the list is unchanged, so a failure leaves
    // no trace.
    if (!merged)
        return nullptr;
    quvavr::SetNodeText(merged, "Info", quvavr::GetNodeText(&target, "Info"));
    const auto mergedMaterials = merged->Materials();
    const auto partMaterials = quvavr::NodeMaterials(&part);
    // Slot `index` takes the part's first material, or keeps the target's when the part has none.
    // The renaming below must follow this loop, which would otherwise overwrite the name.
    for (std::size_t i = 0; i < mergedMaterials.size() && i < materials.size(); ++i)
        mergedMaterials[i] = i == index && !partMaterials.empty() ? partMaterials[0] : materials[i];
    // The slot the part took says where it came from; the others are the target's own.
    if (index < mergedMaterials.size() && !partMaterials.empty())
        mergedMaterials[index].MaterialName = MergedPartName(NodeListName(part), partMaterials[0].MaterialName);
    // The merged node was created with the part's rotation and now gets the target's. The new
    // buffer turns along with the rest, as though it had been modelled in the target's frame.
    merged->setRotation(savedRotation);
    merged->updateAbsolutePosition();
    s.document.nodeList.push_back(merged);
    return merged;
}

}  // namespace lib3d
