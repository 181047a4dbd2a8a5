// The painter draws every kind on any QPainter: into an image the rooms take their record colour
// (a Windows value), hidden faces leave the room white, dimensions and selections show, and
// nothing is drawn outside the objects.
#include "planmovie/view/PlanPainter.h"
#include "planmovie/view/PlanViewport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace planmovie;

const std::string Plan = "name=地面#1&array=0,0;100,0;100,100;0,100;A&col=255!"  // red in Windows order
                         "name=方柱#1&xpos=150&ypos=50&width=20&length=20!"
                         "name=尺寸标注#1&array=0,120;100,120;A&dimoff=-10!"
                         "name=圆形吊顶#1&xpos=50&ypos=50&radius=20!"
                         "name=床#1&xpos=150&ypos=100&width=30&length=20&rot=45!"
                         "name=多义线#1&type=1&array=110,110;180,110;180,130;110,130;A&area=1400!";

QImage Draw(const PlanDocument& document, const PaintOptions& options, const Selection* selection = nullptr)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    PlanViewport viewport;
    viewport.Fit(400, 300);
    viewport.ShowRect({-10, -10, 190, 140});
    QPainter painter(&image);
    painter.setTransform(viewport.ToControl());
    PlanPainter(painter).Draw(document, selection, options);
    painter.end();
    return image;
}

// Whether the colour shows within two pixels of the point (lines are antialiased).
bool ShowsNear(const QImage& image, QPoint where, const QColor& colour, int tolerance = 100)
{
    for (int y = where.y() - 2; y <= where.y() + 2; ++y)
        for (int x = where.x() - 2; x <= where.x() + 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < tolerance)
                return true;
        }
    return false;
}

QPoint Pixel(double x, double y)
{
    PlanViewport viewport;
    viewport.Fit(400, 300);
    viewport.ShowRect({-10, -10, 190, 140});
    return viewport.ToControl().map(QPointF(x, y)).toPoint();
}

TEST(PlanPainterTest, KindsAreDrawnInTheirColours)
{
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load(Plan, error)) << error;
    PaintOptions noLabels;
    noLabels.labels = false;

    const QImage image = Draw(document, noLabels);
    struct Case {
        const char* what;
        QPoint where;
        QColor colour;
        int tolerance = 100;
    };
    const Case cases[] = {
        {"room in its colour", Pixel(10, 90), QColor(255, 0, 0)},
        {"column", Pixel(150, 50), QColor(0x30, 0x30, 0x30)},
        {"outside", Pixel(150, 20), QColor(Qt::white)},
        {"slab's closing edge", Pixel(110, 120), QColor(0x20, 0x35, 0x6b), 300},
        {"dimension line", Pixel(80, 130), QColor(0x00, 0x80, 0x40), 300},  // half-covered pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ShowsNear(image, c.where, c.colour, c.tolerance));
    }

    PaintOptions hidden = noLabels;
    hidden.hideFaces = true;
    EXPECT_EQ(Draw(document, hidden).pixelColor(Pixel(10, 90)), QColor(Qt::white));

    Selection selection;
    selection.Set({document.Objects()[1].id});
    EXPECT_TRUE(ShowsNear(Draw(document, noLabels, &selection), Pixel(160, 50), QColor(0xe0, 0x20, 0x20)));
    EXPECT_FALSE(ShowsNear(image, Pixel(160, 50), QColor(0xe0, 0x20, 0x20)));
}

}  // namespace
