// The drawer of the bundled two-door wardrobe in the sample flat, through libquva3d.so's exports
// on a real X server. The left door and the back board are hidden (scene command 5130: the
// drawer's front then stands before the wall, not before a board of its own colour) and the
// drawer is picked by name; 5176 tells the host its distances to its bay, 5177 sets it 300 mm,
// then 900 mm (above the sofa in front) over the bay's bottom. The bundled drawer may stretch
// across its bay but not up it (AlignZ 0): 5181 keeps its height over the bottom and brings it
// back to the bay's left side after 5177 has moved it 100 mm away. The frames are saved as
// artifacts ("artifacts/wardrobe-bay-*.png"): raising the drawer changes the picture, the refit
// brings back the raised one. A second case clicks the moved drawer in the view, as a user picks
// it: its gaps to the four sides of its bay show as red arrow lines ("artifacts/dimension-*.png").
#include "lib3d/records/RecordText.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "tests/lib3d/cabinet/realise/WardrobeX11Support.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"
#include "platform/fs/Files.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using lib3d::test::Quva3d;
using lib3d::test::kPlannedWardrobe;
using lib3d::test::LibraryCommand;
using lib3d::test::PendingHostText;
using lib3d::test::WardrobeArtifact;

class WardrobeBayX11Test : public lib3d::test::WardrobeX11Fixture {
protected:
    // The drawer's distance to a side of its bay as 5176 tells the host; -1 without a text.
    static int Distance(const char* side)
    {
        (void)LibraryCommand(5176);
        const std::string text = PendingHostText();
        if (text.rfind("command=SendGuiPos&left=", 0) != 0)
            return -1;
        return std::atoi(lib3d::GetRecordValue(side, text).c_str());
    }
};

TEST_F(WardrobeBayX11Test, TheDrawerRisesInItsBayAndFitsBack)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!" + kPlannedWardrobe + "!").c_str(), 0, 0), 1);
    // The left door and the back board hidden: the drawer stands before the wall.
    for (const char* part : {"门芯", "左竖框", "右竖框", "上横框", "下横框", "背板"}) {
        SelectByName(part);
        (void)LibraryCommand(5130, "0");
    }
    SelectByName("抽左侧板");
    const QImage before = Frame("wardrobe-bay-before.png");
    ASSERT_FALSE(before.isNull());
    const int down = Distance("down");
    const int left = Distance("left");
    ASSERT_GE(down, 0);
    EXPECT_LE(down, 2);  // on the bottom, at most its gap above it

    (void)LibraryCommand(5177, "type=1&dis=300");
    EXPECT_EQ(Distance("down"), 300);
    (void)LibraryCommand(5177, "type=1&dis=900");
    EXPECT_EQ(Distance("down"), 900);
    const QImage raised = Frame("wardrobe-bay-raised.png");
    EXPECT_GT(tests::support::DifferingCells(before, raised), 0);

    (void)LibraryCommand(5177, "type=3&dis=100");
    EXPECT_EQ(Distance("left"), left + 100);
    const QImage shifted = Frame("wardrobe-bay-shifted.png");
    (void)LibraryCommand(5181);
    const QImage fitted = Frame("wardrobe-bay-fitted.png");
    EXPECT_EQ(Distance("left"), left);
    EXPECT_EQ(Distance("down"), 900);
    EXPECT_LE(tests::support::DifferingCells(raised, fitted), 1);
    EXPECT_GT(tests::support::DifferingCells(shifted, fitted, 64, 48), 0);  // a 100 mm shift is a thin band
}

// The bounding box of the lowest band of rows in which the two frames differ clearly.
QRect LowestDifference(const QImage& a, const QImage& b)
{
    std::vector<int> columnsLeft(a.height(), a.width()), columnsRight(a.height(), -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!tests::support::NearColour(a.pixel(x, y), b.pixel(x, y), 40)) {
                columnsLeft[y] = std::min(columnsLeft[y], x);
                columnsRight[y] = std::max(columnsRight[y], x);
            }
        }
    }
    int bottom = a.height() - 1;
    while (bottom >= 0 && columnsRight[bottom] < 0)
        --bottom;
    QRect band;
    for (int y = bottom; y >= 0 && columnsRight[y] >= 0; --y)
        band |= QRect(QPoint(columnsLeft[y], y), QPoint(columnsRight[y], y));
    return band;
}

bool IsDimensionRed(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

int RedPixels(const QImage& frame, const QRect& area)
{
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), frame.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), frame.width() - 1); ++x)
            count += IsDimensionRed(frame.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

TEST_F(WardrobeBayX11Test, AClickedDrawerShowsItsGapsToItsBayInRed)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!" + kPlannedWardrobe + "!").c_str(), 0, 0), 1);
    for (const char* part : {"门芯", "左竖框", "右竖框", "上横框", "下横框", "背板"}) {
        SelectByName(part);
        (void)LibraryCommand(5130, "0");
    }
    // A selected board shows no lines. The drawer moves away from its bay's left side and up
    // above the sofa; where it stands is where the frames with it 1200 and 900 mm up differ lowest.
    SelectByName("抽左侧板");
    (void)LibraryCommand(5177, "type=3&dis=100");
    (void)LibraryCommand(5177, "type=1&dis=1200");
    const QImage higher = Frame("dimension-drawer-higher.png");
    (void)LibraryCommand(5177, "type=1&dis=900");
    const QImage before = Frame("dimension-drawer-before.png");
    const QRect drawer = LowestDifference(higher, before);
    ASSERT_GT(drawer.width(), 10);
    ASSERT_GT(drawer.height(), 5);

    QWidget* view = QWidget::find(static_cast<WId>(window));
    ASSERT_NE(view, nullptr);
    const QPoint at = drawer.center();
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    const QImage shown = Frame("dimension-drawer-selected.png");
    ASSERT_EQ(shown.size(), before.size());

    // The drawer fills its bay's width: 100 mm from the left side it has no gap on the right.
    // Lines above and below it ("F:", "B:"), and at its height on its left ("L:"; seen at an
    // angle, the line to its middle depth lies over its front).
    const int w = shown.width(), h = shown.height();
    const QRect rows(QPoint(0, drawer.top() - 3), QPoint(w - 1, drawer.bottom() + 3));
    const QRect above(QPoint(drawer.left(), 0), QPoint(drawer.right(), drawer.top() - 1));
    const QRect below(QPoint(drawer.left(), drawer.bottom() + 1), QPoint(drawer.right(), h - 1));
    const QRect left = rows.adjusted(0, 0, drawer.center().x() - (w - 1), 0);
    for (const QRect& side : {above, below, left}) {
        SCOPED_TRACE(side.y());
        EXPECT_GT(RedPixels(shown, side), RedPixels(before, side) + 8);
    }

    // 100 mm from the right side instead: a line at its height on the right ("R:"), none on the left.
    (void)LibraryCommand(5177, "type=4&dis=100");
    const QImage moved = Frame("dimension-drawer-right.png");
    const QRect right = rows.adjusted(drawer.center().x(), 0, 0, 0);
    EXPECT_GT(RedPixels(moved, right), RedPixels(before, right) + 8);
    EXPECT_GT(RedPixels(moved, below), RedPixels(before, below) + 8);
}

}  // namespace
