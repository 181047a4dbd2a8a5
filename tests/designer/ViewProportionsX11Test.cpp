// The design program's 3D view keeps the plan's proportions whatever shape the user gives the
// window: 顶视 of a square room with a round table shows a square and a circle after the window
// was made wide, large and near-square, as a user drags or maximises it.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::NearColour;
using tests::support::ViewBackground;

// A room 3 m square inside walls 200 mm thick, its floor without picture or colour, and the
// bundled 900 mm round coffee table in its middle.
std::string SquareRoomPlan()
{
    const std::string wall = "&length=10&zheight=2800&zpos=0&twoside=1&wbitmap=wallpaint.bmp&wbmpw=1000&wbmpl=1000";
    return "wireState=0!"
           "name=地面#1&qv2dname=方厅&rname=方厅&array=0,0;150,0;150,150;0,150;A&area=22500&zpos=0&topzpos=2800!"
           "name=自由墙#1&qv2dname=北墙&pl1x=-10&pl1y=-10&pr1x=160&pr1y=-10&pl2x=0&pl2y=0&pr2x=150&pr2y=0"
           "&xpos=75&ypos=-5&rot=0" + wall + "!"
           "name=自由墙#2&qv2dname=西墙&pl1x=-10&pl1y=160&pr1x=-10&pr1y=-10&pl2x=0&pl2y=150&pr2x=0&pr2y=0"
           "&xpos=-5&ypos=75&rot=-90" + wall + "!"
           "name=自由墙#3&qv2dname=南墙&pl1x=160&pl1y=160&pr1x=-10&pr1y=160&pl2x=150&pl2y=150&pr2x=0&pr2y=150"
           "&xpos=75&ypos=155&rot=180" + wall + "!"
           "name=自由墙#4&qv2dname=东墙&pl1x=160&pl1y=-10&pr1x=160&pr1y=160&pl2x=150&pl2y=0&pr2x=150&pr2y=150"
           "&xpos=155&ypos=75&rot=90" + wall + "!"
           "name=圆茶几900#1&qv2dname=圆茶几900&file=CJ-006.c3d&xpos=75&ypos=75&width=45&length=45"
           "&zheight=400&zpos=0&rot=0&info=PartsNumber=CJ-006,PartsName=圆茶几900,PSTypeName=茶几!";
}

// Where the picture shows something other than the background: the room with its walls. The
// map inset (162 x 122 at the top right) is left out.
QRect RoomExtent(const QImage& picture)
{
    QRect found;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if ((x >= picture.width() - 170 && y < 130) || NearColour(picture.pixel(x, y), ViewBackground, 12))
                continue;
            found |= QRect(x, y, 1, 1);
        }
    return found;
}

// The table seen from above: its grey top across and down from the room's middle, where it
// stands on the brown wooden floor (the camera's marker stands apart below it).
QSize TableSize(const QImage& picture, const QRect& room)
{
    const auto grey = [&picture](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return qRed(p) > 90 && qRed(p) - qBlue(p) < 30;
    };
    const QPoint middle = room.center();
    if (!grey(middle.x(), middle.y()))
        return {};
    int left = middle.x(), right = middle.x(), top = middle.y(), bottom = middle.y();
    while (left > room.left() && grey(left - 1, middle.y()))
        --left;
    while (right < room.right() && grey(right + 1, middle.y()))
        ++right;
    while (top > room.top() && grey(middle.x(), top - 1))
        --top;
    while (bottom < room.bottom() && grey(middle.x(), bottom + 1))
        ++bottom;
    return {right - left + 1, bottom - top + 1};
}

class ViewProportionsX11 : public test::DesignerX11Fixture {};

TEST_F(ViewProportionsX11, TopViewOfASquareRoomStaysSquareAtEveryWindowShape)
{
    ShowPlanIn3d(SquareRoomPlan());
    auto* top = form->PanelTool3D->findChild<QToolButton*>(QStringLiteral("ToolButtonViewTop"));
    ASSERT_NE(top, nullptr);
    const struct {
        const char* name;
        QSize window;
    } shapes[] = {
        {"wide", {1270, 560}},
        {"large", {1270, 960}},
        {"near-square", {960, 1000}},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        form->resize(shape.window);
        tests::support::PumpEvents(300);
        top->click();
        const QImage picture = GrabView();
        EXPECT_TRUE(picture.save(Artifact(QStringLiteral("proportions-top-%1.png").arg(QLatin1String(shape.name)))));
        const QRect room = RoomExtent(picture);
        ASSERT_GT(room.height(), 200) << "the room is not in the view";
        EXPECT_NEAR(static_cast<double>(room.width()) / room.height(), 1.0, 0.02) << room.width() << " x " << room.height();
        const QSize table = TableSize(picture, room);
        ASSERT_GT(table.height(), 40) << "the table is not in the view";
        EXPECT_NEAR(static_cast<double>(table.width()) / table.height(), 1.0, 0.02) << table.width() << " x " << table.height();
    }
}

}  // namespace
}  // namespace designer
