// The swatch paints its colour inside a one-pixel black border, white before any colour is set,
// and shows a new colour on the next paint.
#include "lib3d/dialogs/CColorSwatch.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage Grab(lib3d::CColorSwatch& swatch)
{
    return swatch.grab().toImage();
}

TEST(CColorSwatch, PaintsItsColourInsideABlackBorder)
{
    lib3d::CColorSwatch swatch;
    swatch.resize(40, 20);
    QImage picture = Grab(swatch);
    ASSERT_EQ(picture.size(), QSize(40, 20));
    EXPECT_EQ(picture.pixelColor(20, 10), QColor(Qt::white));
    for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 19), QPoint(39, 19), QPoint(20, 0)})
        EXPECT_EQ(picture.pixelColor(corner), QColor(Qt::black)) << corner.x() << "," << corner.y();

    swatch.SetColor(0x00336699);  // 0x00BBGGRR: red 0x99, green 0x66, blue 0x33
    EXPECT_EQ(swatch.Color(), 0x00336699u);
    picture = Grab(swatch);
    EXPECT_EQ(picture.pixelColor(20, 10), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(picture.pixelColor(0, 10), QColor(Qt::black));
}

}  // namespace
