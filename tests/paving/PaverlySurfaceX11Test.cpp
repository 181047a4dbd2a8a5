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
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using namespace paving;
using tests::support::PumpEvents;

// Starts the paving editor for a wall outline and follows its result back to a main window, once
// inside this process and once as a separate program. Each test writes an outline file, sets up a
// copy-data receiver on a plain widget and gives the editor that widget's handle and the file's
// path. The first test works on the form and its canvas directly, so it can lay a material and
// check pixels; the second has only the screen and finds the editor by its window size. The
// message received names the exported files after the outline's nodeid.
PictureBlock RedMaterial()
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so the decoded material is the exact red that the colour limits below count
    // on.
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PaverlySurfaceX11Test, WallWithItsDoorLaidAndApplied)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());

    // The export folder "\temp\pavork" is built from the program folder, so the files made here
    // carry a temporary path.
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
    // Closing flushes the buffered text; the form reads the outline by its path.
    file.close();

    QWidget mainWindow;
    std::string received;
    // The view is valid only during the call, so the bytes are copied into a string declared
    // before the receiver, which therefore outlives it.
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t, std::string_view bytes) {
                                                       received = bytes;
                                                       return platform::win::LResult(0);
                                                   });
    platform::ui::ScriptedUi ui;
    TMainForm form({platform::win::FormatHandle(platform::win::HandleOf(&mainWindow)), outline.toStdString()});
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    PumpEvents(300);
    TMyCanvas& canvas = form.Canvas();
    // 3000 x 2600 mm on 1500 x 1300 pixels is 2 mm per pixel. The divisors in toView rest on this
    // size.
    ASSERT_EQ(canvas.CanvasBitmap.size(), QSize(1500, 1300));

    // Turns canvas pixels into widget pixels. If Image1 were 750 wide, canvas x 100 would become
    // 100 * 750 / 1500 = 50.
    const auto toView = [&](QPoint c) {
        return QPoint(c.x() * form.Image1->width() / 1500, c.y() * form.Image1->height() / 1300);
    };
    // The first shape button draws rectangles by two separate clicks on opposite corners, not by a
    // drag.
    x11.Click(*form.ShapeButtons[0]);
    x11.Click(*form.Image1, toView({100, 100}));
    x11.Click(*form.Image1, toView({1400, 1200}));
    ASSERT_EQ(canvas.Objects.size(), 1u);
    canvas.SetMaterialBytes(RedMaterial());
    // A tile of 200 mm covers 100 canvas pixels at this scale.
    canvas.MaterialWidth = canvas.MaterialHeight = 200;
    canvas.CurrentFillMode = FillTile;
    // The drop must hit the laid surface: the door spans u 1550..2450, canvas x 775..1225, so x
    // 700 is inside the rectangle and left of the door.
    canvas.DropMaterial(toView({700, 300}).x(), toView({700, 300}).y());

    // The rectangle red on the wall, the door grey: cut out of the surface.
    const auto colourAt = [&](const QImage& frame, QPoint c) { return frame.pixelColor(form.Image1->mapTo(&form, toView(c))); };
    const auto shown = [&](const QImage& frame) {
        return colourAt(frame, {300, 600}).red() > 200 && colourAt(frame, {300, 600}).green() < 60 &&
               qGray(colourAt(frame, {1000, 900}).rgb()) < 200;
    };
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(form); },
        shown);
    QDir().mkpath("artifacts");
    // Saved before the colour check, so a failing run still leaves its picture to look at.
    ASSERT_TRUE(frame.save("artifacts/paverly-surface.png"));
    EXPECT_TRUE(shown(frame)) << "wall laid red, door cut out";

    x11.Click(*form.inputbtn);
    const std::string folder = platform::fs::ProgramPath("\\temp\\pavork");
    // Node 31 gives both file names, and matindex is passed on from the outline unchanged.
    EXPECT_EQ(received, "comm=ExportImage&mapfile=" + folder + "\\31.jpg&binfile=" + folder +
                            "\\31.pa&nodeid=31&matindex=1&");
    EXPECT_FALSE(form.isVisible());
    // The setting outlives this test, while the temporary folder is deleted when the test returns.
    platform::fs::SetProgramFolder({});
}

TEST(PaverlySurfaceX11Test, RealEditorDeliversItsResultThroughTheSocket)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());
    QTemporaryDir folder;
    const QString outline = folder.filePath(QStringLiteral("outer boundary.xml"));  // a blank in the path
    QFile file(outline);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This outline has no matindex attribute; the message expected below then carries matindex=0.
    file.write("<outerboundary nodeid=\"44\" width=\"2000\" height=\"1000\"><shape><vertex pos=\"0,0,0\"/>"
               "<vertex pos=\"2000,0,0\"/><vertex pos=\"2000,1000,0\"/><vertex pos=\"0,1000,0\"/></shape>"
               "</outerboundary>");
    file.close();
    QWidget mainWindow;
    std::string received;
    const platform::win::CopyDataReceiver receiver(platform::win::HandleOf(&mainWindow),
                                                   [&](std::uint64_t, std::string_view bytes) {
                                                       received = bytes;
                                                       return platform::win::LResult(0);
                                                   });
    ASSERT_TRUE(receiver.IsListening());
    QProcess editor;
    // The arguments go as a list, so the blank in the path needs no quoting. Their order is the
    // same as in the form's constructor above: handle, then outline.
    editor.start(QStringLiteral(PAVERLY_PATH),
                 {QString::fromStdString(platform::win::FormatHandle(platform::win::HandleOf(&mainWindow))), outline});
    // The widgets of another process can't be reached from here, so the window is recognised by
    // its size. The button's offset below holds for this size only: (747, 689) is 97 pixels from
    // the right edge and 17 from the bottom.
    const std::optional<QPoint> at = x11.WaitForWindowOfSize(QSize(844, 706));
    ASSERT_TRUE(at) << "the editor's window did not appear";
    PumpEvents(500);
    // "应用到场景": the last button of the right panel, at the window's bottom right.
    const QPoint apply = *at + QPoint(747, 689);
    QDir().mkpath("artifacts");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save("artifacts/paverly-process.png"));
    x11.Click(apply);
    // QProcess learns of the exit through this process's event loop, so events are pumped while
    // waiting.
    tests::support::PumpUntil([&] { return editor.state() == QProcess::NotRunning; });
    EXPECT_EQ(editor.state(), QProcess::NotRunning);
    // The separate process uses the folder of its own executable, not one set by this test.
    const std::string pavork = QFileInfo(QStringLiteral(PAVERLY_PATH)).absolutePath().toStdString() + "\\temp\\pavork";
    EXPECT_EQ(received, "comm=ExportImage&mapfile=" + pavork + "\\44.jpg&binfile=" + pavork +
                            "\\44.pa&nodeid=44&matindex=0&");
    if (editor.state() != QProcess::NotRunning)
        editor.kill();
}

}  // namespace
