// The material panel in the editor's real window on the X server: a catalogue product taken
// through a picker, its thumbnail dragged with server-made mouse events (XTest) onto a
// rectangle of the view, which then shows the material; the frame is saved
// ("artifacts/paverly-material-panel.png" under the test's working folder).
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace paving;

struct CloseMaterialDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

TEST(PaverlyMaterialX11Test, ThumbnailDraggedOntoARectangleLaysTheMaterial)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    const std::unique_ptr<Display, CloseMaterialDisplay> display(XOpenDisplay(nullptr));
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(display && XTestQueryExtension(display.get(), &event, &error, &major, &minor));
    QTemporaryDir program;
    platform::fs::SetProgramFolder(program.path().toStdString());
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("WebBase")));
    QImage tile(40, 40, QImage::Format_RGB32);
    tile.fill(qRgb(20, 170, 40));
    ASSERT_TRUE(tile.save(program.filePath(QStringLiteral("WebBase/g1.jpg")), "JPG"));

    platform::ui::ScriptedUi ui;
    TMainForm form;
    form.move(0, 0);
    form.show();
    tests::support::PumpUntilExposed(form);
    tests::support::PumpEvents(300);
    TMyCanvas& canvas = form.Canvas();
    auto region = std::make_shared<TRegion>(canvas);
    region->TopLeft = {200, 200};
    region->BottomRight = {800, 800};
    region->BuildPath();
    region->UpdateBounds();
    canvas.AddObject(region);
    canvas.Render();
    form.SetWebProductPicker({[](const std::string&) -> std::optional<std::string> {
                                  return "PartsID=7&PartsNumber=g1&PartsSpecs=200*200";
                              },
                              {}},
                             "http://127.0.0.1:9/newpartsbase/partsbasem.html");
    form.Btnselectimg->click();
    tests::support::PumpEvents(200);

    // Press on the thumbnail; the moves and the release come from timers, inside the drag's loop.
    const QPoint from = form.Image2->mapToGlobal(form.Image2->rect().center());
    const QPoint to = form.Image1->mapToGlobal(QPoint(form.Image1->width() / 2, form.Image1->height() / 2));
    XTestFakeMotionEvent(display.get(), -1, from.x(), from.y(), 0);
    XTestFakeButtonEvent(display.get(), 1, True, 0);
    XSync(display.get(), False);
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        QTimer::singleShot(100 + 60 * step, [&display, at] {
            XTestFakeMotionEvent(display.get(), -1, at.x(), at.y(), 0);
            XSync(display.get(), False);
        });
    }
    QTimer::singleShot(900, [&display] {
        XTestFakeButtonEvent(display.get(), 1, False, 0);
        XSync(display.get(), False);
    });
    tests::support::PumpEvents(1500);

    EXPECT_EQ(region->HasPicture, 1);
    EXPECT_EQ(region->MaterialWidth, 200);
    form.repaint();
    tests::support::PumpEvents(200);
    const QImage frame = form.screen()->grabWindow(form.winId()).toImage();
    QDir().mkpath(QStringLiteral("artifacts"));
    ASSERT_TRUE(frame.save(QStringLiteral("artifacts/paverly-material-panel.png")));
    const QRgb middle = frame.pixel(form.Image1->mapTo(&form, QPoint(form.Image1->width() / 2, form.Image1->height() / 2)));
    EXPECT_GT(qGreen(middle), 120);
    EXPECT_LT(qRed(middle), 90);
    platform::fs::SetProgramFolder({});
}

}  // namespace
