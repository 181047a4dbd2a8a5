#include "lib3d/formats/PovObjectTexts.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/geometry/TextureMapping.h"
#include "quvavr/EngineMaterial.h"
#include "tests/lib3d/formats/povray/PovFixture.h"

#include <ILightSceneNode.h>

#include <cmath>
#include <limits>

namespace lib3d::test {
namespace {

class PovObjectTextsTest : public PovFixture {};

TEST(PovNumberTest, NonNumbersNeverReachTheText)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"}, {0.501960784, "0.501961"}, {1e-7, "1e-07"}, {nan, "1.0"}, {-nan, "-1.0"},
        {inf, "3.40282e+38"}, {-inf, "-3.40282e+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PovNumber(c.value), c.text) << c.value;
}

TEST_F(PovObjectTextsTest, TextureTransmitFinishAndBump)
{
    quvavr::MeshNode* node = AddTriangle("a/chair.3ds");
    quvavr::SMaterial& m = node->Materials()[0];
    const auto text = [&] { return PovTextureText(Context(), *node, 0); };

    m.DiffuseColor = irr::video::SColor(128, 255, 0, 0);
    m.MaterialType = quvavr::EMT_TRANSPARENT_ADD_COLOR;
    EXPECT_EQ(text(), "texture{\nuv_mapping pigment{\ncolor rgb <1,0,0> transmit 0.501961\n}\n"
                      "finish{ ambient 0 diffuse 1}\n}\n");
    m.MaterialType = quvavr::EMT_SOLID;
    m.Shininess = 150;
    EXPECT_EQ(text(), "texture{\nuv_mapping pigment{\ncolor rgb <1,0,0> transmit 0\n}\n"
                      "finish{ ambient 0 diffuse 1 phong 1 phong_size 150}\n}\n");
    m.Shininess = 200;
    m.Hidden = true;
    m.Reflection = 51;
    m.Bumpiness = 0.5f;
    EXPECT_EQ(text(), "texture{\nuv_mapping pigment{\ncolor rgb <1,0,0> transmit 1\n}\n"
                      "finish{ ambient 0 diffuse 0.8 specular 2 metallic reflection{0.2 } }\nnormal{bumps 0.5}\n}\n");
}

// The 3D view lights a material's ambient colour by each lamp's ambient colour, faded as the
// lamp's light and cut to a spot's cone, whichever way the surface faces: the texture's ambient
// carries that light, so a sofa or a lamp shade turned away from the bulb is not black.
TEST_F(PovObjectTextsTest, LampAmbientLightsTheMaterialsAmbientColour)
{
    const auto lamp = [&](int type, float radius, irr::u8 off, float phi) {
        quvavr::IrrPtr<irr::scene::ILightSceneNode> node(Scene().addLightSceneNode(nullptr, {0, 4, 0}));
        node->grab();
        node->updateAbsolutePosition();
        SLight record;
        record.Type = type;
        record.Radius = radius;
        record.Off = off;
        record.Phi = phi;
        record.Direction = {0, -1, 0};
        record.AmbientColor = irr::video::SColorf(0.5f, 0.4f, 0.2f, 1);
        return SceneLight{std::move(node), "灯", record};
    };
    const struct {
        const char* what;
        int type;
        float radius;
        irr::u8 off;
        float phi;
        irr::core::vector3df point;
        float share;  // of the light's ambient colour
    } cases[] = {
        {"point light at its radius", 1, 4, 0, 0, {0, 0, 0}, 0.5f},
        {"point light beside the point", 1, 2, 0, 0, {0, 4, 2}, 0.5f},
        {"spot straight below", 2, 4, 0, 1.5f, {0, 0, 0}, 0.5f},
        {"spot off its axis, in its cone (cosine squared)", 2, 4, 0, 2.5f, {4, 0, 0}, 0.5f / (1 + 1.41421f)},
        {"spot outside its cone", 2, 4, 0, 1.0f, {4, 0, 0}, 0},
        {"light switched off", 1, 4, 1, 0, {0, 0, 0}, 0},
        {"parallel light", 3, 4, 0, 0, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneLight lights[] = {lamp(c.type, c.radius, c.off, c.phi)};
        const irr::video::SColorf sum = PovLampAmbientAt(lights, c.point);
        EXPECT_NEAR(sum.r, 0.5f * c.share, 1e-4);
        EXPECT_NEAR(sum.b, 0.2f * c.share, 1e-4);
    }

    // A model keeps its colour as its ambient colour: the lamp's ambient comes out as it is; a
    // built wall's quarter-colour ambient adds a quarter of it over its glow.
    quvavr::MeshNode* node = AddTriangle("a/sofa.3ds");
    quvavr::SMaterial& m = node->Materials()[0];
    m.DiffuseColor = irr::video::SColor(255, 200, 100, 50);
    m.AmbientColor = m.DiffuseColor;
    const irr::video::SColorf lampLight(0.2f, 0.1f, 0, 1);
    EXPECT_EQ(PovTextureText(Context(), *node, 0, lampLight),
              "texture{\nuv_mapping pigment{\ncolor rgb <0.784314,0.392157,0.196078> transmit 0\n}\n"
              "finish{ ambient rgb <0.2,0.1,0> diffuse 1}\n}\n");
    m.AmbientColor = irr::video::SColor(255, 50, 25, 12);
    m.EmissiveColor = irr::video::SColor(255, 100, 50, 25);
    EXPECT_EQ(PovTextureText(Context(), *node, 0, lampLight),
              "texture{\nuv_mapping pigment{\ncolor rgb <0.784314,0.392157,0.196078> transmit 0\n}\n"
              "finish{ ambient rgb <0.55,0.525,0.5> diffuse 1}\n}\n");
    EXPECT_EQ(PovTextureText(Context(), *node, 0),
              "texture{\nuv_mapping pigment{\ncolor rgb <0.784314,0.392157,0.196078> transmit 0\n}\n"
              "finish{ ambient rgb <0.5,0.5,0.5> diffuse 1}\n}\n");
}

TEST_F(PovObjectTextsTest, TexturePictureKeywordsAndBlend)
{
    for (const char* file : {"\\maps\\木纹.JPG", "\\maps\\a.jpeg", "\\lib\\objects\\stone.tga"})
        (void)program.WriteBytes(file, "picture");
    const std::string f = Folder();
    quvavr::MeshNode* node = AddTriangle(f + "/lib/objects/chair.3ds");
    quvavr::SMaterial& m = node->Materials()[0];
    const struct {
        std::string picture;
        std::string expected;  // the pigment's lines
    } cases[] = {
        {f + "/maps/木纹.JPG", "image_map{jpeg \"" + f + "/maps/木纹.JPG\" transmit all 0 map_type 0}\n"},
        {f + "/maps/a.jpeg", "image_map{ \"" + f + "/maps/a.jpeg\" transmit all 0 map_type 0}\n"},
        {"stone.tga", "image_map{tga \"" + f + "/lib/objects/stone.tga\" transmit all 0 map_type 0}\n"},
        // A picture that is not there would stop the ray tracer: its colour stands in.
        {f + "/maps/missing.png", "color rgb <1,1,1> transmit 0\n"},
    };
    for (const auto& c : cases) {
        m.Texture1 = Scene().getVideoDriver()->addTexture({4, 4}, c.picture.c_str());
        EXPECT_EQ(PovTextureText(Context(), *node, 0),
                  "texture{\nuv_mapping pigment{\n" + c.expected + "}\nfinish{ ambient 0 diffuse 1}\n}\n");
    }
    m.Texture1 = Scene().getVideoDriver()->addTexture({4, 4}, "stone.tga");
    m.ColorMix = true;
    m.MaterialType = quvavr::EMT_REFLECTION_2_LAYER;
    m.DiffuseColor = irr::video::SColor(255, 0, 255, 0);
    m.Bumpiness = 1;
    EXPECT_EQ(PovTextureText(Context(), *node, 0),
              "texture{\nuv_mapping pigment{\n  average\n  pigment_map {\n"
              "[0.25 image_map{tga \"" + f + "/lib/objects/stone.tga\" transmit all 0 map_type 1}]\n"
              "[0.75 color rgb <0,1,0> transmit 0]\n}\n}\nfinish{ ambient 0 diffuse 1}\n"
              "normal{bump_map{tga \"" + f + "/lib/objects/stone.tga\" bump_size 5}}\n}\n");
}

TEST_F(PovObjectTextsTest, LightTexts)
{
    quvavr::MeshNode* window = AddFan({{{0, 0, 0}, {2, 0, 0}, {2, 3, 0.1f}}});
    quvavr::MeshNode* flat = AddFan({{{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}});
    controller.session.document.nodeList = {window, flat};
    const auto light = [&](std::string name, SLight record, irr::core::vector3df at) {
        quvavr::IrrPtr<irr::scene::ILightSceneNode> node(Scene().addLightSceneNode(nullptr, at));
        node->grab();
        node->updateAbsolutePosition();
        return SceneLight{std::move(node), std::move(name), record};
    };

    SceneLight point = light("灯", {}, {1, 2, 3});
    EXPECT_EQ(PovLightText(Context(), point, "1"), "light_source{ <1,2,3>,rgb <0.5,0.5,0.5> \n  "
                                                    "area_light 2*x, 2*z, 8, 8 jitter adaptive 1\n  "
                                                    "fade_distance 100 \n  fade_power 1 \n  }\n");

    SLight owned;
    owned.ParentIndex = 0;
    SceneLight balcony = light("户外光-阳台1", owned, {0, 1, 0});
    EXPECT_EQ(PovLightText(Context(), balcony, "1"),
              "light_source{ <0,1,0>,rgb <0.5,0.5,0.5> \n  spotlight point_at <0,1,-10> radius -90 falloff 90\n  "
              "area_light 2*x,3*z,1, 2 jitter adaptive 1 \n  fade_distance 100 \n  fade_power 1 \n  }\n");

    owned.ParentIndex = 1;  // an owner of no height: no area light, which would stop the ray tracer
    owned.OutSide = 1;
    SceneLight flatWindow = light("窗", owned, {0, 1, 0});
    EXPECT_EQ(PovLightText(Context(), flatWindow, "1"),
              "light_source{ <0,1,0>,rgb <0.5,0.5,0.5> \n  spotlight point_at <0,1,-10> radius 70 falloff 90\n  "
              "fade_distance 100 \n  fade_power 1 \n  }\n");

    SLight spotRecord;
    spotRecord.Type = 2;
    spotRecord.CastShadows = 0;
    spotRecord.Direction = {0, -2, 0};
    SceneLight spot = light("spot", spotRecord, {0, 0, 0});
    // No "shadowless" for a spot: to the ray tracer it is a light type of its own, and after
    // "spotlight" it made a light in every direction.
    EXPECT_EQ(PovLightText(Context(), spot, "0"),
              "light_source{ <0,0,0>,rgb <0.5,0.5,0.5> \n  spotlight \npoint_at <0,-100,0> \n  "
              "radius 14.324 \n  falloff 42.9719 \n  fade_distance 100 \n  fade_power 1 \n  }\n");
    EXPECT_EQ(spot.record.Direction, irr::core::vector3df(0, -1, 0));  // normalised in place

    // The sun does not fade, in the view or in the picture: its colour as it stands.
    SLight sunRecord = spotRecord;
    sunRecord.Type = 3;
    sunRecord.DiffuseColor = irr::video::SColorf(0.5f, 0.4f, 0.3f, 1);
    SceneLight sun = light("主光源", sunRecord, {0, 10, 0});
    EXPECT_EQ(PovLightText(Context(), sun, "0"),
              "light_source{ <0,10,0>,rgb <0.5,0.4,0.3> \n  shadowless \n  parallel \n  point_at <0,-90,0> \n  }\n");
}

TEST_F(PovObjectTextsTest, Mesh2Texts)
{
    quvavr::MeshNode* triangle = AddTriangle();
    EXPECT_EQ(writePovMesh2(controller.session.document, *triangle, 0), "mesh2 {\n"
                                           "vertex_vectors{\n  3,\n  <0,0,0>,\n  <1,0,0>,\n  <0,1,0>\n  }\n"
                                           "normal_vectors{\n  3,\n  <0,0,-1>,\n  <0,0,-1>,\n  <0,0,-1>\n  }\n"
                                           "uv_vectors{\n  3,\n  <0,-0>,\n  <1,-0>,\n  <0,-1>\n  }\n"
                                           "face_indices{\n  1,\n  <0,1,2>\n  }\n}\n");
    quvavr::MeshNode* quad = AddQuad();
    EXPECT_NE(writePovMesh2(controller.session.document, *quad, 0).find("face_indices{\n  2,\n  <0,1,2>,\n  <0,2,3>\n  }\n}\n"),
              std::string::npos);

    // Mirrored: x of positions and normals negated, faces as they were.
    quvavr::SetNodeFlip(triangle, 1);
    triangle->Materials()[0].TextureScaleU = 2;
    EXPECT_EQ(writePovMesh2(controller.session.document, *triangle, 0), "mesh2 {\n"
                                           "vertex_vectors{\n  3,\n  <-0,0,0>,\n  <-1,0,0>,\n  <-0,1,0>\n  }\n"
                                           "normal_vectors{\n  3,\n  <-0,0,-1>,\n  <-0,0,-1>,\n  <-0,0,-1>\n  }\n"
                                           "uv_vectors{\n  3,\n  <0,-0>,\n  <2,-0>,\n  <0,-1>\n  }\n"
                                           "face_indices{\n  1,\n  <0,1,2>\n  }\n}\n");

    // World coordinates: moved by the node's transformation.
    quad->setPosition({10, 0, 0});
    quad->updateAbsolutePosition();
    EXPECT_NE(writePovMesh2World(*quad, 0).find("<10,0,0>,\n  <11,0,0>"), std::string::npos);

    // A buffer without faces is never written: the ray tracer refuses an empty mesh2.
    quvavr::MeshNode* empty = AddFan({{{0, 0, 0}, {1, 0, 0}}});
    EXPECT_EQ(writePovMesh2(controller.session.document, *empty, 0), "");
    EXPECT_EQ(writePovMesh2World(*empty, 0), "");
    EXPECT_EQ(writePovMesh2(controller.session.document, *empty, 3), "");
}

TEST_F(PovObjectTextsTest, TexCoordScalesFirstAndTurnsLast)
{
    quvavr::MeshNode* triangle = AddTriangle();
    quvavr::SMaterial& m = triangle->Materials()[0];
    m.TextureScaleU = 2;
    m.TextureRotation = 90;
    const irr::core::vector2df uv = TransformedTexCoord(*triangle, 0, 1);  // (1, 0)
    EXPECT_NEAR(uv.X, 0, 1e-6);
    EXPECT_NEAR(uv.Y, 2, 1e-6);
}

// The 3D view and the render lay a picture alike: the view's texture matrix and the render's
// texture coordinates agree at every corner, and a 2400 x 600 mm tile fitted to a 4000 x 3000 mm
// face repeats at its real size, turned or not.
TEST_F(PovObjectTextsTest, TheViewAndTheRenderRepeatATileAlike)
{
    struct Case {
        float rotation;
        float alongU;  // picture repeats along the face's u side (4000 mm), in picture units
        float alongV;
    };
    const Case cases[] = {{0, 4000.0f / 2400, 3000.0f / 600}, {90, 4000.0f / 600, 3000.0f / 2400},
                          {180, 4000.0f / 2400, 3000.0f / 600}, {270, 4000.0f / 600, 3000.0f / 2400},
                          {30, 0, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rotation);
        quvavr::MeshNode* face = AddFan({{{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}}});
        quvavr::SMaterial& material = face->Materials()[0];
        material.TextureRotation = test.rotation;
        // The fan's texture coordinates are its corners: 0 to 1 over the face, as the builders make them.
        irr::scene::IMeshBuffer& buffer = *NodeMesh(face)->getMeshBuffer(0);
        for (irr::u32 n = 0; n < buffer.getVertexCount(); ++n)
            StandardVertex(buffer, n)->TCoords /= irr::core::vector2df(40, 30);
        FitTextureToBitmap(face, 0, 2400, 600, 0, 0, 0);
        const irr::core::matrix4 view = quvavr::BuildTextureMatrix(material);
        const auto shown = [&](irr::u32 n) {
            const irr::core::vector2df uv = StandardVertex(buffer, n)->TCoords;
            return irr::core::vector2df(view[0] * uv.X + view[4] * uv.Y + view[8], view[1] * uv.X + view[5] * uv.Y + view[9]);
        };
        for (irr::u32 n = 0; n < 4; ++n) {
            EXPECT_NEAR(shown(n).X, TransformedTexCoord(*face, 0, n).X, 1e-4) << "corner " << n;
            EXPECT_NEAR(shown(n).Y, TransformedTexCoord(*face, 0, n).Y, 1e-4) << "corner " << n;
        }
        if (test.alongU == 0)
            continue;
        // Along the face's u side (corner 0 to 1) and v side (corner 0 to 3), in pictures.
        EXPECT_NEAR((shown(1) - shown(0)).getLength(), test.alongU, 1e-3);
        EXPECT_NEAR((shown(3) - shown(0)).getLength(), test.alongV, 1e-3);
    }
}

TEST_F(PovObjectTextsTest, FaceTriangles)
{
    // A wall face in the plane z = 0 whose first triangle faces -z.
    quvavr::MeshNode* wall = AddFan({{{0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}}}, "墙面1");
    EXPECT_EQ(writePovFaceTriangles(*wall, {2, 1, -5}),
              "mesh{\n   triangle{\n   <0,0,0>, <0,3,0>, <4,3,0>\n   uv_vectors <0,1>,<0,0>,<1,0>\n }\n"
              " triangle{\n   <4,3,0>, <4,0,0>, <0,0,0>\n   uv_vectors <1,0>,<1,1>,<0,1>\n }\n\n}\n");
    EXPECT_EQ(writePovFaceTriangles(*wall, {2, 1, 5}), "");  // seen from behind
    EXPECT_EQ(writePovFaceTriangles(*wall, {2, 1, 0}), "");  // in its plane

    // A textured face: turned, scaled and offset, v mirrored for walls.
    wall->Materials()[0].Texture1 = Scene().getVideoDriver()->addTexture({4, 4}, "/maps/w.jpg");
    wall->Materials()[0].TextureScaleU = 2;
    wall->Materials()[0].TextureOffsetV = 0.5f;
    EXPECT_NE(writePovFaceTriangles(*wall, {2, 1, -5}).find("uv_vectors <0,-1.5>,<0,-0.5>,<2,-0.5>"),
              std::string::npos);

    quvavr::MeshNode* unnamed = AddFan({{{0, 0, 0}, {0, 3, 0}, {4, 3, 0}, {4, 0, 0}}}, "box");
    EXPECT_EQ(writePovFaceTriangles(*unnamed, {2, 1, -5}), "");  // no face name: degenerate corners
}

}  // namespace
}  // namespace lib3d::test
