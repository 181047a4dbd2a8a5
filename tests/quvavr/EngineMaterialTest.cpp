// The system's material numbering is kept in the record and mapped to Irrlicht's only when
// drawing; the mapping and the derived engine material are fixed here.
#include "quvavr/EngineMaterial.h"
#include "quvavr/EngineDevice.h"

#include <IVideoDriver.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace quvavr;
namespace video = irr::video;

TEST(EngineMaterial, SystemTypesMapToEngineTypes)
{
    struct Case {
        std::int32_t system;
        video::E_MATERIAL_TYPE engine;
    };
    const std::vector<Case> cases = {
        {0, video::EMT_SOLID},
        {3, video::EMT_LIGHTMAP_ADD},
        {4, video::EMT_LIGHTMAP_M2},
        {5, video::EMT_LIGHTMAP_M4},
        {7, video::EMT_LIGHTMAP_LIGHTING_M2},
        {8, video::EMT_LIGHTMAP_LIGHTING_M4},
        {11, video::EMT_REFLECTION_2_LAYER},
        {12, video::EMT_TRANSPARENT_ADD_COLOR},
        {13, video::EMT_TRANSPARENT_ALPHA_CHANNEL},
        {14, video::EMT_TRANSPARENT_VERTEX_ALPHA},
        {15, video::EMT_TRANSPARENT_REFLECTION_2_LAYER},
        {EMT_SOLID_EX, video::EMT_SOLID},
        {EMT_LIGHTMAP_ADD_EX, video::EMT_LIGHTMAP_ADD},
        {EMT_LIGHTMAP_M4_EX, video::EMT_LIGHTMAP_M4},
        {EMT_LIGHTMAP_ADD_TRANSPARENT, video::EMT_TRANSPARENT_ADD_COLOR},
        {EMT_LIGHTMAP_M4_TRANSPARENT, video::EMT_TRANSPARENT_ADD_COLOR},
        {EMT_TRANSPARENT_TEXTURE, video::EMT_TRANSPARENT_ALPHA_CHANNEL},
        {EMT_TRANSPARENT_LIGHTMAP, video::EMT_TRANSPARENT_ADD_COLOR},
        {16, video::EMT_SOLID},  // not a system type
        {-1, video::EMT_SOLID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        EXPECT_EQ(ToEngineMaterialType(c.system), c.engine);
    }
    EXPECT_EQ(EMT_LIGHTMAP_ADD_TRANSPARENT, -1073741825);
    EXPECT_EQ(EMT_TRANSPARENT_TEXTURE, -536870913);
}

TEST(EngineMaterial, EngineTypesOfLoadedMeshesMapBack)
{
    for (int engine = video::EMT_SOLID; engine <= video::EMT_TRANSPARENT_REFLECTION_2_LAYER; ++engine) {
        SCOPED_TRACE(engine);
        const auto type = static_cast<video::E_MATERIAL_TYPE>(engine);
        const E_MATERIAL_TYPE system = FromEngineMaterialType(type);
        if (type == video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF)
            EXPECT_EQ(system, EMT_TRANSPARENT_ALPHA_CHANNEL);
        else
            EXPECT_EQ(ToEngineMaterialType(system), type);
    }
    EXPECT_EQ(FromEngineMaterialType(video::EMT_NORMAL_MAP_SOLID), EMT_SOLID);
}

TEST(EngineMaterial, TransparentAndLightMapSetsAreTheSystemsOwn)
{
    const std::vector<std::int32_t> transparent = {12, 13, 14, 15, EMT_LIGHTMAP_ADD_TRANSPARENT,
                                                   EMT_LIGHTMAP_M4_TRANSPARENT, EMT_TRANSPARENT_TEXTURE,
                                                   EMT_TRANSPARENT_LIGHTMAP};
    for (std::int32_t type = -1; type <= 20; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(IsTransparentMaterialType(type), type >= 12 && type <= 15);
        EXPECT_EQ(IsLightMapMaterialType(type), type >= 3 && type <= 9);
    }
    for (std::int32_t type : transparent)
        EXPECT_TRUE(IsTransparentMaterialType(type));
    EXPECT_FALSE(IsTransparentMaterialType(EMT_SOLID_EX));
    EXPECT_TRUE(IsLightMapMaterialType(EMT_LIGHTMAP_ADD_EX));
    EXPECT_TRUE(IsLightMapMaterialType(EMT_LIGHTMAP_M4_EX));
    EXPECT_FALSE(IsLightMapMaterialType(EMT_LIGHTMAP_ADD_TRANSPARENT));
}

TEST(EngineMaterial, NewRecordHasTheSystemDefaults)
{
    const SMaterial m;
    EXPECT_EQ(m.MaterialType, EMT_SOLID);
    EXPECT_EQ(m.DiffuseColor.color, 0x00FFFFFFu);
    EXPECT_EQ(m.AmbientColor.color, 0u);
    EXPECT_EQ(m.TextureScaleU, 1.0f);
    EXPECT_EQ(m.TextureScaleV, 1.0f);
    EXPECT_EQ(m.SelfIlluminationLevel, 1.0f);
    EXPECT_TRUE(m.CastShadow);
    EXPECT_TRUE(m.ShowTexture);
    EXPECT_EQ(m.PictureWidth, 600u);
    EXPECT_EQ(m.PictureHeight, 600u);
    const std::vector<bool> flags = {m.Wireframe,      m.GouraudShading, m.Lighting,
                                     m.ZBuffer,        m.ZWriteEnable,   m.BackfaceCulling,
                                     m.BilinearFilter, m.TrilinearFilter, m.FogEnable};
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true, true, true, true, true, false, false}));
    EXPECT_TRUE(m.MaterialName.empty());
    EXPECT_TRUE(m.ProductRecord.empty());
    EXPECT_EQ(m.Texture1, nullptr);
    EXPECT_EQ(m.Texture2, nullptr);
}

TEST(EngineMaterial, TextureMatrixScalesTurnsAndMoves)
{
    SMaterial m;
    EXPECT_TRUE(BuildTextureMatrix(m).isIdentity());
    EXPECT_TRUE(ToEngineMaterial(m).getTextureMatrix(0).isIdentity());

    m.TextureScaleU = 2.0f;
    m.TextureScaleV = 3.0f;
    m.TextureOffsetU = 0.5f;
    m.TextureOffsetV = 0.25f;
    m.TextureRotation = 90.0f;
    const irr::core::matrix4 t = ToEngineMaterial(m).getTextureMatrix(0);
    // Texture coordinates (u, v, 1) times the matrix, as the drivers apply it.
    auto apply = [&t](float u, float v) {
        return irr::core::vector2df(t[0] * u + t[4] * v + t[8], t[1] * u + t[5] * v + t[9]);
    };
    const irr::core::vector2df origin = apply(0, 0);
    EXPECT_NEAR(origin.X, 0.5f, 1e-6);
    EXPECT_NEAR(origin.Y, 0.25f, 1e-6);
    const irr::core::vector2df u = apply(1, 0);  // the u axis, scaled by 2, turns onto v
    EXPECT_NEAR(u.X, 0.5f, 1e-6);
    EXPECT_NEAR(u.Y, 2.25f, 1e-6);
    const irr::core::vector2df v = apply(0, 1);  // the v axis, scaled by 3, turns onto -u
    EXPECT_NEAR(v.X, -2.5f, 1e-6);
    EXPECT_NEAR(v.Y, 0.25f, 1e-6);
}

TEST(EngineMaterial, EngineMaterialCarriesTheRecord)
{
    auto engine = CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    video::ITexture* picture = engine->Driver().addTexture({4, 4}, "picture.png");
    video::ITexture* bake = engine->Driver().addTexture({4, 4}, "bake.png");

    SMaterial m;
    m.MaterialType = EMT_TRANSPARENT_VERTEX_ALPHA;
    m.DiffuseColor = 0x80C86432;
    m.AmbientColor = 0xFF101010;
    m.EmissiveColor = 0xFF202020;
    m.SpecularColor = 0xFFFFFFFF;
    m.Shininess = 50;
    m.Texture1 = picture;
    m.Texture2 = bake;
    m.Lighting = false;
    m.ZBuffer = false;

    const video::SMaterial drawn = ToEngineMaterial(m);
    EXPECT_EQ(drawn.MaterialType, video::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(drawn.DiffuseColor.color, 0x7FC86432u);  // lets through 0x80 of 255
    EXPECT_EQ(drawn.AmbientColor.color, 0xFF101010u);
    EXPECT_EQ(drawn.EmissiveColor.color, 0xFF202020u);
    EXPECT_EQ(drawn.SpecularColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(drawn.Shininess, 50.0f);
    // Material colours count as they are: no vertex colour stands in for them.
    EXPECT_EQ(drawn.ColorMaterial, video::ECM_NONE);
    EXPECT_EQ(drawn.getTexture(0), picture);
    EXPECT_EQ(drawn.getTexture(1), bake);
    EXPECT_FALSE(drawn.Lighting);
    EXPECT_EQ(drawn.ZBuffer, video::ECFN_NEVER);
    EXPECT_TRUE(drawn.BackfaceCulling);
    EXPECT_FALSE(drawn.FrontfaceCulling);

    // A mirrored node's triangles wind the other way round: the other side is culled.
    const video::SMaterial mirrored = ToEngineMaterial(m, true);
    EXPECT_FALSE(mirrored.BackfaceCulling);
    EXPECT_TRUE(mirrored.FrontfaceCulling);

    m.ShowTexture = false;
    EXPECT_EQ(ToEngineMaterial(m).getTexture(0), nullptr);

    const SMaterial back = FromEngineMaterial(drawn);
    EXPECT_EQ(back.MaterialType, EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(back.DiffuseColor.color, 0x80C86432u);
    EXPECT_EQ(back.Texture1, picture);
    EXPECT_EQ(back.Texture2, bake);
    EXPECT_FALSE(back.Lighting);
    EXPECT_FALSE(back.ZBuffer);
}

// A light band (self-lit, no opacity) and a shadow plane (opaque, its shape only in the
// picture's alpha) fade by the picture; a fade of the material's own keeps vertex alpha.
TEST(EngineMaterial, VertexAlphaWithoutAFadeOfItsOwnFadesByItsPicture)
{
    auto engine = CreateNullEngineDevice();
    ASSERT_TRUE(engine);
    video::ITexture* gradient = engine->Driver().addTexture({4, 4}, "LightDai");
    struct Case {
        bool selfLit;
        std::uint32_t diffuse;
        bool picture;
        video::E_MATERIAL_TYPE drawnAs;
    };
    const Case cases[] = {
        {true, 0x00FFFFFF, true, video::EMT_TRANSPARENT_ALPHA_CHANNEL},  // a light band
        {false, 0x00FFFFFF, true, video::EMT_TRANSPARENT_VERTEX_ALPHA},
        {true, 0x80FFFFFF, true, video::EMT_TRANSPARENT_VERTEX_ALPHA},  // its own opacity counts
        {true, 0x00FFFFFF, false, video::EMT_TRANSPARENT_VERTEX_ALPHA},
        {false, 0xFF000000, true, video::EMT_TRANSPARENT_ALPHA_CHANNEL},  // a shadow plane
        {true, 0xFFFFFFFF, true, video::EMT_TRANSPARENT_ALPHA_CHANNEL},
        {false, 0xFF000000, false, video::EMT_TRANSPARENT_VERTEX_ALPHA},
        {false, 0xFE000000, true, video::EMT_TRANSPARENT_VERTEX_ALPHA},
    };
    for (const Case& c : cases) {
        SMaterial m;
        m.MaterialType = EMT_TRANSPARENT_VERTEX_ALPHA;
        m.SelfIllumination = c.selfLit;
        m.DiffuseColor = c.diffuse;
        m.Texture1 = c.picture ? gradient : nullptr;
        EXPECT_EQ(ToEngineMaterial(m).MaterialType, c.drawnAs) << c.selfLit << " " << std::hex << c.diffuse;
    }
}

// The record's alpha is what a transparent material lets through; the engine blends by
// opacity. Glass that lets nearly all through draws nearly invisible, and back again.
TEST(EngineMaterial, TransparencyDrawsAsTheOpacityLeft)
{
    struct Case {
        E_MATERIAL_TYPE type;
        irr::u32 alpha;
        irr::u32 drawnAlpha;
    };
    const Case cases[] = {
        {EMT_TRANSPARENT_VERTEX_ALPHA, 250, 5},         // window glass by day
        {EMT_TRANSPARENT_VERTEX_ALPHA, 200, 55},        // and at night
        {EMT_TRANSPARENT_REFLECTION_2_LAYER, 150, 105},  // the dialog's glass
        {EMT_TRANSPARENT_REFLECTION_2_LAYER, 0, 255},
        {EMT_TRANSPARENT_ADD_COLOR, 150, 150},  // adds its colour: the alpha plays no part
        {EMT_SOLID, 0, 0},
    };
    for (const Case& c : cases) {
        SMaterial m;
        m.MaterialType = c.type;
        m.DiffuseColor.setAlpha(c.alpha);
        const video::SMaterial drawn = ToEngineMaterial(m);
        EXPECT_EQ(drawn.DiffuseColor.getAlpha(), c.drawnAlpha) << c.type << " " << c.alpha;
        EXPECT_EQ(FromEngineMaterial(drawn).DiffuseColor.getAlpha(), c.alpha) << c.type << " " << c.alpha;
    }
}

}  // namespace
