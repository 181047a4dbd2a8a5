// On a real X server the editor shows the golden flat: the frame is saved as a test artifact
// ("artifacts/planmovie-flat.png" under the test's working folder) and compared by regions: the
// rooms in their colour, the walls dark, the doorway cut white, the stage white around the plan.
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
#include <QWindow>

#include <gtest/gtest.h>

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

}  // namespace
