// Two bundled wardrobes side by side on a wall of the sample flat, through libquva3d.so's
// exports on a real X server, merged as a user does: a click on the first, then left Shift held
// and a click on the second; the options dialog is answered "双中侧". The saved scene holds one
// composition instead of two; "撤销" from the view's menu splits them back with its notice. The
// frames are saved as artifacts ("artifacts/wardrobe-merge-*.png").
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/ExposedPanel.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/Quva3dHost.h"
#include "tests/lib3d/cabinet/realise/WardrobeX11Support.h"
#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using lib3d::test::Quva3d;
using lib3d::test::LibraryCommand;
using lib3d::test::PendingHostText;
using lib3d::test::WardrobeArtifact;
using lib3d::test::Occurrences;

// X11's key code of the left Shift key (evdev), which tells it from the right one.
constexpr quint32 kLeftShiftCode = 50;

bool ChangedPixel(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60;
}

// A differing pixel near the middle of the area where the two frames differ; (-1, -1) when
// they do not.
QPoint MiddleOfChange(const QImage& before, const QImage& after)
{
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (ChangedPixel(before.pixel(x, y), after.pixel(x, y))) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count == 0)
        return {-1, -1};
    const QPoint centre(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
    QPoint best(-1, -1);
    int bestDistance = 1 << 30;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const int distance = (QPoint(x, y) - centre).manhattanLength();
            if (distance < bestDistance && ChangedPixel(before.pixel(x, y), after.pixel(x, y))) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    }
    return best;
}

class WardrobeMergeX11Test : public lib3d::test::WardrobeX11Fixture {
protected:
    void LeftShift(bool down)
    {
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                      down ? Qt::ShiftModifier : Qt::NoModifier, kLeftShiftCode, 0, 0);
        QApplication::sendEvent(View(), &key);
    }

    // Runs `action`; each modal window it shows is handed to `answer`. The number answered.
    static int AnswerModals(const std::function<void()>& action, const std::function<void(QWidget&)>& answer)
    {
        int answered = 0;
        QWidget* last = nullptr;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last)
                return;
            last = modal;
            ++answered;
            answer(*modal);
        });
        poll.start(50);
        action();
        return answered;
    }

    // Clicks over the middle of the view (the wall facing the camera) until the selection is a
    // wall 2400 mm long or more; its NodeID.
    std::string PickFacingWall()
    {
        QWidget* view = View();
        for (int y = view->height() / 4; y < view->height() * 2 / 3; y += 20) {
            for (int x = view->width() / 4; x < view->width() * 3 / 4; x += 20) {
                Click({x, y}, Qt::LeftButton);
                const std::string selected = PendingHostText();
                if (lib3d::GetRecordValue("nodetype", selected) == "3"
                    && std::atoi(lib3d::GetRecordValue("width", selected).c_str()) >= 2400)
                    return lib3d::GetRecordValue("NodeID", selected);
            }
        }
        return {};
    }

    int SavedCompositions(const char* name)
    {
        const std::filesystem::path file = folder.Path() / "qvd" / name;
        std::filesystem::create_directories(file.parent_path());
        if (LibraryCommand(4216, file.string()) != 1)
            return -1;
        const auto bytes = platform::fs::ReadFile(file.string());
        return bytes ? Occurrences(lib3d::TextFromGbk(*bytes), "name=ComposeGroup") : -1;
    }

    QMenu* OpenMenu(QPoint at)
    {
        // A change of the active window closes popups: let the panel's activation settle first.
        panel->activateWindow();
        tests::support::PumpEvents(300);
        Click(at, Qt::RightButton);
        QMenu* menu = nullptr;
        (void)tests::support::PumpUntil([&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        });
        return menu;
    }
};

TEST_F(WardrobeMergeX11Test, ShiftClickMergesTwoWardrobesAndUndoSplitsThem)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!").c_str(), 0, 0), 1);
    (void)LibraryCommand(4213);
    const QImage empty = Frame("wardrobe-merge-empty.png");
    const std::string wall = PickFacingWall();
    ASSERT_FALSE(wall.empty()) << "no wall picked";

    // Two 1200 wide wardrobes from the wall's first end on, one beside the other.
    const std::string wardrobe = "WallNodeID=" + wall
                                 + "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=1200&Height=2400&Depth=600"
                                   "&PosType=1&Distance=";
    ASSERT_EQ(LibraryCommand(5143, wardrobe + "0"), 1);
    const QImage one = Frame("wardrobe-merge-first.png");
    ASSERT_EQ(LibraryCommand(5143, wardrobe + "1200"), 1);
    const QImage two = Frame("wardrobe-merge-two.png");
    ASSERT_EQ(SavedCompositions("两柜.qv3d"), 2);
    const QPoint first = MiddleOfChange(empty, one);
    const QPoint second = MiddleOfChange(one, two);
    ASSERT_GE(first.x(), 0) << "the first wardrobe is not in the view";
    ASSERT_GE(second.x(), 0) << "the second wardrobe is not in the view";

    Click(first, Qt::LeftButton);
    LeftShift(true);
    std::vector<std::string> told;
    const int answered = AnswerModals([&] { Click(second, Qt::LeftButton, Qt::ShiftModifier); },
                                      [&told](QWidget& modal) {
                                          if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                                              told.push_back(box->text().toStdString());
                                              box->button(QMessageBox::Ok)->click();
                                              return;
                                          }
                                          (void)modal.grab().save(QString::fromStdString(
                                              WardrobeArtifact("wardrobe-merge-options.png").string()));
                                          modal.findChild<QRadioButton*>("1134")->click();
                                          modal.findChild<QPushButton*>("1")->click();
                                      });
    LeftShift(false);
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(told.empty()) << told.front();
    const QImage merged = Frame("wardrobe-merge-merged.png");
    EXPECT_EQ(SavedCompositions("合并后.qv3d"), 1);
    EXPECT_GT(MiddleOfChange(empty, merged).x(), 0) << "the merged wardrobe is shown";

    // "撤销" from the view's menu, its notice answered.
    QMenu* menu = OpenMenu({40, 40});
    ASSERT_NE(menu, nullptr);
    QAction* undo = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("撤销"))
            undo = action;
    }
    ASSERT_NE(undo, nullptr);
    menu->hide();
    (void)AnswerModals([undo] { undo->trigger(); }, [&told](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        told.push_back(box->text().toStdString());
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(told, std::vector<std::string>{"合并柜已恢复为两个独立柜体。"});
    (void)Frame("wardrobe-merge-split.png");
    EXPECT_EQ(SavedCompositions("撤销后.qv3d"), 2);
}

}  // namespace
