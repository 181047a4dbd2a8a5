// Material records read every field at its documented offset in each of the five layouts and
// ignore reserved bytes; fields a layout lacks, and bytes a short file never reached, keep the
// defaults; writers produce the documented bytes and store texture file names only.
#include "MaterialFormatsFixture.h"

#include "lib3d/formats/MaterialDiskRecord.h"
#include "tests/support/MaterialRecordFixtures.h"

#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;
using tests::support::MaterialRecordBytes;
using tests::support::MaterialRecordFixture;
using FixtureLayout = tests::support::MaterialRecordFixtureLayout;

// Every field away from its default.
MaterialRecordFixture RichFixture()
{
    MaterialRecordFixture f;
    f.materialType = 0xDFFFFFFF;
    f.ambientColor = 0x11223344;
    f.diffuseColor = 0x80C86432;
    f.emissiveColor = 0xFF101010;
    f.specularColor = 0x01020304;
    f.shininess = 12.5f;
    f.textureScaleU = 2.0f;
    f.textureScaleV = 3.0f;
    f.textureOffsetU = 0.25f;
    f.textureOffsetV = -0.5f;
    f.textureRotation = 90.0f;
    f.reflection = 20.0f;
    f.bumpAmount = 1.5f;
    f.castShadows = 0;
    f.selfIllumination = 1;
    f.selfIlluminationLevel = 0.5f;
    f.hidden = 1;
    f.blendColor = 1;
    f.backfaceCulling = 0;
    f.texture1 = "wood.jpg";
    f.texture2 = "烘焙.png";
    f.materialName = "橡木";
    f.colorReplaced = 1;
    f.showTexture = 0;
    f.naturalSize = 1;
    f.textureWidthMm = 800;
    f.textureHeightMm = 1200;
    return f;
}

struct LayoutCase {
    MaterialRecordLayout layout;
    FixtureLayout fixtureLayout;
    SMaterial (*read)(std::string_view, const MaterialTextServices&);
    std::size_t size;
};

const LayoutCase Layouts[] = {
    {MaterialRecordLayout::A, FixtureLayout::A, MaterialFromRecordA, 584},
    {MaterialRecordLayout::B, FixtureLayout::B, MaterialFromRecordB, 584},
    {MaterialRecordLayout::C, FixtureLayout::C, MaterialFromRecordC, 712},
    {MaterialRecordLayout::D, FixtureLayout::D, MaterialFromRecordD, 716},
    {MaterialRecordLayout::E, FixtureLayout::E, MaterialFromRecordE, 724},
};

// What a layout holds of the fixture; the rest keeps the record defaults.
MaterialDiskRecord ExpectedRecord(const MaterialRecordFixture& f, MaterialRecordLayout layout)
{
    MaterialDiskRecord r;
    r.MaterialType = f.materialType;
    r.AmbientColor = f.ambientColor;
    r.DiffuseColor = f.diffuseColor;
    r.EmissiveColor = f.emissiveColor;
    r.SpecularColor = f.specularColor;
    r.Shininess = f.shininess;
    r.TextureScaleU = f.textureScaleU;
    r.TextureScaleV = f.textureScaleV;
    r.TextureOffsetU = f.textureOffsetU;
    r.TextureOffsetV = f.textureOffsetV;
    r.TextureRotation = f.textureRotation;
    r.Reflection = f.reflection;
    r.BumpAmount = f.bumpAmount;
    r.CastShadows = f.castShadows;
    r.SelfIllumination = f.selfIllumination;
    r.SelfIlluminationLevel = f.selfIlluminationLevel;
    r.Hidden = f.hidden;
    r.BlendColor = f.blendColor;
    r.Texture1Name = f.texture1;
    r.Texture2Name = f.texture2;
    if (layout >= MaterialRecordLayout::B)
        r.BackfaceCulling = f.backfaceCulling;
    if (layout >= MaterialRecordLayout::C)
        r.MaterialName = f.materialName;
    if (layout >= MaterialRecordLayout::D) {
        r.ColorReplaced = f.colorReplaced;
        r.ShowTexture = f.showTexture;
    }
    if (layout == MaterialRecordLayout::E) {
        r.NaturalSize = f.naturalSize;
        r.TextureWidthMm = f.textureWidthMm;
        r.TextureHeightMm = f.textureHeightMm;
    }
    return r;
}

class MaterialDiskRecordTest : public test::MaterialFormatsFixture {};

TEST_F(MaterialDiskRecordTest, EachLayoutReadsItsFieldsAndIgnoresReservedBytes)
{
    irr::video::ITexture* wood = Picture(Maps() / "wood.jpg");
    ASSERT_NE(wood, nullptr);
    const MaterialRecordFixture fixture = RichFixture();

    for (const LayoutCase& c : Layouts) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        EXPECT_EQ(MaterialRecordSize(c.layout), c.size);
        const std::string bytes = MaterialRecordBytes(fixture, c.fixtureLayout);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(DecodeMaterialRecord(bytes, c.layout), ExpectedRecord(fixture, c.layout));

        asked.clear();
        const SMaterial m = c.read(bytes, services);
        EXPECT_EQ(static_cast<std::uint32_t>(m.MaterialType), 0xDFFFFFFFu);
        EXPECT_EQ(m.DiffuseColor.color, 0x80C86432u);
        EXPECT_EQ(m.TextureOffsetV, -0.5f);
        EXPECT_EQ(m.Bumpiness, 1.5f);
        EXPECT_FALSE(m.CastShadow);
        EXPECT_TRUE(m.SelfIllumination && m.Hidden && m.ColorMix);
        EXPECT_EQ(m.Texture1, wood);
        EXPECT_EQ(m.Texture2, nullptr);  // not in the map folders
        EXPECT_EQ(asked, (std::vector<std::string>{"wood.jpg", "烘焙.png"}));
        EXPECT_EQ(m.BackfaceCulling, c.layout == MaterialRecordLayout::A);
        EXPECT_EQ(m.MaterialName, c.layout >= MaterialRecordLayout::C ? "橡木" : "");
        EXPECT_EQ(m.ColorOnly, c.layout >= MaterialRecordLayout::D);
        EXPECT_EQ(m.ShowTexture, c.layout < MaterialRecordLayout::D);
        EXPECT_EQ(m.KeepPictureSize, c.layout == MaterialRecordLayout::E);
        EXPECT_EQ(m.PictureWidth, c.layout == MaterialRecordLayout::E ? 800u : 600u);
        EXPECT_EQ(m.PictureHeight, c.layout == MaterialRecordLayout::E ? 1200u : 600u);
        EXPECT_FALSE(m.Texture1Flag);

        // The library's encoder lays the same fields out byte for byte (zeros where unused).
        EXPECT_EQ(EncodeMaterialRecord(ExpectedRecord(fixture, c.layout), c.layout),
                  MaterialRecordBytes(fixture, c.fixtureLayout, '\0'));
    }
}

TEST_F(MaterialDiskRecordTest, LayoutAKeepsTheDefaultsOfWhatItLacks)
{
    MaterialRecordFixture fixture;
    fixture.texture1 = "wood.jpg";
    // Whatever follows offset 581 (here a later layout's fields) is not read.
    const std::string bytes = MaterialRecordBytes(fixture, FixtureLayout::A, '\x02') + std::string(140, '\x07');
    const SMaterial m = MaterialFromRecordA(bytes, services);
    EXPECT_TRUE(m.BackfaceCulling);
    EXPECT_EQ(m.MaterialName, "");
    EXPECT_TRUE(m.ShowTexture);
    EXPECT_FALSE(m.KeepPictureSize);
    EXPECT_EQ(m.PictureWidth, 600u);
    EXPECT_EQ(m.PictureHeight, 600u);
    EXPECT_EQ(asked, (std::vector<std::string>{"wood.jpg"}));
}

TEST_F(MaterialDiskRecordTest, ShortReadsKeepTheRecordDefaults)
{
    // Nothing read: an untextured opaque white material, scale 1 by 1, 600 by 600 mm.
    const SMaterial none = MaterialFromRecordE("", services);
    EXPECT_EQ(none.DiffuseColor.color, 0xFFFFFFFFu);
    EXPECT_EQ(none.TextureScaleU, 1.0f);
    EXPECT_EQ(none.TextureScaleV, 1.0f);
    EXPECT_EQ(none.Texture1, nullptr);
    EXPECT_EQ(none.Texture2, nullptr);
    EXPECT_EQ(none.PictureWidth, 600u);
    EXPECT_EQ(none.PictureHeight, 600u);
    EXPECT_TRUE(asked.empty());  // empty names ask for nothing

    // The file ends after offset 61: the fields before are read, the rest are defaults.
    const std::string bytes = MaterialRecordBytes(RichFixture(), FixtureLayout::E).substr(0, 62);
    MaterialDiskRecord expected = ExpectedRecord(RichFixture(), MaterialRecordLayout::A);
    expected.Texture1Name.clear();
    expected.Texture2Name.clear();
    EXPECT_EQ(DecodeMaterialRecord(bytes, MaterialRecordLayout::E), expected);
    EXPECT_TRUE(MaterialFromRecordE(bytes, services).BackfaceCulling);
}

TEST_F(MaterialDiskRecordTest, CullingByteOtherThanOneIsKeptAndMeansOn)
{
    MaterialRecordFixture fixture;
    fixture.backfaceCulling = 2;
    const std::string bytes = MaterialRecordBytes(fixture, FixtureLayout::E, '\0');
    const MaterialDiskRecord record = DecodeMaterialRecord(bytes, MaterialRecordLayout::E);
    EXPECT_EQ(record.BackfaceCulling, 2);
    EXPECT_EQ(EncodeMaterialRecord(record, MaterialRecordLayout::E), bytes);
    EXPECT_TRUE(MaterialFromRecordE(bytes, services).BackfaceCulling);
    EXPECT_TRUE(MaterialFromRecordB(MaterialRecordBytes(fixture, FixtureLayout::B), services).BackfaceCulling);
}

TEST_F(MaterialDiskRecordTest, WritersStoreTheFileNameOfTheTexturesOnly)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "some" / "folder" / "wood.jpg");
    ASSERT_NE(wood, nullptr);
    SMaterial material;
    material.Texture1 = wood;
    material.DiffuseColor = 0x00FFFFFF;
    material.BackfaceCulling = false;
    material.Texture1Flag = true;  // not a record field

    MaterialRecordFixture fixture;
    fixture.texture1 = "wood.jpg";
    fixture.diffuseColor = 0x00FFFFFF;
    fixture.backfaceCulling = 0;
    EXPECT_EQ(RecordEFromMaterial(material), MaterialRecordBytes(fixture, FixtureLayout::E, '\0'));
    EXPECT_EQ(RecordAFromMaterial(material), MaterialRecordBytes(fixture, FixtureLayout::A, '\0'));

    // Read back, the name is found only through the map folders.
    EXPECT_EQ(MaterialFromRecordE(RecordEFromMaterial(material), services).Texture1, nullptr);
    irr::video::ITexture* mapped = Picture(Maps() / "wood.jpg");
    const SMaterial back = MaterialFromRecordE(RecordEFromMaterial(material), services);
    EXPECT_EQ(back.Texture1, mapped);
    EXPECT_FALSE(back.BackfaceCulling);
}

TEST_F(MaterialDiskRecordTest, LongTextsAreCutAtCharacterBoundaries)
{
    MaterialDiskRecord record;
    record.Texture1Name = std::string(300, 'a') + ".jpg";
    record.MaterialName = "a";
    for (int i = 0; i < 70; ++i)
        record.MaterialName += "木";  // two GBK bytes each
    const std::string bytes = EncodeMaterialRecord(record, MaterialRecordLayout::E);
    ASSERT_EQ(bytes.size(), 724u);
    EXPECT_EQ(bytes.substr(63, 260), std::string(259, 'a') + '\0');
    const MaterialDiskRecord back = DecodeMaterialRecord(bytes, MaterialRecordLayout::E);
    EXPECT_EQ(back.Texture1Name, std::string(259, 'a'));
    EXPECT_EQ(back.MaterialName.size(), 1u + 63u * 3u);  // 1 + 63 * 2 = 127 GBK bytes
    EXPECT_EQ(bytes[583 + 127], '\0');

    // A text that fills its field without a terminator still ends there.
    std::string full = bytes;
    full.replace(583, 128, std::string(128, 'n'));
    EXPECT_EQ(DecodeMaterialRecord(full, MaterialRecordLayout::E).MaterialName, std::string(128, 'n'));
}

}  // namespace
