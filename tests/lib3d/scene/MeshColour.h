// The Windows colour that SetMeshColour left on a node, read back from its first material.
#pragma once

#include "quvavr/NodeFields.h"

#include <ISceneNode.h>

#include <cstdint>
#include <optional>

namespace lib3d::test {

// None when the first slot does not carry SetMeshColour's mark (ambient a quarter of the diffuse
// colour), as a default or pictured material.
inline std::optional<std::uint32_t> MeshColourOf(const irr::scene::ISceneNode* node)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (materials.empty())
        return std::nullopt;
    const irr::video::SColor diffuse = materials[0].DiffuseColor;
    const irr::video::SColor ambient = materials[0].AmbientColor;
    if (ambient.getRed() != diffuse.getRed() / 4 || ambient.getGreen() != diffuse.getGreen() / 4 ||
        ambient.getBlue() != diffuse.getBlue() / 4)
        return std::nullopt;
    return diffuse.getRed() | (diffuse.getGreen() << 8) | (diffuse.getBlue() << 16);
}

}  // namespace lib3d::test
