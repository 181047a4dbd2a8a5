// The mesh scene node of the system.
#include "quvavr/MeshNode.h"

#include "quvavr/EngineMaterial.h"
#include "quvavr/MeshType.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <typeinfo>

namespace quvavr {

namespace {

// Colour of the box that marks a selected node.
constexpr irr::u32 SelectionColour = 0xFFFFFF00;
// Colour of the box that stands for a node drawn simplified.
constexpr irr::u32 SimplifiedColour = 0xFFC0C0C0;

}  // namespace

MeshNode::MeshNode(irr::scene::IMesh* newMesh, irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                   irr::s32 id, const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                   const irr::core::vector3df& scale)
    : IMeshSceneNode(parent, manager, id, position, rotation, scale)
{
    setMesh(newMesh);
}

MeshNode::~MeshNode()
{
    if (watch)
        watch->NodeGone(*this);
}

void MeshNode::SetWatch(NodeWatch* by, std::uint32_t slot, const FrameMark* mark)
{
    watch = by;
    watchSlot = slot;
    frameMark = by ? mark : nullptr;
    watchNoted = materialsNoted = false;
}

bool MeshNode::isVisible() const
{
    return IsVisible && !(frameMark && frameMark->active && takenUpIn != frameMark->number);
}

void MeshNode::setVisible(bool visible)
{
    const bool hidden = IsVisible && !visible;
    ISceneNode::setVisible(visible);
    if (hidden && watch)
        watch->NodeHidden(*this);
}

void MeshNode::setPosition(const irr::core::vector3df& position)
{
    ISceneNode::setPosition(position);
    Changed();
}

void MeshNode::setRotation(const irr::core::vector3df& rotation)
{
    ISceneNode::setRotation(rotation);
    Changed();
}

void MeshNode::setScale(const irr::core::vector3df& scale)
{
    ISceneNode::setScale(scale);
    Changed();
}

void MeshNode::setName(const irr::c8* name)
{
    ISceneNode::setName(name);
    Changed();
}

void MeshNode::setName(const irr::core::stringc& name)
{
    ISceneNode::setName(name);
    Changed();
}

void MeshNode::addChild(irr::scene::ISceneNode* child)
{
    ISceneNode::addChild(child);
    Changed();
}

bool MeshNode::removeChild(irr::scene::ISceneNode* child)
{
    const bool removed = ISceneNode::removeChild(child);
    Changed();
    return removed;
}

void MeshNode::removeAll()
{
    ISceneNode::removeAll();
    Changed();
}

void MeshNode::remove()
{
    irr::scene::ISceneNode* const from = Parent;
    if (!from)
        return;
    // The parent may hold the only reference: the node lives until the watch has been told.
    grab();
    ISceneNode::remove();
    if (!Parent && watch)
        watch->NodeLeftParent(*this, *from);
    drop();
}

void MeshNode::addAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    ISceneNode::addAnimator(animator);
    Changed();
}

void MeshNode::removeAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    ISceneNode::removeAnimator(animator);
    Changed();
}

void MeshNode::removeAnimators()
{
    ISceneNode::removeAnimators();
    Changed();
}

void MeshNode::setMesh(irr::scene::IMesh* newMesh)
{
    if (!newMesh)
        return;
    Changed();
    mesh = IrrPtr<irr::scene::IMesh>::Grab(newMesh);
    // A mesh read from the system's files carries its own records; others get their engine materials'.
    materials = MeshMaterialRecords(newMesh);
    engineMaterials.assign(materials.size(), irr::video::SMaterial{});
}

irr::scene::IShadowVolumeSceneNode* MeshNode::addShadowVolumeSceneNode(const irr::scene::IMesh*, irr::s32, bool,
                                                                       irr::f32)
{
    return nullptr;
}

void MeshNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    bool solid = false;
    bool transparent = false;
    for (const SMaterial& material : materials) {
        if (material.Hidden)
            continue;
        (IsTransparentMaterialType(material.MaterialType) ? transparent : solid) = true;
    }
    // A node drawn as its box, or marked as selected, draws lines in the solid pass.
    if (solid || attributes.simplified || attributes.selected)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    if (transparent && !attributes.simplified)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void MeshNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!mesh || !driver)
        return;
    const bool transparentPass = SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);

    if (attributes.simplified) {
        if (!transparentPass)
            DrawBoxOutline(*driver, irr::video::SColor(SimplifiedColour));
    } else {
        const irr::u32 count = std::min<irr::u32>(mesh->getMeshBufferCount(), static_cast<irr::u32>(materials.size()));
        for (irr::u32 i = 0; i < count; ++i) {
            irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
            const SMaterial& material = materials[i];
            if (!buffer || material.Hidden || IsTransparentMaterialType(material.MaterialType) != transparentPass)
                continue;
            driver->setMaterial(ToEngineMaterial(material, Mirrored()));
            driver->drawMeshBuffer(buffer);
        }
    }
    if (attributes.selected && !transparentPass)
        DrawBoxOutline(*driver, irr::video::SColor(SelectionColour));
}

void MeshNode::DrawBoxOutline(irr::video::IVideoDriver& driver, irr::video::SColor colour) const
{
    irr::video::SMaterial lines;
    lines.Lighting = false;
    driver.setMaterial(lines);
    driver.draw3DBox(getBoundingBox(), colour);
}

const irr::core::aabbox3df& MeshNode::getBoundingBox() const
{
    return mesh ? mesh->getBoundingBox() : emptyBox;
}

irr::video::SMaterial& MeshNode::getMaterial(irr::u32 index)
{
    if (index >= materials.size())
        return ISceneNode::getMaterial(index);
    engineMaterials[index] = ToEngineMaterial(materials[index], Mirrored());
    return engineMaterials[index];
}

irr::u32 MeshNode::getMaterialCount() const
{
    return static_cast<irr::u32>(materials.size());
}

irr::core::matrix4 MeshNode::getRelativeTransformation() const
{
    irr::core::matrix4 transformation = ISceneNode::getRelativeTransformation();
    if (Mirrored()) {
        irr::core::matrix4 mirror;
        mirror.setScale(irr::core::vector3df(-1.0f, 1.0f, 1.0f));
        transformation *= mirror;
    }
    return transformation;
}

MeshNode* AddMeshNode(irr::scene::ISceneManager& manager, irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent,
                      irr::s32 id, const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                      const irr::core::vector3df& scale)
{
    if (!mesh)
        return nullptr;
    if (!parent)
        parent = manager.getRootSceneNode();
    // The parent took a reference of its own; the one from construction goes with the holder.
    IrrPtr<MeshNode> node(new MeshNode(mesh, parent, &manager, id, position, rotation, scale));
    return node.get();
}

// MeshNode is final: comparing the dynamic type finds it for less than a cross-cast search,
// which a big flat's frame would pay for every node several times over.
MeshNode* AsMeshNode(irr::scene::ISceneNode* node)
{
    return node && typeid(*node) == typeid(MeshNode) ? static_cast<MeshNode*>(node) : nullptr;
}

const MeshNode* AsMeshNode(const irr::scene::ISceneNode* node)
{
    return node && typeid(*node) == typeid(MeshNode) ? static_cast<const MeshNode*>(node) : nullptr;
}

}  // namespace quvavr
