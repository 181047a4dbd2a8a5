// On a real X server, mouse events made by the server itself (XTest) draw a room: four walls
// clicked corner by corner and closed on the first corner, then its floor found by a click
// inside. The frame is saved ("artifacts/planmovie-drawn-room.png" under the test's working
// folder) and compared by regions: walls dark, floor in the floor colour, outside white.
#include "tests/planmovie/RecordingHost.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace {

using namespace planmovie;
using test::RecordingHost;

// The mean colour of a 5 x 5 pixel square.
QColor MeanColour(const QImage& image, QPoint centre)
{
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - 2; y <= centre.y() + 2; ++y)
        for (int x = centre.x() - 2; x <= centre.x() + 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    return QColor(r / n, g / n, b / n);
}

bool Near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

void WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

TEST(PlanDrawingX11Test, RoomDrawnWithServerMouseEvents)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(display && XTestQueryExtension(display.get(), &event, &error, &major, &minor));

    PlanMovieWidget movie;
    RecordingHost host(movie);
    movie.resize(800, 600);
    movie.move(10, 10);
    movie.show();
    WaitFor([&] { return movie.windowHandle() && movie.windowHandle()->isExposed(); });
    ASSERT_TRUE(movie.windowHandle()->isExposed());

    const auto click = [&](double x, double y) {
        const QPoint screen = movie.View().mapToGlobal(movie.View().Viewport().ToControl().map(QPointF(x, y)).toPoint());
        XTestFakeMotionEvent(display.get(), -1, screen.x(), screen.y(), 0);
        XTestFakeButtonEvent(display.get(), 1, True, 0);
        XTestFakeButtonEvent(display.get(), 1, False, 0);
        XSync(display.get(), False);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 150)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    host.Set("freewall_command", "2800");
    RecordingHost::Settle();
    for (const auto& [x, y] : {std::pair{100.0, 100.0}, {500.0, 100.0}, {500.0, 400.0}, {100.0, 400.0}, {100.0, 100.0}})
        click(x, y);
    WaitFor([&] { return movie.Document().Objects().size() == 4; });
    ASSERT_EQ(movie.Document().Objects().size(), 4u);
    host.Set("colornow_command", "0xcccccc");
    host.Set("autofloor_command", "1");
    RecordingHost::Settle();
    click(300, 250);
    WaitFor([&] { return movie.Document().Objects().size() == 6; });
    ASSERT_EQ(movie.Document().Objects().size(), 6u);  // and the total area
    EXPECT_EQ(movie.Document().Objects()[4].record.Value("array"), "103,103;497,103;497,397;103,397;A");
    EXPECT_EQ(host.Take(), (std::vector<std::pair<std::string, std::string>>{{"GetRoomName", "地面#1"}}));

    const QTransform toControl = movie.View().Viewport().ToControl();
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
    QImage frame;
    bool matched = false;
    QElapsedTimer waited;
    waited.start();
    // The X server shows the frame a little after the paint.
    while (!matched && waited.elapsed() < 5000) {
        movie.repaint();
        QGuiApplication::sync();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        frame = movie.screen()->grabWindow(movie.winId()).toImage();
        matched = frame.size() == movie.size();
        for (const Region& region : regions)
            matched = matched && Near(MeanColour(frame, region.where), region.colour);
    }
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/planmovie-drawn-room.png"));
    for (const Region& region : regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(frame, region.where);
        EXPECT_TRUE(Near(seen, region.colour)) << seen.name().toStdString() << " at " << region.where.x() << ","
                                               << region.where.y();
    }
}

}  // namespace
