// On a real X server, mouse events made by the server itself (XTest) draw a room: four walls
// clicked corner by corner and closed on the first corner, then its floor found by a click
// inside. The frame is saved ("artifacts/planmovie-drawn-room.png" under the test's working
// folder) and compared by regions: walls dark, floor in the floor colour, outside white.
#include "tests/planmovie/RecordingHost.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace {

using namespace planmovie;
using test::RecordingHost;
using tests::support::MeanColour;

// The comparison allows a difference of 24, since painting, and for the floor picture a JPEG, need
// not give back the exact colour.
bool Near(const QColor& a, const QColor& b)
{
    return tests::support::NearColour(a.rgb(), b.rgb(), 24);
}

TEST(PlanDrawingX11Test, RoomDrawnWithServerMouseEvents)
{
    // XTest events need an X server, so on other Qt platforms the test is skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());

    // Declared before the host, which refers to it, and so destroyed after it.
    PlanMovieWidget movie;
    RecordingHost host(movie);
    movie.resize(800, 600);
    movie.move(10, 10);
    movie.show();
    // The server delivers clicks to what is on the screen, so the window has to be there before
    // the first one.
    ASSERT_TRUE(tests::support::PumpUntilExposed(movie));

    // Takes plan units and maps them through the view's transform as it stands at the moment of
    // the click.
    const auto click = [&](double x, double y) {
        x11.Click(movie.View(), movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint());
    };

    host.Set("freewall_command", "2800");
    RecordingHost::Settle();
    // Four corners and the first one again: the fifth click closes the room, which gives four
    // walls and not five.
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {500.0, 100.0}, {500.0, 400.0}, {100.0, 400.0}, {100.0, 100.0}})
        click(x, y);
    // Clicks made by the server arrive through the event queue some time later, so the test waits
    // for their result. The assertion after it decides, whether or not the wait ran out.
    tests::support::PumpUntil([&] { return movie.Document().Objects().size() == 4; });
    ASSERT_EQ(movie.Document().Objects().size(), 4u);
    host.Set("colornow_command", "0xcccccc");
    host.Set("autofloor_command", "1");
    RecordingHost::Settle();
    click(300, 250);
    tests::support::PumpUntil([&] { return movie.Document().Objects().size() == 6; });
    ASSERT_EQ(movie.Document().Objects().size(), 6u);  // and the total area
    // The clicks set the middle lines of the walls, and the floor reaches their inner faces. With
    // walls 6 units thick that is 3 units further in on each side: 100 + 3 = 103, 500 - 3 = 497,
    // 400 - 3 = 397.
    EXPECT_EQ(movie.Document().Objects()[4].record.Value("array"), "103,103;497,103;497,397;103,397;A");
    EXPECT_EQ(host.Take(), (std::vector<std::pair<std::string, std::string>>{{"GetRoomName", "地面#1"}}));

    const QTransform toControl = movie.View().Viewport().ToControl();
    // The frame shows the whole widget, so a point goes from plan units to the view's pixels and
    // from there to the widget's.
    const auto at = [&](double x, double y) { return movie.View().mapTo(&movie, toControl.map(QPointF(x, y)).toPoint()); };
    struct Region {
        const char* what;
        QPoint where;
        QColor colour;
    };
    const Region regions[] = {
        {"top wall", at(300, 100), QColor(0x50, 0x50, 0x50)},
        {"left wall", at(100, 250), QColor(0x50, 0x50, 0x50)},
        {"floor", at(200, 320), QColor(0xcc, 0xcc, 0xcc)},
        {"outside", at(300, 470), QColor(0xff, 0xff, 0xff)},
    };
    // The X server shows the frame a little after the paint.
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(movie); },
        [&](const QImage& frame) {
            // The size comes first: && then keeps colours from being sampled in a frame of another
            // size.
            bool matched = frame.size() == movie.size();
            for (const Region& region : regions)
                matched = matched && Near(MeanColour(frame, region.where), region.colour);
            return matched;
        });
    QDir().mkpath("artifacts");
    // Saved before the regions are checked, so the picture is there to look at when one of them
    // fails.
    ASSERT_TRUE(frame.save("artifacts/planmovie-drawn-room.png"));
    // Checked once more outside the wait, which can only say that something did not match; this
    // names the region and the colour seen.
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(frame, region.where);
        EXPECT_TRUE(Near(seen, region.colour)) << seen.name().toStdString() << " at " << region.where.x() << ","
                                               << region.where.y();
    }
}

// A furnished plan on the X server: the wizard's room with a floor picture drawn from the host's
// thumbnail, a door and a window dropped into its walls, a column, a picture block and a text
// typed in place. The frame ("artifacts/planmovie-furnished-plan.png") is compared by regions.
TEST(PlanDrawingX11Test, FurnishedPlan)
{
    // The server matters here for the frame alone: the clicks and keys below are sent by QTest,
    // not by XTest.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    // Declared before the widget so that the pictures outlive it; the folder is deleted with this
    // object.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath("temp"));
    // The host's thumbnail of the floor picture, and a picture block's PNG.
    QImage oak(100, 50, QImage::Format_RGB32);
    // One flat colour, so that the mean around any sampled point is known.
    oak.fill(QColor(0xb0, 0x78, 0x40));
    ASSERT_TRUE(oak.save(folder.filePath("temp/oak.jpg"), "JPG", 100));
    QImage rug(64, 32, QImage::Format_RGB32);
    rug.fill(QColor(0x30, 0x90, 0x40));
    ASSERT_TRUE(rug.save(folder.filePath("rug.png")));

    PlanMovieWidget movie;
    RecordingHost host(movie);
    movie.resize(800, 600);
    movie.move(10, 10);
    movie.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(movie));
    // Set before the picture is chosen, because thumbnails are looked up in the temp folder below
    // this one.
    host.Set("CurrentDir", folder.path().toStdString());
    // 120 mm is 6 plan units. The wizard puts the walls outside the room, so the room covers 0 to
    // 250 by 0 to 200 and its top wall lies between y = -6 and 0.
    host.Set("thick_value", "120");
    host.Set("wizardroom_command", "height=2800&length=5000&width=4000");
    RecordingHost::Settle();
    const auto control = [&](double x, double y) { return movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint(); };
    // The host gives positions on its stage, not in the view's pixels, so the fit is undone: with
    // an offset of 10 and a scale of 2, pixel 110 becomes (110 - 10) * 2 = 200.
    const auto stage = [&](double x, double y) {
        const QPointF c = movie.View().Viewport().ToControl().map(QPointF(x, y));
        const StageFit& fit = movie.View().Viewport().Fitted();
        return "xpos=" + std::to_string((c.x() - fit.offsetX) * fit.scale) + "&ypos=" + std::to_string((c.y() - fit.offsetY) * fit.scale);
    };
    // The order is that of a drag: the part is created, moved to its place and then let go.
    const auto drop = [&](const std::string& part, double x, double y) {
        host.Set("createparts_command", part);
        host.Set("dragmove_command", stage(x, y));
        host.Set("dragdrop_command", "1");
        RecordingHost::Settle();
    };
    // The floor's picture: chosen by the host, drawn from its thumbnail.
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, control(30, 30));
    QTest::keyClick(&movie.View(), Qt::Key_I, Qt::ControlModifier);
    // No file is written at this path. Only the name oak.jpg counts, and it leads to the thumbnail
    // in temp.
    host.Set("bmpfile_now", (folder.path() + "/maps/oak.jpg").toStdString());
    host.Set("bmpfile_w", "100");
    host.Set("bmpfile_h", "50");
    host.Set("ftime_bmp", "12:00:00");
    // Dropped at y = 4, just inside the room, the door must still end up in the wall above it,
    // where the region at y = -3 looks for the gap.
    drop("name1=木门&width1=45&length1=10&file1=\\elements\\buildings\\木门\\木门&zheight1=2100", 100, 4);
    drop("name1=推拉窗&width1=75&length1=10&file1=\\elements\\buildings\\推拉窗\\推拉窗&zheight1=1500&zpos1=900",
         150, 196);
    drop("name1=方柱&width1=20&length1=20&file1=\\elements\\buildings\\方柱\\方柱&zheight1=2800", 225, 175);
    // 80 by 40 units around 120,100 covers 80 to 160 by 80 to 120, which leaves the floor sample
    // at 40,60 and the text at 60,160 free.
    drop("name1=地毯&width1=80&length1=40&file1=" + folder.filePath("rug.png").toStdString()
         + "&bmpfw1=64&bmpfh1=32&zheight1=10", 120, 100);
    host.Set("optionnow", "文字");
    RecordingHost::Settle();
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, control(60, 160));
    // Asserted because the next lines use the pointer.
    ASSERT_NE(movie.View().TextEditor(), nullptr);
    movie.View().TextEditor()->insert(QStringLiteral("客厅"));
    QTest::keyClick(movie.View().TextEditor(), Qt::Key_Return);
    // With the text tool still chosen, the click below could start another text.
    host.Set("cancel1_command", "1");
    QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, control(400, 400));  // nothing selected
    RecordingHost::Settle();
    ASSERT_EQ(movie.Document().Objects().back().Name(), "文字#1");

    const QTransform toControl = movie.View().Viewport().ToControl();
    const auto at = [&](double x, double y) { return movie.View().mapTo(&movie, toControl.map(QPointF(x, y)).toPoint()); };
    struct Region {
        const char* what;
        QPoint where;
        QColor colour;
    };
    // The points keep clear of their neighbours: the door, 45 wide around x = 100, ends at 122.5,
    // well before the wall sample at 200, and the outside sample at y = -14 lies beyond the wall's
    // outer face at -6.
    const Region regions[] = {
        {"floor picture", at(40, 60), QColor(0xb0, 0x78, 0x40)},
        {"wall", at(200, -3), QColor(0x50, 0x50, 0x50)},
        {"door cut into the wall", at(100, -3), QColor(0xff, 0xff, 0xff)},
        {"window cut into the wall", at(140, 201.5), QColor(0xff, 0xff, 0xff)},
        {"column", at(225, 175), QColor(0x30, 0x30, 0x30)},
        {"picture block", at(120, 100), QColor(0x30, 0x90, 0x40)},
        {"outside", at(20, -14), QColor(0xff, 0xff, 0xff)},
    };
    // The text: dark strokes within its box over the floor picture.
    const auto textInk = [&](const QImage& frame) {
        // A pixel counts as ink below grey 60. The floor picture's colour has a grey of about 130,
        // so the bare floor adds nothing.
        int dark = 0;
        const QRect box(at(50, 156), at(70, 164));
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(frame.pixel(x, y)) < 60;
        return dark;
    };
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(movie); },
        [&](const QImage& frame) {
            // As in the test above, the size is checked before any pixel is read; the text must
            // have been painted as well.
            bool matched = frame.size() == movie.size() && textInk(frame) > 10;
            for (const Region& region : regions)
                matched = matched && Near(MeanColour(frame, region.where), region.colour);
            return matched;
        });
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/planmovie-furnished-plan.png"));
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(frame, region.where);
        EXPECT_TRUE(Near(seen, region.colour)) << seen.name().toStdString() << " at " << region.where.x() << ","
                                               << region.where.y();
    }
    // Repeated outside the wait so that a failure reports the number of dark pixels found.
    EXPECT_GT(textInk(frame), 10);
}

}  // namespace
