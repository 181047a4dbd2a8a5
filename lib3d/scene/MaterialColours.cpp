// Colours and pictures put on a node's material slots.
#include "lib3d/scene/MaterialColours.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <array>
#include <string>

namespace lib3d {

namespace {

using quvavr::SMaterial;

// Puts colours and pictures on a node's material slots and works out the colour a slot shows. The
// functions take the slots from NodeMaterials and change them in place; those that load or read
// pictures reach the video driver through the node's scene manager. ClearOpaqueAlpha decides by
// the material type, so it has to run after the type and the diffuse colour are set.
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
    // For "oak.jpg" this is "A_oak.jpg": the extension stays part of the name, so a mask of
    // another file type is not found.
    const std::string mask = (found->parent_path() / ("A_" + GetFileNamePart(file))).string();
    return platform::fs::Exists(mask);
}

// The channel of `light` where `colour` is strongest: a light made from the colour (a quarter,
// a third of it) keeps its share most exactly there.
irr::u32 AtStrongestChannel(irr::video::SColor light, irr::video::SColor colour, irr::u32 strongest)
{
    // `strongest` must be the largest channel of `colour`. Red wins a tie, then green; blue is
    // what remains.
    if (colour.getRed() == strongest)
        return light.getRed();
    return colour.getGreen() == strongest ? light.getGreen() : light.getBlue();
}

// The mean colour of the picture, from at most 64 by 64 of its pixels; none when its file does
// not load.
std::optional<irr::video::SColor> MeanColourOfPicture(irr::video::IVideoDriver& driver, std::string_view file)
{
    const auto found = platform::fs::Resolve(file);
    const quvavr::IrrPtr<irr::video::IImage> picture(found ? driver.createImageFromFile(found->string().c_str()) : nullptr);
    if (!picture)
        return std::nullopt;
    const irr::core::dimension2du size = picture->getDimension();
    if (size.Width == 0 || size.Height == 0)
        return std::nullopt;
    // The step is rounded down and is at least 1: a width of 640 is read at every 10th pixel, a
    // width of 100 at every pixel.
    const irr::u32 stepX = std::max(1u, size.Width / 64u);
    const irr::u32 stepY = std::max(1u, size.Height / 64u);
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
    for (irr::u32 y = 0; y < size.Height; y += stepY) {
        for (irr::u32 x = 0; x < size.Width; x += stepX) {
            const irr::video::SColor pixel = picture->getPixel(x, y);
            sum[0] += pixel.getRed();
            sum[1] += pixel.getGreen();
            sum[2] += pixel.getBlue();
            ++count;
        }
    }
    // Adding half the count rounds to nearest: a total of 5 over 2 pixels gives 3. The size check
    // above guarantees at least one sample, so the count is not zero.
    const auto mean = [count](std::uint64_t total) { return static_cast<irr::u32>((total + count / 2) / count); };
    return irr::video::SColor(255, mean(sum[0]), mean(sum[1]), mean(sum[2]));
}

}  // namespace

void SetMeshColour(irr::scene::ISceneNode* node, std::uint32_t windowsColour)
{
    // Windows colours hold blue, green, red from high to low byte: 0x0080FF is red 255, green 128,
    // blue 0. The engine's SColor has red and blue the other way round, so the value can't be
    // assigned directly.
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

void TakeColourIntoPicture(irr::scene::ISceneNode* node, int slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return;
    SMaterial& m = materials[static_cast<std::size_t>(slot)];
    // Copied before the diffuse colour turns white, because the scaling below still needs the old
    // channels.
    const irr::video::SColor colour = m.DiffuseColor;
    m.DiffuseColor.set(colour.getAlpha(), 255, 255, 255);
    const irr::u32 strongest = std::max({colour.getRed(), colour.getGreen(), colour.getBlue()});
    // The mask leaves alpha out of the test for white. A black colour would make the division
    // below divide by zero; by now its diffuse colour is already white, and only its ambient and
    // emissive colours stay.
    if ((colour.color & 0xFFFFFFu) == 0xFFFFFFu || strongest == 0)
        return;
    for (irr::video::SColor* light : {&m.AmbientColor, &m.EmissiveColor}) {
        const irr::u32 share = AtStrongestChannel(*light, colour, strongest);
        // Rounded division that undoes the tint. For colour (200, 100, 50) with ambient red 50,
        // grey is (50 * 255 + 100) / 200 = 64, and 64 * 200 / 255 gives 50 again. The limit
        // matters when the light is brighter than the colour's strongest channel.
        const irr::u32 grey = std::min<irr::u32>(255u, (share * 255u + strongest / 2u) / strongest);
        light->set(light->getAlpha(), grey, grey, grey);
    }
}

std::optional<irr::video::SColor> ShownColour(irr::scene::ISceneNode* node, int slot)
{
    const auto materials = quvavr::NodeMaterials(node);
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size())
        return std::nullopt;
    const SMaterial& m = materials[static_cast<std::size_t>(slot)];
    irr::video::SColor shown(255, m.DiffuseColor.getRed(), m.DiffuseColor.getGreen(), m.DiffuseColor.getBlue());
    // The picture is read again from the file the texture is named after. Without a texture or a
    // driver, the diffuse colour alone is the answer.
    irr::video::IVideoDriver* driver = m.Texture1 ? DriverOf(*node) : nullptr;
    const std::optional<irr::video::SColor> picture =
        driver ? MeanColourOfPicture(*driver, m.Texture1->getName().getPath().c_str()) : std::nullopt;
    if (!picture)
        return shown;
    // Multiplies two channels on the 0..255 scale with rounding: 200 and 128 give (25600 + 127) /
    // 255 = 100. A white side, 255, leaves the other value as it was.
    const auto tinted = [](irr::u32 a, irr::u32 b) { return (a * b + 127u) / 255u; };
    return irr::video::SColor(255, tinted(shown.getRed(), picture->getRed()), tinted(shown.getGreen(), picture->getGreen()),
                              tinted(shown.getBlue(), picture->getBlue()));
}

void SetNodeTexture(irr::scene::ISceneNode* node, std::string_view file)
{
    // Tested before anything is changed, so a refused picture costs the node neither its colours
    // nor its old texture.
    if (!node || !IsReadableImageFile(file))
        return;
    irr::video::IVideoDriver* driver = DriverOf(*node);
    if (!driver)
        return;
    // White diffuse shows the picture untinted; this also resets every slot's ambient colour to 63
    // and its emissive colour to 85 per channel.
    SetMeshColour(node, 0xFFFFFF);
    const bool targa = platform::fs::HasExtension(file, ".tga");
    for (SMaterial& m : quvavr::NodeMaterials(node)) {
        // The flag affects how the driver creates textures, so it must be on before the load
        // below.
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
    // Only the diffuse colour turns white here; ambient and emissive keep their values, unlike in
    // SetNodeTexture.
    m.DiffuseColor.set(m.DiffuseColor.getAlpha(), 255, 255, 255);
    m.Texture1 = LoadTextureFile(*driver, file);
    m.Texture1Flag = false;
    // The mask is tested first, so it outranks the ".c2d" rule, which looks at the node's name and
    // not at the picture's. With neither, the slot keeps the type it had.
    if (HasAlphaMaskBeside(file)) {
        m.MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
        m.Lighting = false;
    } else if (platform::fs::HasExtension(node->getName(), ".c2d")) {
        m.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    }
    ClearOpaqueAlpha(m);
}

}  // namespace lib3d
