// The sample flat with a bundled two-door wardrobe against the living room's wall, through the
// exports of libquva3d.so as the design program calls them, on a real X server: its frame is
// saved as an artifact ("artifacts/wardrobe-plan.png"), scene command 4216 saves the scene,
// and a fresh process opens the saved file as the design program does (type 1 behind
// "qv3dfilepath="), shows it ("artifacts/wardrobe-reopened.png") and saves it again. Both saved
// texts hold the same composition record and both composition files the same parts; the two
// frames match region by region. A second case deletes a wardrobe with a chair inside it as a
// user does: a click on its side board, the Delete key and "是" to the question; "撤销" twice
// from the view's menu brings both back, and "脱离墙面" unbinds it from its wall. A third sends
// the cabinet commands for the clicked wardrobe instead ("artifacts/cabinet-command-*.png"); a
// fourth places the accessories of a picked wardrobe and takes them back.
#include "lib3d/records/GbkText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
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
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using lib3d::test::Quva3d;
using lib3d::test::kPlannedWardrobe;
using lib3d::test::Occurrences;
using lib3d::test::WardrobeArtifact;
using tests::support::DifferingCells;

// The wardrobe: 1800 wide against the living room's north wall, 1 m from its west end.
std::string ReadUtf8(const std::filesystem::path& file)
{
    const auto bytes = platform::fs::ReadFile(file.string());
    return bytes ? lib3d::TextFromGbk(*bytes) : std::string();
}

// The "ComposeGroup" record of a saved text up to its wall, whose handle is the saving run's,
// and its file (a new one each save).
std::string CompositionRecord(const std::string& text, std::string* wall, std::string* xmlFile)
{
    const std::size_t start = text.find("name=ComposeGroup");
    if (start == std::string::npos)
        return {};
    const std::string record = text.substr(start, text.find('!', start) - start);
    *wall = lib3d::GetRecordValue("WallNodeID", record);
    *xmlFile = lib3d::GetRecordValue("XmlFile", record);
    return record.substr(0, record.find("&WallNodeID="));
}

// The composition files are UTF-8.
int CountParts(const std::string& xmlFile)
{
    const std::string text = platform::fs::ReadFile(xmlFile).value_or(std::string());
    int count = 0;
    for (std::size_t at = text.find("<Object "); at != std::string::npos; at = text.find("<Object ", at + 1))
        ++count;
    return count;
}

class WardrobeX11Test : public lib3d::test::WardrobeX11Fixture {
protected:
    // Scene command 4216 with a path, as the host saves a design.
    static bool Save(const std::filesystem::path& file)
    {
        std::string path = file.string();
        return Quva3d().MainCommand(4216, path.data()) == 1 && std::filesystem::exists(file);
    }
};

TEST_F(WardrobeX11Test, ASavedWardrobeReopensInAFreshProcessAsItWasSaved)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    const std::string plan = *flat + "!" + kPlannedWardrobe + "!";
    ASSERT_EQ(Quva3d().Show3dScene(plan.c_str(), 0, 0), 1);
    const QImage planned = Frame();
    ASSERT_FALSE(planned.isNull());
    EXPECT_TRUE(planned.save(QString::fromStdString(WardrobeArtifact("wardrobe-plan.png").string())));

    const std::filesystem::path saved = folder.Path() / "qvd" / "卧室设计.qv3d";
    std::filesystem::create_directories(saved.parent_path());
    ASSERT_TRUE(Save(saved));
    std::string firstWall, firstXml;
    const std::string first = CompositionRecord(ReadUtf8(saved), &firstWall, &firstXml);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.find("&qv2dname=主卧衣柜&"), std::string::npos);
    EXPECT_NE(first.find("&width=1800&length=600&height=2400&xpos=-10&ypos=0&zpos=0&rot=0"), std::string::npos);
    EXPECT_GT(std::atoi(firstWall.c_str()), 0);
    EXPECT_GT(CountParts(firstXml), 20);

    // The fresh process: this test program again, running only the reopening case.
    const std::filesystem::path again = folder.Path() / "qvd" / "再存.qv3d";
    const std::filesystem::path reopened = WardrobeArtifact("wardrobe-reopened.png");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUVA_REOPEN_SCENE", QString::fromStdString(saved.string()));
    environment.insert("QUVA_REOPEN_SAVE", QString::fromStdString(again.string()));
    environment.insert("QUVA_REOPEN_FRAME", QString::fromStdString(reopened.string()));
    environment.insert("QUVA_REOPEN_FOLDER", QString::fromStdString(folder.Path().string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=WardrobeReopenX11Test.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    // The error stream carries what a sanitizer found in the child.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                   << child.readAllStandardError().toStdString();

    std::string secondWall, secondXml;
    const std::string second = CompositionRecord(ReadUtf8(again), &secondWall, &secondXml);
    EXPECT_EQ(second, first);
    EXPECT_GT(std::atoi(secondWall.c_str()), 0);
    EXPECT_EQ(CountParts(secondXml), CountParts(firstXml));

    const QImage shown(QString::fromStdString(reopened.string()));
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), planned.size());
    EXPECT_LE(DifferingCells(planned, shown), 2);
}


// A 1200 wide wardrobe at the west end of the living room's north wall, and a chair standing
// inside it behind its doors.
constexpr const char* kCornerWardrobe = "name=整体衣柜#1&qv2dname=客厅衣柜&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml"
                                        "&xpos=0&ypos=0&zpos=0&width=60&length=30&zheight=2400&rot=0";
constexpr const char* kChairInside =
    "name=餐椅#9&qv2dname=柜中椅&file=餐椅.3ds&xpos=30&ypos=15&width=22&length=22&zheight=900&zpos=0&rot=0";

class WardrobeDeleteX11Test : public WardrobeX11Test {
protected:
    // Runs `action`; the first modal window it shows is pictured and handed to `answer`. False
    // when none was shown.
    bool AnswerModal(const std::function<void()>& action, const std::filesystem::path& picture,
                     const std::function<void(QWidget&)>& answer)
    {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || answered)
                return;
            answered = true;
            (void)modal->grab().save(QString::fromStdString(picture.string()));
            answer(*modal);
        });
        poll.start(50);
        action();
        return answered;
    }

    // The Delete key, with the question it asks answered "是".
    void PressDeleteAndConfirm(const std::filesystem::path& picture)
    {
        QWidget* view = View();
        ASSERT_NE(view, nullptr);
        const bool asked = AnswerModal(
            [view] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                QApplication::sendEvent(view, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
                QApplication::sendEvent(view, &release);
            },
            picture,
            [this](QWidget& modal) {
                auto* box = qobject_cast<QMessageBox*>(&modal);
                ASSERT_NE(box, nullptr);
                questions.push_back(box->text().toStdString());
                box->button(QMessageBox::Yes)->click();
            });
        EXPECT_TRUE(asked);
    }

    // The view's menu opened by a right click at the point; null when none opened.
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

    static QAction* Item(QMenu& menu, const char* caption)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == QString::fromUtf8(caption))
                return action;
        }
        return nullptr;
    }

    std::string SavedText(const char* name)
    {
        const std::filesystem::path file = folder.Path() / "qvd" / name;
        std::filesystem::create_directories(file.parent_path());
        return Save(file) ? ReadUtf8(file) : std::string();
    }

    std::vector<std::string> questions;
};

// A point on the wardrobe's east side board: the frames with and without the wardrobe differ
// where it stands; that board is the band at the right edge of the difference, seen at an
// angle from the middle of the room, well above the sofa.
QPoint SideBoardPoint(const QImage& without, const QImage& with)
{
    int top = with.height(), bottom = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width() / 2; ++x) {
            const QRgb a = without.pixel(x, y), b = with.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (bottom < top)
        return {-1, -1};
    const int row = top + (bottom - top) * 2 / 5;
    for (int x = with.width() / 2; x > 0; --x) {
        const QRgb a = without.pixel(x, row), b = with.pixel(x, row);
        if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60)
            return {x - 4, row};
    }
    return {-1, -1};
}

TEST_F(WardrobeDeleteX11Test, DeleteTakesTheWardrobeAndTheChairInsideAndUndoBringsThemBack)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!").c_str(), 0, 0), 1);
    const QImage empty = Frame();
    const std::string plan = *flat + "!" + kCornerWardrobe + "!" + kChairInside + "!";
    ASSERT_EQ(Quva3d().Show3dScene(plan.c_str(), 0, 0), 1);
    const QImage planned = Frame();
    ASSERT_FALSE(planned.isNull());
    EXPECT_TRUE(planned.save(QString::fromStdString(WardrobeArtifact("wardrobe-delete-before.png").string())));
    const std::string before = SavedText("删除前.qv3d");
    ASSERT_EQ(Occurrences(before, "name=ComposeGroup"), 1);
    ASSERT_GT(Occurrences(before, "柜中椅"), 0);
    const int chairs = Occurrences(before, "餐椅");
    const QPoint board = SideBoardPoint(empty, planned);
    ASSERT_GE(board.x(), 0);

    Click(board, Qt::LeftButton);
    PressDeleteAndConfirm(WardrobeArtifact("wardrobe-delete-question.png"));
    EXPECT_EQ(questions, std::vector<std::string>{"你确定要删除物体吗 ?"});
    const QImage deleted = Frame();
    EXPECT_TRUE(deleted.save(QString::fromStdString(WardrobeArtifact("wardrobe-deleted.png").string())));
    const std::string gone = SavedText("删除后.qv3d");
    EXPECT_EQ(Occurrences(gone, "name=ComposeGroup"), 0);
    EXPECT_EQ(Occurrences(gone, "柜中椅"), 0);
    EXPECT_LT(Occurrences(gone, "餐椅"), chairs);
    EXPECT_GT(DifferingCells(planned, deleted), 0);

    // "撤销" twice: the wardrobe, then the chair.
    for (int i = 0; i < 2; ++i) {
        QMenu* menu = OpenMenu({board.x() + 150, board.y()});
        ASSERT_NE(menu, nullptr);
        QAction* undo = Item(*menu, "撤销");
        ASSERT_NE(undo, nullptr);
        if (i == 0)
            (void)menu->grab().save(QString::fromStdString(WardrobeArtifact("wardrobe-undo-menu.png").string()));
        menu->hide();
        undo->trigger();
    }
    const QImage restored = Frame();
    EXPECT_TRUE(restored.save(QString::fromStdString(WardrobeArtifact("wardrobe-restored.png").string())));
    const std::string back = SavedText("撤销后.qv3d");
    EXPECT_EQ(Occurrences(back, "name=ComposeGroup"), 1);
    EXPECT_EQ(Occurrences(back, "餐椅"), chairs);
    EXPECT_EQ(Occurrences(back, "柜中椅"), Occurrences(before, "柜中椅"));
    EXPECT_LE(DifferingCells(planned, restored), 2);

    // "脱离墙面" is offered on the side board and unbinds the wardrobe from its wall.
    QMenu* menu = OpenMenu(board);
    ASSERT_NE(menu, nullptr);
    QAction* leave = Item(*menu, "脱离墙面");
    ASSERT_NE(leave, nullptr);
    EXPECT_TRUE(leave->isEnabled());
    (void)menu->grab().save(QString::fromStdString(WardrobeArtifact("wardrobe-leave-wall-menu.png").string()));
    menu->hide();
    leave->trigger();
    std::string wall, xmlFile;
    (void)CompositionRecord(SavedText("离墙.qv3d"), &wall, &xmlFile);
    EXPECT_EQ(wall, "0");
    menu = OpenMenu(board);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Item(*menu, "脱离墙面")->isEnabled());
    menu->hide();

    // The drawer, hidden behind the doors, picked by name: it goes alone and comes back.
    const int parts = CountParts(xmlFile);
    Click({board.x() + 150, board.y()}, Qt::LeftButton);  // on the wall: the body is no longer selected
    SelectByName("抽左侧板", WardrobeArtifact("wardrobe-pick-drawer.png"));
    PressDeleteAndConfirm(WardrobeArtifact("wardrobe-delete-question.png"));
    std::string drawerless;
    (void)CompositionRecord(SavedText("抽屉删除后.qv3d"), &wall, &drawerless);
    EXPECT_GT(CountParts(drawerless), 0);
    EXPECT_LT(CountParts(drawerless), parts);
    menu = OpenMenu({board.x() + 150, board.y()});
    ASSERT_NE(menu, nullptr);
    menu->hide();
    Item(*menu, "撤销")->trigger();
    std::string drawerBack;
    (void)CompositionRecord(SavedText("抽屉撤销后.qv3d"), &wall, &drawerBack);
    EXPECT_EQ(CountParts(drawerBack), parts);
    EXPECT_EQ(questions.size(), 2u);
}

// The cabinet commands through MainCommand: deleting the selected wardrobe is refused while
// nothing is selected, takes the clicked wardrobe, and undo brings it back; the view is saved as
// a picture; an id without a command only draws.
TEST_F(WardrobeDeleteX11Test, CabinetCommandsDeleteTheSelectedWardrobeAndSaveTheView)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!").c_str(), 0, 0), 1);
    const QImage empty = Frame();
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!" + kCornerWardrobe + "!").c_str(), 0, 0), 1);
    const QImage planned = Frame();
    const QPoint board = SideBoardPoint(empty, planned);
    ASSERT_GE(board.x(), 0);
    std::string none;
    EXPECT_EQ(Quva3d().MainCommand(5216, none.data()), 0);
    EXPECT_EQ(Quva3d().MainCommand(5227, none.data()), 1);

    Click(board, Qt::LeftButton);
    EXPECT_EQ(Quva3d().MainCommand(5216, none.data()), 1);
    const QImage deleted = Frame();
    EXPECT_TRUE(deleted.save(QString::fromStdString(WardrobeArtifact("cabinet-command-deleted.png").string())));
    EXPECT_EQ(Occurrences(SavedText("命令删除后.qv3d"), "name=ComposeGroup"), 0);
    EXPECT_GT(DifferingCells(planned, deleted), 0);

    EXPECT_EQ(Quva3d().MainCommand(5025, none.data()), 1);
    EXPECT_EQ(Occurrences(SavedText("命令撤销后.qv3d"), "name=ComposeGroup"), 1);
    std::string picture = WardrobeArtifact("cabinet-command-view.png").string();
    EXPECT_EQ(Quva3d().MainCommand(5156, picture.data()), 1);
    const QImage saved(QString::fromStdString(picture));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), planned.size());
    EXPECT_LE(DifferingCells(planned, saved), 2);
}

// The 1800 wide wardrobe with its middle side board picked by name: command 5188 stands the
// bundled storage boxes in its sections, behind its doors, and takes out the sofa whose middle
// stood inside its box ("artifacts/wardrobe-accessories.png"); "撤销" takes the boxes out again.
TEST_F(WardrobeDeleteX11Test, AccessoriesGoIntoTheBaysAndUndoTakesThemOut)
{
    const auto flat = platform::fs::ReadFile(std::string(QUVA_BUNDLE_DIR) + "/samples/flat.txt");
    ASSERT_TRUE(flat);
    ASSERT_EQ(Quva3d().Show3dScene((*flat + "!" + kPlannedWardrobe + "!").c_str(), 0, 0), 1);
    const QImage planned = Frame();
    EXPECT_TRUE(planned.save(QString::fromStdString(WardrobeArtifact("wardrobe-accessories-before.png").string())));
    SelectByName("中侧板", WardrobeArtifact("wardrobe-accessories-pick.png"));
    const std::string before = SavedText("配饰前.qv3d");
    ASSERT_EQ(Occurrences(before, "收纳盒"), 0);
    ASSERT_GT(Occurrences(before, "qv2dname=沙发"), 0);

    std::string none;
    EXPECT_EQ(Quva3d().MainCommand(5188, none.data()), 1);
    const QImage furnished = Frame();
    EXPECT_TRUE(furnished.save(QString::fromStdString(WardrobeArtifact("wardrobe-accessories.png").string())));
    const std::string furnishedText = SavedText("配饰后.qv3d");
    EXPECT_GE(Occurrences(furnishedText, "收纳盒"), 2);
    EXPECT_EQ(Occurrences(furnishedText, "qv2dname=沙发"), 0);
    EXPECT_GT(DifferingCells(planned, furnished), 0);

    // "撤销" twice: the boxes go, then the sofa comes back.
    for (int i = 0; i < 2; ++i) {
        QMenu* menu = OpenMenu({40, 40});
        ASSERT_NE(menu, nullptr);
        QAction* undo = Item(*menu, "撤销");
        ASSERT_NE(undo, nullptr);
        menu->hide();
        undo->trigger();
        if (i == 0) {
            EXPECT_EQ(Occurrences(SavedText("配饰撤销后.qv3d"), "收纳盒"), 0);
        }
    }
    const QImage undone = Frame();
    EXPECT_TRUE(undone.save(QString::fromStdString(WardrobeArtifact("wardrobe-accessories-undone.png").string())));
    EXPECT_GT(Occurrences(SavedText("沙发撤销后.qv3d"), "沙发"), 0);
    EXPECT_LE(DifferingCells(planned, undone), 2);
}

// Run only by the first case, in its own process: the saved scene opened, shown and saved.
class WardrobeReopenX11Test : public testing::Test {};

TEST_F(WardrobeReopenX11Test, OpensTheSavedScene)
{
    const char* scene = std::getenv("QUVA_REOPEN_SCENE");
    if (!scene || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "run by ASavedWardrobeReopensInAFreshProcessAsItWasSaved";
    ASSERT_TRUE(Quva3d().Complete());
    QWidget panel;
    ASSERT_TRUE(tests::support::ShowExposedPanel(panel, {640, 480}));
    const std::uint64_t window =
        Quva3d().CreateD3dNew(platform::win::HandleOf(&panel), std::getenv("QUVA_REOPEN_FOLDER"), 0);
    ASSERT_NE(window, 0u);
    const std::string text = "qv3dfilepath=" + std::string(scene) + "!" + ReadUtf8(scene) + "!";
    ASSERT_EQ(Quva3d().Show3dScene(text.c_str(), 1, 1), 1);

    const QImage frame = lib3d::test::NextLibraryFrame(panel, window);
    ASSERT_TRUE(frame.save(std::getenv("QUVA_REOPEN_FRAME")));
    std::string path = std::getenv("QUVA_REOPEN_SAVE");
    EXPECT_EQ(Quva3d().MainCommand(4216, path.data()), 1);
}

}  // namespace
