// The editor's real window drawn as a user draws: shapes dragged out with the button held, the
// status bar telling what the next click of a ring sets, a ring left without its width not kept,
// a finished ring's hole in the frame and in the saved picture, a circle kept on the surface,
// a second rectangle that leaves the first alone, and "退出" offering to save a changed design;
// the list and the canvas as one selection that "铺贴" lays on, a ring kept on the surface, and
// Escape dropping a shape half drawn.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/model/TRegion.h"
#include "paving/view/ObjectListBox.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QAction>
#include <QBuffer>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace paverly_drawing_x11 {

using namespace paving;

using tests::support::PumpEvents;

bool Near(const QColor& a, const QColor& b)
{
    return tests::support::NearColour(a.rgb(), b.rgb(), 30);
}

TEST(PaverlyDrawingX11Test, ShapesDrawnAsAUserDrawsThem)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());

    platform::ui::ScriptedUi ui;
    TMainForm form;
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    PumpEvents(300);
    TMyCanvas& canvas = form.Canvas();
    ASSERT_EQ(canvas.CanvasBitmap.size(), QSize(1000, 1000));

    const auto toView = [&](QPoint c) {
        return QPoint((c.x() * form.Image1->width() + 500) / 1000, (c.y() * form.Image1->height() + 500) / 1000);
    };
    const auto onScreen = [&](QPoint c) { return form.Image1->mapToGlobal(toView(c)); };
    const auto moveTo = [&](QPoint c) { x11.MoveTo(onScreen(c)); };
    const auto click = [&](QPoint c) { x11.Click(onScreen(c)); };
    const auto dragOut = [&](QPoint from, QPoint to) { x11.Drag(onScreen(from), onScreen(to)); };
    // A shape button pressed: down when it was up, up again when it was down.
    const auto shape = [&](int index) { x11.Click(*form.ShapeButtons[std::size_t(index)]); };
    // Canvas points reached through the view are exact within its rounding.
    const auto about = [](QPoint seen, QPoint meant) { return (seen - meant).manhattanLength() <= 3; };
    const auto hintNow = [&] { return form.statusPanels[4]->text().toStdString(); };

    // A ring: the outer rectangle dragged out, then a click with no width chosen keeps nothing.
    shape(2);
    EXPECT_NE(hintNow().find("外框"), std::string::npos) << hintNow();
    dragOut({80, 80}, {380, 330});
    EXPECT_NE(hintNow().find("环宽"), std::string::npos) << hintNow();
    click({380, 330});
    EXPECT_TRUE(canvas.Objects.empty());
    EXPECT_NE(hintNow().find("还没有环宽"), std::string::npos) << hintNow();
    // The pointer 50 pixels inside chooses the width; the next click finishes the ring.
    moveTo({130, 135});
    click({130, 130});
    ASSERT_EQ(canvas.Objects.size(), 1u);
    const auto& ring = dynamic_cast<const TRectRingRegion&>(*canvas.Objects[0]);
    EXPECT_TRUE(ring.HasHole());
    EXPECT_TRUE(about(ring.TopLeft, {80, 80}));
    EXPECT_TRUE(about(ring.BottomRight, {380, 330}));
    EXPECT_TRUE(about(ring.InnerCorner, {130, 130}));
    EXPECT_FALSE(ring.HitTest(230, 205));

    // A rectangle dragged out, then the pointer away and a second one: the first stays as drawn.
    shape(0);
    dragOut({500, 100}, {700, 300});
    ASSERT_EQ(canvas.Objects.size(), 2u);
    moveTo({820, 640});
    dragOut({800, 600}, {900, 700});
    ASSERT_EQ(canvas.Objects.size(), 3u);
    EXPECT_TRUE(about(dynamic_cast<const TRegion&>(*canvas.Objects[1]).BottomRight, {700, 300}));
    EXPECT_TRUE(about(dynamic_cast<const TRegion&>(*canvas.Objects[2]).TopLeft, {800, 600}));

    // A circle pulled far past the surface's edge ends at the edge.
    shape(1);
    dragOut({200, 850}, {20, 999});
    ASSERT_EQ(canvas.Objects.size(), 4u);
    const QRect circle = canvas.Objects[3]->Bounds;
    EXPECT_TRUE(QRect(0, 0, 1000, 1000).contains(circle)) << circle.x() << "," << circle.y() << " " << circle.width();
    EXPECT_GT(circle.width(), 250);
    shape(1);  // released again
    EXPECT_EQ(canvas.CurrentTool, nullptr);

    // The hole shows the background in the frame and in the picture "保存" writes beside the design.
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(form); },
        [&](const QImage& grabbed) {
            return Near(grabbed.pixelColor(form.Image1->mapTo(&form, toView({230, 205}))), Qt::white)
                   && !Near(grabbed.pixelColor(form.Image1->mapTo(&form, toView({100, 205}))), Qt::white);
        });
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/paverly-ring-hole.png"));
    EXPECT_TRUE(Near(frame.pixelColor(form.Image1->mapTo(&form, toView({230, 205}))), Qt::white));
    EXPECT_FALSE(Near(frame.pixelColor(form.Image1->mapTo(&form, toView({100, 205}))), Qt::white));

    QTemporaryDir folder;
    ui.AnswerFileDialog(folder.filePath(QStringLiteral("ring.pa")).toStdString());
    form.NSaveFileClick();
    const QImage saved(folder.filePath(QStringLiteral("ring.jpg")));
    ASSERT_FALSE(saved.isNull());
    const auto inSaved = [&](QPoint c) {
        return saved.pixelColor(c.x() * saved.width() / 1000, c.y() * saved.height() / 1000);
    };
    EXPECT_TRUE(Near(inSaved({230, 205}), Qt::white));
    EXPECT_FALSE(Near(inSaved({100, 205}), Qt::white));

    // A change after the save: "退出" asks; Cancel stays, No leaves without saving.
    shape(0);
    dragOut({500, 400}, {600, 500});
    shape(0);  // released again
    ASSERT_EQ(canvas.Objects.size(), 5u);
    QAction* quit = form.findChild<QAction*>(QStringLiteral("N5"));
    ASSERT_NE(quit, nullptr);
    ui.AnswerMessageBox(platform::ui::Answer::Cancel);
    quit->trigger();
    PumpEvents(150);
    EXPECT_TRUE(form.isVisible());
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "铺贴设计已修改，是否保存？");
    ui.AnswerMessageBox(platform::ui::Answer::No);
    quit->trigger();
    PumpEvents(150);
    EXPECT_FALSE(form.isVisible());
}

TEST(PaverlyDrawingX11Test, OneSelectionForListAndCanvasShapesOnTheSurfaceAndEscapeMidShape)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    tests::support::X11Gestures x11;
    ASSERT_TRUE(x11.Ready());

    platform::ui::ScriptedUi ui;
    TMainForm form;
    form.move(0, 0);
    form.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(form));
    PumpEvents(300);
    TMyCanvas& canvas = form.Canvas();
    const auto toView = [&](QPoint c) {
        return QPoint((c.x() * form.Image1->width() + 500) / 1000, (c.y() * form.Image1->height() + 500) / 1000);
    };
    const auto onScreen = [&](QPoint c) { return form.Image1->mapToGlobal(toView(c)); };
    const auto shape = [&](int index) { x11.Click(*form.ShapeButtons[std::size_t(index)]); };
    const auto clickLine = [&](int row) {
        QListWidget& list = *form.objslist;
        x11.Click(list.viewport()->mapToGlobal(list.visualItemRect(list.item(row)).center()));
    };

    // Two rectangles, then a tile chosen: a line of the list is what "铺贴" lays on.
    shape(0);
    x11.Drag(onScreen({100, 100}), onScreen({300, 300}));
    x11.Drag(onScreen({500, 100}), onScreen({700, 300}));
    ASSERT_EQ(canvas.Objects.size(), 2u);
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::darkRed);
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    canvas.SetMaterialBytes(bytes);
    shape(0);  // released
    clickLine(0);
    x11.Click(*form.btnpaint);
    EXPECT_EQ(canvas.Objects[0]->HasPicture, 1);
    EXPECT_EQ(canvas.Objects[1]->HasPicture, 0);

    // A rectangle drawn now is the selection, in the list too, and takes the tile.
    shape(0);
    x11.Drag(onScreen({100, 500}), onScreen({300, 700}));
    ASSERT_EQ(canvas.Objects.size(), 3u);
    EXPECT_EQ(form.objslist->currentRow(), 2);
    x11.Click(*form.btnpaint);
    EXPECT_EQ(canvas.Objects[2]->HasPicture, 1);
    EXPECT_EQ(canvas.Objects[1]->HasPicture, 0);

    // Escape half-way through a rectangle started over the second: the arrow keys then move
    // that rectangle, not the one never finished.
    const QRect second = canvas.Objects[1]->Bounds;
    x11.Click(onScreen({600, 200}));
    x11.MoveTo(onScreen({800, 400}));
    x11.Key("Escape");
    EXPECT_TRUE(canvas.TempObjects.empty());
    x11.Key("Left");
    EXPECT_EQ(canvas.Objects[1]->Bounds, second.translated(-1, 0));

    // A circle ring whose second circle is pulled towards a far corner stays on the surface.
    shape(3);
    x11.Click(onScreen({850, 850}));
    x11.MoveTo(onScreen({880, 850}));
    x11.Click(onScreen({880, 850}));
    x11.MoveTo(onScreen({990, 995}));
    x11.Click(onScreen({990, 990}));
    ASSERT_EQ(canvas.Objects.size(), 4u);
    const QRect ring = canvas.Objects[3]->Bounds;
    EXPECT_TRUE(QRect(0, 0, 1001, 1001).contains(ring)) << ring.x() << "," << ring.y() << " " << ring.width();
    EXPECT_GT(ring.width(), 200);
    QDir().mkpath("artifacts");
    EXPECT_TRUE(form.grab().save("artifacts/paverly-one-selection.png"));
}

}  // namespace paverly_drawing_x11
