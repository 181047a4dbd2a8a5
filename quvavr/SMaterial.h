// The system's material record of one material slot, kept beside Irrlicht's own material.
#pragma once

#include <SColor.h>

#include <cstdint>
#include <string>

namespace irr::video {
class ITexture;
}

namespace quvavr {

// Material types in the system's numbering. Texts and files store these values, so they are
// kept as they are; the engine's E_MATERIAL_TYPE is derived from them only when drawing
// (ToEngineMaterialType). Up to 13 the two agree; 14 and 15 are the engine's 15 and 16; the
// custom types from 0x8FFFFFFF up have no engine counterpart of their own.
enum E_MATERIAL_TYPE : std::int32_t {
    EMT_SOLID = 0,
    EMT_SOLID_2_LAYER = 1,
    EMT_LIGHTMAP = 2,
    EMT_LIGHTMAP_ADD = 3,
    EMT_LIGHTMAP_M2 = 4,
    EMT_LIGHTMAP_M4 = 5,
    EMT_LIGHTMAP_LIGHTING = 6,
    EMT_LIGHTMAP_LIGHTING_M2 = 7,
    EMT_LIGHTMAP_LIGHTING_M4 = 8,
    EMT_DETAIL_MAP = 9,
    EMT_SPHERE_MAP = 10,
    EMT_REFLECTION_2_LAYER = 11,
    EMT_TRANSPARENT_ADD_COLOR = 12,
    EMT_TRANSPARENT_ALPHA_CHANNEL = 13,
    EMT_TRANSPARENT_VERTEX_ALPHA = 14,
    EMT_TRANSPARENT_REFLECTION_2_LAYER = 15,
    EMT_SOLID_EX = static_cast<std::int32_t>(0x8FFFFFFFu),
    EMT_LIGHTMAP_ADD_EX = static_cast<std::int32_t>(0x9FFFFFFFu),
    EMT_LIGHTMAP_M4_EX = static_cast<std::int32_t>(0xAFFFFFFFu),
    EMT_LIGHTMAP_ADD_TRANSPARENT = static_cast<std::int32_t>(0xBFFFFFFFu),
    EMT_LIGHTMAP_M4_TRANSPARENT = static_cast<std::int32_t>(0xCFFFFFFFu),
    EMT_TRANSPARENT_TEXTURE = static_cast<std::int32_t>(0xDFFFFFFFu),
    EMT_TRANSPARENT_LIGHTMAP = static_cast<std::int32_t>(0xEFFFFFFFu),
};

// `TransparentMaterialTypes`: the one test of transparency everywhere in the library.
[[nodiscard]] constexpr bool IsTransparentMaterialType(std::int32_t type)
{
    switch (type) {
    case EMT_TRANSPARENT_ADD_COLOR:
    case EMT_TRANSPARENT_ALPHA_CHANNEL:
    case EMT_TRANSPARENT_VERTEX_ALPHA:
    case EMT_TRANSPARENT_REFLECTION_2_LAYER:
    case EMT_LIGHTMAP_ADD_TRANSPARENT:
    case EMT_LIGHTMAP_M4_TRANSPARENT:
    case EMT_TRANSPARENT_TEXTURE:
    case EMT_TRANSPARENT_LIGHTMAP:
        return true;
    default:
        return false;
    }
}

// `LightMapMaterialTypes`: the types that show `Texture2`, the baked light map.
[[nodiscard]] constexpr bool IsLightMapMaterialType(std::int32_t type)
{
    return (type >= EMT_LIGHTMAP_ADD && type <= EMT_DETAIL_MAP) || type == EMT_LIGHTMAP_ADD_EX
        || type == EMT_LIGHTMAP_M4_EX;
}

// One material slot as the system keeps it. A new record has exactly these defaults; copying
// copies everything, textures by reference (the driver owns textures, as in Irrlicht's own
// material).
struct SMaterial {
    E_MATERIAL_TYPE MaterialType = EMT_SOLID;
    irr::video::SColor AmbientColor{0};
    irr::video::SColor DiffuseColor{0x00FFFFFF};  // alpha: how much it lets through, kept by transparent types only
    irr::video::SColor EmissiveColor{0};
    irr::video::SColor SpecularColor{0};
    float Shininess = 0.0f;
    float TextureScaleU = 1.0f;
    float TextureScaleV = 1.0f;
    float TextureOffsetU = 0.0f;
    float TextureOffsetV = 0.0f;
    float TextureRotation = 0.0f;  // degrees
    float Reflection = 0.0f;
    float Bumpiness = 0.0f;
    bool CastShadow = true;
    bool SelfIllumination = false;
    float SelfIlluminationLevel = 1.0f;
    bool Hidden = false;
    bool ColorMix = false;
    std::string MaterialName;   // the files hold at most 127 GBK bytes; their writers cut it
    bool ColorOnly = false;
    bool ShowTexture = true;
    bool KeepPictureSize = false;
    std::uint32_t PictureWidth = 600;   // millimetres
    std::uint32_t PictureHeight = 600;  // millimetres
    std::string ProductRecord;  // the files hold at most 2047 GBK bytes
    irr::video::ITexture* Texture1 = nullptr;  // the picture; its name is the path it came from
    irr::video::ITexture* Texture2 = nullptr;  // the baked light map
    bool Texture1Flag = false;  // kept with the picture; cleared whenever a new picture is put on
    bool Wireframe = false;
    bool GouraudShading = true;
    bool Lighting = true;
    bool ZBuffer = true;
    bool ZWriteEnable = true;
    bool BackfaceCulling = true;  // set: single-sided
    bool BilinearFilter = true;
    bool TrilinearFilter = false;
    bool FogEnable = false;

    friend bool operator==(const SMaterial&, const SMaterial&) = default;
};

}  // namespace quvavr
