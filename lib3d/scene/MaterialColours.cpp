// Colours and pictures put on a node's material slots.
#include "lib3d/scene/MaterialColours.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <string>

namespace lib3d {

namespace {

using quvavr::SMaterial;

irr::video::IVideoDriver* DriverOf(const irr::scene::ISceneNode& node)
{
    irr::scene::ISceneManager* manager = node.getSceneManager();
    return manager ? manager->getVideoDriver() : nullptr;
}

// Only transparent types draw the diffuse alpha (what they let through); the others keep it 0.
void ClearOpaqueAlpha(SMaterial& material)
{
    if (!quvavr::IsTransparentMaterialType(material.MaterialType))
        material.DiffuseColor.setAlpha(0);
}

// The alpha mask "A_" + name beside the picture, looked for in the picture's folder on disk.
bool HasAlphaMaskBeside(std::string_view file)
{
    const auto found = platform::fs::Resolve(file);
    if (!found)
        return false;
    const std::string mask = (found->parent_path() / ("A_" + GetFileNamePart(file))).string();
    return platform::fs::Exists(mask);
}

}  // namespace

void SetMeshColour(irr::scene::ISceneNode* node, std::uint32_t windowsColour)
{
    const irr::u32 r = windowsColour & 0xFFu;
    const irr::u32 g = (windowsColour >> 8) & 0xFFu;
    const irr::u32 b = (windowsColour >> 16) & 0xFFu;
    for (SMaterial& m : quvavr::NodeMaterials(node)) {
        m.DiffuseColor.set(m.DiffuseColor.getAlpha(), r, g, b);
        m.AmbientColor.set(m.AmbientColor.getAlpha(), r / 4, g / 4, b / 4);
        m.EmissiveColor.set(255, r / 3, g / 3, b / 3);
        ClearOpaqueAlpha(m);
    }
}

void SetMaterialColour(irr::scene::ISceneNode* node, int slot, irr::video::SColor colour)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return;
    SMaterial& m = materials[static_cast<std::size_t>(slot)];
    const irr::u32 r = colour.getRed();
    const irr::u32 g = colour.getGreen();
    const irr::u32 b = colour.getBlue();
    m.DiffuseColor = colour;
    m.AmbientColor.set(255, r / 4, g / 4, b / 4);
    m.EmissiveColor.set(255, r / 3, g / 3, b / 3);
    ClearOpaqueAlpha(m);
}

void SetNodeTexture(irr::scene::ISceneNode* node, std::string_view file)
{
    if (!node || !IsReadableImageFile(file))
        return;
    irr::video::IVideoDriver* driver = DriverOf(*node);
    if (!driver)
        return;
    SetMeshColour(node, 0xFFFFFF);
    const bool targa = platform::fs::HasExtension(file, ".tga");
    for (SMaterial& m : quvavr::NodeMaterials(node)) {
        if (targa)
            driver->setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
        m.Texture1 = LoadTextureFile(*driver, file);
        m.MaterialType = targa ? quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL : quvavr::EMT_SOLID;
        // The flag belongs to the picture it was set with.
        m.Texture1Flag = false;
        ClearOpaqueAlpha(m);
    }
}

void SetNodeMaterialTexture(irr::scene::ISceneNode* node, int slot, std::string_view file)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size() || !IsReadableImageFile(file))
        return;
    irr::video::IVideoDriver* driver = DriverOf(*node);
    if (!driver)
        return;
    SMaterial& m = materials[static_cast<std::size_t>(slot)];
    m.DiffuseColor.set(m.DiffuseColor.getAlpha(), 255, 255, 255);
    m.Texture1 = LoadTextureFile(*driver, file);
    m.Texture1Flag = false;
    if (HasAlphaMaskBeside(file)) {
        m.MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
        m.Lighting = false;
    } else if (platform::fs::HasExtension(node->getName(), ".c2d")) {
        m.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    }
    ClearOpaqueAlpha(m);
}

}  // namespace lib3d
