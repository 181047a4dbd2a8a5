// The mesh scene node of the system: an Irrlicht mesh node that also carries the node fields
// and one system material record per mesh buffer.
#pragma once

#include "quvavr/IrrPtr.h"
#include "quvavr/NodeAttributes.h"
#include "quvavr/NodeWatch.h"
#include "quvavr/SMaterial.h"

#include <IMesh.h>
#include <IMeshSceneNode.h>
#include <IVideoDriver.h>

#include <cstdint>
#include <span>
#include <vector>

namespace quvavr {

// Its type is Irrlicht's ESNT_MESH, so that code written for Irrlicht's mesh nodes takes it as
// one; AsMeshNode tells it apart.
class MeshNode final : public irr::scene::IMeshSceneNode {
public:
    // Prefer AddMeshNode, which hands the node to its parent.
    MeshNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
             irr::s32 id, const irr::core::vector3df& position, const irr::core::vector3df& rotation,
             const irr::core::vector3df& scale);
    ~MeshNode() override;

    // The node's fields and its material records (one per mesh buffer). The records are the
    // materials: what getMaterial hands to Irrlicht is derived from them on every call and
    // every frame, so changes made through it do not last. The writable forms tell the watch.
    [[nodiscard]] NodeAttributes& Attributes()
    {
        Changed();
        return attributes;
    }
    [[nodiscard]] const NodeAttributes& Attributes() const { return attributes; }
    // The fields no world box depends on, written without a word to the watch: the texts, the
    // selected and the simplified bytes (NodeFields), never the kind, the flip or the shape.
    [[nodiscard]] NodeAttributes& AttributesBesideTheBox() { return attributes; }
    [[nodiscard]] std::span<SMaterial> Materials()
    {
        if (watch && !materialsNoted) {
            materialsNoted = true;
            watch->NodeMaterialsTouched(*this);
        }
        return materials;
    }
    [[nodiscard]] std::span<const SMaterial> Materials() const { return materials; }

    // The watch that follows the node (none by default) and the node's slot in it; the watch
    // sets it and takes it away again before it goes. `mark`: the frame mark the node reads
    // invisible under (none: it reads as Irrlicht's node does).
    void SetWatch(NodeWatch* by, std::uint32_t slot, const FrameMark* mark);
    [[nodiscard]] NodeWatch* Watch() const { return watch; }
    [[nodiscard]] std::uint32_t WatchSlot() const { return watchSlot; }
    // The watch took note of the last change: the next one is said again.
    void WatchNoted() { watchNoted = materialsNoted = false; }
    // The frame `number` took the node up: under its mark it reads as it is.
    void TakeUpInFrame(std::uint32_t number) { takenUpIn = number; }

    [[nodiscard]] bool isVisible() const override;
    void setVisible(bool visible) override;
    void setPosition(const irr::core::vector3df& position) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    void setScale(const irr::core::vector3df& scale) override;
    void setName(const irr::c8* name) override;
    void setName(const irr::core::stringc& name) override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    void remove() override;
    void addAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimators() override;

    // Replaces the mesh; the records are taken afresh from the mesh buffers' materials.
    void setMesh(irr::scene::IMesh* mesh) override;
    [[nodiscard]] irr::scene::IMesh* getMesh() override { return mesh.get(); }
    // Shadow volumes are not used by the system: none is made.
    irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh* shadowMesh, irr::s32 id,
                                                                 bool zfailmethod, irr::f32 infinity) override;
    // The node always keeps records of its own.
    void setReadOnlyMaterials(bool) override {}
    [[nodiscard]] bool isReadOnlyMaterials() const override { return false; }

    void OnRegisterSceneNode() override;
    void render() override;
    [[nodiscard]] const irr::core::aabbox3df& getBoundingBox() const override;
    [[nodiscard]] irr::video::SMaterial& getMaterial(irr::u32 index) override;
    [[nodiscard]] irr::u32 getMaterialCount() const override;
    [[nodiscard]] irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_MESH; }
    // With the flip field set the node's transformation mirrors x, so drawing, picking, world
    // boxes and children all see the mirrored mesh.
    [[nodiscard]] irr::core::matrix4 getRelativeTransformation() const override;

private:
    [[nodiscard]] bool Mirrored() const { return attributes.flip != 0; }
    void DrawBoxOutline(irr::video::IVideoDriver& driver, irr::video::SColor colour) const;
    void Changed()
    {
        if (watch && !watchNoted) {
            watchNoted = true;
            watch->NodeChanged(*this);
        }
    }

    IrrPtr<irr::scene::IMesh> mesh;
    NodeAttributes attributes;
    std::vector<SMaterial> materials;
    std::vector<irr::video::SMaterial> engineMaterials;  // derived from `materials`
    irr::core::aabbox3df emptyBox{0, 0, 0, 0, 0, 0};
    NodeWatch* watch = nullptr;
    const FrameMark* frameMark = nullptr;
    std::uint32_t watchSlot = 0;
    std::uint32_t takenUpIn = 0;
    bool watchNoted = false;
    bool materialsNoted = false;
};

// The node of the system for a mesh, made a child of `parent` (the scene root when null);
// the parent owns it. Null when there is no mesh.
[[nodiscard]] MeshNode* AddMeshNode(irr::scene::ISceneManager& manager, irr::scene::IMesh* mesh,
                                    irr::scene::ISceneNode* parent = nullptr, irr::s32 id = -1,
                                    const irr::core::vector3df& position = {0, 0, 0},
                                    const irr::core::vector3df& rotation = {0, 0, 0},
                                    const irr::core::vector3df& scale = {1, 1, 1});

// The node as the system's mesh node, or null for any other node.
[[nodiscard]] MeshNode* AsMeshNode(irr::scene::ISceneNode* node);
[[nodiscard]] const MeshNode* AsMeshNode(const irr::scene::ISceneNode* node);

}  // namespace quvavr
