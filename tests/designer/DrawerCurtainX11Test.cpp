// The 定制 menu's drawer and curtain rows on the X server with the built 3D library and the
// assembled program folder: the bundled curtain dropped from the palette on the wall by a window
// of the bundled flat and "挽起窗帘" chosen (the picture changes where the curtain hangs, a second
// roll-up changes nothing); a drawer from the palette dropped on the bundled 无门衣柜 and a drawer
// edited through "抽屉设置..." (the library's dialog answered with a short bottom-mount rail and
// full covers). Each is saved and
// opened again in a fresh process, which keeps what was changed. Pictures are saved in the build
// tree.
#include "designer/PaletteDrag.h"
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
#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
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
#include <filesystem>
#include <functional>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::DifferingCells;
using tests::support::PumpEvents;

std::string DrawerCurtainReadText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

int DrawerCurtainCount(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The composition files a saved scene text names, in order.
std::vector<std::string> DrawerCurtainCompositionFiles(const std::string& text)
{
    std::vector<std::string> files;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1))
        files.push_back(GetKeyValue("XmlFile", text.substr(at, text.find('!', at) - at)));
    return files;
}

class DrawerCurtainX11 : public testing::Test {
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

    // The palette beside the view, and the view from the room's start, as the pictures are taken.
    void FaceTheRoom()
    {
        form->SButtonCabinet->click();
        PumpEvents(200);
        form->Send3dCommand(lib3d::CommandInitialView, "");
        PumpEvents(200);
    }

    QWidget* View() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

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

    // Clicks over an area of the view (all of it but the edges when empty) until the selection
    // is one the test wants; where it was clicked, or nothing.
    std::optional<QPoint> PickWhere(const std::function<bool(const std::string&)>& wanted, QRect area = {})
    {
        QWidget* view = View();
        if (!view)
            return std::nullopt;
        if (area.isEmpty())
            area = QRect(QPoint(20, view->height() / 5), QPoint(view->width() - 20, view->height() * 9 / 10));
        const int stepY = std::max(area.height() / 12, 4);
        const int stepX = std::max(area.width() / 24, 4);
        for (int y = area.top(); y < area.bottom(); y += stepY)
            for (int x = area.left(); x < area.right(); x += stepX)
                if (Click({x, y}) && wanted(form->FormToolBtn->SelectionText))
                    return QPoint(x, y);
        return std::nullopt;
    }

    static std::function<bool(const std::string&)> GoodsTypeIs(std::string kind)
    {
        return [kind](const std::string& selected) { return GetKeyValue("GoodsType", selected) == kind; };
    }

    void Trigger(const char* name)
    {
        QAction* item = form->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(form->MenuItemCabinet->isEnabled());
        item->trigger();
        PumpEvents(300);
    }

    // An element of the 定制产品 palette dragged onto the view at a point of it.
    void DropFromPalette(const char* folder, const char* caption, QPoint at)
    {
        form->SButtonCabinet->click();
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QString::fromUtf8(folder)));
        PumpEvents(100);
        ASSERT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(caption), Qt::MatchExactly).isEmpty())
            << caption;
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(View()->mapToGlobal(at)));
        PumpEvents(300);
    }

    // The view as a picture, without the toolbar a pick shows; kept as an artifact.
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

    // The backup written and opened in a fresh process: the scene text it saves again.
    std::string ReopenedScene(const std::string& name)
    {
        form->WriteAutoBackup();
        const std::string temp = std::string(PROGRAM_FOLDER) + "/temp/";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DRAWER_CURTAIN_REOPEN_DESIGN",
                           QString::fromStdString(std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"));
        environment.insert("DRAWER_CURTAIN_REOPEN_SAVE", QString::fromStdString(temp + name + ".qv3d"));
        environment.insert("DRAWER_CURTAIN_REOPEN_PICTURE", QString::fromStdString(temp + name + ".png"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DrawerCurtainReopenX11.*"});
        EXPECT_TRUE(child.waitForFinished(180000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        const QImage shown(QString::fromStdString(temp + name + ".png"));
        EXPECT_FALSE(shown.isNull());
        EXPECT_TRUE(shown.save(Artifact(QString::fromStdString(name + ".png"))));
        return DrawerCurtainReadText(temp + name + ".qv3d");
    }

    platform::ui::ScriptedUi ui;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(DrawerCurtainX11, TheCurtainByAWindowRollsUpOnceAndStaysRolledUp)
{
    ShowFlatIn3d();
    FaceTheRoom();
    const auto isWindow = [](const std::string& s) { return GetKeyValue("nodetype", s) == "4"; };
    const auto isWall = [](const std::string& s) { return GetKeyValue("nodetype", s) == "3"; };
    const std::optional<QPoint> window = PickWhere(isWindow);
    ASSERT_TRUE(window) << "no window in the view";
    // The wall beside the window: a point of it near the window's.
    const std::optional<QPoint> wall = PickWhere(isWall, QRect(*window - QPoint(120, 120), QSize(240, 240)));
    ASSERT_TRUE(wall) << "no wall by the window";
    const QImage empty = ViewPicture("curtain-before");
    DropFromPalette("窗帘", "布艺窗帘", *wall);
    const QImage hanging = ViewPicture("curtain-hanging");
    EXPECT_GT(DifferingCells(empty, hanging), 2);

    ASSERT_TRUE(PickWhere(GoodsTypeIs("帘身"))) << "no curtain body in the view";
    Trigger("NCabinetRollUpCurtain");
    const QImage rolled = ViewPicture("curtain-rolled");
    EXPECT_GT(DifferingCells(hanging, rolled), 2);

    ASSERT_TRUE(PickWhere(GoodsTypeIs("帘身")));
    Trigger("NCabinetRollUpCurtain");
    EXPECT_LE(DifferingCells(rolled, ViewPicture("curtain-rolled-again")), 1);

    const std::string scene = ReopenedScene("curtain-reopened");
    const std::vector<std::string> files = DrawerCurtainCompositionFiles(scene);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(DrawerCurtainReadText(files.front()).find("挽起帘身(带花边)."), std::string::npos) << files.front();
}

TEST_F(DrawerCurtainX11, TheWardrobesDrawerTakesTheDialogsRailAndStaysSo)
{
    ShowFlatIn3d();
    ASSERT_TRUE(PickWhere([](const std::string& s) {
        return GetKeyValue("nodetype", s) == "3" && std::atoi(GetKeyValue("width", s).c_str()) >= 2400;
    })) << "no long wall";
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
        dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
        dialog.EditWidth->setValue(1800);
        dialog.ComboPosType->setCurrentIndex(0);
        return platform::ui::ModalResult::Ok;
    });
    Trigger("NCabinetWardrobe");
    FaceTheRoom();
    // The library's dialogs, answered as a user does: a notice noted and closed; the drawer
    // settings with full covers left and right and the shortest bottom-mount rail, OK.
    std::vector<std::string> asked;
    std::vector<std::string> notices;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&asked, &notices] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            notices.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        asked.push_back(dialog->windowTitle().toStdString());
        if (auto* left = dialog->findChild<QRadioButton*>("1116"))
            left->click();
        if (auto* right = dialog->findChild<QRadioButton*>("1119"))
            right->click();
        if (auto* bottomMount = dialog->findChild<QRadioButton*>("1140"))
            bottomMount->click();
        if (auto* rails = dialog->findChild<QComboBox*>("1142"))
            rails->setCurrentIndex(0);
        const QPixmap shot = dialog->grab();
        EXPECT_TRUE(shot.save(Artifact("drawer-settings-dialog.png")));
        if (auto* ok = dialog->findChild<QPushButton*>("1"))
            ok->click();
    });
    answerer.start(100);

    // A drawer from the palette dropped on the wardrobe's body, beside the one it has.
    QWidget* view = View();
    const std::optional<QPoint> over =
        PickWhere(GoodsTypeIs("整体衣柜"), QRect(0, view->height() * 2 / 5, view->width(), view->height() / 2));
    ASSERT_TRUE(over) << "no wardrobe under the cursor";
    form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QStringLiteral("功能件\\抽屉")));
    PumpEvents(100);
    const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", "抽屉"});
    form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(view->mapToGlobal(*over)));
    PumpEvents(300);
    EXPECT_TRUE(notices.empty()) << notices.front();
    asked.clear();
    const QImage before = ViewPicture("drawer-before");

    ASSERT_TRUE(PickWhere(GoodsTypeIs("抽屉"))) << "no drawer in the view";
    answerer.start(100);
    Trigger("NCabinetDrawer");
    answerer.stop();
    EXPECT_EQ(asked, std::vector<std::string>{"抽屉设置"});
    EXPECT_TRUE(notices.empty());
    const QImage after = ViewPicture("drawer-after");
    EXPECT_GT(DifferingCells(before, after, 16, 12, 12), 0);

    // The drawer's own record in the saved composition: the rail, its depth and covers.
    const std::string scene = ReopenedScene("drawer-reopened");
    const std::vector<std::string> files = DrawerCurtainCompositionFiles(scene);
    ASSERT_EQ(files.size(), 1u);
    const std::string xml = DrawerCurtainReadText(files.front());
    EXPECT_GE(DrawerCurtainCount(xml, "CoverLeft="), 2) << files.front();
    for (const char* kept : {"TrackType=\"2\"", "CoverLeft=\"2\"", "CoverRight=\"2\""})
        EXPECT_NE(xml.find(kept), std::string::npos) << kept << " in " << files.front();
}

// Run only by the cases above, in their own process: the backup opened, its view and scene saved.
class DrawerCurtainReopenX11 : public DrawerCurtainX11 {};

TEST_F(DrawerCurtainReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("DRAWER_CURTAIN_REOPEN_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by the cases that reopen a backup";
    ASSERT_EQ(form->OpenDesignFile(design), 3);
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->FormToolBtn->hide();
    form->Send3dCommand(lib3d::CommandViewPictureFile, std::getenv("DRAWER_CURTAIN_REOPEN_PICTURE"));
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("DRAWER_CURTAIN_REOPEN_SAVE"));
}

}  // namespace
}  // namespace designer
