// Objects that lay the same picture share one decoded copy of it: a design opened decodes each
// picture file once, array copies and dropped materials decode nothing more, and an object that
// changes its own picture leaves the others' alone. Pictures no object holds are let go.
#include "tests/paving/CanvasFixture.h"

namespace tests::paving {
namespace {

class PictureSharingTest : public CanvasFixture {
protected:
    std::shared_ptr<TRegion> Tile(int i, const PictureBlock& picture, int alpha = 255)
    {
        const auto region = AddRect(i * 20, 0, i * 20 + 15, 15);
        region->Alpha = alpha;
        region->TakeMaterial(picture, 300, 300, 0, FillTile);
        return region;
    }

    static bool SamePixels(const TObjectWD& a, const TObjectWD& b)
    {
        return a.FillPicture.constBits() == b.FillPicture.constBits();
    }
};

TEST_F(PictureSharingTest, AnOpenedDesignDecodesEachPictureFileOnce)
{
    const PictureBlock a = HalvesPicture(8, 4, Qt::red, Qt::blue);
    const PictureBlock b = HalvesPicture(6, 6, Qt::green, Qt::yellow, "JPG");
    for (int i = 0; i < 4; ++i)
        Tile(i, a);
    Tile(4, a, 100);
    Tile(5, b);
    Tile(6, b);
    AddRect(200, 0, 220, 20);  // a plain colour
    const std::string design = canvas->DesignFileBytes();

    FakeCanvasHost otherHost;
    TMyCanvas opened(otherHost);
    AddEditTools(opened);
    ASSERT_TRUE(opened.LoadDesignBytes(design));
    ASSERT_EQ(opened.Objects.size(), 8u);
    EXPECT_EQ(opened.Pictures.Decodes(), 2);
    const ObjectList& objects = opened.Objects;
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(SamePixels(*objects[0], *objects[i])) << i;
        EXPECT_EQ(objects[0]->PictureBytes, objects[i]->PictureBytes) << i;
    }
    EXPECT_TRUE(SamePixels(*objects[5], *objects[6]));
    // Another opacity is another picture, made from the same decoded file.
    EXPECT_FALSE(SamePixels(*objects[0], *objects[4]));
    EXPECT_EQ(objects[0]->PictureBytes, objects[4]->PictureBytes);
    EXPECT_EQ(qAlpha(objects[4]->FillPicture.pixel(0, 0)), 100);
    EXPECT_EQ(qAlpha(objects[0]->FillPicture.pixel(0, 0)), 255);
    EXPECT_EQ(objects[7]->FillPicture.pixel(0, 0), qRgba(175, 175, 175, 255));
    // Saved again, byte for byte the same design.
    EXPECT_EQ(opened.DesignFileBytes(), design);
}

TEST_F(PictureSharingTest, CopiesAndDroppedMaterialsShareTheDecodedPicture)
{
    const auto source = Tile(0, HalvesPicture(8, 4, Qt::red, Qt::blue));
    ASSERT_EQ(canvas->HitTestTopmost(5, 5), source);
    canvas->BuildArrayPreview(5, 4, 30, 30);
    canvas->CommitArrayPreview();
    ASSERT_EQ(canvas->Objects.size(), 20u);
    for (const auto& copy : canvas->Objects)
        EXPECT_TRUE(SamePixels(*source, *copy));

    canvas->SetMaterialBytes(source->PictureBytes);
    canvas->SelectedObjects = {canvas->Objects[3], canvas->Objects[7]};
    canvas->ApplyMaterialToSelection();
    EXPECT_TRUE(SamePixels(*source, *canvas->Objects[7]));
    EXPECT_EQ(canvas->Pictures.Decodes(), 1);
}

TEST_F(PictureSharingTest, AnObjectThatChangesItsPictureChangesOnlyItsOwn)
{
    const PictureBlock picture = HalvesPicture(8, 4, Qt::red, Qt::blue);
    const auto first = Tile(0, picture);
    const auto second = Tile(1, picture);
    const auto plain = AddRect(100, 0, 120, 20);
    const auto otherPlain = AddRect(130, 0, 150, 20);
    // As the property dialog sets an opacity, and as a pixel written in place would.
    first->FillPicture = ApplyAlpha(first->FillPicture, 50);
    second->FillPicture.setPixel(0, 0, qRgba(0, 255, 0, 255));
    plain->FillPicture.fill(Qt::black);
    EXPECT_EQ(first->FillPicture.pixel(0, 0), qRgba(255, 0, 0, 50));
    EXPECT_EQ(second->FillPicture.pixel(0, 0), qRgba(0, 255, 0, 255));
    EXPECT_EQ(otherPlain->FillPicture.pixel(0, 0), qRgba(175, 175, 175, 255));

    const auto third = Tile(2, picture);
    EXPECT_EQ(third->FillPicture.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(canvas->Pictures.Decodes(), 1);
}

TEST_F(PictureSharingTest, PicturesNoObjectHoldsAreLetGo)
{
    const auto held = Tile(0, HalvesPicture(8, 4, Qt::red, Qt::blue));
    const auto region = Tile(1, HalvesPicture(8, 4, Qt::green, Qt::blue));
    for (int i = 1; i < 40; ++i)
        region->TakeMaterial(HalvesPicture(8, 4, QColor(i, 0, 0), Qt::blue), 300, 300, 0, FillTile);
    const int decodes = canvas->Pictures.Decodes();
    EXPECT_EQ(decodes, 41);

    // The picture still laid stays; the one laid and left is decoded again.
    Tile(2, held->PictureBytes);
    EXPECT_EQ(canvas->Pictures.Decodes(), decodes);
    region->TakeMaterial(HalvesPicture(8, 4, Qt::green, Qt::blue), 300, 300, 0, FillTile);
    EXPECT_EQ(canvas->Pictures.Decodes(), decodes + 1);
}

}  // namespace
}  // namespace tests::paving
