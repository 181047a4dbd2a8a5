// The render, basic and mesh-line forms differ from the full record exactly where the format
// says, and copy texture files only where their copy rules say.
#include "MaterialFormatsFixture.h"

#include "lib3d/formats/MaterialTextVariants.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/SurfaceTests.h"
#include "platform/fs/StdioFile.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

class MaterialTextVariantsTest : public test::MaterialFormatsFixture {
protected:
    void SetUp() override
    {
        MaterialFormatsFixture::SetUp();
        std::filesystem::create_directory(folder.Path() / "side");
    }
    [[nodiscard]] std::string Side() const { return InFolder("side"); }
    [[nodiscard]] bool InSide(const std::string& name) const
    {
        return std::filesystem::exists(folder.Path() / "side" / name);
    }
};

std::vector<std::string> Fields(const std::string& record)
{
    const TextList split = SplitByDelimiter(record, ",");
    std::vector<std::string> fields;
    for (irr::u32 i = 0; i < split.size(); ++i)
        fields.push_back(split[i]);
    return fields;
}

TEST_F(MaterialTextVariantsTest, RenderFormAdjustsScaleColoursAndReflection)
{
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    SMaterial& m = node->Materials()[0];
    m.TextureScaleU = 2;
    m.TextureScaleV = 3;
    m.DiffuseColor = 0xFFFFFFFF;
    m.AmbientColor = 0x80000000;
    const std::vector<std::string> full = Fields(BuildMaterialText(node, 0, ""));
    std::vector<std::string> render = Fields(BuildRenderMaterialText(node, 0, "", 0, {}));
    ASSERT_EQ(render.size(), 28u);
    EXPECT_EQ(full[2], "4294967295");
    EXPECT_EQ(render[2], "-1");
    EXPECT_EQ(render[11], "-2147483648");
    for (std::size_t i : {0u, 1u, 4u, 5u, 9u, 13u, 21u, 23u, 27u})
        EXPECT_EQ(render[i], full[i]) << i;

    struct Turn {
        float degrees;
        const char* u;
        const char* v;
    };
    for (const Turn& t : {Turn{90, "3.00", "2.00"}, Turn{270, "3.00", "2.00"}, Turn{45, "2.00", "3.00"}}) {
        m.TextureRotation = t.degrees;
        render = Fields(BuildRenderMaterialText(node, 0, "", 0, {}));
        EXPECT_EQ(render[0], t.u) << t.degrees;
        EXPECT_EQ(render[1], t.v) << t.degrees;
    }

    // Laid at the picture's size, the scale takes the node's repeat.
    m.TextureRotation = 0;
    m.KeepPictureSize = true;
    node->setScale({2, 4, 1});
    render = Fields(BuildRenderMaterialText(node, 0, "", 0, {}));
    EXPECT_EQ(render[0], "4.00");
    EXPECT_EQ(render[1], "12.00");

    // Slot 0 of a replaced product without reflection reflects a little.
    quvavr::SetNodeKind(node, NodeKindCeilingModule);
    EXPECT_EQ(Fields(BuildRenderMaterialText(node, 0, "", 0, {}))[9], "20.00");
    EXPECT_EQ(Fields(BuildRenderMaterialText(node, 1, "", 0, {}))[9], "0.00");
    m.Reflection = 5;
    EXPECT_EQ(Fields(BuildRenderMaterialText(node, 0, "", 0, {}))[9], "5.00");
    EXPECT_EQ(BuildRenderMaterialText(node, 2, "", 0, {}), "");
}

TEST_F(MaterialTextVariantsTest, RenderFormOfASingleAlphaNode)
{
    quvavr::MeshNode* node = AddBox();
    SMaterial& m = node->Materials()[0];
    m.MaterialType = quvavr::EMT_TRANSPARENT_TEXTURE;
    m.KeepPictureSize = true;
    m.TextureScaleU = 2;
    m.TextureOffsetU = 0.5f;
    m.TextureRotation = 90;
    ASSERT_TRUE(IsSingleAlphaMaterialNode(node));
    const std::vector<std::string> render = Fields(BuildRenderMaterialText(node, 0, "", 0, {}));
    EXPECT_EQ(render[0], "1.00");
    EXPECT_EQ(render[1], "1.00");
    EXPECT_EQ(render[13], "0");
    EXPECT_EQ(render[14], "0");
    EXPECT_EQ(render[15], "0");
    EXPECT_EQ(render[21], "-536870913");
}

TEST_F(MaterialTextVariantsTest, RenderFormCopiesTheFirstPictureByCopyMode)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "pics" / "wood.jpg");
    irr::video::ITexture* bake = Picture(folder.Path() / "pics" / "bake.png");
    quvavr::MeshNode* node = AddBox();
    SMaterial& m = node->Materials()[0];
    m.MaterialType = quvavr::EMT_LIGHTMAP_M2;
    m.Texture1 = wood;
    m.Texture2 = bake;
    quvavr::MeshNode* other = AddBox();
    irr::scene::ISceneNode* const walls[] = {other};
    irr::scene::ISceneNode* const withNode[] = {other, node};

    struct Case {
        int mode;
        bool structure;
        bool copied;
    };
    const Case cases[] = {{-1, true, false}, {0, true, false}, {1, false, false},
                          {1, true, true},   {2, false, true}, {7, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << (c.structure ? " structure" : ""));
        std::filesystem::remove_all(folder.Path() / "side");
        std::filesystem::create_directory(folder.Path() / "side");
        const std::vector<std::string> render = Fields(BuildRenderMaterialText(
            node, 0, Side(), c.mode, c.structure ? std::span<irr::scene::ISceneNode* const>(withNode)
                                             : std::span<irr::scene::ISceneNode* const>(walls)));
        EXPECT_EQ(render[5], TexturePathOf(wood));  // the record keeps the picture's own path
        EXPECT_EQ(render[20], TexturePathOf(bake));
        EXPECT_EQ(InSide("wood.jpg"), c.copied);
        EXPECT_FALSE(InSide("bake.png"));  // the second picture is never copied
    }
}

TEST_F(MaterialTextVariantsTest, BasicFormCopiesPicturesUnderAsciiNames)
{
    irr::video::ITexture* grain = Picture(folder.Path() / "pics" / "木纹.jpg");
    irr::video::ITexture* bake = Picture(folder.Path() / "pics" / "bake.png");
    ASSERT_TRUE(grain && bake);
    quvavr::MeshNode* node = AddBox();
    SMaterial& m = node->Materials()[0];
    m.MaterialType = quvavr::EMT_LIGHTMAP_M2;
    m.Texture1 = grain;
    m.MaterialName = "橡木";

    std::vector<std::string> basic = Fields(BuildBasicMaterialText(node, 0, ""));
    ASSERT_EQ(basic.size(), 24u);
    EXPECT_EQ(basic[5], TexturePathOf(grain));
    EXPECT_EQ(basic[23], "橡木");

    const std::string escaped = HexEscapeNonAscii("木纹.jpg");
    EXPECT_EQ(escaped.find_first_of("\x80\xff"), std::string::npos);
    basic = Fields(BuildBasicMaterialText(node, 0, Side()));
    EXPECT_EQ(basic[5], Side() + "\\" + escaped);
    EXPECT_TRUE(InSide(escaped));
    EXPECT_EQ(ReadAll(folder.Path() / "side" / escaped), ReadAll(folder.Path() / "pics" / "木纹.jpg"));

    // A second picture that is nowhere still names its copy; a first one that is nowhere keeps
    // its recorded path.
    node->setName(InFolder("chair.c3d").c_str());
    m.Texture1 = engine->Driver().addTexture({2, 2}, "Z:\\gone\\wood.jpg");
    m.Texture2 = engine->Driver().addTexture({2, 2}, "Z:\\gone\\light.png");
    basic = Fields(BuildBasicMaterialText(node, 0, Side()));
    EXPECT_EQ(basic[5], folder.Path().string() + "\\wood.jpg");  // looked for beside the model
    EXPECT_EQ(basic[20], Side() + "\\light.png");
    EXPECT_FALSE(InSide("light.png"));
}

TEST_F(MaterialTextVariantsTest, MeshLineWritesOneCommentLineAndCopiesThePicture)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "pics" / "wood.jpg");
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    node->Materials()[0].Texture1 = wood;
    node->Materials()[0].TextureOffsetU = 0.5f;
    node->Materials()[1] = SMaterial{};
    node->Materials()[1].SpecularColor = 0xFFFFFFFF;

    const std::string meshText = InFolder("mesh.txt");
    std::string copy;
    {
        const platform::fs::FilePtr file = platform::fs::OpenFile(meshText, "w");
        ASSERT_TRUE(file);
        copy = WriteMeshMaterialLine(*file, node, 0, Side());
        EXPECT_EQ(WriteMeshMaterialLine(*file, node, 1, Side()), "");
    }
    EXPECT_EQ(copy, Side() + "\\wood.jpg");
    EXPECT_TRUE(InSide("wood.jpg"));

    const std::string text = ReadAll(meshText);
    const std::size_t end = text.find('\n');
    ASSERT_NE(end, std::string::npos);
    const std::string first = text.substr(0, end);
    const std::string second = text.substr(end + 1);
    ASSERT_EQ(first.rfind("#smaterial=", 0), 0u);
    const std::vector<std::string> textured = Fields(first.substr(11));
    ASSERT_EQ(textured.size(), 16u);
    EXPECT_EQ(textured[5], TexturePathOf(wood));
    EXPECT_EQ(textured[13], "0.50");
    EXPECT_EQ(second, "#smaterial=1.00,1.00,16777215,0,0,,1,0.00,0,0.00,0.00,0,4294967295\n");
}

}  // namespace
