// A node's material slots survive a round trip through their node material text; shorter
// older records set only what they hold; pictures are found again, or named by their content
// when their file name would break the text.
#include "NullScene.h"

#include <ILightSceneNode.h>
#include "quvavr/NodeFields.h"
#include "PictureFiles.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "tests/support/TempProgramFolder.h"

#include <ITexture.h>

#include <fstream>
#include <sstream>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Field(const std::string& record, int index)
{
    std::stringstream fields(record);
    std::string field;
    for (int i = 0; i <= index; ++i)
        std::getline(fields, field, ',');
    return field;
}

class NodeMaterialTextTest : public test::NullScene {
protected:
    void SetUp() override
    {
        test::NullScene::SetUp();
        services.driver = &engine->Driver();
    }
    std::string InFolder(const char* name) const { return (folder.Path() / name).string(); }

    tests::support::TempFolder folder;
    MaterialTextServices services;
};

TEST_F(NodeMaterialTextTest, SlotsSurviveARoundTrip)
{
    irr::video::ITexture* wood = LoadTextureFile(engine->Driver(), test::WritePicture(InFolder("wood.png")));
    irr::video::ITexture* bake = LoadTextureFile(engine->Driver(), test::WritePicture(InFolder("bake.png")));
    ASSERT_TRUE(wood && bake);

    quvavr::MeshNode* source = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    SMaterial& a = source->Materials()[0];
    a.Texture1 = wood;
    a.Texture1Flag = true;
    a.DiffuseColor = 0x00C86432;
    a.EmissiveColor = 0xFF101010;
    a.AmbientColor = 0x00643219;
    a.SpecularColor = 0xFFFFFFFF;
    a.Shininess = 10;
    a.TextureScaleU = 2;
    a.TextureScaleV = 3;
    a.TextureOffsetU = 0.25f;
    a.TextureOffsetV = 0.5f;
    a.TextureRotation = 90;
    a.Reflection = 20;
    a.Bumpiness = 1.5f;
    a.CastShadow = false;
    a.SelfIllumination = true;
    a.SelfIlluminationLevel = 0.5f;
    a.ColorMix = true;
    a.MaterialName = "橡木";
    a.ShowTexture = false;
    a.KeepPictureSize = true;
    a.PictureWidth = 800;
    a.PictureHeight = 1200;
    a.BackfaceCulling = false;
    SMaterial& b = source->Materials()[1];
    b.MaterialType = quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT;
    b.Texture2 = bake;
    b.DiffuseColor = 0x80FFFFFF;
    b.Hidden = true;
    source->Materials()[2] = SMaterial{};

    const std::string text = NodeMaterialSummary(source);
    EXPECT_EQ(text.substr(0, 4), "3,0;");

    quvavr::MeshNode* copy = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    LoadMeshTextures(copy, text, services);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(copy->Materials()[slot] == source->Materials()[slot]);
    }
    EXPECT_EQ(copy->Materials()[0].Texture1, wood);
    EXPECT_EQ(copy->Materials()[1].Texture2, bake);
    EXPECT_EQ(copy->Materials()[1].MaterialType, quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT);
    // Read back onto the source itself, nothing changes: the text is a fixed point.
    EXPECT_EQ(NodeMaterialSummary(copy), text);
}

TEST_F(NodeMaterialTextTest, RecordFieldsHaveTheirFixedForms)
{
    EXPECT_EQ(FormatMaterialRecord(SMaterial{}, "", ""),
              "1.00,1.00,16777215,0,0,,1,0.00,0,0.00,0.00,0,0,0.00,0.00,0.00,1.00,0,0,0,,0,1,,1,0,600,600");

    SMaterial glass;
    glass.MaterialType = quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT;
    glass.DiffuseColor = 0xFFFFFFFF;
    glass.MaterialName = "玻璃,蓝;浅";
    const std::string record = FormatMaterialRecord(glass, "", "");
    EXPECT_EQ(Field(record, 2), "4294967295");
    EXPECT_EQ(Field(record, 4), "1");
    EXPECT_EQ(Field(record, 21), "-1073741825");
    // Separators in a name would split the record: they are written as their wide forms.
    EXPECT_EQ(Field(record, 23), "玻璃，蓝；浅");
    // A real field is "%.2f" of its value, whole numbers, minus zero and the very large included.
    for (const float value :
         {0.0f, -0.0f, 1.0f, -1.0f, 600.0f, 16777216.0f, 1e20f, -3.5f, 0.125f, 0.005f, 2.675f, -0.001f}) {
        SCOPED_TRACE(value);
        SMaterial scaled;
        scaled.TextureScaleU = value;
        EXPECT_EQ(Field(FormatMaterialRecord(scaled, "", ""), 0), platform::text::FormatFixed(value, 2));
    }

    // A node without material slots is its head alone.
    EXPECT_EQ(NodeMaterialSummary(Scene().addLightSceneNode()), "0,0");
    // Type 0 never writes a second picture.
    quvavr::MeshNode* node = AddBox();
    node->Materials()[0].Texture2 =
        LoadTextureFile(engine->Driver(), test::WritePicture(InFolder("bake.png")));
    EXPECT_EQ(Field(BuildMaterialText(node, 0, ""), 20), "");
    node->Materials()[0].MaterialType = quvavr::EMT_LIGHTMAP_M2;
    EXPECT_EQ(Field(BuildMaterialText(node, 0, ""), 20), node->Materials()[0].Texture2->getName().getPath().c_str());
    EXPECT_EQ(BuildMaterialText(node, 1, ""), "");
}

TEST_F(NodeMaterialTextTest, OlderShorterRecordsAndColourForms)
{
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    SMaterial& m = node->Materials()[0];
    m.TextureOffsetU = 0.75f;
    m.MaterialName = "kept";
    m.Hidden = true;
    const SMaterial second = node->Materials()[1];

    // 13 fields, transparent, hexadecimal colour: the alpha held the transparency back then.
    LoadMeshTextures(node, "2,0;2.00,1.00,0x30C86432,-1,1,,1,0.00,0,5.00,30.00,4294967295,-16777216", services);
    EXPECT_EQ(m.MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_EQ(m.DiffuseColor.color, 0xCFC86432u);
    EXPECT_EQ(m.EmissiveColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.SpecularColor.color, 0xFF000000u);
    EXPECT_EQ(m.TextureScaleU, 2.0f);
    EXPECT_EQ(m.Reflection, 5.0f);
    EXPECT_EQ(m.Shininess, 30.0f);
    EXPECT_EQ(m.TextureOffsetU, 0.75f);
    EXPECT_EQ(m.MaterialName, "kept");
    EXPECT_TRUE(m.Hidden);
    EXPECT_TRUE(node->Materials()[1] == second);  // no record: the slot keeps its material

    // Opaque with shininess 200: metal, and the alpha cleared.
    LoadMeshTextures(node, "2,0;1.00,1.00,4294967295,0,0,,1,0.00,0,0.00,200.00,0,0", services);
    EXPECT_EQ(m.MaterialType, quvavr::EMT_REFLECTION_2_LAYER);
    EXPECT_EQ(m.DiffuseColor.color, 0x00FFFFFFu);

    // Records beyond the slots are ignored; fewer than ten fields are read as far as they go.
    LoadMeshTextures(node, "2,0;1.00,1.00,255;1.00,1.00,65280;1.00,1.00,0", services);
    EXPECT_EQ(m.DiffuseColor.color, 255u);
    EXPECT_EQ(node->Materials()[1].DiffuseColor.color, 0x0000FF00u);
}

TEST_F(NodeMaterialTextTest, ShadowKindOfTheHeadGoesToTheShadowService)
{
    std::vector<int> kinds;
    services.attachShadow = [&kinds](irr::scene::ISceneNode&, int kind) { kinds.push_back(kind); };
    quvavr::MeshNode* node = AddBox();
    LoadMeshTextures(node, "1", services);
    LoadMeshTextures(node, "3,0", services);
    LoadMeshTextures(node, "1,2;1.00,1.00,0,0,0,,1,0.00,0,0.00", services);
    LoadMeshTextures(node, "", services);
    EXPECT_EQ(kinds, (std::vector<int>{1, 0, 2, 1}));
}

TEST_F(NodeMaterialTextTest, PicturesAreFoundBesideTheModelOrByName)
{
    std::filesystem::create_directory(folder.Path() / "model");
    test::WritePicture(folder.Path() / "model" / "wood.png");
    test::WritePicture(InFolder("maps.png"));
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    const std::string modelFile = (folder.Path() / "model" / "chair.c3d").string();
    std::ofstream(modelFile) << "model";
    node->setName(modelFile.c_str());

    // Builder: a picture gone from its recorded path is written as the one beside the model.
    node->Materials()[0].Texture1 = engine->Driver().addTexture({2, 2}, "Z:\\gone\\wood.png");
    const std::string field = Field(BuildMaterialText(node, 0, ""), 5);
    EXPECT_TRUE(platform::fs::Exists(field));
    EXPECT_EQ(std::filesystem::path(platform::fs::Resolve(field).value()), folder.Path() / "model" / "wood.png");

    // Reader: beside the model first, then by name through the picture folders.
    std::vector<std::string> asked;
    services.resolveTextureFile = [&](std::string_view name) {
        asked.emplace_back(name);
        return name.ends_with("maps.png") ? InFolder("maps.png") : std::string();
    };
    LoadMeshTextures(node, "2,0;1.00,1.00,0,0,0,C:\\old\\wood.png;1.00,1.00,0,0,0,C:\\old\\maps.png", services);
    ASSERT_NE(node->Materials()[0].Texture1, nullptr);
    ASSERT_NE(node->Materials()[1].Texture1, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\old\\maps.png"}));
    LoadMeshTextures(node, "2,0;1.00,1.00,0,0,0,C:\\old\\nowhere.png", services);
    EXPECT_EQ(node->Materials()[0].Texture1, nullptr);

    // A light band always shows the light-band picture.
    irr::video::ITexture* band = engine->Driver().addTexture({2, 2}, "LightDai");
    SceneDocument document;
    document.lightBandTexture = band;
    services.document = &document;
    quvavr::SetNodeKind(node, NodeKindLightBand);
    LoadMeshTextures(node, "2,0;1.00,1.00,0,0,0,", services);
    EXPECT_EQ(node->Materials()[0].Texture1, band);
}

TEST_F(NodeMaterialTextTest, PictureNamesWithRecordSyntaxAreReplacedByTheirDigest)
{
    const std::string odd = test::WritePicture(InFolder("a&b.png"));
    quvavr::MeshNode* node = AddBox();
    node->Materials()[0].Texture1 = LoadTextureFile(engine->Driver(), odd);
    std::filesystem::create_directory(folder.Path() / "copies");
    const std::string copies = InFolder("copies");

    const std::string field = Field(BuildMaterialText(node, 0, copies), 5);
    const auto found = platform::fs::Resolve(field);
    ASSERT_TRUE(found);
    const std::filesystem::path renamed = *found;
    EXPECT_EQ(renamed.parent_path(), folder.Path());
    EXPECT_EQ(renamed.extension(), ".png");
    EXPECT_EQ(renamed.stem().string().size(), 32u);
    EXPECT_EQ(ReadAll(renamed), ReadAll(odd));
    EXPECT_EQ(ReadAll(folder.Path() / "copies" / renamed.filename()), ReadAll(odd));

    // A second build finds the copies there and leaves them alone.
    std::ofstream(renamed, std::ios::binary) << "changed";
    EXPECT_EQ(Field(BuildMaterialText(node, 0, copies), 5), field);
    EXPECT_EQ(ReadAll(renamed), "changed");
}

TEST_F(NodeMaterialTextTest, WallsTakeTheScaleForAllTheirMaterials)
{
    quvavr::MeshNode* wall = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    quvavr::SetNodeKind(wall, NodeKindWall);
    wall->Materials()[1].TextureOffsetU = 0.5f;
    wall->Materials()[1].TextureRotation = 45;
    LoadMeshTextures(wall, "2,0;4.00,2.00,0,0,0,,1,0.00,0,0.00", services);
    for (const SMaterial& m : wall->Materials()) {
        EXPECT_EQ(m.TextureScaleU, 4.0f);
        EXPECT_EQ(m.TextureScaleV, 2.0f);
        EXPECT_EQ(m.TextureOffsetU, 0.0f);
        EXPECT_EQ(m.TextureRotation, 0.0f);
    }
}

}  // namespace
