// The room's finishes and a wardrobe's copies through the design program on the X server, with
// the built 3D library and the assembled program folder, as a user works: the bundled flat in 3D;
// a ceiling picked and 生成吊顶 answered with lights (a ring and downlights drawn; a second time
// the library asks and builds it anew); a door picked and 门窗套 answered with a bundled profile;
// the new casing picked and 线条设置 answered with a narrower section; a wall picked and 踢脚线
// from the 定制 menu, the library's question answered Yes. A bundled open wardrobe from
// "整体衣柜..." is copied from the toolbar, refused a mirror (it has no hinged door) and moved from
// the property panel. Each step is seen in the saved view where it changed it; the automatic
// backup is opened in a fresh process with the same objects.
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformpop.h"
#include "designer/Uformringtop.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Uformzsline.h"
#include "designer/WardrobeDialog.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::DifferingCells;
using tests::support::PumpEvents;

std::string FinishFileText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

// How many records of each object name ("name=" up to "#" or "&") a saved scene text holds.
std::map<std::string, int> FinishRecordNames(const std::string& text)
{
    std::map<std::string, int> names;
    for (std::size_t at = text.find("name="); at != std::string::npos; at = text.find("name=", at + 1)) {
        if (at > 0 && text[at - 1] != '!' && text[at - 1] != '\n')
            continue;  // a key ending in "name", not a record's first
        const std::size_t end = text.find_first_of("#&!", at + 5);
        ++names[text.substr(at + 5, end - at - 5)];
    }
    return names;
}

// The saved "ComposeGroup" records up to their wall handle (the saving run's own).
std::vector<std::string> FinishCompositions(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1)) {
        const std::string record = text.substr(at, text.find('!', at) - at);
        found.push_back(record.substr(0, record.find("&WallNodeID=")));
    }
    return found;
}

class RoomFinishX11 : public testing::Test {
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
        libraryAnswerer.stop();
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

    [[nodiscard]] QWidget* View() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

    // A left click on the view; whether it selected a node (the toolbar then stands at it).
    bool ClickView(QPoint at)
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
        return !GetKeyValue("NodeID", form->FormToolBtn->SelectionText).empty();
    }

    // Clicks over a part of the view (fractions of its size) until the selection is one the
    // test wants; its selection text, or "" when none was met.
    std::string PickIn(const std::function<bool(const std::string&)>& wanted, QRectF part = {0.02, 0.05, 0.96, 0.9})
    {
        QWidget* view = View();
        if (!view)
            return {};
        const QRect area(int(part.x() * view->width()), int(part.y() * view->height()), int(part.width() * view->width()),
                         int(part.height() * view->height()));
        const int stepY = std::max(area.height() / 14, 4);
        const int stepX = std::max(area.width() / 24, 4);
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX)
                if (ClickView({x, y}) && wanted(form->FormToolBtn->SelectionText)) {
                    pickedAt = {x, y};
                    return form->FormToolBtn->SelectionText;
                }
        return {};
    }

    // The last pick clicked again where it met its node (the search's clicks may have walked the
    // camera; this one does not): whether the same node is selected.
    bool PickAgain()
    {
        const std::string before = form->FormToolBtn->SelectionText;
        const bool clicked = ClickView(pickedAt);
        return clicked && GetKeyValue("NodeID", form->FormToolBtn->SelectionText) == GetKeyValue("NodeID", before);
    }

    static std::function<bool(const std::string&)> NodeTypeIs(std::initializer_list<const char*> types,
                                                              const char* objName = "")
    {
        std::vector<std::string> wanted(types.begin(), types.end());
        return [wanted, name = std::string(objName)](const std::string& selected) {
            const std::string type = GetKeyValue("nodetype", selected);
            return std::find(wanted.begin(), wanted.end(), type) != wanted.end()
                   && GetKeyValue("ObjName", selected).find(name) != std::string::npos;
        };
    }

    // A button of the floating toolbar the pick showed, clicked as the user does.
    void ClickTool(ToolButton which)
    {
        QToolButton* button = form->FormToolBtn->Button(which);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(form->FormToolBtn->isVisible() && button->isVisible()) << form->FormToolBtn->SelectionText;
        button->click();
        PumpEvents(300);
    }

    // The library's own windows answered as a user does: a question Yes, a notice OK (both
    // noted); the section settings with a 120 mm wide section; any other dialog closed.
    void AnswerLibraryWindows()
    {
        QObject::connect(&libraryAnswerer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                libraryTexts.push_back(box->text().toStdString());
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
                else
                    box->done(QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                libraryTexts.push_back(dialog->windowTitle().toStdString());
                if (auto* width = dialog->findChild<QLineEdit*>("1126"))
                    width->setText("120");
                if (auto* ok = dialog->findChild<QPushButton*>("1"))
                    ok->click();
                else
                    dialog->reject();
            }
        });
        libraryAnswerer.start(50);
    }

    // The view as a picture, without the toolbar; kept as an artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name)
    {
        form->FormToolBtn->hide();
        form->FormPop->hide();
        form->Send3dCommand(4000, "");  // a command without a case: one frame
        PumpEvents(100);
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name + ".png";
        form->Send3dCommand(lib3d::CommandViewPictureFile, path);
        const QImage picture(QString::fromStdString(path));
        EXPECT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.save(Artifact(QString::fromStdString(name + ".png"))));
        return picture;
    }



    // Opens the automatic backup in a fresh run of this program and returns the scene text it
    // saves again.
    std::string ReopenedBackup(const std::string& name)
    {
        const std::string temp = std::string(PROGRAM_FOLDER) + "/temp/";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("FINISH_REOPEN_DESIGN", QString::fromStdString(std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"));
        environment.insert("FINISH_REOPEN_SAVE", QString::fromStdString(temp + name + ".qv3d"));
        environment.insert("FINISH_REOPEN_PICTURE", QString::fromStdString(temp + name + ".png"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RoomFinishReopenX11.*"});
        EXPECT_TRUE(child.waitForFinished(180000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        const QImage shown(QString::fromStdString(temp + name + ".png"));
        EXPECT_FALSE(shown.isNull());
        EXPECT_TRUE(shown.save(Artifact(QString::fromStdString(name + ".png"))));
        return FinishFileText(temp + name + ".qv3d");
    }

    platform::ui::ScriptedUi ui;
    QPoint pickedAt;
    QTimer libraryAnswerer;
    std::vector<std::string> libraryTexts;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(RoomFinishX11, CeilingCasingSkirtingAndSectionAreSeenAndKeptInAFreshProcess)
{
    ShowFlatIn3d();
    AnswerLibraryWindows();

    // 生成吊顶 on a ceiling seen from the room: the ring with its trough and downlights. Every
    // picture before a change is taken after the pick, which may have walked the camera.
    ASSERT_FALSE(PickIn(NodeTypeIs({"2"}, "顶面"), {0.02, 0.02, 0.96, 0.3}).empty()) << "no ceiling picked";
    const QImage bare = ViewPicture("finish-bare");
    ASSERT_TRUE(PickAgain());
    const auto answerRing = [this] {
        ui.AnswerModal([](QDialog& shown) {
            auto& ring = dynamic_cast<TFormRingTop&>(shown);
            ring.CheckBoxTopLight->setChecked(true);
            ring.Button1->click();
            return platform::ui::ModalResult::Ok;
        });
    };
    answerRing();
    ClickTool(ToolButton::Top);
    EXPECT_NE(form->FormRingTop->RingText.find("toplight=1"), std::string::npos) << form->FormRingTop->RingText;
    const QImage ceiling = ViewPicture("finish-ceiling");
    EXPECT_GE(DifferingCells(bare, ceiling), 2) << "no ceiling ring drawn";
    form->WriteAutoBackup();
    const std::map<std::string, int> ringed =
        FinishRecordNames(FinishFileText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));

    // Again over the same ceiling: asked first, and built anew rather than twice.
    ASSERT_FALSE(PickIn(NodeTypeIs({"2"}, "顶面"), {0.02, 0.02, 0.96, 0.3}).empty()) << "no ceiling picked";
    answerRing();
    ClickTool(ToolButton::Top);
    EXPECT_NE(std::find(libraryTexts.begin(), libraryTexts.end(), "场景中已经有吊顶物体，是否重建？"), libraryTexts.end());
    form->WriteAutoBackup();
    EXPECT_EQ(FinishRecordNames(FinishFileText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d")), ringed);

    // 门窗套 round a door: the bundled 线条门套, 150 mm wide instead of its own 60.
    ASSERT_FALSE(PickIn(NodeTypeIs({"4"}, "木门")).empty()) << "no door picked";
    const QImage door = ViewPicture("finish-door");
    ASSERT_TRUE(PickAgain());
    ui.AnswerModal([](QDialog& shown) {
        auto& sections = dynamic_cast<TFormZsline&>(shown);
        sections.FormShow();
        const QList<QListWidgetItem*> found = sections.ListViewEdge->findItems(QStringLiteral("线条门套"), Qt::MatchExactly);
        if (found.isEmpty())
            return platform::ui::ModalResult::Cancel;
        sections.ListViewEdge->setCurrentItem(found.front());
        sections.ListViewEdgeSelectItem();
        sections.EditEdgeWidth->setText("150");
        sections.ButtonOk->click();
        return platform::ui::ModalResult::Ok;
    });
    ClickTool(ToolButton::Frame);
    EXPECT_NE(form->FormZsline->SectionFile.find("线条门套"), std::string::npos) << "no bundled casing profile offered";
    const QImage casing = ViewPicture("finish-casing");
    EXPECT_GE(DifferingCells(door, casing, 16, 12, 12), 1) << "no casing drawn";
    // Where the casing changed the view, it can be picked.
    const QRect changed = tests::support::ChangedBox(door, casing);

    // 线条设置 on the new casing: its section 120 mm wide.
    const double w = casing.width();
    const double h = casing.height();
    // Along its head, over the door: nothing else there to walk the camera to.
    ASSERT_FALSE(PickIn(NodeTypeIs({"16"}), {changed.x() / w, (changed.y() + 1) / h, changed.width() / w, 14 / h}).empty())
        << "no casing picked";
    const QImage framed = ViewPicture("finish-section-before");
    ASSERT_TRUE(PickAgain());
    ClickTool(ToolButton::LineSet);
    EXPECT_NE(std::find(libraryTexts.begin(), libraryTexts.end(), "放样设置"), libraryTexts.end());
    const QImage reframed = ViewPicture("finish-section-after");
    EXPECT_GE(DifferingCells(framed, reframed, 16, 12, 12), 1) << "the section did not change";
    // 踢脚线 on a wall that has one: the library asks before it builds it anew.
    ASSERT_FALSE(PickIn(NodeTypeIs({"3"})).empty()) << "no wall picked";
    QAction* skirting = form->findChild<QAction*>(QStringLiteral("NCabinetSkirting"));
    ASSERT_NE(skirting, nullptr);
    ASSERT_TRUE(skirting->isEnabled() && form->MenuItemCabinet->isEnabled());
    skirting->trigger();
    PumpEvents(300);
    EXPECT_NE(std::find(libraryTexts.begin(), libraryTexts.end(), "墙面中已经有踢脚，是否重建？"), libraryTexts.end());

    for (const auto& record : ui.Records())
        if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
            ADD_FAILURE() << "unexpected message: " << record.message.text;

    form->WriteAutoBackup();
    const std::string saved = FinishFileText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d");
    const std::map<std::string, int> names = FinishRecordNames(saved);
    const std::string again = ReopenedBackup("finish-reopened");
    EXPECT_EQ(FinishRecordNames(again), names) << again;
}

TEST_F(RoomFinishX11, AWardrobeIsCopiedRefusedAMirrorAndMovedFromThePanel)
{
    ShowFlatIn3d();
    AnswerLibraryWindows();
    form->Send3dCommand(lib3d::CommandInitialView, "");
    const QImage empty = ViewPicture("finish-wardrobe-empty");
    ASSERT_EQ(empty.size(), View()->size());  // picture and view points are the same

    // An open wardrobe 1200 wide at the first end of the wall the camera faces.
    ASSERT_FALSE(PickIn(
                     [](const std::string& selected) {
                         return GetKeyValue("nodetype", selected) == "3"
                                && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
                     },
                     {0.25, 0.25, 0.5, 0.33})
                     .empty())
        << "no wall picked";
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
        dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
        dialog.EditWidth->setValue(1200);
        dialog.EditDistance->setValue(0);
        dialog.ComboPosType->setCurrentIndex(0);
        return platform::ui::ModalResult::Ok;
    });
    QAction* order = form->findChild<QAction*>(QStringLiteral("NCabinetWardrobe"));
    ASSERT_NE(order, nullptr);
    order->trigger();
    PumpEvents(300);
    const QImage one = ViewPicture("finish-wardrobe");
    const QRect first = tests::support::ChangedBox(empty, one);
    ASSERT_GT(first.width(), 20) << "the wardrobe is not in the view";

    // Picked where it stands (a board of its body selects the whole wardrobe) and copied from the
    // toolbar: a second one beside it.
    const double w = one.width();
    const double h = one.height();
    ASSERT_FALSE(PickIn([](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "整体衣柜"; },
                        {first.x() / w, first.y() / h, first.width() / w, first.height() / h})
                     .empty())
        << "no wardrobe picked";
    ClickTool(ToolButton::Copy);
    const QImage two = ViewPicture("finish-wardrobe-copied");
    EXPECT_GE(DifferingCells(one, two), 1) << "no copy drawn";

    // A mirror is only for a hinged door: the library says so.
    ASSERT_TRUE(PickAgain());
    ClickTool(ToolButton::Mirror);
    EXPECT_NE(std::find(libraryTexts.begin(), libraryTexts.end(), "只有掩门才能镜像。"), libraryTexts.end());

    form->WriteAutoBackup();
    const std::vector<std::string> before =
        FinishCompositions(FinishFileText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    ASSERT_EQ(before.size(), 2u);

    // The property panel's x position typed and entered: the picked wardrobe moves.
    ASSERT_TRUE(PickAgain());
    ClickTool(ToolButton::Info);
    ASSERT_TRUE(form->FormPop->isVisible());
    QLineEdit* x = form->FormPop->EditXpos;
    x->setText(QString::number(x->text().toDouble() + 300));
    x->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(x, &enter);
    PumpEvents(300);
    const QImage moved = ViewPicture("finish-wardrobe-moved");
    EXPECT_GE(DifferingCells(two, moved), 1) << "nothing moved";

    form->WriteAutoBackup();
    const std::vector<std::string> after =
        FinishCompositions(FinishFileText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after, before);
    const std::string again = ReopenedBackup("finish-wardrobes-reopened");
    EXPECT_EQ(FinishCompositions(again), after);
}

// Run only by the cases above, in their own process: the backup opened, its view and scene saved.
class RoomFinishReopenX11 : public RoomFinishX11 {};

TEST_F(RoomFinishReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("FINISH_REOPEN_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by the cases that reopen a backup";
    ASSERT_EQ(form->OpenDesignFile(design), 3);  // a design with its plan and scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->Send3dCommand(4213, "");
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("FINISH_REOPEN_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("FINISH_REOPEN_SAVE"));
}

}  // namespace
}  // namespace designer
