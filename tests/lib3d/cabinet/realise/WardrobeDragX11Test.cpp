// The bundled two-door wardrobe of the sample flat dragged with the mouse through libquva3d.so's
// exports on a real X server, as a user does: pressed on its side board and pulled far along
// the living room's north wall, it stops at the wall's west end; "撤销" from the view's menu puts
// it back (the frame matches the first one). With its left door and back board hidden and its
// drawer raised over the sofa, the drawer pulled down with left Shift held comes forward;
// without Shift it goes down. Frames: "artifacts/wardrobe-drag-*.png".
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "tests/lib3d/cabinet/realise/WardrobeX11Support.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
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

namespace {

using lib3d::test::Quva3d;
using lib3d::test::kPlannedWardrobe;
using lib3d::test::LibraryCommand;
using lib3d::test::WardrobeArtifact;

// 1200 wide against the living room's north wall, 200 mm from its west end: seen from the middle
// of the room its east side board shows.
constexpr const char* kDragWardrobe = "name=整体衣柜#1&qv2dname=客厅衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                      "&xpos=10&ypos=0&zpos=0&width=60&length=30&zheight=2400&rot=0";

// 1800 wide, 1 m from the west end: its drawer stands in its left bay.
// Where the wardrobe stands and its drawer's depth, as a saved scene and its composition file
// tell: the composition record's "xpos" and "ypos", and the drawer's depth and height.
struct SavedWardrobe {
    std::string xpos;
    std::string ypos;
    std::string drawer;
};

class WardrobeDragX11Test : public lib3d::test::WardrobeX11Fixture {
protected:
    void SetUp() override
    {
        WardrobeX11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        flatText = *flat;
    }

    void TearDown() override
    {
        if (QWidget* view = View())
            Key(*view, QEvent::KeyRelease);
    }

    // The left Shift key (X11 key code 50) pressed or released on the view.
    static void Key(QWidget& view, QEvent::Type type)
    {
        QKeyEvent event(type, Qt::Key_Shift, type == QEvent::KeyPress ? Qt::ShiftModifier : Qt::NoModifier, 50, 0, 0);
        QApplication::sendEvent(&view, &event);
    }

    // A left drag from `from` by (dx, dy), two pixels a step, as a hand moves, with the modifier
    // keys `held` all the way.
    void Drag(QPoint from, int dx, int dy, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        ASSERT_NE(View(), nullptr);
        Send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, held);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, held);
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 2;
        for (int i = 1; i <= steps; ++i)
            Send(QEvent::MouseMove, from + QPoint(dx * i / steps, dy * i / steps), Qt::NoButton, Qt::LeftButton, held);
        Send(QEvent::MouseButtonRelease, from + QPoint(dx, dy), Qt::LeftButton, Qt::NoButton, held);
    }

    // "撤销" from the view's menu, opened by a right click at the point.
    void UndoFromMenu(QPoint at)
    {
        ASSERT_NE(View(), nullptr);
        panel->activateWindow();
        tests::support::PumpEvents(300);
        Click(at, Qt::RightButton);
        QMenu* menu = nullptr;
        (void)tests::support::PumpUntil([&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        });
        ASSERT_NE(menu, nullptr);
        QAction* undo = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("撤销"))
                undo = action;
        ASSERT_NE(undo, nullptr);
        menu->hide();
        undo->trigger();
    }

    SavedWardrobe Saved(const char* name)
    {
        const std::filesystem::path file = folder.Path() / "qvd" / name;
        std::filesystem::create_directories(file.parent_path());
        std::string path = file.string();
        EXPECT_EQ(Quva3d().MainCommand(4216, path.data()), 1);
        const auto bytes = platform::fs::ReadFile(path);
        const std::string text = bytes ? lib3d::TextFromGbk(*bytes) : std::string();
        const std::size_t start = text.find("name=ComposeGroup");
        if (start == std::string::npos)
            return {};
        const std::string record = text.substr(start, text.find('!', start) - start);
        SavedWardrobe saved{lib3d::GetRecordValue("xpos", record), lib3d::GetRecordValue("ypos", record), {}};
        const std::string xml = platform::fs::ReadFile(lib3d::GetRecordValue("XmlFile", record)).value_or("");
        // The drawer's element in the composition file: its depth and height ("ypos", "zpos").
        const std::size_t drawer = xml.find("GoodsType=\"抽屉\"");
        const std::string tag = drawer == std::string::npos ? "" : xml.substr(drawer, xml.find('>', drawer) - drawer);
        const auto attribute = [&tag](const char* name) {
            const std::size_t at = tag.find(std::string(" ") + name + "=\"");
            return at == std::string::npos ? std::string() : tag.substr(at + 7, tag.find('"', at + 7) - at - 7);
        };
        if (!tag.empty())
            saved.drawer = attribute("ypos") + "," + attribute("zpos");
        return saved;
    }

    std::string flatText;
};

// A point on the wardrobe's east side board: the frames with and without the wardrobe differ
// where it stands; that board is the band at the right edge of the difference, seen at an angle
// from the middle of the room; its edge is found just under the top (the window behind it shows
// lower down) and pressed a little lower (under the crown moulding).
QPoint EastBoardPoint(const QImage& without, const QImage& with)
{
    const auto differs = [&](int x, int y) {
        const QRgb a = without.pixel(x, y), b = with.pixel(x, y);
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
    };
    int top = with.height(), bottom = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width() / 2; ++x)
            if (differs(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < top)
        return {-1, -1};
    const int row = top + (bottom - top) / 10;
    for (int x = with.width() / 2; x > 0; --x)
        if (differs(x, row))
            return {x - 3, top + (bottom - top) / 4};
    return {-1, -1};
}

TEST_F(WardrobeDragX11Test, DraggedAlongItsWallItStopsAtTheEndAndUndoPutsItBack)
{
    ASSERT_EQ(Quva3d().Show3dScene((flatText + "!").c_str(), 0, 0), 1);
    const QImage empty = Frame("wardrobe-drag-empty.png");
    ASSERT_EQ(Quva3d().Show3dScene((flatText + "!" + kDragWardrobe + "!").c_str(), 0, 0), 1);
    const QImage before = Frame("wardrobe-drag-before.png");
    const SavedWardrobe placed = Saved("拖动前.qv3d");
    ASSERT_EQ(placed.xpos, "-2");  // the saved place is the engine's: -0.01 x plan x
    const QPoint board = EastBoardPoint(empty, before);
    ASSERT_GE(board.x(), 0);

    // Far to the west: it stops at the room's corner, the west end of the wall's box.
    Drag(board, -400, 0);
    const QImage dragged = Frame("wardrobe-drag-moved.png");
    const SavedWardrobe moved = Saved("拖动后.qv3d");
    EXPECT_EQ(moved.xpos, "0");
    EXPECT_EQ(moved.ypos, placed.ypos);
    EXPECT_GT(tests::support::DifferingCells(before, dragged), 0);

    UndoFromMenu({600, 40});
    const QImage undone = Frame("wardrobe-drag-undone.png");
    const SavedWardrobe back = Saved("撤销后.qv3d");
    EXPECT_EQ(back.xpos, placed.xpos);
    EXPECT_LE(tests::support::DifferingCells(before, undone), 1);
}

TEST_F(WardrobeDragX11Test, ItsDrawerComesForwardWhenPulledDownWithLeftShift)
{
    ASSERT_EQ(Quva3d().Show3dScene((flatText + "!" + kPlannedWardrobe + "!").c_str(), 0, 0), 1);
    // The left door and the back board hidden: the drawer then stands before the wall.
    const auto hideLeftDoor = [this] {
        for (const char* part : {"门芯", "左竖框", "右竖框", "上横框", "下横框", "背板"}) {
            SelectByName(part);
            (void)LibraryCommand(5130, "0");
        }
    };
    hideLeftDoor();
    // The drawer raised over the sofa in front (command 5177: 900 mm over its bay's bottom).
    SelectByName("抽左侧板");
    (void)LibraryCommand(5177, "type=1&dis=900");
    const QImage open = Frame("wardrobe-drag-drawer-open.png");
    // The drawer is where hiding its front changes the picture.
    SelectByName("面板");
    (void)LibraryCommand(5130, "0");
    const QImage frontless = Frame("wardrobe-drag-drawer-frontless.png");
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < open.height(); ++y)
        for (int x = 0; x < open.width(); ++x)
            if (!tests::support::NearColour(open.pixel(x, y), frontless.pixel(x, y), 20)) {
                sumX += x;
                sumY += y;
                ++count;
            }
    ASSERT_GT(count, 20);
    const QPoint front(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
    (void)LibraryCommand(5130, "2");
    hideLeftDoor();
    const QImage before = Frame("wardrobe-drag-drawer-before.png");
    const SavedWardrobe closed = Saved("抽屉前.qv3d");
    ASSERT_FALSE(closed.drawer.empty());

    // Pulled down with left Shift held it comes forward, at its height.
    QWidget* view = View();
    ASSERT_NE(view, nullptr);
    Key(*view, QEvent::KeyPress);
    Drag(front, 0, 20, Qt::ShiftModifier);
    Key(*view, QEvent::KeyRelease);
    const QImage pulled = Frame("wardrobe-drag-drawer-pulled.png");
    const SavedWardrobe forward = Saved("抽屉拉出.qv3d");
    const auto depth = [](const std::string& place) { return platform::text::ParseDouble(place); };
    const auto height = [](const std::string& place) {
        return platform::text::ParseDouble(place.substr(place.find(',') + 1));
    };
    EXPECT_NEAR(depth(forward.drawer), depth(closed.drawer) + 100, 0.5);  // 20 px of 0.05
    EXPECT_NEAR(height(forward.drawer), height(closed.drawer), 0.01);
    EXPECT_GT(tests::support::DifferingCells(before, pulled, 64, 48), 0);  // 100 mm nearer: a thin band

    // Without Shift the same pull lowers it, at its depth.
    Drag(front, 0, 20);
    const SavedWardrobe lowered = Saved("抽屉下移.qv3d");
    EXPECT_NEAR(depth(lowered.drawer), depth(forward.drawer), 0.01);
    EXPECT_NEAR(height(lowered.drawer), height(closed.drawer) - 100, 0.5);
}

}  // namespace
