// The image tool on the X server as a user drives it: a photographed checkerboard tile opened,
// the four perspective handles dragged onto its corners, then straightened, turned freely, made
// seamless, and shown in the picture viewer; each step saved as a picture in the build tree.
#include "designer/Uformhxpreview.h"
#include "designer/Uformimage.h"
#include "designer/Uformmaptool.h"
#include "designer/Uformshow.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/Artifact.h"
#include "tests/support/PumpEvents.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>

namespace designer {
namespace {

using tests::support::Artifact;

// The pump's result is dropped, so a window that is never exposed does not fail here. The last
// processEvents handles what is still queued after exposure.
void WaitExposed(QWidget& window)
{
    window.show();
    (void)tests::support::PumpUntilExposed(window);
    QApplication::processEvents();
}

// Shows the window first, so callers need not; the grab is returned as well as saved, so that a
// test can count its pixels.
QImage ToolShot(QWidget& window, const QString& name)
{
    WaitExposed(window);
    const QImage picture = window.grab().toImage();
    EXPECT_TRUE(picture.save(Artifact(name))) << name.toStdString();
    return picture;
}

int Count(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    // Alpha is masked off on both sides, and the match is exact: a line pixel blended by smoothing
    // is not counted.
    return count;
}

// A 6 × 6 checkerboard seen at an angle: a trapezoid on a grey table.
constexpr QPoint TileCorners[4] = {{170, 60}, {430, 60}, {560, 400}, {40, 400}};

QImage Photo()
{
    QImage photo(600, 450, QImage::Format_RGB32);
    photo.fill(qRgb(150, 150, 140));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    QTransform map;
    QPolygonF quad;
    for (const QPoint& p : TileCorners)
        quad << QPointF(p);
    // The unit square's corners go to the quad's points in order, so TileCorners must run
    // clockwise from the top left.
    EXPECT_TRUE(QTransform::squareToQuad(quad, map));
    painter.setPen(Qt::NoPen);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Even cells are dark, so cell (0, 0) is dark and (1, 0) light, which the grey checks
            // after straightening rely on.
            painter.setBrush((x + y) % 2 ? QColor(230, 200, 120) : QColor(90, 40, 20));
            // Scaling comes first: cell (1, 0) becomes 1/6 to 2/6 of the unit square, and only
            // then does the perspective apply.
            painter.drawPolygon(QTransform::fromScale(1.0 / 6, 1.0 / 6).map(QPolygonF(QRectF(x, y, 1, 1))) * map);
        }
    return photo;
}

// Drags a handle so that its centre lands on `to` (image-area coordinates).
void DragCentreTo(QWidget* handle, QPoint to)
{
    // The handle takes the move position as the shift of its centre, without subtracting the press
    // point (6, 6). From the picture's top left to the first tile corner that is (170, 60).
    const QPoint inside = to - imagetools::HandleCentre(handle->pos());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(6, 6), handle->mapToGlobal(QPointF(6, 6)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(inside), handle->mapToGlobal(QPointF(inside)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(6, 6), handle->mapToGlobal(QPointF(6, 6)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &release);
}

TEST(MaptoolX11, StraightenTurnAndMakeSeamless)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string previousFolder = platform::fs::GetProgramFolder();
    // ProgramPath resolves against this folder, so "\\photo.bmp" below is the file saved here.
    platform::fs::SetProgramFolder(folder.path().toStdString());
    const QString photoPath = folder.path() + QStringLiteral("/photo.bmp");
    ASSERT_TRUE(Photo().save(photoPath, "BMP"));
    platform::ui::ScriptedUi ui;

    TFormMaptool tool;
    WaitExposed(tool);
    // Queued before the click, because the click itself asks for the file.
    ui.AnswerFileDialog(platform::fs::ProgramPath("\\photo.bmp"));
    tool.SButtonImageFile->click();
    ASSERT_EQ(tool.Picture().size(), QSize(600, 450));
    // At scale 1 a picture pixel is a view pixel, so TileCorners can be added to the view position
    // unscaled.
    ASSERT_EQ(tool.ViewScale, 1.0f);

    tool.SButtonSkew->click();
    // Nodes 0 to 3 are the corners, clockwise from the top left like TileCorners.
    for (int i = 0; i < 4; ++i)
        DragCentreTo(tool.nodes[i], tool.PictureRect.topLeft() + TileCorners[i]);
    const QImage perspective = ToolShot(tool, QStringLiteral("maptool-perspective.png"));
    EXPECT_GT(Count(perspective, qRgb(255, 0, 255)), 600);  // the quadrilateral's lines

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&tool, &enter);
    // The corners span x 40 to 560 and y 60 to 400; with both ends counted that is 521 × 341.
    ASSERT_EQ(tool.Picture().size(), QSize(521, 341));
    // Straightened: the middle of the first cell is dark, of the second light.
    EXPECT_LT(qGray(tool.Picture().pixel(43, 28)), 80);
    // A cell is about 87 × 57 pixels, so the centres lie near x 43 and 130, y 28. The painted
    // greys are about 54 and 197, well clear of both limits.
    EXPECT_GT(qGray(tool.Picture().pixel(130, 28)), 170);
    ToolShot(tool, QStringLiteral("maptool-straightened.png"));

    // Enter has already applied the straightening but leaves the confirm buttons up; this click
    // puts them away before the next mode.
    tool.BitBtnOk->click();
    tool.SButtonDRot->click();
    const QPoint node1 = imagetools::HandleCentre(tool.nodes[0]->pos());
    // Only the direction counts, since the corner keeps its distance from node1: atan(260 / 450)
    // is about 30 degrees.
    DragCentreTo(tool.nodes[1], node1 + QPoint(450, 260));  // about 30 degrees
    ToolShot(tool, QStringLiteral("maptool-rotation.png"));
    // Cancelling drops the turn, so the seamless step starts from the straightened picture.
    tool.BitBtnEsc->click();
    ASSERT_EQ(tool.Picture().size(), QSize(521, 341));

    TFormFlower flower;
    flower.SourcePicture = tool.Picture();
    WaitExposed(flower);
    flower.Xtbar->setValue(40);
    flower.Ytbar->setValue(30);
    // Each bar's value is taken off its side: 521 - 40 = 481 and 341 - 30 = 311.
    EXPECT_EQ(flower.Tile().size(), QSize(481, 311));
    ToolShot(flower, QStringLiteral("flower.png"));
    flower.hide();

    TFormHxImage viewer;
    viewer.ImageParts->SetPicture(flower.Tile());
    ToolShot(viewer, QStringLiteral("hximage.png"));
    platform::fs::SetProgramFolder(previousFolder);
}

}  // namespace
}  // namespace designer
