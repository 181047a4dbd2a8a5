// What every node showing a loaded model gets from its mesh: the mesh's material records, lit,
// with a floor on the emissive colour, and the turn of a Z-up mesh. The scene's model loading and
// the model preview share it.
#pragma once

#include "quvavr/MeshNode.h"
#include "quvavr/MeshType.h"

#include <span>
#include <vector>

namespace lib3d {

// The materials' emissive colour is raised to this grey at least, so that no model turns black
// where the lights do not reach.
inline constexpr irr::u32 MinimumModelEmissive = 50;

inline void SetUpModelNode(quvavr::MeshNode& node, const irr::scene::IMesh* mesh)
{
    const std::vector<quvavr::SMaterial> records = quvavr::MeshMaterialRecords(mesh);
    const std::span<quvavr::SMaterial> materials = node.Materials();
    for (std::size_t i = 0; i < materials.size() && i < records.size(); ++i)
        materials[i] = records[i];
    for (quvavr::SMaterial& material : materials) {
        material.Lighting = true;
        irr::video::SColor& emissive = material.EmissiveColor;
        if ((emissive.getRed() + emissive.getGreen() + emissive.getBlue()) / 3 < MinimumModelEmissive) {
            emissive.setRed(MinimumModelEmissive);
            emissive.setGreen(MinimumModelEmissive);
            emissive.setBlue(MinimumModelEmissive);
        }
    }
    if (quvavr::GetMeshType(mesh) == quvavr::MeshTypeZUp)
        node.setRotation(irr::core::vector3df(-90, 0, 0));
}

}  // namespace lib3d
