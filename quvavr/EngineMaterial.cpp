// Mapping between the system's material record and Irrlicht's material.
#include "quvavr/EngineMaterial.h"

#include <cmath>

#include <irrMath.h>

namespace quvavr {

namespace {

using EngineType = irr::video::E_MATERIAL_TYPE;

// The engine types that blend by the lit diffuse alpha, which the engine reads as opacity.
bool BlendsByDiffuseAlpha(EngineType type)
{
    return type == irr::video::EMT_TRANSPARENT_VERTEX_ALPHA || type == irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
}

}  // namespace

EngineType ToEngineMaterialType(std::int32_t type)
{
    switch (type) {
    case EMT_TRANSPARENT_VERTEX_ALPHA:
        return irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    case EMT_TRANSPARENT_REFLECTION_2_LAYER:
        return irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
    case EMT_SOLID_EX:
        return irr::video::EMT_SOLID;
    case EMT_LIGHTMAP_ADD_EX:
        return irr::video::EMT_LIGHTMAP_ADD;
    case EMT_LIGHTMAP_M4_EX:
        return irr::video::EMT_LIGHTMAP_M4;
    // The transparent baked types show through like their form with the light map hidden (12).
    case EMT_LIGHTMAP_ADD_TRANSPARENT:
    case EMT_LIGHTMAP_M4_TRANSPARENT:
    case EMT_TRANSPARENT_LIGHTMAP:
        return irr::video::EMT_TRANSPARENT_ADD_COLOR;
    // A picture whose alpha channel is its transparency.
    case EMT_TRANSPARENT_TEXTURE:
        return irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    default:
        if (type >= EMT_SOLID && type <= EMT_TRANSPARENT_ALPHA_CHANNEL)
            return static_cast<EngineType>(type);
        return irr::video::EMT_SOLID;
    }
}

E_MATERIAL_TYPE FromEngineMaterialType(EngineType type)
{
    switch (type) {
    case irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF:
        return EMT_TRANSPARENT_ALPHA_CHANNEL;
    case irr::video::EMT_TRANSPARENT_VERTEX_ALPHA:
        return EMT_TRANSPARENT_VERTEX_ALPHA;
    case irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER:
        return EMT_TRANSPARENT_REFLECTION_2_LAYER;
    default:
        if (type >= irr::video::EMT_SOLID && type <= irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL)
            return static_cast<E_MATERIAL_TYPE>(type);
        return EMT_SOLID;
    }
}

irr::core::matrix4 BuildTextureMatrix(const SMaterial& material)
{
    // The repeats count along the face's own axes (a quarter turn has them fitted with the
    // picture's sides swapped), so they scale before the turn; Irrlicht's buildTextureTransform
    // turns first, which stretches a turned oblong tile across the wrong side of the face.
    const double angle = material.TextureRotation * irr::core::DEGTORAD64;
    const float c = static_cast<float>(std::cos(angle));
    const float s = static_cast<float>(std::sin(angle));
    irr::core::matrix4 matrix;
    matrix[0] = c * material.TextureScaleU;
    matrix[1] = s * material.TextureScaleU;
    matrix[4] = -s * material.TextureScaleV;
    matrix[5] = c * material.TextureScaleV;
    matrix[8] = material.TextureOffsetU;
    matrix[9] = material.TextureOffsetV;
    return matrix;
}

irr::video::SMaterial ToEngineMaterial(const SMaterial& material, bool mirrored)
{
    irr::video::SMaterial engine;
    engine.MaterialType = ToEngineMaterialType(material.MaterialType);
    engine.AmbientColor = material.AmbientColor;
    engine.DiffuseColor = material.DiffuseColor;
    engine.EmissiveColor = material.EmissiveColor;
    engine.SpecularColor = material.SpecularColor;
    engine.Shininess = material.Shininess;
    engine.ColorMaterial = irr::video::ECM_NONE;
    engine.setTexture(0, material.ShowTexture ? material.Texture1 : nullptr);
    // A picture on a vertex-alpha material with no fade of its own gives the shape by its alpha:
    // lit vertex alpha alone would hide a shadow plane (alpha 255) and draw a self-lit strip
    // (a light band, alpha 0) as a solid band.
    if (material.MaterialType == EMT_TRANSPARENT_VERTEX_ALPHA && engine.getTexture(0)) {
        const irr::u32 alpha = material.DiffuseColor.getAlpha();
        if (alpha == 255 || (alpha == 0 && material.SelfIllumination))
            engine.MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
    }
    // The record's alpha is how much the material lets through (透明度): glass at 250 shows the
    // sky nearly unveiled, and a catalogue's small transparency dims a part only a little.
    if (BlendsByDiffuseAlpha(engine.MaterialType))
        engine.DiffuseColor.setAlpha(255 - material.DiffuseColor.getAlpha());
    engine.setTexture(1, material.Texture2);
    const irr::core::matrix4 textureMatrix = BuildTextureMatrix(material);
    if (!textureMatrix.isIdentity())
        engine.setTextureMatrix(0, textureMatrix);
    engine.Wireframe = material.Wireframe;
    engine.GouraudShading = material.GouraudShading;
    engine.Lighting = material.Lighting;
    // Nodes are scaled to their size on the plan, seldom alike along x, y and z, and the driver
    // carries that scale into the normals: a face along a stretched axis would take a fraction of
    // its light, along a shrunk one a multiple.
    engine.NormalizeNormals = true;
    engine.ZBuffer = material.ZBuffer ? irr::video::ECFN_LESSEQUAL : irr::video::ECFN_NEVER;
    engine.ZWriteEnable = material.ZWriteEnable;
    engine.BackfaceCulling = mirrored ? false : material.BackfaceCulling;
    engine.FrontfaceCulling = mirrored ? material.BackfaceCulling : false;
    engine.setFlag(irr::video::EMF_BILINEAR_FILTER, material.BilinearFilter);
    engine.setFlag(irr::video::EMF_TRILINEAR_FILTER, material.TrilinearFilter);
    engine.FogEnable = material.FogEnable;
    return engine;
}

SMaterial FromEngineMaterial(const irr::video::SMaterial& engine)
{
    SMaterial material;
    material.MaterialType = FromEngineMaterialType(engine.MaterialType);
    material.AmbientColor = engine.AmbientColor;
    material.DiffuseColor = engine.DiffuseColor;
    // A mesh reader gives a see-through material (glass) its share of transparency as the
    // type's parameter and the vertices; drawn by the material's colours, it is the diffuse alpha.
    if (BlendsByDiffuseAlpha(engine.MaterialType)) {
        const bool shareGiven = engine.DiffuseColor.getAlpha() == 255 && engine.MaterialTypeParam > 0.0f
                                && engine.MaterialTypeParam <= 1.0f;
        material.DiffuseColor.setAlpha(shareGiven ? static_cast<irr::u32>(std::lround(255.0f * engine.MaterialTypeParam))
                                                  : 255 - engine.DiffuseColor.getAlpha());
    }
    material.EmissiveColor = engine.EmissiveColor;
    material.SpecularColor = engine.SpecularColor;
    material.Shininess = engine.Shininess;
    material.Texture1 = engine.getTexture(0);
    material.Texture2 = engine.getTexture(1);
    material.Wireframe = engine.Wireframe;
    material.GouraudShading = engine.GouraudShading;
    material.Lighting = engine.Lighting;
    material.ZBuffer = engine.ZBuffer != irr::video::ECFN_NEVER;
    material.ZWriteEnable = engine.ZWriteEnable;
    material.BackfaceCulling = engine.BackfaceCulling;
    material.BilinearFilter = engine.getFlag(irr::video::EMF_BILINEAR_FILTER);
    material.TrilinearFilter = engine.getFlag(irr::video::EMF_TRILINEAR_FILTER);
    material.FogEnable = engine.FogEnable;
    return material;
}

}  // namespace quvavr
