// The object material dialog's rules on a material record.
#include "lib3d/commands/materials/MaterialDialogRules.h"

#include "platform/fs/PathText.h"

#include <ITexture.h>

#include <cmath>

namespace lib3d {

namespace {

using quvavr::E_MATERIAL_TYPE;
using quvavr::SMaterial;

// These rules translate between a material's stored type and smoothness and what the object
// material dialog shows. TypeBoxOf reads a material into box state, and ChooseTypeBoxIndex writes
// the user's choice back and reports what the dialog has to update. The two switches move a type
// between its plain, transparent and brightened forms, while the colour and paste functions copy
// fields. All work directly on the records they are given and keep no state between calls. Types
// beyond the engine's named ones are large unsigned values stored in the same enum field.
constexpr E_MATERIAL_TYPE Custom(std::uint32_t value)
{
    return static_cast<E_MATERIAL_TYPE>(value);
}

// The comparison is made on unsigned values, so that types such as 0xAFFFFFFF match their literals
// whatever the sign of the enum's stored value.
constexpr bool IsType(const SMaterial& material, std::uint32_t value)
{
    return static_cast<std::uint32_t>(material.MaterialType) == value;
}

// Smoothness shown by the light type of a painted surface.
int IndexOfSmoothness(float shininess)
{
    // The fraction is dropped first, so 5.9 counts as 5 and gives index 3. Whole values without an
    // entry of their own, such as 7, give index 0, the custom item.
    const double whole = std::trunc(static_cast<double>(shininess));
    if (whole >= 200)
        return 7;
    if (whole == 0)
        return 2;
    if (whole == 1)
        return 1;
    if (whole == 5)
        return 3;
    if (whole == 10)
        return 4;
    if (whole == 50)
        return 5;
    if (whole == 100)
        return 6;
    return 0;
}

// Types 11, 13, 14, 15 and the two transparent pictures fall back to the plain type.
void ResetSpecialType(SMaterial& material)
{
    // Other types, the light-map ones among them, are left alone, so choosing a smoothness does
    // not take a baked surface's type away.
    switch (static_cast<std::uint32_t>(material.MaterialType)) {
    case 11: case 13: case 14: case 15: case 0xDFFFFFFFu: case 0xEFFFFFFFu:
        material.MaterialType = quvavr::EMT_SOLID;
        break;
    default:
        break;
    }
}

}  // namespace

TypeBoxState TypeBoxOf(const SMaterial& material)
{
    TypeBoxState state;
    // The smoothness gives the starting index, which stays in force for types that the second
    // switch does not override.
    state.index = IndexOfSmoothness(material.Shininess);
    // This switch settles the baking and brightening flags alone. It has to come before the second
    // one, which returns early for some types.
    switch (static_cast<std::uint32_t>(material.MaterialType)) {
    case 3: case 4: case 5: case 0x9FFFFFFFu: case 0xAFFFFFFFu: case 0xBFFFFFFFu: case 0xCFFFFFFFu:
        state.bakeEnabled = true;
        state.brightenTicked = IsType(material, 5) || IsType(material, 0xAFFFFFFFu) || IsType(material, 0xCFFFFFFFu);
        break;
    default:
        break;
    }
    // The signed copy matters for the comparison with 3 below: 0x9FFFFFFF to 0xCFFFFFFF are
    // negative in it, so they return there with the index of their smoothness and the flags set
    // above.
    const std::int32_t type = material.MaterialType;
    switch (static_cast<std::uint32_t>(type)) {
    // These four types return at once and so leave the baked picture button disabled; the cases
    // that break go on to enable it.
    case 15: state.index = 6; return state;
    case 11: state.index = 7; return state;
    case 14: state.index = 8; return state;
    case 13: state.index = 10; return state;
    case 0xDFFFFFFFu: state.index = 9; break;
    case 0xEFFFFFFFu: state.index = 14; break;
    case 4: state.index = 11; break;
    case 7: state.index = 12; break;
    default:
        if (type < 3)
            return state;
        // Types from 3 upwards without a case of their own share index 13. Type 5 is one of them
        // and is told apart by its brighten tick.
        state.index = 13;
        break;
    }
    state.bakeEnabled = true;
    return state;
}

TypeBoxChoice ChooseTypeBoxIndex(SMaterial& material, int index)
{
    TypeBoxChoice choice;
    switch (index) {
    case 1: case 2: case 3: case 4: case 5: {
        // Indexed by the box index itself, with entry 0 as a filler: index 3 sets smoothness 5,
        // which IndexOfSmoothness turns back into 3. Changing one table means changing the other.
        constexpr float kSmoothness[] = {0, 1, 0, 5, 10, 50};
        material.Shininess = kSmoothness[index];
        choice.transparent = false;
        ResetSpecialType(material);
        break;
    }
    case 6:
        material.Shininess = 100;
        // Index 6 also sets the diffuse alpha. The other indexes leave the alpha as it is, so it
        // stays at 150 when another type is chosen later.
        material.DiffuseColor.setAlpha(150);
        material.MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        choice.transparent = true;
        break;
    case 7:
        material.Shininess = 200;
        material.MaterialType = quvavr::EMT_REFLECTION_2_LAYER;
        choice.transparent = false;
        break;
    case 8:
        material.MaterialType = quvavr::EMT_TRANSPARENT_VERTEX_ALPHA;
        break;
    case 9:
        material.MaterialType = Custom(0xDFFFFFFFu);
        choice.bakeEnabled = true;
        break;
    case 10: {
        // A slot without a picture gives an empty name, which fails the extension test just as a
        // ".jpg" does. The type is then kept and the caller is told through needsTarga.
        const std::string name = material.Texture1 ? material.Texture1->getName().getPath().c_str() : "";
        if (platform::fs::HasExtension(name, ".tga"))
            material.MaterialType = quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL;
        else
            choice.needsTarga = true;
        break;
    }
    case 11: case 12: case 13: case 14: {
        // Entry 0 belongs to index 11, so index 13 takes entry 2, which is type 3. TypeBoxOf leads
        // each of these types back to the same index.
        constexpr std::uint32_t kTypes[] = {4, 7, 3, 0xEFFFFFFFu};
        material.MaterialType = Custom(kTypes[index - 11]);
        choice.bakeEnabled = true;
        break;
    }
    // Index 0 and indexes outside the list change nothing and return a choice with no flag set.
    default:
        break;
    }
    return choice;
}

void SwitchTransparent(SMaterial& material, bool on)
{
    const auto type = static_cast<std::uint32_t>(material.MaterialType);
    if (on) {
        // Two types share each transparent form, so the way back cannot tell them apart: 3 and 7
        // both become 0xBFFFFFFF, and switching off gives EMT_LIGHTMAP_ADD for either.
        material.MaterialType = type == 3 || type == 7   ? Custom(0xBFFFFFFFu)
                                : type == 5 || type == 8 ? Custom(0xCFFFFFFFu)
                                                         : quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        return;
    }
    if (type == 0xBFFFFFFFu) {
        material.MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    } else if (type == 0xCFFFFFFFu) {
        material.MaterialType = quvavr::EMT_LIGHTMAP_M4;
    } else {
        // Without a light-map form, the smoothness decides the opaque type: 200 gives the
        // reflecting type, 199 the solid one.
        material.MaterialType = material.Shininess >= 200 ? quvavr::EMT_REFLECTION_2_LAYER : quvavr::EMT_SOLID;
    }
}

void SwitchBrighten(SMaterial& material, bool on)
{
    const auto type = static_cast<std::uint32_t>(material.MaterialType);
    if (on) {
        // 0x9FFFFFFF has a brightened form of its own and is tested first; other transparent types
        // share 0xCFFFFFFF, and the rest become the opaque EMT_LIGHTMAP_M4.
        if (type == 0x9FFFFFFFu)
            material.MaterialType = Custom(0xAFFFFFFFu);
        else if (quvavr::IsTransparentMaterialType(material.MaterialType))
            material.MaterialType = Custom(0xCFFFFFFFu);
        else
            material.MaterialType = quvavr::EMT_LIGHTMAP_M4;
        return;
    }
    // Switching off ends in EMT_LIGHTMAP_ADD for every type but the two special ones, even for a
    // type that was not a light map before.
    material.MaterialType = type == 0xAFFFFFFFu   ? Custom(0x9FFFFFFFu)
                            : type == 0xCFFFFFFFu ? Custom(0xBFFFFFFFu)
                                                  : quvavr::EMT_LIGHTMAP_ADD;
}

void ApplyDialogColour(SMaterial& snapshot, SMaterial& material, ColourField field, std::uint32_t windowsColour)
{
    // Red is in the lowest byte of a Windows colour: 0x0000C896 gives red 150, green 200 and blue
    // 0.
    const irr::u32 r = windowsColour & 0xFFu;
    const irr::u32 g = (windowsColour >> 8) & 0xFFu;
    const irr::u32 b = (windowsColour >> 16) & 0xFFu;
    // The alpha comes from the snapshot, because a Windows colour brings none that is used here.
    const auto set = [&](irr::video::SColor SMaterial::*colour) {
        (snapshot.*colour).set((snapshot.*colour).getAlpha(), r, g, b);
        material.*colour = snapshot.*colour;
    };
    switch (field) {
    case ColourField::Diffuse:
        set(&SMaterial::DiffuseColor);
        material.EmissiveColor = irr::video::SColor(0, r / 3, g / 3, b / 3);
        material.AmbientColor = material.EmissiveColor;
        break;
    case ColourField::Emissive: set(&SMaterial::EmissiveColor); break;
    case ColourField::Ambient: set(&SMaterial::AmbientColor); break;
    case ColourField::Specular: set(&SMaterial::SpecularColor); break;
    }
}

void PasteMaterial(SMaterial& target, const SMaterial& copied, bool withTexture)
{
    if (withTexture) {
        // The assignment below overwrites the whole record, so the slot's own size fields are set
        // aside first and put back afterwards.
        const bool keep = target.KeepPictureSize;
        const std::uint32_t width = target.PictureWidth;
        const std::uint32_t height = target.PictureHeight;
        target = copied;
        target.KeepPictureSize = keep;
        target.PictureWidth = width;
        target.PictureHeight = height;
        return;
    }
    // Fields not named here, such as the two textures and the original-size fields, keep the
    // target's values. A new surface value in SMaterial has to be added here to be pasted without
    // the texture.
    target.MaterialType = copied.MaterialType;
    target.AmbientColor = copied.AmbientColor;
    target.DiffuseColor = copied.DiffuseColor;
    target.EmissiveColor = copied.EmissiveColor;
    target.SpecularColor = copied.SpecularColor;
    target.Shininess = copied.Shininess;
    target.Reflection = copied.Reflection;
    target.Bumpiness = copied.Bumpiness;
    target.SelfIllumination = copied.SelfIllumination;
    target.SelfIlluminationLevel = copied.SelfIlluminationLevel;
    target.Hidden = copied.Hidden;
    target.ColorMix = copied.ColorMix;
}

}  // namespace lib3d
