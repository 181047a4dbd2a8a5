// Small reads and writes of one material slot that the material commands share.
#pragma once

#include "quvavr/NodeFields.h"
#include "quvavr/SMaterial.h"

#include <ISceneNode.h>
#include <ITexture.h>

#include <cstdint>
#include <string>

namespace lib3d {

// Slot `slot` of the node, or null for a slot it lacks.
[[nodiscard]] inline quvavr::SMaterial* MaterialSlot(irr::scene::ISceneNode* node, long long slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return nullptr;
    return &materials[static_cast<std::size_t>(slot)];
}

// The path a texture was loaded from, "" for none.
[[nodiscard]] inline std::string TextureName(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

// A Windows colour value (red in the low byte) as the engine's colour with that alpha.
[[nodiscard]] inline irr::video::SColor FromWindowsColour(std::uint32_t colour, std::uint32_t alpha)
{
    return irr::video::SColor(alpha, colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
}

}  // namespace lib3d
