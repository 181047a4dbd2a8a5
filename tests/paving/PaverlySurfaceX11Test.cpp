// The editor started for a wall with a door, in its real window on the X server: the wall shows
// and the door is cut out, a rectangle drawn with server-made mouse events (XTest) and laid with
// a red material, the frame saved ("artifacts/paverly-surface.png"), then "应用到场景" pressed
// with the mouse hands the result to a main window of this process through its copy-data socket.
#include "paving/model/TMyCanvas.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/win/CopyData.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace paving;

void Wait(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

PictureBlock RedMaterial()
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PaverlySurfaceX11Test, WallWithItsDoorLaidAndApplied)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(display && XTestQueryExtension(display.get(), &event, &error, &major, &minor));

    QTemporaryDir program;
    platform::fs::SetProgramFolder(program.path().toStdString());
    const QString outline = program.filePath(QStringLiteral("outerboundary.xml"));
    QFile file(outline);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A wall 3000 x 2600 mm, its door u 1550..2450, v 500..2600.
    file.write("<outerboundary nodeid=\"31\" matindex=\"1\" width=\"3000\" height=\"2600\">"
               "<shape><vertex pos=\"0,0,0\"/><vertex pos=\"3000,0,0\"/><vertex pos=\"3000,2600,0\"/>"
               "<vertex pos=\"0,2600,0\"/></shape><shape><vertex pos=\"1550,500,0\"/>"
               "<vertex pos=\"1550,2600,0\"/><vertex pos=\"2450,2600,0\"/><vertex pos=\"2450,500,0\"/></shape>"
               "</outerboundary>");
    file.close();

    QWidget mainWindow;
    std::string received;
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t, std::string_view bytes) {
                                                       received = bytes;
                                                       return platform::win::LResult(0);
                                                   });
    platform::ui::ScriptedUi ui;
    TMainForm form({platform::win::FormatHandle(platform::win::HandleOf(&mainWindow)), outline.toStdString()});
    form.move(0, 0);
    form.show();
    QElapsedTimer waited;
    waited.start();
    while (!(form.windowHandle() && form.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        Wait(20);
    Wait(300);
    TMyCanvas& canvas = form.Canvas();
    ASSERT_EQ(canvas.CanvasBitmap.size(), QSize(1500, 1300));

    const auto toView = [&](QPoint c) {
        return QPoint(c.x() * form.Image1->width() / 1500, c.y() * form.Image1->height() / 1300);
    };
    const auto clickAt = [&](QPoint global) {
        XTestFakeMotionEvent(display.get(), -1, global.x(), global.y(), 0);
        XSync(display.get(), False);
        Wait(60);
        XTestFakeButtonEvent(display.get(), 1, True, 0);
        XTestFakeButtonEvent(display.get(), 1, False, 0);
        XSync(display.get(), False);
        Wait(150);
    };
    clickAt(form.ShapeButtons[0]->mapToGlobal(form.ShapeButtons[0]->rect().center()));
    clickAt(form.Image1->mapToGlobal(toView({100, 100})));
    clickAt(form.Image1->mapToGlobal(toView({1400, 1200})));
    ASSERT_EQ(canvas.Objects.size(), 1u);
    canvas.SetMaterialBytes(RedMaterial());
    canvas.MaterialWidth = canvas.MaterialHeight = 200;
    canvas.CurrentFillMode = FillTile;
    canvas.DropMaterial(toView({700, 300}).x(), toView({700, 300}).y());

    // The rectangle red on the wall, the door grey: cut out of the surface.
    const auto colourAt = [&](const QImage& frame, QPoint c) { return frame.pixelColor(form.Image1->mapTo(&form, toView(c))); };
    QImage frame;
    bool shown = false;
    waited.restart();
    while (!shown && waited.elapsed() < 5000) {
        form.repaint();
        Wait(50);
        frame = form.screen()->grabWindow(form.winId()).toImage();
        shown = colourAt(frame, {300, 600}).red() > 200 && colourAt(frame, {300, 600}).green() < 60 &&
                qGray(colourAt(frame, {1000, 900}).rgb()) < 200;
    }
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/paverly-surface.png"));
    EXPECT_TRUE(shown) << "wall laid red, door cut out";

    clickAt(form.inputbtn->mapToGlobal(form.inputbtn->rect().center()));
    const std::string folder = platform::fs::ProgramPath("\\temp\\pavork");
    EXPECT_EQ(received, "comm=ExportImage&mapfile=" + folder + "\\31.jpg&binfile=" + folder +
                            "\\31.pa&nodeid=31&matindex=1&");
    EXPECT_FALSE(form.isVisible());
    platform::fs::SetProgramFolder({});
}

}  // namespace
