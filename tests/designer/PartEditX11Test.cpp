// The 定制 menu's part items on the X server with the built 3D library: on a bundled 无门衣柜
// ordered on a wall of the sample flat, a board picked and copied ("复制板件", its notice
// answered), the board removed ("删除板件"), a shelf added above another ("加横板") and that one moved
// through the library's "相对位置" dialog; the view changes only over the wardrobe, and the
// design's backup opened in a fresh process keeps the boards. Pictures are saved in the build
// tree.
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::PumpEvents;

// The part names of the first saved composition of a scene text, one per board.
std::string PartEditSavedComposition(const std::string& sceneText)
{
    const std::size_t at = sceneText.find("name=ComposeGroup");
    if (at == std::string::npos)
        return {};
    const std::string record = sceneText.substr(at, sceneText.find('!', at) - at);
    return platform::fs::ReadFile(GetKeyValue("XmlFile", record)).value_or(std::string());
}

int PartEditCount(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A board of the wardrobe: the picked part is a panel.
bool IsBoardPick(const std::string& selected)
{
    return GetKeyValue("ObjData", selected).find("classname=panel") != std::string::npos;
}

// The picked part's name, as its parameter text in the selection gives it.
std::string PickedPartName(const std::string& selected)
{
    const std::string data = GetKeyValue("ObjData", selected);
    const std::size_t at = data.find("objectname=");
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + 11;
    return data.substr(from, data.find('$', from) - from);
}

class PartEditX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        previousFolder = platform::fs::GetProgramFolder();
        platform::fs::SetProgramFolder(PROGRAM_FOLDER);
        CustomerId = "local";
        form = std::make_unique<TFormMain>();
        form->CreateForms();
        form->resize(1200, 820);
        form->move(0, 0);
        form->show();
        ASSERT_TRUE(tests::support::PumpUntilExposed(*form));
    }
    void TearDown() override
    {
        if (!form)
            return;
        answerer.stop();
        form.reset();
        platform::fs::SetProgramFolder(previousFolder);
    }

    void ShowFlatIn3d()
    {
        const auto flat = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(flat);
        form->SButtonBuilding->click();
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::ImportQvd, *flat);
        PumpEvents(300);
        form->SetMovieVariable(planmovie::names::All3d, "1");
        tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
        ASSERT_EQ(form->GetViewMode(), 3);
        PumpEvents(500);
    }

    QWidget* View() { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

    // A left click on the view; the selection text it gives ("" for nothing).
    std::string ClickAt(QPoint at)
    {
        QWidget* view = View();
        form->FormToolBtn->SelectionText.clear();
        const QPointF point(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
        PumpEvents(20);
        return form->FormToolBtn->SelectionText;
    }

    // Clicks over the area of the view (all of it when empty) until the selection is one the
    // test wants; its text, or "".
    std::string Pick(const std::function<bool(const std::string&)>& wanted, QRect area = {})
    {
        QWidget* view = View();
        if (!view)
            return {};
        if (area.isEmpty())
            area = QRect(QPoint(20, view->height() / 5), QPoint(view->width() - 20, view->height() * 9 / 10));
        return PickIn(wanted, area, std::max(area.width() / 24, 4), std::max(area.height() / 16, 4));
    }

    // The same, in steps of the given pixels (a board seen edge on is a few pixels wide).
    std::string PickIn(const std::function<bool(const std::string&)>& wanted, QRect area, int stepX, int stepY)
    {
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX) {
                const std::string selected = ClickAt({x, y});
                if (!GetKeyValue("NodeID", selected).empty() && wanted(selected))
                    return selected;
                if (!selected.empty())
                    missed += GetKeyValue("ObjData", selected).substr(0, 60) + "\n";
            }
        return {};
    }

    void Trigger(const char* name)
    {
        QAction* item = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        PumpEvents(300);
    }

    // The library's own windows answered as a user does: a notice noted and closed, the
    // relative-position dialog given `bottomDistance` for 下 and OK.
    void AnswerLibraryWindows()
    {
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                notices.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                asked.push_back(dialog->windowTitle().toStdString());
                if (auto* bottom = dialog->findChild<QLineEdit*>("1128")) {
                    shownBottom = bottom->text().toInt();
                    bottom->setText(QString::number(shownBottom + bottomDistance));
                    EXPECT_TRUE(dialog->grab().save(Artifact("part-edit-relative-position.png")));
                }
                if (auto* ok = dialog->findChild<QPushButton*>("1"))
                    ok->click();
                else
                    dialog->reject();
            }
        });
        answerer.start(50);
    }

    // The view as a picture, without the toolbar a pick shows; kept as an artifact.
    QImage ViewPicture(const std::string& name)
    {
        form->FormToolBtn->hide();
        form->Send3dCommand(4000, "");  // a command without a case: one frame
        PumpEvents(100);
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name + ".png";
        form->Send3dCommand(lib3d::CommandViewPictureFile, path);
        const QImage picture(QString::fromStdString(path));
        EXPECT_TRUE(picture.save(Artifact(QString::fromStdString(name + ".png"))));
        return picture;
    }

    // "整体衣柜..." answered with the bundled open wardrobe, 1200 wide at the wall's first end.
    void OrderOpenWardrobe()
    {
        ui.AnswerModal([](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
            dialog.EditWidth->setValue(1200);
            dialog.EditDistance->setValue(0);
            dialog.ComboPosType->setCurrentIndex(0);
            return platform::ui::ModalResult::Ok;
        });
        Trigger("NCabinetWardrobe");
    }

    // The boards of the first composition of the design's backup.
    std::string SavedWardrobe()
    {
        form->WriteAutoBackup();
        return PartEditSavedComposition(
            platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d").value_or(std::string()));
    }

    platform::ui::ScriptedUi ui;
    QTimer answerer;
    std::vector<std::string> notices;
    std::vector<std::string> asked;
    std::string missed;  // what the picks met instead, for a failure's message
    int shownBottom = -1;
    int bottomDistance = 300;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(PartEditX11, BoardsCopiedRemovedAddedAndMovedStaySoInAFreshProcess)
{
    ShowFlatIn3d();
    AnswerLibraryWindows();
    form->Send3dCommand(4213, "");
    const QImage empty = ViewPicture("part-edit-empty");
    QWidget* view = View();
    ASSERT_EQ(empty.size(), view->size());
    const std::string wall = Pick(
        [](const std::string& selected) {
            return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
        },
        QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderOpenWardrobe();
    const QImage ordered = ViewPicture("part-edit-wardrobe");
    const QRect wardrobe = ChangedBox(empty, ordered);
    ASSERT_GT(wardrobe.width(), 20) << "the wardrobe is not in the view";
    // A board copied: the notice names it, and the wardrobe has one board of its name more.
    const std::string board = Pick(IsBoardPick, wardrobe);
    ASSERT_FALSE(board.empty()) << "no board picked among:\n" << missed;
    const std::string name = PickedPartName(board);
    ASSERT_FALSE(name.empty());
    const std::string original = SavedWardrobe();
    const std::string named = "Name=\"" + name + "\"";
    const int boards = PartEditCount(original, named);
    ASSERT_GE(boards, 1) << named;
    form->FormToolBtn->SelectionText = board;
    Trigger("NCabinetCopyBoard");
    PumpEvents(300);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front(), "部件 " + name + " 已复制.");
    const QImage copied = ViewPicture("part-edit-copied");
    EXPECT_EQ(PartEditCount(SavedWardrobe(), named), boards + 1);

    // The picked board removed: the view changes over the wardrobe only.
    form->FormToolBtn->SelectionText = board;
    Trigger("NCabinetRemoveBoard");
    const QImage removed = ViewPicture("part-edit-removed");
    // Its copy stands a board's thickness beside it: little of the view changes.
    const QRect gone = ChangedBox(copied, removed);
    EXPECT_FALSE(gone.isEmpty()) << "nothing vanished";
    EXPECT_TRUE(wardrobe.adjusted(-4, -4, 4, 4).contains(gone)) << "a change outside the wardrobe";
    EXPECT_EQ(PartEditCount(SavedWardrobe(), named), boards);

    // A shelf added above another board.
    const std::string other = Pick(IsBoardPick, wardrobe);
    ASSERT_FALSE(other.empty()) << "no board left to pick";
    form->FormToolBtn->SelectionText = other;
    Trigger("NCabinetAddShelf");
    (void)ViewPicture("part-edit-added");
    const std::string added = SavedWardrobe();
    EXPECT_EQ(PartEditCount(added, "class=\"panel\""), PartEditCount(original, "class=\"panel\"") + 1);

    // That board moved 300 mm further from what lies below it through the library's dialog.
    const QImage beforeMove = ViewPicture("part-edit-before-move");
    form->FormToolBtn->SelectionText = other;
    Trigger("NCabinetRelativePosition");
    PumpEvents(300);
    EXPECT_EQ(asked, std::vector<std::string>{"相对位置"});
    EXPECT_GE(shownBottom, 0);
    const QImage moved = ViewPicture("part-edit-moved");
    const QRect shift = ChangedBox(beforeMove, moved);
    EXPECT_GT(shift.height(), 4) << "the board did not move";
    // A tall board raised 300 mm stands out over the wardrobe's top, never beside it.
    EXPECT_GE(shift.left(), wardrobe.left() - 4);
    EXPECT_LE(shift.right(), wardrobe.right() + 4);
    EXPECT_TRUE(shift.intersects(wardrobe));
    EXPECT_EQ(notices.size(), 1u);

    // The fresh process: this test program again, opening the design's backup.
    const std::string saved = SavedWardrobe();
    const std::string resaved = std::string(PROGRAM_FOLDER) + "/temp/part-edit-reopened.qv3d";
    const std::string picture = std::string(PROGRAM_FOLDER) + "/temp/part-edit-reopened.png";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PART_EDIT_DESIGN",
                       QString::fromStdString(std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"));
    environment.insert("PART_EDIT_SAVE", QString::fromStdString(resaved));
    environment.insert("PART_EDIT_PICTURE", QString::fromStdString(picture));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PartEditReopenX11.*"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    const std::string again =
        PartEditSavedComposition(platform::fs::ReadFile(resaved).value_or(std::string()));
    EXPECT_EQ(PartEditCount(again, named), PartEditCount(saved, named));
    EXPECT_EQ(PartEditCount(again, "class=\"panel\""), PartEditCount(saved, "class=\"panel\""));
    const QImage reopened(QString::fromStdString(picture));
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened.save(Artifact("part-edit-reopened.png")));
}

// Run only by the case above, in its own process: the backup opened and saved again.
class PartEditReopenX11 : public PartEditX11 {};

TEST_F(PartEditReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("PART_EDIT_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by BoardsCopiedRemovedAddedAndMovedStaySoInAFreshProcess";
    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->FormToolBtn->hide();
    form->Send3dCommand(4000, "");
    PumpEvents(100);
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("PART_EDIT_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("PART_EDIT_SAVE"));
}

}  // namespace
}  // namespace designer
