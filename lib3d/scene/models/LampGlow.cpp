/*
 * Switches the glow of a lamp's bright materials to match its light. The lamp is the light node's
 * parent, and each bright material's emissive colour is rescaled by one common divisor, which
 * roughly keeps its hue.
 */
#include "lib3d/scene/models/LampGlow.h"

#include "quvavr/MeshNode.h"

#include <ISceneManager.h>

#include <algorithm>

namespace lib3d {

// Switched on, the strongest channel goes to about 255; switched off, the weakest goes to 128. Off
// turns (255, 200, 160) into (204, 160, 128), as the divisor is 160 / 128 = 1.25.
irr::video::SColor LampGlowColour(irr::video::SColor emissive, bool off)
{
    const irr::u32 r = emissive.getRed();
    const irr::u32 g = emissive.getGreen();
    const irr::u32 b = emissive.getBlue();
    // The divisor is held in single precision: 128 * (1/255) gives 254, not 255, for white.
    const float divisor = off ? static_cast<float>(std::min({r, g, b})) * 0.0078125f
                              : static_cast<float>(std::max({r, g, b})) * (1.0f / 255.0f);
    // A zero divisor comes from black, or when off from any zero channel.
    if (divisor <= 0.0f)
        return emissive;
    const auto channel = [divisor](irr::u32 value) {
        return static_cast<irr::u32>(static_cast<irr::u8>(static_cast<int>(static_cast<float>(value) / divisor)));
    };
    return irr::video::SColor(emissive.getAlpha(), channel(r), channel(g), channel(b));
}

void UpdateLampGlow(const SceneLight& light)
{
    irr::scene::ISceneNode* owner = light.node ? light.node->getParent() : nullptr;
    if (!owner || owner == light.node->getSceneManager()->getRootSceneNode())
        return;
    quvavr::MeshNode* lamp = quvavr::AsMeshNode(owner);
    if (!lamp)
        return;
    const bool off = light.record.Off != 0;
    for (quvavr::SMaterial& material : lamp->Materials()) {
        const irr::video::SColor e = material.EmissiveColor;
        // Off leaves every channel at 128 or more, so the material still passes here when the lamp
        // is switched on again.
        if (e.getRed() < 128 || e.getGreen() < 128 || e.getBlue() < 128)
            continue;
        material.SelfIllumination = !off;
        material.EmissiveColor = LampGlowColour(e, off);
    }
}

}  // namespace lib3d
