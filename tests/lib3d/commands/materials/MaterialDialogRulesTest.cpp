// The material dialog's rules on a material record, and the preview picture's fitting and
// area-coverage scaling.
#include "lib3d/commands/materials/MaterialDialogRules.h"
#include "lib3d/dialogs/PictureFitting.h"

#include <gtest/gtest.h>

namespace {

using namespace lib3d;
using quvavr::E_MATERIAL_TYPE;
using quvavr::SMaterial;

// Lets a table row hold a plain number, including values such as 0xDFFFFFFF that the tests spell
// only in hex.
E_MATERIAL_TYPE Type(std::uint32_t value)
{
    return static_cast<E_MATERIAL_TYPE>(value);
}

// Only the type and the shininess are set. The other fields keep the record's defaults, which the
// paste test relies on (texture scale 1, shadow on, picture width 600).
SMaterial Material(std::uint32_t type, float shininess = 0)
{
    SMaterial material;
    material.MaterialType = Type(type);
    material.Shininess = shininess;
    return material;
}

// For type 0 the shininess alone picks the row: 0 gives 2, 1 gives 1, 7 gives 0, 10.5 gives 4 and
// 250 gives 7. Other types shift that result, so type 15 at 250 lands on 6 instead of 7. The two
// flags follow the type and enable the bake button or tick the brighten box.
TEST(MaterialDialogRulesTest, TypeBoxIndexBySmoothnessThenType)
{
    struct Case {
        std::uint32_t type;
        float shininess;
        int index;
        bool bake;
        bool brighten;
    };
    for (const Case& c : {Case{0, 0, 2, false, false}, Case{0, 1, 1, false, false}, Case{0, 7, 0, false, false},
                          Case{0, 10.5f, 4, false, false}, Case{0, 250, 7, false, false}, Case{15, 250, 6, false, false},
                          Case{13, 0, 10, false, false}, Case{0xDFFFFFFFu, 0, 9, true, false},
                          Case{5, 50, 13, true, true}, Case{4, 0, 11, true, false}, Case{0xAFFFFFFFu, 100, 6, true, true},
                          Case{0x9FFFFFFFu, 5, 3, true, false}}) {
        // All rows share the same three checks, so the trace names the failing one. The type
        // prints in hex, then the stream returns to decimal for the shininess.
        SCOPED_TRACE(testing::Message() << std::hex << c.type << std::dec << " " << c.shininess);
        const TypeBoxState state = TypeBoxOf(Material(c.type, c.shininess));
        EXPECT_EQ(state.index, c.index);
        EXPECT_EQ(state.bakeEnabled, c.bake);
        EXPECT_EQ(state.brightenTicked, c.brighten);
    }
}

TEST(MaterialDialogRulesTest, TypeBoxChoices)
{
    // A choice rewrites the material in place and also returns the state the dialog should show,
    // so both are checked. Row 6 sets the type, a diffuse alpha of 150 and shininess 100 together.
    SMaterial glass = Material(0);
    EXPECT_EQ(ChooseTypeBoxIndex(glass, 6).transparent, true);
    EXPECT_EQ(glass.MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_EQ(glass.DiffuseColor.getAlpha(), 150u);
    EXPECT_FLOAT_EQ(glass.Shininess, 100);

    EXPECT_EQ(ChooseTypeBoxIndex(glass, 3).transparent, false);  // plastic: the glass type goes
    EXPECT_EQ(glass.MaterialType, quvavr::EMT_SOLID);
    EXPECT_FLOAT_EQ(glass.Shininess, 5);

    // Row 14 turns a plain material into a baked type, so the returned state enables the bake
    // button.
    SMaterial baked = Material(0);
    EXPECT_TRUE(ChooseTypeBoxIndex(baked, 14).bakeEnabled);
    EXPECT_EQ(static_cast<std::uint32_t>(baked.MaterialType), 0xEFFFFFFFu);

    SMaterial picture = Material(0);  // no Targa picture: the type stays
    EXPECT_TRUE(ChooseTypeBoxIndex(picture, 10).needsTarga);
    EXPECT_EQ(picture.MaterialType, quvavr::EMT_SOLID);
}

// The switches map one type to another and are not exact inverses: transparency takes 8 to
// 0xCFFFFFFF, but switching it off again gives 5.
TEST(MaterialDialogRulesTest, TransparencyAndBrightenSwitches)
{
    struct Case {
        std::uint32_t from;
        float shininess;
        bool on;
        std::uint32_t to;
    };
    // The last two rows differ only in shininess: type 15 without transparency becomes 0 when it
    // is 0, but 11 when it is 200.
    for (const Case& c : {Case{3, 0, true, 0xBFFFFFFFu}, Case{8, 0, true, 0xCFFFFFFFu}, Case{0, 0, true, 15},
                          Case{0xBFFFFFFFu, 0, false, 3}, Case{0xCFFFFFFFu, 0, false, 5}, Case{15, 0, false, 0},
                          Case{15, 200, false, 11}}) {
        SMaterial material = Material(c.from, c.shininess);
        SwitchTransparent(material, c.on);
        EXPECT_EQ(static_cast<std::uint32_t>(material.MaterialType), c.to) << std::hex << c.from;
    }
    // Brightening is independent of transparency: 0xBFFFFFFF and 0xCFFFFFFF are both see-through
    // types, and the switch moves between them. Shininess stays 0 here.
    for (const Case& c : {Case{0x9FFFFFFFu, 0, true, 0xAFFFFFFFu}, Case{15, 0, true, 0xCFFFFFFFu}, Case{0, 0, true, 5},
                          Case{0xAFFFFFFFu, 0, false, 0x9FFFFFFFu}, Case{0xCFFFFFFFu, 0, false, 0xBFFFFFFFu},
                          Case{5, 0, false, 3}}) {
        SMaterial material = Material(c.from);
        SwitchBrighten(material, c.on);
        EXPECT_EQ(static_cast<std::uint32_t>(material.MaterialType), c.to) << std::hex << c.from;
    }
}

TEST(MaterialDialogRulesTest, ColourButtonsAndPaste)
{
    SMaterial snapshot;
    SMaterial node;
    // The alpha of 0x80 is set on the snapshot alone, so finding it in the node shows that a
    // colour pick keeps the snapshot's alpha.
    snapshot.DiffuseColor = irr::video::SColor(0x80, 0, 0, 0);
    ApplyDialogColour(snapshot, node, ColourField::Diffuse, 0x00FF0000u | 0x0000FFu);  // red 255, blue 255
    EXPECT_EQ(node.DiffuseColor, irr::video::SColor(0x80, 255, 0, 255));
    // A diffuse pick also sets emissive and ambient to a third of each channel: 255 / 3 = 85.
    EXPECT_EQ(node.EmissiveColor, irr::video::SColor(0, 85, 0, 85));
    EXPECT_EQ(node.AmbientColor, node.EmissiveColor);
    // The picked colour has red in its low byte, while SColor has blue there. So 0x102030 reads as
    // red 0x30, green 0x20, blue 0x10 and is stored as 0x302010; the mask leaves the alpha out.
    ApplyDialogColour(snapshot, node, ColourField::Specular, 0x102030u);
    EXPECT_EQ(node.SpecularColor.color & 0xFFFFFFu, 0x302010u);
    EXPECT_EQ(snapshot.SpecularColor, node.SpecularColor);

    // Each of these fields differs from its default, so the pastes below show which ones travel.
    SMaterial copied = Material(15, 40);
    copied.TextureScaleU = 9;
    copied.CastShadow = false;
    copied.KeepPictureSize = true;
    copied.PictureWidth = 1;
    SMaterial colourOnly = Material(0);
    PasteMaterial(colourOnly, copied, false);
    EXPECT_EQ(colourOnly.MaterialType, quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    EXPECT_FLOAT_EQ(colourOnly.Shininess, 40);
    EXPECT_FLOAT_EQ(colourOnly.TextureScaleU, 1);  // mapping and shadow stay
    EXPECT_TRUE(colourOnly.CastShadow);
    SMaterial whole = Material(0);
    PasteMaterial(whole, copied, true);
    EXPECT_FLOAT_EQ(whole.TextureScaleU, 9);
    EXPECT_FALSE(whole.CastShadow);
    EXPECT_FALSE(whole.KeepPictureSize);  // the slot's own original size stays
    EXPECT_EQ(whole.PictureWidth, 600u);
}

// The source's ratio decides the size, and the space left over is halved. A 100 x 50 picture in a
// 100 x 100 box leaves 50 rows, so it starts at 25. A 2 x 1 source is enlarged to fill 120 x 60.
TEST(PictureFittingTest, FitKeepsTheAspectCentred)
{
    EXPECT_EQ(FitRectKeepAspect(QRect(0, 0, 100, 100), 100, 50), QRect(0, 25, 100, 50));
    EXPECT_EQ(FitRectKeepAspect(QRect(0, 0, 100, 100), 50, 100), QRect(25, 0, 50, 100));
    EXPECT_EQ(FitRectKeepAspect(QRect(0, 0, 120, 60), 2, 1), QRect(0, 0, 120, 60));
}

TEST(PictureFittingTest, ScalingCoversAreasExactly)
{
    QImage row(3, 1, QImage::Format_RGB32);
    row.setPixel(0, 0, qRgb(255, 0, 90));
    row.setPixel(1, 0, qRgb(0, 255, 30));
    row.setPixel(2, 0, qRgb(0, 0, 0));
    // Each target pixel covers 1.5 source pixels, one whole and one half, hence weights of 2/3 and
    // 1/3. Blue in the first is 90 * 2/3 + 30 * 1/3 = 70. The channel values divide by three, so
    // no rounding blurs the check.
    const std::optional<QImage> shrunk = ScaleBitmap(row, 2, 1);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->pixel(0, 0), qRgb(170, 85, 70));  // 2/3 of the first, 1/3 of the second
    EXPECT_EQ(shrunk->pixel(1, 0), qRgb(0, 85, 10));

    // Doubling both sides turns each source pixel into a 2 x 2 block, so x = 3 still reads source
    // pixel 1 without blending.
    const std::optional<QImage> grown = ScaleBitmap(row, 6, 2);
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->pixel(0, 1), qRgb(255, 0, 90));
    EXPECT_EQ(grown->pixel(3, 0), qRgb(0, 255, 30));

    const std::optional<QImage> same = ScaleBitmap(row, 3, 1);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->pixel(1, 0), qRgb(0, 255, 30));

    // A zero side yields no image rather than an empty one.
    EXPECT_FALSE(ScaleBitmap(row, 4, 0));
    QImage square(4, 4, QImage::Format_RGB32);
    square.fill(Qt::white);
    EXPECT_FALSE(ScaleBitmap(square, 6, 2));  // wider and lower: none
    EXPECT_FALSE(ScaleBitmap(square, 2, 6));
}

}  // namespace
