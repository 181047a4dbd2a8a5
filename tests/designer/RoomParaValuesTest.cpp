// The room parameter dialog's record: what a room, a straight wall, an arc wall, a column and a
// floor give back unchanged through the dialog, and the defaults and clamps of its fields.
#include "designer/RoomParaValues.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/ProgramFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <climits>

namespace designer {
namespace {

std::string SaveJpeg(const tests::support::TempProgramFolder& folder, const char* subPath, int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
    // value. The subfolder must exist before the call.
    EXPECT_TRUE(picture.save(QString::fromStdString(folder.OnDisk(subPath).string()), "JPG"));
    return platform::fs::GetProgramFolder() + subPath;
}

TEST(RoomParaValues, RecordsComeBackAsTheDialogWritesThem)
{
    tests::support::TempProgramFolder folder;
    folder.MakeFolder("\\maps");
    const std::string floorPicture = SaveJpeg(folder, "\\maps\\floor.jpg", 64, 32);
    const std::string topPicture = SaveJpeg(folder, "\\maps\\top.JPG", 16, 16);
    const std::string fixed = "&tjxian=0&thxian=0&yaoxian=0&autobool=1&wbmpc=16777215&tbmpc=16777215";
    const std::string sizes = "&bmpw=600&bmpl=600&wbmpw=600&wbmpl=600&tbmpw=600&tbmpl=600";
    // The writer uses its own field order, fills in defaults and drops unknown keys such as
    // keepme. In the room case 0xff00ff comes out as decimal 16711935, bmpl=abc falls back to 600,
    // and wallthick=240 becomes 240 / 20 = 12. The floor case gains bmpfw=64 and bmpfl=32 from its
    // JPEG's real size, while the 16 by 16 top picture adds no size.
    const struct {
        const char* kind;
        std::string record;
        std::string written;
    } cases[] = {
        {"room",
         "name=roomobj_1&rname=卧室&wbmpc=0xff00ff&tbmpc=255&bmpw=800&bmpl=abc&wallthick=240&ththick=150&thdepth=500"
         "&thcao=1&topline=1&tjxian=1&keepme=5",
         "name=roomobj_1&wbitmap=&tbitmap=&tjxian=1&thxian=0&yaoxian=0&autobool=1&wbmpc=16711935&tbmpc=255"
         "&bmpw=800&bmpl=600&wbmpw=600&wbmpl=600&tbmpw=600&tbmpl=600&twoside=1&wallthick=12&rname=卧室"
         "&thdepth=500&ththick=150&thcao=1&topline=1"},
        {"straight wall", "name=直墙3&wallthick=250&yaoxian=1&yaoh=abc&ybitmap=&autobool=0&twoside=0&rname=客厅",
         "name=直墙3&wbitmap=&tbitmap=&tjxian=0&thxian=0&yaoxian=1&autobool=0&wbmpc=16777215&tbmpc=16777215" + sizes
             + "&yaoh=50&yaoz=1000&ybitmap=&wallthick=12.5"},
        {"arc wall",
         "name=多义墙2&wallthick=120&twoside=0&w1bitmap=C:\\none\\x.jpg&w1bmpc=0x0000ff&w1bmpw=700&tj1xian=1"
         "&yao1xian=1&yao1h=300&yao1z=900&y1bitmap=&wbmpw=700",
         "name=多义墙2&wbitmap=&tbitmap=" + fixed
             + "&bmpw=600&bmpl=600&wbmpw=700&wbmpl=600&tbmpw=600&tbmpl=600&twoside=0&w1bitmap=C:\\none\\x.jpg"
               "&w1bmpc=255&w1bmpw=700&w1bmpl=600&tj1xian=1&yao1xian=1&yao1h=300&yao1z=900&y1bitmap=&wallthick=6"},
        {"column", "name=方柱1&wbitmap=" + platform::fs::GetProgramFolder() + "\\maps\\gone.jpg&tjxian=1",
         "name=方柱1&wbitmap=&tbitmap=&tjxian=1&thxian=0&yaoxian=0&autobool=1&wbmpc=16777215&tbmpc=16777215" + sizes},
        {"floor",
         "name=地面1&bitmap=" + floorPicture + "&bmpw=1200&topzpos=2750.5&rname=阳台&tbitmap=" + topPicture
             + "&tbmpc=0x00ff00",
         "name=地面1&wbitmap=&tbitmap=" + topPicture + "&bitmap=" + floorPicture
             + "&tjxian=0&thxian=0&yaoxian=0&autobool=1&wbmpc=16777215&tbmpc=65280"
               "&bmpw=1200&bmpl=600&wbmpw=600&wbmpl=600&tbmpw=600&tbmpl=600&topzpos=2750.5&rname=阳台"
               "&bmpfw=64&bmpfl=32&topline=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Missing pictures differ by case: the column's wbitmap comes back empty, but the arc
        // wall's w1bitmap keeps its path. The straight wall loses the twoside and rname it was
        // given, as its kind does not write them.
        EXPECT_EQ(WriteRoomParaRecord(ReadRoomParaRecord(c.record)), c.written);
    }
}

TEST(RoomParaValues, ControlsTheRecordSets)
{
    const RoomParaValues wall = ReadRoomParaRecord("name=直墙3&wallthick=250&rname=客厅");
    // The name decides this: a straight wall has no room type, even with an rname in the record.
    EXPECT_FALSE(wall.roomTypeEnabled);
    EXPECT_TRUE(wall.wallThickEnabled);
    // The text stays in the record's own unit; the division by 20 happens on writing.
    EXPECT_EQ(wall.wallThickText, "250");
    EXPECT_TRUE(wall.twoside) << "no twoside: 里外一致";
    const RoomParaValues floor = ReadRoomParaRecord("name=地面2&topzpos=2800");
    EXPECT_TRUE(floor.topZposEnabled);
    EXPECT_TRUE(floor.makeTop);
    // The shown level gets two decimals, though a level such as 2750.5 is written back without
    // padding.
    EXPECT_EQ(floor.topZposText, "2800.00");
    EXPECT_FALSE(floor.wallThickEnabled);
}

TEST(RoomParaValues, AFloorWithoutTopLevelOrPictureFile)
{
    // "NaN" stands apart from "abc" because the C library's number parsing accepts it as a
    // floating-point value; here it must count as no level.
    for (const char* level : {"NaN", "undefined", "", "abc"}) {
        SCOPED_TRACE(level);
        const RoomParaValues floor =
            ReadRoomParaRecord(std::string("name=地面1&bitmap=C:\\gone\\wood.jpg&topzpos=") + level);
        EXPECT_FALSE(floor.makeTop);
        const std::string written = WriteRoomParaRecord(floor);
        // The closing "&" in the pattern proves that the path ends where it should.
        EXPECT_NE(written.find("&bitmap=C:\\gone\\wood.jpg&"), std::string::npos) << "the missing file's path is kept";
        EXPECT_NE(written.find("&topzpos=&rname="), std::string::npos);
        // With no file to measure, the picture size keys are left out, not written as zero.
        EXPECT_EQ(written.find("bmpfw"), std::string::npos);
    }
}

TEST(RoomParaValues, WallThicknessGoesOutInPlanUnits)
{
    // The typed thickness is divided by 20, so 333 gives 16.65. Text that is no number, or is
    // empty, counts as 120 and gives 6.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"120", "&wallthick=6"}, {"250", "&wallthick=12.5"}, {"abc", "&wallthick=6"}, {"", "&wallthick=6"},
                 {"333", "&wallthick=16.65"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RoomParaValues wall = ReadRoomParaRecord("name=自由墙1");
        wall.wallThickText = c.typed;
        const std::string written = WriteRoomParaRecord(wall);
        // Taking everything from the key to the end also checks that the thickness is the last
        // field here. If the key were missing, substr would throw at npos.
        EXPECT_EQ(written.substr(written.find("&wallthick=")), c.written);
    }
}

TEST(RoomParaValues, EditsLeftAreHeldInTheirRange)
{
    // A number outside the range moves to the nearer limit: 5 becomes 10 and 3000 becomes 2000.
    // Text that gives no int keeps the previous value, so "" stays at 750. 99999999999 does not
    // fit an int and also falls back to the previous 600; it is not cut to INT_MAX.
    const struct {
        const char* typed;
        int previous, low, high, shown;
    } cases[] = {
        {"5", 100, MinWaistHeight, MaxWaistHeight, 10},      {"3000", 1000, MinWaistLevel, MaxWaistLevel, 2000},
        {"50", 600, MinPictureSize, INT_MAX, 100},           {"abc", 600, MinPictureSize, INT_MAX, 600},
        {"", 750, MinPictureSize, INT_MAX, 750},             {"1500", 100, MinWaistHeight, MaxWaistHeight, 1500},
        {"99999999999", 600, MinPictureSize, INT_MAX, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ClampedEditValue(c.typed, c.previous, c.low, c.high), c.shown);
    }
}

}  // namespace
}  // namespace designer
