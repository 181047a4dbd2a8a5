// The system's mesh-type tag and material records of a loaded mesh.
#include "quvavr/MeshType.h"

#include "quvavr/EngineMaterial.h"

#include <IMeshBuffer.h>

namespace quvavr {

IrrPtr<SystemMesh> CreateSystemMesh(irr::scene::SMesh* frame)
{
    IrrPtr<SystemMesh> mesh(new SystemMesh());
    if (frame) {
        frame->recalculateBoundingBox();
        mesh->addMesh(frame);
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

int GetMeshType(const irr::scene::IMesh* mesh)
{
    const auto* system = dynamic_cast<const SystemMesh*>(mesh);
    return system ? system->meshType : 0;
}

std::vector<SMaterial> MeshMaterialRecords(const irr::scene::IMesh* mesh)
{
    std::vector<SMaterial> records;
    if (!mesh)
        return records;
    const auto* system = dynamic_cast<const SystemMesh*>(mesh);
    const irr::u32 count = mesh->getMeshBufferCount();
    records.reserve(count);
    for (irr::u32 i = 0; i < count; ++i) {
        if (system && i < system->materials.size()) {
            records.push_back(system->materials[i]);
            continue;
        }
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        records.push_back(buffer ? FromEngineMaterial(buffer->getMaterial()) : SMaterial{});
    }
    return records;
}

void RecalculateMeshBoxes(irr::scene::IMesh* mesh)
{
    if (!mesh)
        return;
    if (auto* animated = dynamic_cast<irr::scene::SAnimatedMesh*>(mesh)) {
        for (irr::u32 i = 0; i < animated->Meshes.size(); ++i)
            RecalculateMeshBoxes(animated->Meshes[i]);
        animated->recalculateBoundingBox();
        return;
    }
    irr::core::aabbox3df box(0, 0, 0, 0, 0, 0);
    bool first = true;
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        if (!buffer)
            continue;
        buffer->recalculateBoundingBox();
        if (first)
            box = buffer->getBoundingBox();
        else
            box.addInternalBox(buffer->getBoundingBox());
        first = false;
    }
    mesh->setBoundingBox(box);
}

}  // namespace quvavr
