// The painting overlay paints texts, arrow lines and pictures where they are asked for, starts
// every frame empty, and hands the driver only the tiles that hold something.
#include "quvavr/EngineDevice.h"
#include "quvavr/FrameOverlay.h"

#include <IVideoDriver.h>

#include <QImage>
#include <gtest/gtest.h>

namespace {

using irr::core::position2di;
using quvavr::OverlayFont;
using quvavr::PaintedOverlay;

// The bounding box of the pixels that are not transparent; empty for none.
QRect PaintedArea(const QImage& canvas)
{
    QRect area;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(canvas.pixel(x, y)) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

TEST(FrameOverlayTest, TextIsPaintedFromItsTopLeftCornerInItsSize)
{
    PaintedOverlay overlay;
    overlay.Begin({800, 600});
    EXPECT_TRUE(PaintedArea(overlay.Canvas()).isEmpty());
    overlay.DrawText(position2di(100, 50), "1、左键指定视点", OverlayFont{"宋体", 9.0f},
                     irr::video::SColor(0xFFFFFFFF));
    const QRect area = PaintedArea(overlay.Canvas());
    ASSERT_FALSE(area.isEmpty());
    EXPECT_GE(area.left(), 100);
    EXPECT_LE(area.left(), 104);
    EXPECT_GE(area.top(), 50);
    // 9 points at 96 pixels per inch are 12 pixels: one line of that height, several characters wide.
    EXPECT_LE(area.bottom(), 50 + 16);
    EXPECT_GE(area.height(), 7);
    EXPECT_GT(area.width(), 60);
    const QRgb inside = overlay.Canvas().pixel(area.center());
    EXPECT_TRUE(qAlpha(inside) == 0 || (qRed(inside) == qGreen(inside) && qGreen(inside) == qBlue(inside)))
        << "white, blended by its coverage";

    // The next frame starts empty.
    overlay.Begin({800, 600});
    EXPECT_TRUE(PaintedArea(overlay.Canvas()).isEmpty());
}

TEST(FrameOverlayTest, LinesAndPicturesLandWhereAsked)
{
    PaintedOverlay overlay;
    overlay.Begin({400, 300});
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0, 255));
    overlay.DrawImage(position2di(300, 200), picture);
    EXPECT_EQ(PaintedArea(overlay.Canvas()), QRect(300, 200, 20, 10));
    EXPECT_EQ(overlay.Canvas().pixel(310, 205), qRgb(255, 0, 0));

    overlay.Begin({400, 300});
    overlay.DrawArrowLine(position2di(50, 100), position2di(150, 100), 1.0f, irr::video::SColor(0xFFFF0000));
    const QRect line = PaintedArea(overlay.Canvas());
    EXPECT_GE(line.left(), 49);
    EXPECT_LE(line.right(), 151);
    EXPECT_LT(line.height(), 12) << "a line with its two arrow heads";
    EXPECT_GT(qAlpha(overlay.Canvas().pixel(100, 100)), 0);
}

TEST(FrameOverlayTest, DriverGetsTheTilesThatHoldSomething)
{
    auto engine = quvavr::CreateNullEngineDevice({800, 600});
    ASSERT_TRUE(engine);
    irr::video::IVideoDriver& driver = engine->Driver();
    PaintedOverlay overlay;

    const irr::u32 before = driver.getTextureCount();
    overlay.Begin({800, 600});
    overlay.End(driver);
    EXPECT_EQ(driver.getTextureCount(), before) << "nothing painted, nothing drawn";

    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    overlay.Begin({800, 600});
    overlay.DrawImage(position2di(240, 10), picture);  // across the first two tile columns
    overlay.End(driver);
    EXPECT_NE(driver.findTexture("quvavr.overlay.0.0"), nullptr);
    EXPECT_NE(driver.findTexture("quvavr.overlay.1.0"), nullptr);
    EXPECT_EQ(driver.findTexture("quvavr.overlay.2.0"), nullptr);
    EXPECT_EQ(driver.findTexture("quvavr.overlay.0.1"), nullptr);

    // Textures the driver dropped with a scene are made again.
    driver.removeAllTextures();
    overlay.Begin({800, 600});
    overlay.DrawImage(position2di(10, 10), picture);
    overlay.End(driver);
    EXPECT_NE(driver.findTexture("quvavr.overlay.0.0"), nullptr);
}

}  // namespace
