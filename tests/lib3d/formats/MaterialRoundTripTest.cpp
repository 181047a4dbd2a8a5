// A node's materials survive every stored form unchanged: the layout E record, the node
// material text and a ".qvm" file; and material texts of the older lengths and colour forms
// read as the format says.
#include "MaterialFormatsFixture.h"

#include "lib3d/formats/MaterialDiskRecord.h"
#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "quvavr/NodeFields.h"

#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

class MaterialRoundTripTest : public test::MaterialFormatsFixture {
protected:
    // Three slots with every field that all three forms hold away from its default.
    quvavr::MeshNode* MultiSlotNode()
    {
        irr::video::ITexture* wood = Picture(Maps() / "wood.jpg");
        irr::video::ITexture* bake = Picture(Maps() / "bake.png");
        EXPECT_TRUE(wood && bake);
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 3);
        SMaterial& a = node->Materials()[0];
        a.Texture1 = wood;
        a.DiffuseColor = 0x00C86432;
        a.EmissiveColor = 0xFF101010;
        a.AmbientColor = 0x00643219;
        a.SpecularColor = 0xFFFFFFFF;
        a.Shininess = 10.5f;
        a.TextureScaleU = 2;
        a.TextureScaleV = 3;
        a.TextureOffsetU = 0.25f;
        a.TextureOffsetV = -0.5f;
        a.TextureRotation = 90;
        a.Reflection = 20;
        a.Bumpiness = 1.5f;
        a.CastShadow = false;
        a.SelfIllumination = true;
        a.SelfIlluminationLevel = 0.75f;
        a.ColorMix = true;
        a.MaterialName = "橡木";
        a.ShowTexture = false;
        a.KeepPictureSize = true;
        a.PictureWidth = 800;
        a.PictureHeight = 1200;
        a.BackfaceCulling = false;
        SMaterial& b = node->Materials()[1];
        b.MaterialType = quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT;
        b.Texture1 = wood;
        b.Texture2 = bake;
        b.DiffuseColor = 0x80FFFFFF;
        b.Hidden = true;
        b.MaterialName = "玻璃";
        node->Materials()[2] = SMaterial{};
        return node;
    }

    void ExpectSameMaterials(const quvavr::MeshNode& expected, const quvavr::MeshNode& actual)
    {
        for (std::size_t slot = 0; slot < expected.Materials().size(); ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_TRUE(actual.Materials()[slot] == expected.Materials()[slot]);
        }
    }
};

TEST_F(MaterialRoundTripTest, MultiSlotNodeSurvivesRecordTextAndMaterialFile)
{
    quvavr::MeshNode* source = MultiSlotNode();

    quvavr::MeshNode* fromRecords = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    for (std::size_t slot = 0; slot < 3; ++slot)
        fromRecords->Materials()[slot] = MaterialFromRecordE(RecordEFromMaterial(source->Materials()[slot]), services);
    ExpectSameMaterials(*source, *fromRecords);

    quvavr::MeshNode* fromText = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    LoadMeshTextures(fromText, NodeMaterialSummary(fromRecords), services);
    ExpectSameMaterials(*source, *fromText);

    const std::string qvm = InFolder("chair.qvm");
    ASSERT_TRUE(WriteMaterialFile(fromText, qvm));
    EXPECT_EQ(ReadAll(qvm), GbkBytesOf(NodeMaterialSummary(source)));  // one line, no line end
    quvavr::MeshNode* fromFile = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    LoadMaterialFile(fromFile, qvm, services);
    ExpectSameMaterials(*source, *fromFile);
}

TEST_F(MaterialRoundTripTest, OlderRecordLengthsReadWhatTheyHold)
{
    SMaterial glass;
    glass.MaterialType = quvavr::EMT_LIGHTMAP_ADD_TRANSPARENT;
    glass.DiffuseColor = 0x30C86432;
    glass.BackfaceCulling = false;
    glass.MaterialName = "玻璃";
    glass.KeepPictureSize = true;
    glass.PictureWidth = 800;
    const TextList full = SplitByDelimiter(FormatMaterialRecord(glass, "", ""), ",");
    ASSERT_EQ(full.size(), 28u);

    struct Case {
        irr::u32 fields;
        std::uint32_t type;
        std::uint32_t diffuse;
        bool culling;
        const char* name;
        std::uint32_t width;
    };
    // Up to 21 fields the alpha held the transparency and the type came from the flag.
    const Case cases[] = {
        {21, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER, 0xCFC86432, true, "old", 600},
        {22, 0xBFFFFFFF, 0x30C86432, true, "old", 600},
        {28, 0xBFFFFFFF, 0x30C86432, false, "玻璃", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string record = full[0];
        for (irr::u32 i = 1; i < c.fields; ++i)
            record += "," + full[i];
        quvavr::MeshNode* node = AddBox();
        node->Materials()[0].MaterialName = "old";
        LoadMeshTextures(node, "1,0;" + record, services);
        const SMaterial& m = node->Materials()[0];
        EXPECT_EQ(static_cast<std::uint32_t>(m.MaterialType), c.type);
        EXPECT_EQ(m.DiffuseColor.color, c.diffuse);
        EXPECT_EQ(m.BackfaceCulling, c.culling);
        EXPECT_EQ(m.MaterialName, c.name);
        EXPECT_EQ(m.PictureWidth, c.width);
    }
}

TEST_F(MaterialRoundTripTest, ColourFieldsReadInHexadecimalAndDecimalForms)
{
    for (const char* colour : {"0xFFC86432", "4291322930", "-3644366"}) {
        SCOPED_TRACE(colour);
        quvavr::MeshNode* node = AddBox();
        const std::string c = colour;
        LoadMeshTextures(node, "1,0;1.00,1.00," + c + "," + c + ",0,,1,0.00,0,0.00,0.00," + c + "," + c, services);
        const SMaterial& m = node->Materials()[0];
        EXPECT_EQ(m.DiffuseColor.color, 0x00C86432u);  // an opaque record clears the alpha
        EXPECT_EQ(m.EmissiveColor.color, 0xFFC86432u);
        EXPECT_EQ(m.AmbientColor.color, 0xFFC86432u);
        EXPECT_EQ(m.SpecularColor.color, 0xFFC86432u);
    }
}

}  // namespace
