// On a real X server the editor shows the golden flat: the frame is saved as a test artifact
// ("artifacts/planmovie-flat.png" under the test's working folder) and compared by regions: the
// rooms in their colour, the walls dark, the doorway cut white, the stage white around the plan.
// A floor laid in 3D shows the laid picture once the host has written its thumbnail, however late.
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/planmovie/RecordingHost.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace planmovie;
using tests::support::MeanColour;

bool ColourNear(const QColor& a, const QColor& b)
{
    return tests::support::NearColour(a.rgb(), b.rgb(), 24);
}

TEST(PlanMovieX11Test, GoldenFlatIsDrawnAndSavedAsAnArtifact)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    PlanMovieWidget movie;
    test::RecordingHost host(movie);
    movie.resize(800, 600);
    movie.move(10, 10);
    movie.show();
    host.Set("importqvd_str", lib3d::test::FlatDescription("C:\\程序"));
    host.Set("showhelp_command", "点击鼠标左键选择物体");
    ASSERT_TRUE(tests::support::PumpUntilExposed(movie));

    const QTransform toControl = movie.View().Viewport().ToControl();
    const auto at = [&](double x, double y) { return toControl.map(QPointF(x, y)).toPoint(); };
    struct Region {
        const char* what;
        QPoint where;
        QColor colour;
    };
    const Region regions[] = {
        {"living room", at(60, 110), QColor(0xc0, 0xc0, 0xc0)},
        {"bedroom", at(330, 140), QColor(0xc0, 0xc0, 0xc0)},
        {"free wall", at(160, -5), QColor(0x50, 0x50, 0x50)},
        {"polyline wall", at(205, 140), QColor(0x50, 0x50, 0x50)},
        {"doorway", at(100, -5), QColor(0xff, 0xff, 0xff)},
        {"column", at(-5, -5), QColor(0x30, 0x30, 0x30)},
        {"stage", at(-20, 200), QColor(0xff, 0xff, 0xff)},
    };

    // The X server shows the frame a little after the paint.
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(movie); },
        [&](const QImage& frame) {
            bool matched = frame.size() == movie.size();
            for (const Region& region : regions)
                matched = matched && ColourNear(MeanColour(frame, region.where), region.colour);
            return matched;
        });
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/planmovie-flat.png"));
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(frame, region.where);
        EXPECT_TRUE(ColourNear(seen, region.colour)) << seen.name().toStdString() << " at " << region.where.x() << ","
                                               << region.where.y();
    }
}

// The frame the X server shows now, without asking the widget to paint.
QImage ShownFrame(QWidget& widget)
{
    QGuiApplication::sync();
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    return widget.screen()->grabWindow(widget.winId()).toImage();
}

TEST(PlanMovieX11Test, AFloorLaidIn3dShowsItsPictureOnceTheHostWroteTheThumbnail)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath("temp"));
    PlanMovieWidget movie;
    test::RecordingHost host(movie);
    // As the design program answers: the thumbnail is written into "temp" when the request is
    // taken; the plan is on screen meanwhile and may well have been painted without it.
    int answered = 0;
    QObject::connect(&movie, &PlanMovieWidget::FSCommand, &movie, [&](const QString& command, const QString&) {
        if (command != QLatin1String("NormalImage"))
            return;
        movie.repaint();
        QImage thumbnail(40, 40, QImage::Format_RGB32);
        thumbnail.fill(QColor(0xf0, 0xe0, 0x40));
        EXPECT_TRUE(thumbnail.save(folder.filePath("temp/f1.jpg"), "JPG"));
        ++answered;
    });
    movie.resize(600, 500);
    movie.move(10, 10);
    movie.show();
    host.Set("CurrentDir", folder.path().toStdString());
    host.Set("importqvd_str", "name=地面#1&array=0,0;200,0;200,150;0,150;A");
    ASSERT_TRUE(tests::support::PumpUntilExposed(movie));
    (void)host.Take();
    const QPoint centre = movie.View().Viewport().ToControl().map(QPointF(100, 75)).toPoint();
    const QColor laid(0xf0, 0xe0, 0x40);

    host.Set("updatemap_command", "qv2dname=" + std::string(movie.Document().Objects()[0].PlanName())
                                      + "&bitmap=C:\\prog\\temp\\pavork\\f1.jpg&bmpw=4000&bmpl=3000");
    (void)host.Take();
    ASSERT_EQ(answered, 1);
    // The X server shows a paint a little after it: frames until the picture shows.
    const QImage frame = tests::support::GrabUntil([&] { return ShownFrame(movie); },
                                                   [&](const QImage& shown) { return ColourNear(MeanColour(shown, centre), laid); },
                                                   10000);
    QDir().mkpath("artifacts");
    EXPECT_TRUE(frame.save("artifacts/planmovie-laid-floor.png"));
    const QColor seen = MeanColour(frame, centre);
    EXPECT_TRUE(ColourNear(seen, laid)) << seen.name().toStdString();
}

}  // namespace
