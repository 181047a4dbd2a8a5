// A colour-only material text changes colours and surface values but never pictures or
// transparency; a downloaded material file shares equal pictures under their digest, removes
// only what its copy replaces, and touches nothing outside its own folder.
#include "tests/lib3d/formats/MaterialFormatsFixture.h"

#include "lib3d/records/Hashes.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/TextureFiles.h"

#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

class MaterialTextsTest : public test::MaterialFormatsFixture {
protected:
    void SetUp() override
    {
        MaterialFormatsFixture::SetUp();
        std::filesystem::create_directory(Download());
    }
    [[nodiscard]] std::filesystem::path Download() const { return folder.Path() / "download"; }
    [[nodiscard]] std::vector<std::string> DownloadFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Download()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string WriteMaterialFile(const std::string& text) const
    {
        const std::filesystem::path file = Download() / "mat.qvm";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
};

TEST_F(MaterialTextsTest, ColourTextKeepsPicturesAndTransparency)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "wood.jpg");
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    SMaterial& m = node->Materials()[0];
    m = SMaterial{};
    m.MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
    m.DiffuseColor = 0x80000000;
    m.Texture1 = wood;
    m.CastShadow = false;
    m.TextureScaleU = 4;
    const SMaterial second = node->Materials()[1];

    ApplyMaterialText(node, "2,1;1.00,1.00,0x00102030,4278190335,0,other.jpg,1,2.50,1,30.00,10.00,-1,255");
    EXPECT_EQ(m.DiffuseColor.color, 0x80102030u);
    EXPECT_EQ(m.EmissiveColor.color, 0xFF0000FFu);
    EXPECT_EQ(m.Bumpiness, 2.5f);
    EXPECT_TRUE(m.SelfIllumination);
    EXPECT_EQ(m.Reflection, 30.0f);
    EXPECT_EQ(m.Shininess, 10.0f);
    EXPECT_EQ(m.AmbientColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(m.SpecularColor.color, 255u);
    EXPECT_EQ(m.MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_EQ(m.Texture1, wood);
    EXPECT_FALSE(m.CastShadow);
    EXPECT_EQ(m.TextureScaleU, 4.0f);
    EXPECT_TRUE(node->Materials()[1] == second);

    // A record of ten fields sets what it holds; records past the last slot and texts without
    // records change nothing.
    ApplyMaterialText(node, "2,0;1.00,1.00,255,0,0,,1,0.00,0,0.00;1.00,1.00,255,0,0,,1,0.00,0,0.00;1,1,7");
    EXPECT_EQ(m.DiffuseColor.color, 0x800000FFu);
    EXPECT_EQ(m.Shininess, 10.0f);
    EXPECT_EQ(node->Materials()[1].DiffuseColor.color & 0x00FFFFFFu, 255u);
    const SMaterial first = m;
    ApplyMaterialText(node, "2,0");
    ApplyMaterialText(node, "");
    EXPECT_TRUE(m == first);
}

TEST_F(MaterialTextsTest, MaterialFileSharesEqualPicturesUnderTheirDigest)
{
    const std::string sent = test::WritePicture(Download() / "wood.jpg");
    const std::string digest = Md5HexOfBytes(ReadAll(sent));
    const std::string record = "1.00,1.00,16777215,0,0,D:\\sender\\wood.jpg,1,0.00,0,0.00";
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    ApplyMaterialFile(node, WriteMaterialFile("2,0;" + record + ";" + record), services);

    EXPECT_EQ(DownloadFiles(), (std::vector<std::string>{digest + ".jpg", "mat.qvm"}));
    irr::video::ITexture* shared = LoadTextureFile(engine->Driver(), (Download() / (digest + ".jpg")).string());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(node->Materials()[0].Texture1, shared);
    EXPECT_EQ(node->Materials()[1].Texture1, shared);

    // Sent again, a picture already named by its digest is neither copied nor removed.
    const std::string named = "1.00,1.00,16777215,0,0,D:\\sender\\" + digest + ".jpg,1,0.00,0,0.00";
    node->Materials()[0].Texture1 = nullptr;
    ApplyMaterialFile(node, WriteMaterialFile("1,0;" + named), services);
    EXPECT_EQ(DownloadFiles(), (std::vector<std::string>{digest + ".jpg", "mat.qvm"}));
    EXPECT_EQ(node->Materials()[0].Texture1, shared);
}

TEST_F(MaterialTextsTest, MaterialFileTouchesNothingOutsideItsFolder)
{
    // A link in the download folder that leads out of it, and a picture that was not sent.
    const std::string outside = test::WritePicture(folder.Path() / "private.jpg");
    std::filesystem::create_symlink(outside, Download() / "link.jpg");
    test::WritePicture(Maps() / "maps.jpg");
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    ApplyMaterialFile(node,
                      WriteMaterialFile("2,0;1.00,1.00,0,0,0,link.jpg,1,0.00,0,0.00;"
                                        "1.00,1.00,0,0,0,..\\maps.jpg,1,0.00,0,0.00"),
                      services);
    EXPECT_EQ(DownloadFiles(), (std::vector<std::string>{"link.jpg", "mat.qvm"}));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // The unsent picture keeps its path in the text and is looked up as usual.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "..\\maps.jpg"), asked.end());

    // A missing file or a text without records does nothing.
    ApplyMaterialFile(node, (Download() / "none.qvm").string(), services);
    const SMaterial before = node->Materials()[0];
    ApplyMaterialFile(node, WriteMaterialFile(""), services);
    ApplyMaterialFile(node, WriteMaterialFile("2,0"), services);
    EXPECT_TRUE(node->Materials()[0] == before);

    // Nor does a picture name too long for the file system.
    ApplyMaterialFile(node, WriteMaterialFile("1,0;1.00,1.00,0,0,0," + std::string(300, 'x') + ".jpg,1,0.00,0,0.00"),
                      services);
    EXPECT_EQ(DownloadFiles(), (std::vector<std::string>{"link.jpg", "mat.qvm"}));
}

TEST_F(MaterialTextsTest, TextFieldAndIntegerHelpers)
{
    const char* text = "2,0;1.00,1.00,0,0,0,wood.jpg,1;1.00,1.00,0,0";
    EXPECT_EQ(GetMaterialTextField(text, 1), "wood.jpg");
    EXPECT_EQ(GetMaterialTextField(text, 2), "");  // five fields only
    EXPECT_EQ(GetMaterialTextField(text, 3), "");
    EXPECT_EQ(GetMaterialTextField(text, -1), "");

    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"123abc", 123}, Case{"-42", -42}, Case{"+7x", 7}, Case{"abc", 0}, Case{"", 0}})
        EXPECT_EQ(CStringToInt(c.text), c.value) << c.text;
}

}  // namespace
