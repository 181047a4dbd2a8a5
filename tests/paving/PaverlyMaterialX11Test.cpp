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
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace paving;

// The rectangle is put into the model by code and the picker is a lambda, so only the drag itself
// goes through the X server. The checks then run from the model's fields to the pixels on screen.
TEST(PaverlyMaterialX11Test, ThumbnailDraggedOntoARectangleLaysTheMaterial)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());
    QTemporaryDir program;
    platform::fs::SetProgramFolder(program.path().toStdString());
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("WebBase")));
    // The file's base name is the PartsNumber the picker returns below, g1.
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
    // On a 1000 pixel canvas the view's middle is 500,500, well inside 200 to 800, so the drop
    // lands on this rectangle even with rounding.
    region->TopLeft = {200, 200};
    region->BottomRight = {800, 800};
    // The corners are set directly rather than by a drawing tool, so path and bounds are derived
    // from them here, before the canvas gets the object.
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

    x11.DragAndDrop(form.Image2->mapToGlobal(form.Image2->rect().center()),
                    form.Image1->mapToGlobal(QPoint(form.Image1->width() / 2, form.Image1->height() / 2)));

    // The width of 200 comes from the 200*200 in PartsSpecs, not from the 40 pixel picture.
    EXPECT_EQ(region->HasPicture, 1);
    EXPECT_EQ(region->MaterialWidth, 200);
    // grabWindow reads what the screen holds, so the repaint and the pumped events come first.
    form.repaint();
    tests::support::PumpEvents(200);
    const QImage frame = form.screen()->grabWindow(form.winId()).toImage();
    QDir().mkpath(QStringLiteral("artifacts"));
    ASSERT_TRUE(frame.save(QStringLiteral("artifacts/paverly-material-panel.png")));
    const QRgb middle = frame.pixel(form.Image1->mapTo(&form, QPoint(form.Image1->width() / 2, form.Image1->height() / 2)));
    // Loose limits leave room for JPEG loss around the tile's 20,170,40; a white background would
    // pass the green limit but fail the red one.
    EXPECT_GT(qGreen(middle), 120);
    EXPECT_LT(qRed(middle), 90);
    // The folder setting outlives this test's locals, while QTemporaryDir deletes its directory on
    // leaving.
    platform::fs::SetProgramFolder({});
}

}  // namespace
