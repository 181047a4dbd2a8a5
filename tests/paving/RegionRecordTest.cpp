// A rectangle's design-file record: written and read back whole, and refused (never read past)
// when it is cut short, counts more bytes than it holds or carries a picture that does not decode.
#include "tests/paving/CanvasFixture.h"

#include "paving/model/DesignRecord.h"

namespace tests::paving {
namespace {

// The helpers form one round trip on the fixture's canvas: Laid makes a rectangle with distinct
// values, Written saves it to a byte string, and Read loads those bytes, whole, cut or altered,
// into a second rectangle.
class RegionRecordTest : public CanvasFixture {
protected:
    std::shared_ptr<TRegion> Laid()
    {
        const auto region = AddRect(-5, 10, 120, 80);
        region->TakeMaterial(HalvesPicture(8, 4, Qt::red, Qt::blue), 600, 300, 45, FillRunningBond);
        region->Alpha = 200;
        region->RestorePicture();
        region->OffsetX = 7;
        region->OffsetY = -3;
        region->FillColor = qRgb(0, 128, 255);
        return region;
    }

    static std::string Written(const TObjectWD& object)
    {
        RecordWriter record;
        object.Save(record);
        return record.Bytes();
    }

    // The record read as the design file reads it: its type name, then the object's own Load.
    std::shared_ptr<TRegion> Read(std::string_view bytes, bool& loaded)
    {
        RecordReader record(bytes);
        auto region = std::make_shared<TRegion>(*canvas);
        const std::optional<std::string> type = record.ReadString();
        // A missing type name compares unequal to "region", and the && then skips Load, so a
        // record too short for its own name counts as not loaded.
        loaded = type == "region" && region->Load(record);
        return region;
    }
};

TEST_F(RegionRecordTest, ARectangleReadsBackAsItWasWritten)
{
    const auto region = Laid();
    const std::string bytes = Written(*region);
    // "region", then the name's GBK bytes: 矩形区域1 is four two-byte characters and a digit.
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x06\0\0\0region", 10));
    EXPECT_EQ(bytes.substr(10, 4), std::string("\x09\0\0\0", 4));

    bool loaded = false;
    const auto back = Read(bytes, loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(back->Name, "矩形区域1");
    EXPECT_EQ(back->TopLeft, QPoint(-5, 10));
    EXPECT_EQ(back->BottomRight, QPoint(120, 80));
    EXPECT_EQ(back->Bounds, region->Bounds);
    EXPECT_EQ(back->MaterialWidth, 600);
    EXPECT_EQ(back->MaterialHeight, 300);
    EXPECT_EQ(back->MaterialAngle, 45);
    EXPECT_EQ(back->Alpha, 200);
    EXPECT_EQ(back->OffsetX, 7);
    EXPECT_EQ(back->OffsetY, -3);
    EXPECT_EQ(back->FillMode, FillRunningBond);
    EXPECT_EQ(back->HasPicture, 1);
    // Compared by content and not by pointer, since the rectangle read back holds its own block of
    // bytes.
    EXPECT_EQ(*back->PictureBytes, *region->PictureBytes);
    EXPECT_EQ(back->FillColor, qRgb(0, 128, 255));
    EXPECT_EQ(qAlpha(back->FillPicture.pixel(1, 1)), 200);
    // Saving the copy again must give the same bytes, which also covers written values that have
    // no check of their own above.
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(RegionRecordTest, APlainColourObjectIsOpaqueAfterReading)
{
    const auto region = AddRect(0, 0, 10, 10);
    region->Alpha = 100;
    bool loaded = false;
    const auto back = Read(Written(*region), loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(back->HasPicture, 0);
    // Without a picture the fill comes from the colour and is opaque although Alpha is 100; a
    // picture fill does take Alpha, as the 200 in the round trip above shows.
    EXPECT_EQ(qAlpha(back->FillPicture.pixel(5, 5)), 255);
}

TEST_F(RegionRecordTest, ShortAndOvercountedRecordsAreRefused)
{
    const std::string bytes = Written(*Laid());
    // Every proper prefix is tried, from the empty one to all but the last byte; the whole record
    // is left out because it does load.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        bool loaded = true;
        (void)Read(std::string_view(bytes).substr(0, length), loaded);
        EXPECT_FALSE(loaded) << "cut at " << length;
    }
    std::string overcounted = bytes;
    // Offset 10 lies past the four-byte count and the six letters of "region". The low byte goes
    // from 9 to 127, so the name would take in bytes that belong to later fields.
    overcounted[10] = '\x7f';  // the name's count
    bool loaded = true;
    (void)Read(overcounted, loaded);
    EXPECT_FALSE(loaded);
}

TEST_F(RegionRecordTest, PictureBytesThatDoNotDecodeAreRefused)
{
    const auto region = Laid();
    region->PictureBytes = std::make_shared<const QByteArray>(QByteArray(40, 'x'));
    // The count is kept equal to the 40 bytes, so that the lengths agree and the refusal has to
    // come from decoding the picture.
    region->PictureByteCount = 40;
    bool loaded = true;
    (void)Read(Written(*region), loaded);
    EXPECT_FALSE(loaded);
}

TEST_F(RegionRecordTest, BadPointAndColourTextsAreRefused)
{
    for (const char* corner : {"12", "a,3", ""}) {
        SCOPED_TRACE(corner);
        RecordWriter record;
        record.WriteString("region");
        record.WriteString("矩形区域1");
        record.WriteString(corner);
        record.WriteString("3,4");
        bool loaded = true;
        (void)Read(record.Bytes(), loaded);
        EXPECT_FALSE(loaded);
    }
}

}  // namespace
}  // namespace tests::paving
