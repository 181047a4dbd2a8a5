// Function parts dragged from the 定制产品 palette onto an open wardrobe in the design program,
// on the X server with the built 3D library and the assembled program folder: a drawer whose
// settings dialog is answered with two, a wine rack, and a hinged door whose layout (asked by
// the design program when the library reports the drop) is answered with two leaves. Each drop
// changes the view only over the wardrobe; the backup keeps the new groups, and a fresh process
// opens it with the same composition and groups. Pictures are saved in the build tree.
#include "designer/PaletteDrag.h"
#include "designer/PivotDoorLayoutDialog.h"
#include "designer/Umain.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformtoolbtn.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "protocol/HostProtocol.h"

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
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::PumpEvents;

std::string DrawerDropReadText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

int DrawerDropOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The "ComposeGroup" records of a saved scene text up to their wall (whose handle is the saving
// run's), and the composition files they name.
struct DrawerDropCompositions {
    std::vector<std::string> records;
    std::vector<std::string> files;
};
DrawerDropCompositions DrawerDropCompositionsOf(const std::string& text)
{
    DrawerDropCompositions found;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1)) {
        const std::string record = text.substr(at, text.find('!', at) - at);
        found.records.push_back(record.substr(0, record.find("&WallNodeID=")));
        found.files.push_back(GetKeyValue("XmlFile", record));
    }
    return found;
}

// The groups each drop adds, counted in a composition file.
struct DrawerDropGroups {
    int drawers = 0;
    int racks = 0;
    int leaves = 0;
};
DrawerDropGroups DrawerDropGroupsOf(const std::string& xml)
{
    // A group's record carries its node id; the template copy inside it does not.
    const auto groups = [&xml](const std::string& kind) {
        return DrawerDropOccurrences(xml, "GoodsType=\"" + kind + "\" NodeID=");
    };
    return {groups("抽屉"), groups("酒格架"), groups("掩门")};
}

class DrawerDropX11 : public testing::Test {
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
        form.reset();
        platform::fs::SetProgramFolder(previousFolder);
    }

    [[nodiscard]] QWidget* View() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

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

    // A left click on the view; whether it selected a node.
    bool Click(QPoint at)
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

    // Clicks over the area of the view, row by row, until the selection is one the test wants;
    // the point clicked, or a null point.
    QPoint PickIn(QRect area, const std::function<bool(const std::string&)>& wanted)
    {
        const int stepY = std::max(area.height() / 10, 4);
        const int stepX = std::max(area.width() / 10, 4);
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX)
                if (Click({x, y}) && wanted(form->FormToolBtn->SelectionText))
                    return {x, y};
        return {};
    }

    // "整体衣柜..." from the 定制 menu, answered with the bundled open wardrobe at the picked wall.
    void OrderOpenWardrobe()
    {
        ui.AnswerModal([](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
            dialog.EditWidth->setValue(2400);
            dialog.EditDistance->setValue(0);
            dialog.EditCountX->setValue(2);
            dialog.EditCountY->setValue(3);
            dialog.ComboStyle->setCurrentIndex(0);
            dialog.ComboPosType->setCurrentIndex(0);
            return platform::ui::ModalResult::Ok;
        });
        QAction* item = form->findChild<QAction*>(QStringLiteral("NCabinetWardrobe"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        PumpEvents(300);
    }

    // An element of the 定制产品 palette dragged onto the view at a point of it.
    void DropFromPalette(const char* folder, const char* caption, QPoint at)
    {
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QString::fromUtf8(folder)));
        PumpEvents(100);
        ASSERT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(caption), Qt::MatchExactly).isEmpty())
            << caption;
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(View()->mapToGlobal(at)));
        PumpEvents(300);
    }

    // The library's own dialogs answered as a user does: the drawer settings with two drawers,
    // any other with OK; a notice is noted and closed.
    void AnswerLibraryDialogs()
    {
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                notices.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                asked.push_back(dialog->windowTitle().toStdString());
                if (dialog->windowTitle() == QStringLiteral("抽屉设置")) {
                    dialog->findChild<QLineEdit*>("1101")->setText("2");
                    (void)dialog->grab().save(Artifact("drawer-drop-settings.png"));
                }
                if (auto* ok = dialog->findChild<QPushButton*>("1"))
                    ok->click();
                else
                    dialog->reject();
            }
        });
        answerer.start(50);
    }

    // The view as a picture without the toolbar a pick shows at the cursor; kept as an artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name)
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

    // Between two pictures the view changed over the area and (almost) nowhere else.
    static void ExpectChangeOnlyWithin(const QImage& before, const QImage& after, const QRect& area)
    {
        EXPECT_GT(ChangedShareAround(before, after, area, true), 0.005);
        EXPECT_LT(ChangedShareAround(before, after, area.adjusted(-8, -8, 8, 8), false), 0.01);
    }

    platform::ui::ScriptedUi ui;
    QTimer answerer;
    std::vector<std::string> notices;
    std::vector<std::string> asked;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

bool DrawerDropIsLongWall(const std::string& selected)
{
    return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
}

TEST_F(DrawerDropX11, DrawersAWineRackAndTwoHingedLeavesAreKeptInAFreshProcess)
{
    ShowFlatIn3d();
    AnswerLibraryDialogs();
    form->SButtonCabinet->click();  // the palette beside the view first: showing it narrows the view
    PumpEvents(300);
    form->Send3dCommand(4213, "");
    const QImage empty = ViewPicture("drawer-drop-empty");
    QWidget* view = View();
    ASSERT_EQ(empty.size(), view->size());

    ASSERT_FALSE(PickIn(QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3),
                        DrawerDropIsLongWall)
                     .isNull())
        << "no wall picked";
    OrderOpenWardrobe();
    const QImage ordered = ViewPicture("drawer-drop-wardrobe");
    const QRect wardrobe = ChangedBox(empty, ordered);
    ASSERT_GT(wardrobe.width(), 60) << "the wardrobe is not in the view";
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const std::string plainScene = pictures + "/drawer-drop-plain.qv3d";
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, plainScene);
    const DrawerDropGroups plain =
        DrawerDropGroupsOf(DrawerDropReadText(DrawerDropCompositionsOf(DrawerDropReadText(plainScene)).files.at(0)));

    // Sections of the wardrobe as the camera sees it (the sofa hides the bottom of the two on the
    // right): the drawers halfway down the left one, the rack in the middle one, the door in the
    // top space of the left one. Each point shows the wardrobe.
    const auto at = [&wardrobe](double x, double y) {
        return QPoint(wardrobe.left() + static_cast<int>(x * wardrobe.width()),
                      wardrobe.top() + static_cast<int>(y * wardrobe.height()));
    };
    const QPoint drawerAt = at(0.15, 0.62);
    const QPoint rackAt = at(0.55, 0.42);
    const QPoint doorAt = at(0.15, 0.1);
    for (const QPoint point : {drawerAt, rackAt, doorAt}) {
        ASSERT_TRUE(Click(point)) << point.x() << "," << point.y();
        EXPECT_EQ(GetKeyValue("ObjName", form->FormToolBtn->SelectionText), "整体衣柜")
            << form->FormToolBtn->SelectionText;
    }

    DropFromPalette("功能件\\抽屉", "抽屉", drawerAt);
    const QImage drawers = ViewPicture("drawer-drop-drawers");
    ExpectChangeOnlyWithin(ordered, drawers, wardrobe);
    DropFromPalette("功能件\\酒格架", "酒格架", rackAt);
    const QImage rack = ViewPicture("drawer-drop-rack");
    ExpectChangeOnlyWithin(drawers, rack, wardrobe);
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<PivotDoorLayoutDialog&>(shown);
        dialog.RadioTwoLeaves->setChecked(true);
        EXPECT_TRUE(dialog.grab().save(Artifact("drawer-drop-door-layout.png")));
        return platform::ui::ModalResult::Ok;
    });
    DropFromPalette("功能件\\掩门", "掩门", doorAt);
    PumpEvents(300);
    EXPECT_EQ(ui.PendingAnswers(), 0u) << "the hinged-door layout was not asked";
    const QImage doors = ViewPicture("drawer-drop-doors");
    ExpectChangeOnlyWithin(rack, doors, wardrobe);
    EXPECT_EQ(asked, std::vector<std::string>{"抽屉设置"});
    EXPECT_TRUE(notices.empty()) << notices.front();

    form->WriteAutoBackup();
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    const DrawerDropCompositions saved = DrawerDropCompositionsOf(DrawerDropReadText(backup));
    ASSERT_EQ(saved.files.size(), 1u);
    const DrawerDropGroups dropped = DrawerDropGroupsOf(DrawerDropReadText(saved.files.front()));
    EXPECT_EQ(dropped.drawers, plain.drawers + 2);
    EXPECT_EQ(dropped.racks, plain.racks + 1);
    EXPECT_EQ(dropped.leaves, plain.leaves + 2);

    // A fresh process opens the backup with the same composition and groups.
    const std::string resaved = pictures + "/drawer-drop-reopened.qv3d";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DRAWER_DROP_REOPEN", QString::fromStdString(std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"));
    environment.insert("DRAWER_DROP_SAVE", QString::fromStdString(resaved));
    environment.insert("DRAWER_DROP_PICTURE", QString::fromStdString(pictures + "/drawer-drop-reopened.png"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DrawerDropReopenX11.*"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    const DrawerDropCompositions again = DrawerDropCompositionsOf(DrawerDropReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    ASSERT_EQ(again.files.size(), 1u);
    const DrawerDropGroups reopened = DrawerDropGroupsOf(DrawerDropReadText(again.files.front()));
    EXPECT_EQ(reopened.drawers, dropped.drawers);
    EXPECT_EQ(reopened.racks, dropped.racks);
    EXPECT_EQ(reopened.leaves, dropped.leaves);
    const QImage shown(QString::fromStdString(pictures + "/drawer-drop-reopened.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("drawer-drop-reopened.png")));
}

// Run only by the case above, in its own process: the backup opened, its view and scene saved.
class DrawerDropReopenX11 : public DrawerDropX11 {};

TEST_F(DrawerDropReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("DRAWER_DROP_REOPEN");
    if (!design)
        GTEST_SKIP() << "run by the case that reopens its backup";
    ASSERT_EQ(form->OpenDesignFile(design), 3);  // a design with its plan and scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->Send3dCommand(4213, "");
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("DRAWER_DROP_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("DRAWER_DROP_SAVE"));
}

}  // namespace
}  // namespace designer
