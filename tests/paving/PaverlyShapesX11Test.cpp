// The editor's real window on the X server: a ring, a polygon, a circle, a circle ring and a
// diamond drawn through the picture control with server-made mouse events (XTest) and a text
// turned by 90 degrees placed with "插入文字"; the shapes filled with a green material, the
// frame saved ("artifacts/paverly-every-kind.png" under the test's working folder) and
// compared by regions (the holes show the background). Its "保存图片" file is read back by a
// fresh process of this program, which checks the same regions in canvas pixels.
#include "paving/model/TMyCanvas.h"
#include "paving/model/TText.h"
#include "paving/tools/TManagerWD.h"
#include "paving/view/PictureControl.h"
#include "paving/view/Umainform.h"
#include "paving/view/Utextform.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace paverly_shapes_x11 {

using namespace paving;
using platform::ui::ModalResult;
using tests::support::MeanColour;

bool Close(const QColor& a, const QColor& b)
{
    return tests::support::NearColour(a.rgb(), b.rgb(), 40);
}

const QColor Green(0, 160, 0);
const QColor White(255, 255, 255);

// In canvas pixels of the 1000 mm scene at 1 mm a pixel.
struct Spot {
    const char* what;
    QPoint canvas;
    QColor colour;
};
const Spot Spots[] = {
    {"ring band", {105, 205}, Green},
    {"ring hole", {230, 205}, White},
    {"outside the ring", {50, 50}, White},
    {"polygon", {820, 140}, Green},
    {"polygon bounds, outside", {600, 300}, White},
    {"circle", {230, 530}, Green},
    {"circle bounds, outside", {140, 445}, White},
    {"circle ring band", {700, 600}, Green},
    {"circle ring hole", {700, 530}, White},
    {"diamond", {230, 830}, Green},
    {"diamond bounds, outside", {140, 775}, White},
};

// Blue pixels of the text in a canvas rectangle of a picture.
int BluePixels(const QImage& picture, const QRect& area)
{
    int blue = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            blue += c.blue() > 150 && c.red() < 120 && c.green() < 120 ? 1 : 0;
        }
    return blue;
}

// Where the turned text lies (left of and below its origin) and where it would lie unturned.
struct TextAreas {
    QRect turned;
    QRect unturned;
};
TextAreas AreasOf(QPoint origin, QSize box)
{
    return {QRect(origin.x() - box.height(), origin.y() + 2, box.height() - 2, box.width() - 4),
            QRect(origin.x() + 4, origin.y() + 2, box.width() - 4, box.height() - 4)};
}

PictureBlock GreenMaterial()
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Green);
    auto bytes = std::make_shared<QByteArray>();
    QBuffer buffer(bytes.get());
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(PaverlyShapesX11Test, EveryKindDrawnFilledAndSavedFromTheRealWindow)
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
    tests::support::PumpEvents(300);
    TMyCanvas& canvas = form.Canvas();
    ASSERT_EQ(canvas.CanvasBitmap.size(), QSize(1000, 1000));

    const auto toView = [&](QPoint c) {
        return QPoint((c.x() * form.Image1->width() + 500) / 1000, (c.y() * form.Image1->height() + 500) / 1000);
    };
    const auto canvasMove = [&](QPoint c) { x11.MoveTo(form.Image1->mapToGlobal(toView(c))); };
    const auto canvasClick = [&](QPoint c) { x11.Click(form.Image1->mapToGlobal(toView(c))); };
    // Buttons in the window's order: rectangle, circle, ring, circle ring, diamond, polygon.
    const auto shape = [&](int index) {
        x11.Click(*form.ShapeButtons[std::size_t(index)]);
        ASSERT_TRUE(form.ShapeButtons[std::size_t(index)]->isChecked());
    };

    shape(2);  // ring: the first rectangle, then the width 50 pixels inward
    canvasClick({80, 80});
    canvasMove({380, 330});
    canvasClick({380, 330});
    canvasMove({130, 130});
    canvasClick({130, 130});
    shape(5);  // polygon: three corners, closed by snapping onto the first
    canvasClick({550, 80});
    canvasMove({900, 80});
    canvasClick({900, 80});
    canvasMove({900, 330});
    canvasClick({900, 330});
    canvasMove({560, 90});
    canvasClick({560, 90});
    shape(1);  // circle of radius 100
    canvasClick({230, 530});
    canvasMove({290, 610});
    canvasClick({290, 610});
    shape(3);  // circle ring: radii 100, then 40
    canvasClick({700, 530});
    canvasMove({800, 530});
    canvasClick({800, 530});
    canvasMove({740, 530});
    canvasClick({740, 530});
    shape(4);  // diamond 200 x 120
    canvasClick({230, 830});
    canvasMove({330, 770});
    canvasClick({330, 770});
    x11.Click(*form.ShapeButtons[4]);  // released again
    ASSERT_EQ(canvas.Objects.size(), 5u);
    EXPECT_EQ(canvas.CurrentTool, nullptr);

    // A text turned by 90 degrees, blue and large.
    ui.AnswerModal([&](QDialog& dialog) {
        auto& textform = dynamic_cast<Ttextform&>(dialog);
        textform.textbox->setText(QStringLiteral("文字"));
        textform.angle->setText(QStringLiteral("90"));
        ui.AnswerFontDialog({"黑体", 36, false, false, false, false, {0, 0, 255}});
        textform.btncolor->click();
        textform.btnok->click();
        return ModalResult::Ok;
    });
    x11.Click(*form.btnword);
    ASSERT_NE(canvas.CurrentTool, nullptr);
    canvasMove({620, 700});
    canvasClick({600, 700});
    ASSERT_EQ(canvas.Objects.size(), 6u);
    EXPECT_EQ(form.ListLines(), (std::vector<std::string>{"矩形环区域1", "多边形区域1", "圆形区域1", "圆形环区域1",
                                                          "菱形区域1", "文字1"}));
    const auto& text = static_cast<const TText&>(*canvas.Objects[5]);
    EXPECT_EQ(text.TextAngle, 90);
    EXPECT_LE((text.Position - QPoint(600, 700)).manhattanLength(), 4);

    // The material panel's drop on each shape.
    canvas.SetMaterialBytes(GreenMaterial());
    canvas.MaterialWidth = canvas.MaterialHeight = 100;
    canvas.CurrentFillMode = FillTile;
    for (const QPoint inside : {QPoint(105, 205), QPoint(820, 140), QPoint(230, 530), QPoint(700, 600), QPoint(230, 830)}) {
        canvas.DropMaterial(toView(inside).x(), toView(inside).y());
        EXPECT_EQ(canvas.CurrentTool, nullptr);
    }
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(canvas.Objects[i]->HasPicture, 1) << canvas.Objects[i]->TypeName;

    const auto onFrame = [&](QPoint c) { return form.Image1->mapTo(&form, toView(c)); };
    const QImage frame = tests::support::GrabUntil(
        [&] { return tests::support::RepaintedFrame(form); },
        [&](const QImage& frame) {
            bool matched = frame.size() == form.size();
            for (const Spot& spot : Spots)
                matched = matched && Close(MeanColour(frame, onFrame(spot.canvas)), spot.colour);
            return matched;
        });
    QDir().mkpath("artifacts");
    ASSERT_TRUE(frame.save("artifacts/paverly-every-kind.png"));
    for (const Spot& spot : Spots) {
        SCOPED_TRACE(spot.what);
        const QColor seen = MeanColour(frame, onFrame(spot.canvas));
        EXPECT_TRUE(Close(seen, spot.colour)) << seen.name().toStdString();
    }
    const TextAreas areas = AreasOf(text.Position, text.Bounds.size());
    EXPECT_GT(BluePixels(canvas.CanvasBitmap, areas.turned), 30);
    EXPECT_EQ(BluePixels(canvas.CanvasBitmap, areas.unturned), 0);

    // "保存图片" as BMP, read back by a fresh process.
    const QString saved = QDir("artifacts").absoluteFilePath("paverly-every-kind-saved");
    ui.AnswerFileDialog(saved.toStdString(), 2);
    form.NSavePicClick();
    ASSERT_TRUE(QFile::exists(saved + ".bmp"));
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PAVERLY_SAVED_KINDS", saved + ".bmp");
    environment.insert("PAVERLY_TEXT_AT", QStringLiteral("%1,%2,%3,%4")
                                              .arg(text.Position.x())
                                              .arg(text.Position.y())
                                              .arg(text.Bounds.width())
                                              .arg(text.Bounds.height()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PaverlyKindsReadBack.*"});
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAll().toStdString();
    EXPECT_TRUE(reader.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
}

// Run by the test above in a process of its own.
TEST(PaverlyKindsReadBack, SavedPictureShowsTheSameRegions)
{
    const QString path = qEnvironmentVariable("PAVERLY_SAVED_KINDS");
    if (path.isEmpty())
        GTEST_SKIP() << "started by EveryKindDrawnFilledAndSavedFromTheRealWindow";
    const QImage picture(path, "BMP");
    ASSERT_EQ(picture.size(), QSize(1000, 1000));
    for (const Spot& spot : Spots) {
        SCOPED_TRACE(spot.what);
        const QColor seen = MeanColour(picture, spot.canvas);
        EXPECT_TRUE(Close(seen, spot.colour)) << seen.name().toStdString();
    }
    const QStringList at = qEnvironmentVariable("PAVERLY_TEXT_AT").split(',');
    ASSERT_EQ(at.size(), 4);
    const TextAreas areas = AreasOf(QPoint(at[0].toInt(), at[1].toInt()), QSize(at[2].toInt(), at[3].toInt()));
    EXPECT_GT(BluePixels(picture, areas.turned), 30);
    EXPECT_EQ(BluePixels(picture, areas.unturned), 0);
}

}  // namespace paverly_shapes_x11
