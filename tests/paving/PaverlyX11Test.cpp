// The editor's real window on the X server: three rectangles drawn through the picture control
// with mouse events made by the server (XTest), filled with a half red, half blue material in
// the three laying patterns, the frame saved ("artifacts/paverly-laid-rectangles.png" under the
// test's working folder) and compared by regions. Its "保存图片" file is then read back by a
// fresh process of this program, which checks the same regions in canvas pixels.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRegion.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace paving;
using tests::support::MeanColour;
using tests::support::PumpEvents;

bool Near(const QColor& a, const QColor& b)
{
    return tests::support::NearColour(a.rgb(), b.rgb(), 40);
}

// Where each pattern puts which half of the material, in canvas pixels of the 1000 mm scene.
struct Region {
    const char* what;
    QPoint canvas;
    QColor colour;
};
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const Region Regions[] = {
    {"tiles: first copy, left half", {140, 250}, Red},
    {"tiles: first copy, right half", {210, 250}, Blue},
    {"tiles: second copy, left half", {290, 250}, Red},
    {"whole: left half", {620, 250}, Red},
    {"whole: right half", {830, 250}, Blue},
    {"running bond: first course", {150, 600}, Red},
    {"running bond: first course, right", {250, 600}, Blue},
    {"running bond: second course shifted", {150, 700}, Blue},
    {"running bond: second course, right", {250, 700}, Red},
    {"between the rectangles", {470, 470}, White},
};

PictureBlock HalvesMaterial()
{
    QImage picture(60, 30, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 30, 30, Red);
    painter.fillRect(30, 0, 30, 30, Blue);
    painter.end();
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PaverlyX11Test, RectanglesDrawnAndLaidInTheRealWindow)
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

    x11.Click(*form.ShapeButtons[0]);
    ASSERT_TRUE(form.ShapeButtons[0]->isChecked());
    const std::pair<QPoint, QPoint> drawn[] = {{{100, 100}, {400, 400}}, {{550, 100}, {900, 400}}, {{100, 550}, {900, 900}}};
    QImage drawing;
    for (const auto& [from, to] : drawn) {
        x11.Click(onScreen(from));
        x11.MoveTo(onScreen(to));
        if (drawing.isNull()) {
            // Mid-draw: the black outline and the live width and height labels.
            form.repaint();
            PumpEvents(100);
            drawing = form.screen()->grabWindow(form.winId()).toImage();
        }
        x11.Click(onScreen(to));
    }
    QDir().mkpath("artifacts");
    ASSERT_TRUE(drawing.save("artifacts/paverly-drawing.png"));
    // "300mm" under the middle of the top edge, "300mm" right of the middle of the right edge.
    const auto darkPixels = [&](QPoint canvasFrom, QPoint canvasTo) {
        const QRect area(form.Image1->mapTo(&form, toView(canvasFrom)), form.Image1->mapTo(&form, toView(canvasTo)));
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(drawing.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkPixels({255, 104}, {320, 125}), 15);
    EXPECT_GT(darkPixels({404, 254}, {470, 275}), 15);
    EXPECT_EQ(darkPixels({150, 150}, {350, 350}), 0);
    x11.Key("Escape");
    ASSERT_EQ(canvas.Objects.size(), 3u);
    ASSERT_FALSE(form.ShapeButtons[0]->isChecked());
    EXPECT_EQ(canvas.CurrentTool, nullptr);

    // Right clicks: the object menu over a rectangle, the background menu beside them.
    x11.Click(onScreen({200, 200}), 3);
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().menuName, "ObjectMenu");
    EXPECT_EQ(ui.Records().back().menuItems, (std::vector<std::string>{"删除", "属性", "复制"}));
    x11.Click(onScreen({470, 470}), 3);
    EXPECT_EQ(ui.Records().back().menuName, "BackgroundMenu");
    EXPECT_EQ(ui.Records().back().menuItems, std::vector<std::string>{"属性"});

    // The material panel's drop, as it reaches the canvas: the same material in three patterns.
    canvas.SetMaterialBytes(HalvesMaterial());
    const struct {
        int mode;
        int widthMm;
        int heightMm;
    } fills[] = {{FillTile, 150, 150}, {FillWhole, 600, 300}, {FillRunningBond, 200, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        canvas.MaterialWidth = fills[i].widthMm;
        canvas.MaterialHeight = fills[i].heightMm;
        canvas.CurrentFillMode = fills[i].mode;
        const QRect bounds = canvas.Objects[i]->Bounds;
        canvas.DropMaterial(toView(bounds.center()).x(), toView(bounds.center()).y());
        EXPECT_EQ(canvas.Objects[i]->FillMode, fills[i].mode);
    }
    // The corners the mouse gave, in canvas pixels: the regions below assume them within a few.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& region = static_cast<const TRegion&>(*canvas.Objects[i]);
        EXPECT_LE((region.TopLeft - drawn[i].first).manhattanLength(), 4);
        EXPECT_LE((region.BottomRight - drawn[i].second).manhattanLength(), 4);
    }

    const auto onFrame = [&](QPoint c) { return form.Image1->mapTo(&form, toView(c)); };
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(form); },
        [&](const QImage& frame) {
            bool matched = frame.size() == form.size();
            for (const Region& region : Regions)
                matched = matched && Near(MeanColour(frame, onFrame(region.canvas)), region.colour);
            return matched;
        });
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/paverly-laid-rectangles.png"));
    for (const Region& region : Regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(frame, onFrame(region.canvas));
        EXPECT_TRUE(Near(seen, region.colour)) << seen.name().toStdString();
    }

    // "保存图片" with the BMP filter, read back by a fresh process.
    const QString saved = QDir("artifacts").absoluteFilePath("paverly-saved");
    ui.AnswerFileDialog(saved.toStdString(), 2);
    form.NSavePicClick();
    ASSERT_TRUE(QFile::exists(saved + ".bmp"));
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PAVERLY_SAVED_PICTURE", saved + ".bmp");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PaverlyPictureReadBack.*"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAll().toStdString();
    EXPECT_TRUE(reader.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
}

// Run by the test above in a process of its own.
TEST(PaverlyPictureReadBack, SavedPictureShowsTheSameRegions)
{
    const QString path = qEnvironmentVariable("PAVERLY_SAVED_PICTURE");
    if (path.isEmpty())
        GTEST_SKIP() << "started by RectanglesDrawnAndLaidInTheRealWindow";
    const QImage picture(path, "BMP");
    ASSERT_EQ(picture.size(), QSize(1000, 1000));
    for (const Region& region : Regions) {
        SCOPED_TRACE(region.what);
        const QColor seen = MeanColour(picture, region.canvas);
        EXPECT_TRUE(Near(seen, region.colour)) << seen.name().toStdString();
    }
}

}  // namespace
