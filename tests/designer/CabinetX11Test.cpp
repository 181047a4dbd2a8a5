// The 定制 menu on the X server with the built 3D library and the assembled program folder: the
// bundled flat in 3D, a wall clicked and "整体衣柜..." answered twice (at the wall's first end and
// at its far end), a floor clicked and refused by the library; the view saved as a picture
// (5156) shows the wardrobes, the automatic backup (5166) keeps both with their dividers, and a
// fresh process opens the backup with the same compositions and the same picture, region by
// region. The 定制产品 palette shows the library's door and handle folders, and "换边框..." on a
// picked sliding door of the wardrobe offers its list and gives it the chosen set. Pictures are
// saved in the build tree.
#include "designer/CabinetCommandRules.h"
#include "designer/FrameSetDialog.h"
#include "designer/RoomSizeDialog.h"
#include "designer/Umain.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Upasswordnew.h"
#include "designer/UpubfuntionKeys.h"
#include "designer/WardrobeDialog.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include "tests/support/Artifact.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::PumpEvents;

std::string ReadText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

// The "ComposeGroup" records of a saved scene text, each up to its wall (whose handle is the
// saving run's), and the files they name.
struct SavedCompositions {
    std::vector<std::string> records;
    std::vector<std::string> files;
};
SavedCompositions CompositionsOf(const std::string& text)
{
    SavedCompositions found;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1)) {
        const std::string record = text.substr(at, text.find('!', at) - at);
        found.records.push_back(record.substr(0, record.find("&WallNodeID=")));
        found.files.push_back(GetKeyValue("XmlFile", record));
    }
    return found;
}

int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The mean colour of each cell of an 8 x 6 grid.
std::vector<QRgb> Regions(const QImage& frame)
{
    std::vector<QRgb> means;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 8; ++column) {
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = row * frame.height() / 6; y < (row + 1) * frame.height() / 6; ++y) {
                for (int x = column * frame.width() / 8; x < (column + 1) * frame.width() / 8; ++x) {
                    const QRgb pixel = frame.pixel(x, y);
                    r += qRed(pixel);
                    g += qGreen(pixel);
                    b += qBlue(pixel);
                    ++n;
                }
            }
            means.push_back(n ? qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)) : 0);
        }
    }
    return means;
}

// Cells of the grid whose mean colours differ clearly.
int DifferingRegions(const QImage& a, const QImage& b)
{
    const std::vector<QRgb> first = Regions(a);
    const std::vector<QRgb> second = Regions(b);
    int differing = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const int d = std::abs(qRed(first[i]) - qRed(second[i])) + std::abs(qGreen(first[i]) - qGreen(second[i])) +
                      std::abs(qBlue(first[i]) - qBlue(second[i]));
        differing += d > 24 ? 1 : 0;
    }
    return differing;
}

class CabinetX11 : public testing::Test {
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

    // Clicks over the view, as a user picks, until the selection is a node the test wants; its
    // selection text, or "" when none.
    std::string PickNode(const std::function<bool(const std::string& selected)>& wanted)
    {
        QWidget* view = QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow));
        if (!view)
            return {};
        for (int y = view->height() / 5; y < view->height() * 9 / 10; y += 30)
            for (int x = 20; x < view->width() - 20; x += 40) {
                form->FormToolBtn->SelectionText.clear();
                const QPointF point(x, y);
                QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(view, &press);
                QApplication::sendEvent(view, &release);
                PumpEvents(20);
                const std::string selected = form->FormToolBtn->SelectionText;
                if (!GetKeyValue("NodeID", selected).empty() && wanted(selected))
                    return selected;
            }
        return {};
    }

    // "整体衣柜..." from the 定制 menu, answered with the bundled two-door wardrobe.
    void OrderWardrobe(int posType)
    {
        ui.AnswerModal([posType](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("两门衣柜")));
            dialog.EditWidth->setValue(2400);
            dialog.EditCountX->setValue(2);
            dialog.EditCountY->setValue(3);
            dialog.ComboStyle->setCurrentIndex(0);
            dialog.ComboPosType->setCurrentIndex(posType - 1);
            return platform::ui::ModalResult::Ok;
        });
        QAction* item = form->findChild<QAction*>(QStringLiteral("NCabinetWardrobe"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled() && form->MenuItemCabinet->isEnabled());
        item->trigger();
        PumpEvents(300);
    }

    [[nodiscard]] QImage SavedView(const std::string& path)
    {
        form->Send3dCommand(lib3d::CommandViewPictureFile, path);
        return QImage(QString::fromStdString(path));
    }

    platform::ui::ScriptedUi ui;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(CabinetX11, TheWardrobeDialogShowsItsFields)
{
    WardrobeDialog dialog(WardrobeTemplates(), form.get());
    dialog.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(dialog));
    EXPECT_GE(dialog.ComboTemplate->findText(QStringLiteral("两门衣柜")), 0);
    EXPECT_TRUE(dialog.grab().save(Artifact("wardrobe-dialog.png")));
    dialog.close();
}

TEST_F(CabinetX11, TheRoomSizeDialogShowsItsFields)
{
    RoomSizeDialog dialog(form.get());
    dialog.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("房间尺寸"));
    EXPECT_TRUE(dialog.grab().save(Artifact("room-size-dialog.png")));
    dialog.close();
}

TEST_F(CabinetX11, WardrobesOnAWallAreKeptOverTheBackupAndAFreshProcess)
{
    ShowFlatIn3d();
    form->Send3dCommand(4213, "");
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const QImage before = SavedView(pictures + "/cabinet-before.png");
    ASSERT_FALSE(before.isNull());

    const std::string wall = PickNode([](const std::string& selected) {
        return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
    });
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    ASSERT_EQ(form->FormToolBtn->SelectionText, wall);
    OrderWardrobe(2);

    // A floor is no wall: the library tells the user and adds nothing.
    ASSERT_FALSE(PickNode([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "1"; }).empty())
        << "no floor picked";
    qputenv(platform::ui::RecordUiVariable, "1");
    testing::internal::CaptureStderr();
    OrderWardrobe(1);
    const std::string told = testing::internal::GetCapturedStderr();
    qunsetenv(platform::ui::RecordUiVariable);
    EXPECT_NE(told.find("未找到附着墙体。"), std::string::npos) << told;

    // The toolbar a pick shows at the cursor would be in the picture of the window's screen area.
    form->FormToolBtn->hide();
    form->Send3dCommand(4213, "");
    PumpEvents(200);
    const QImage after = SavedView(pictures + "/cabinet-after.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(after.save(Artifact("cabinet-wardrobes.png")));
    EXPECT_GE(DifferingRegions(before, after), 2) << "no wardrobe drawn";
    form->Send3dCommand(4110, "");
    const QImage top = SavedView(pictures + "/cabinet-top.png");
    ASSERT_FALSE(top.isNull());
    EXPECT_TRUE(top.save(Artifact("cabinet-top.png")));

    // The backup as the timer writes it: the scene through 5166.
    form->WriteAutoBackup();
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    const SavedCompositions saved = CompositionsOf(ReadText(backup));
    ASSERT_EQ(saved.records.size(), 2u);
    for (const std::string& file : saved.files) {
        const std::string xml = ReadText(file);
        // Two dividers 2400 wide: cells of (2400 - 4 x 18) / 3, so the boards stand at 794 and 1588.
        EXPECT_EQ(Occurrences(xml, "<Object class=\"panel\" Name=\"中竖板\""), 2) << file;
        EXPECT_EQ(Occurrences(xml, "GoodsType=\"中竖板\" NodeID="), 2) << file;
        EXPECT_NE(xml.find("xpos=\"794\" ypos=\"18\" zpos=\"18\""), std::string::npos) << file;
        EXPECT_NE(xml.find("xpos=\"1588\" ypos=\"18\" zpos=\"18\""), std::string::npos) << file;
        EXPECT_GE(Occurrences(xml, "<Object class=\"panel\" Name=\"层板\""), 3) << file;
    }
    for (const auto& record : ui.Records())
        if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
            ADD_FAILURE() << "unexpected message: " << record.message.text;

    // The fresh process: this test program again, opening the backup as a design.
    const std::string design = std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd";
    const std::string resaved = pictures + "/cabinet-reopened.qv3d";
    const std::string reopened = pictures + "/cabinet-reopened.png";
    const std::string reopenedTop = pictures + "/cabinet-reopened-top.png";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CABINET_REOPEN_DESIGN", QString::fromStdString(design));
    environment.insert("CABINET_REOPEN_SAVE", QString::fromStdString(resaved));
    environment.insert("CABINET_REOPEN_PICTURE", QString::fromStdString(reopened));
    environment.insert("CABINET_REOPEN_TOP", QString::fromStdString(reopenedTop));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CabinetReopenX11.*"});
    ASSERT_TRUE(child.waitForFinished(180000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    const SavedCompositions again = CompositionsOf(ReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    const QImage shown(QString::fromStdString(reopened));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("cabinet-reopened.png")));
    // The opened scene starts from its own saved camera; seen from the top both views match.
    const QImage shownTop(QString::fromStdString(reopenedTop));
    ASSERT_FALSE(shownTop.isNull());
    EXPECT_TRUE(shownTop.save(Artifact("cabinet-reopened-top.png")));
    ASSERT_EQ(shownTop.size(), top.size());
    EXPECT_LE(DifferingRegions(top, shownTop), 2);
}

TEST_F(CabinetX11, ThePaletteShowsTheLibraryAndAPickedDoorTakesAnotherFrameSet)
{
    ShowFlatIn3d();
    form->SButtonCabinet->click();
    PumpEvents(200);
    ASSERT_EQ(form->NotebookFunc->currentWidget(), form->PageCabinet);
    QComboBox* folders = form->ComboBoxCabinetType;
    for (const char* folder : {"功能件\\拉手", "柜门\\掩门", "柜门\\移门"})
        EXPECT_GE(folders->findText(QString::fromUtf8(folder)), 0) << folder;
    folders->setCurrentIndex(folders->findText(QStringLiteral("功能件\\拉手")));
    PumpEvents(200);
    ASSERT_EQ(form->ListViewCabinets->count(), 2);
    EXPECT_EQ(form->ListViewCabinets->item(0)->text(), QStringLiteral("短拉手"));
    EXPECT_TRUE(form->PanelTab->grab().save(Artifact("cabinet-palette.png")));

    const std::string wall = PickNode([](const std::string& selected) {
        return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
    });
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    const std::string door = PickNode([](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "移门"; });
    ASSERT_FALSE(door.empty()) << "no sliding door picked";
    ASSERT_EQ(GetKeyValue("FrameGroup", door), "铝合金边框");

    std::vector<std::string> offered;
    ui.AnswerModal([&offered](QDialog& shown) {
        auto& dialog = dynamic_cast<FrameSetDialog&>(shown);
        dialog.show();
        tests::support::PumpUntilExposed(dialog);
        EXPECT_TRUE(dialog.grab().save(Artifact("frame-set-dialog.png")));
        for (int i = 0; i < dialog.ComboFrameGroup->count(); ++i)
            offered.push_back(dialog.ComboFrameGroup->itemText(i).toStdString());
        dialog.ComboFrameGroup->setCurrentIndex(dialog.ComboFrameGroup->findText(QStringLiteral("宽边铝框")));
        return platform::ui::ModalResult::Ok;
    });
    QAction* item = form->findChild<QAction*>(QStringLiteral("NCabinetFrameSet"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    PumpEvents(300);
    EXPECT_EQ(offered, (std::vector<std::string>{"铝合金边框", "宽边铝框"}));
    form->FormToolBtn->hide();
    const QImage framed = SavedView(std::string(PROGRAM_FOLDER) + "/temp/cabinet-frame-set.png");
    ASSERT_FALSE(framed.isNull());
    EXPECT_TRUE(framed.save(Artifact("cabinet-frame-set.png")));

    // The library kept the set: the saved scene's wardrobe names it for the picked door and the
    // old one for the other.
    const std::string saved = std::string(PROGRAM_FOLDER) + "/temp/cabinet-frame-set.qv3d";
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, saved);
    const SavedCompositions compositions = CompositionsOf(ReadText(saved));
    ASSERT_EQ(compositions.files.size(), 1u);
    const std::string xml = ReadText(compositions.files.front());
    EXPECT_GE(Occurrences(xml, "FrameGroup=\"宽边铝框\""), 1) << compositions.files.front();
    EXPECT_GE(Occurrences(xml, "FrameGroup=\"铝合金边框\""), 1);
    for (const auto& record : ui.Records())
        if (record.kind == platform::ui::UiRecord::Kind::MessageBox)
            ADD_FAILURE() << "unexpected message: " << record.message.text;
}

// Run only by the case above, in its own process: the backup opened, its view saved.
class CabinetReopenX11 : public CabinetX11 {};

TEST_F(CabinetReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("CABINET_REOPEN_DESIGN");
    if (!design)
        GTEST_SKIP() << "run by WardrobesOnAWallAreKeptOverTheBackupAndAFreshProcess";
    ASSERT_EQ(form->OpenDesignFile(design), 3);  // a design with its plan and scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->Send3dCommand(4213, "");
    ASSERT_FALSE(SavedView(std::getenv("CABINET_REOPEN_PICTURE")).isNull());
    form->Send3dCommand(4110, "");
    ASSERT_FALSE(SavedView(std::getenv("CABINET_REOPEN_TOP")).isNull());
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("CABINET_REOPEN_SAVE"));
}

}  // namespace
}  // namespace designer
