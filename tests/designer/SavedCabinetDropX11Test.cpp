// Modules and saved cabinets dropped from the 定制产品 palette on the X server with the built 3D
// library: the bundled drawer module 抽屉组 dropped on the back of an open wardrobe 2400 wide
// replaces the function parts of that bay only; the wardrobe saved with "保存整体柜..." is listed
// in the palette's 整体衣柜 folder. A fresh process drops the saved file on an empty wall, where
// it stands with the same groups, and again on that cabinet, where "是否以模组方式调入？"
// answered Yes takes its parts into the bay hit; a third process opens that design's backup
// with the same compositions. Pictures are saved in the build tree.
#include "designer/CabinetCommandRules.h"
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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

namespace designer::saved_cabinet_drop {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::PumpEvents;

constexpr const char* kSavedCaption = "模组测试柜";

std::string FileText(const std::string& path)
{
    return platform::fs::ReadFile(path).value_or(std::string());
}

std::string SavedCabinetPath()
{
    return std::string(PROGRAM_FOLDER) + "/定制产品/整体衣柜/" + kSavedCaption + ".xml";
}

// The "ComposeGroup" records of a saved scene text, each up to its wall (whose handle is the
// saving run's), and the files they name.
struct SceneCompositions {
    std::vector<std::string> records;
    std::vector<std::string> files;
};
SceneCompositions CompositionsOfScene(const std::string& text)
{
    SceneCompositions found;
    for (std::size_t at = text.find("name=ComposeGroup"); at != std::string::npos;
         at = text.find("name=ComposeGroup", at + 1)) {
        const std::string record = text.substr(at, text.find('!', at) - at);
        found.records.push_back(record.substr(0, record.find("&WallNodeID=")));
        found.files.push_back(GetKeyValue("XmlFile", record));
    }
    return found;
}

// The groups of a composition file in their order, each as its name and kind.
std::vector<std::string> GroupsOfFile(const std::string& path)
{
    const std::string xml = FileText(path);
    static const std::regex group(R"re(<SingleGroup[^>]*? Name="([^"]*)" GoodsType="([^"]*)")re");
    std::vector<std::string> groups;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), group); it != std::sregex_iterator(); ++it)
        groups.push_back((*it)[1].str() + "/" + (*it)[2].str());
    return groups;
}

bool HasGroup(const std::vector<std::string>& groups, const std::string& group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Answers the 3D library's own windows while it lives: a file dialog with the next path given
// (typed into its name field), a question with Yes, a notice with OK; the texts kept.
class LibraryWindowsAnswerer {
public:
    LibraryWindowsAnswerer()
    {
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [this] { Answer(); });
        timer.start();
    }

    std::vector<std::string> files;
    std::vector<std::string> messages;

private:
    void Answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (files.empty() || !name) {
                    dialog->reject();
                    continue;
                }
                name->setText(QString::fromStdString(files.front()));
                files.erase(files.begin());
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(widget)) {
                messages.push_back(box->text().toStdString());
                if (messages.back() == "是否以模组方式调入？")
                    (void)box->grab().save(Artifact("saved-cabinet-module-question.png"));
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            }
        }
    }

    QTimer timer;
};

class SavedCabinetDropX11 : public testing::Test {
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

    QWidget* View() const { return QWidget::find(static_cast<WId>(form->Exchange3d.D3dWindow)); }

    // The bundled flat in 3D with the palette open beside the view, seen from the start.
    void ShowFlatWithPalette()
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
        form->SButtonCabinet->click();
        PumpEvents(300);
        form->Send3dCommand(4213, "");
        PumpEvents(200);
    }

    // A left click on the view; the selection text it gave ("" for nothing).
    std::string ClickView(QPoint at)
    {
        QWidget* view = View();
        form->FormToolBtn->SelectionText.clear();
        const QPointF point(at);
        QMouseEvent press(QEvent::MouseButtonPress, point, view->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, view->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
        PumpEvents(20);
        const std::string selected = form->FormToolBtn->SelectionText;
        return GetKeyValue("NodeID", selected).empty() ? std::string() : selected;
    }

    // The points of the area (view coordinates) whose click selects what the test wants, from
    // the area's right side to its left.
    std::vector<QPoint> PointsOf(const std::function<bool(const std::string& selected)>& wanted, QRect area)
    {
        std::vector<QPoint> found;
        const int stepY = std::max(area.height() / 10, 4);
        const int stepX = std::max(area.width() / 16, 4);
        for (int x = area.right() - stepX / 2; x > area.left(); x -= stepX)
            for (int y = area.top() + stepY / 2; y < area.bottom(); y += stepY)
                if (wanted(ClickView({x, y})))
                    found.push_back({x, y});
        return found;
    }

    // The point of the box at the shares of its width and height: over an open wardrobe seen
    // from the front, 45% down lies the back board of the bay at that width.
    static QPoint InBox(const QRect& box, double across, double down = 0.45)
    {
        return {box.left() + static_cast<int>(box.width() * across), box.top() + static_cast<int>(box.height() * down)};
    }

    // "整体衣柜..." from the 定制 menu: an open wardrobe 2400 wide at the start of the wall picked.
    void OrderOpenWardrobe()
    {
        ui.AnswerModal([](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QStringLiteral("无门衣柜")));
            dialog.EditWidth->setValue(2400);
            dialog.EditDistance->setValue(0);
            dialog.ComboPosType->setCurrentIndex(0);
            return platform::ui::ModalResult::Ok;
        });
        QAction* item = form->findChild<QAction*>(QStringLiteral("NCabinetWardrobe"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        PumpEvents(300);
    }

    // An element of the 定制产品 palette dragged onto the view at a point of it.
    void DropElement(const char* folder, const char* caption, QPoint at)
    {
        form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QString::fromUtf8(folder)));
        PumpEvents(100);
        ASSERT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(caption), Qt::MatchExactly).isEmpty())
            << caption;
        const std::unique_ptr<QMimeData> data = ElementMimeData({"ListViewCabinets", caption});
        form->Panel3DDragDrop(data.get(), form->Panel3D->mapFromGlobal(View()->mapToGlobal(at)));
        PumpEvents(300);
    }

    // The view as a picture without the pick's toolbar; kept as an artifact.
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

    // The compositions of the scene as the library saves it.
    SceneCompositions SceneNow(const std::string& name)
    {
        const std::string path = std::string(PROGRAM_FOLDER) + "/temp/" + name + ".qv3d";
        form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, path);
        return CompositionsOfScene(FileText(path));
    }

    // This program again with the test case and the environment given; its exit code.
    static int RunChild(const char* filter, const std::vector<std::pair<const char*, std::string>>& variables,
                        std::string* output)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : variables)
            environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        if (!child.waitForFinished(240000))
            return -1;
        *output = child.readAllStandardOutput().toStdString();
        return child.exitCode();
    }

    platform::ui::ScriptedUi ui;
    std::string previousFolder;
    std::unique_ptr<TFormMain> form;
};

TEST_F(SavedCabinetDropX11, TheDrawerModuleFillsABayAndTheSavedWardrobeIsDroppedInAFreshProcess)
{
    std::filesystem::remove(SavedCabinetPath());
    std::filesystem::remove(std::filesystem::path(SavedCabinetPath()).replace_extension(".jpg"));
    ShowFlatWithPalette();
    LibraryWindowsAnswerer library;
    QWidget* view = View();
    ASSERT_NE(view, nullptr);
    const QImage empty = ViewPicture("module-drop-empty");

    // The wardrobe on the long wall the camera faces.
    const std::vector<QPoint> walls = PointsOf(
        [](const std::string& selected) {
            return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
        },
        QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(walls.empty()) << "no wall picked";
    ASSERT_FALSE(ClickView(walls.front()).empty());
    OrderOpenWardrobe();
    const QImage wardrobe = ViewPicture("module-drop-wardrobe");
    const QRect box = ChangedBox(empty, wardrobe);
    ASSERT_GT(box.width(), 20) << "the wardrobe is not in the view";
    const SceneCompositions before = SceneNow("module-drop-before");
    ASSERT_EQ(before.files.size(), 1u);
    const std::vector<std::string> groupsBefore = GroupsOfFile(before.files.front());
    EXPECT_FALSE(HasGroup(groupsBefore, "下抽屉/抽屉"));

    // The module dropped on the back board of a bay: its two drawers and shelf are in, the
    // wardrobe's own drawer elsewhere stays, and the picture changes inside the wardrobe only.
    // The left bay, 900 of the 2400 mm, on the left of the view.
    const QPoint leftBay = InBox(box, 0.2);
    ASSERT_FALSE(ClickView(leftBay).empty()) << "no wardrobe under the cursor";
    DropElement("功能件\\模组", "抽屉组", leftBay);
    const QImage module = ViewPicture("module-drop-drawers");
    EXPECT_GT(ChangedShareAround(wardrobe, module, box, true), 0.01);
    EXPECT_LT(ChangedShareAround(wardrobe, module, box.adjusted(-8, -8, 8, 8), false), 0.01);
    const SceneCompositions after = SceneNow("module-drop-after");
    ASSERT_EQ(after.files.size(), 1u);
    const std::vector<std::string> groupsAfter = GroupsOfFile(after.files.front());
    for (const char* group : {"下抽屉/抽屉", "上抽屉/抽屉", "隔板/层板"})
        EXPECT_TRUE(HasGroup(groupsAfter, group)) << group;
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // Saved whole into the library: the palette's 整体衣柜 folder lists it.
    const std::vector<QPoint> wholes = PointsOf(
        [](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "整体衣柜"; }, box);
    ASSERT_FALSE(wholes.empty()) << "no wardrobe picked";
    ASSERT_FALSE(ClickView(wholes.front()).empty());
    form->FormToolBtn->hide();
    library.files.push_back(SavedCabinetPath());
    form->findChild<QAction*>(QStringLiteral("NCabinetSaveWhole"))->trigger();
    PumpEvents(300);
    ASSERT_NE(FileText(SavedCabinetPath()).find("<ComposeGroup"), std::string::npos);
    form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QStringLiteral("整体衣柜")));
    PumpEvents(100);
    EXPECT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(kSavedCaption), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(form->PanelTab->grab().save(Artifact("saved-cabinet-palette.png")));

    // A fresh process drops it; a third opens what the second kept.
    const std::string temp = std::string(PROGRAM_FOLDER) + "/temp";
    std::string output;
    ASSERT_EQ(RunChild("SavedCabinetDropChildX11.*", {{"SAVED_CABINET_DROP", SavedCabinetPath()}}, &output), 0)
        << output;
    const SceneCompositions dropped = CompositionsOfScene(FileText(temp + "/saved-cabinet-dropped.qv3d"));
    ASSERT_EQ(dropped.files.size(), 1u);
    const std::vector<std::string> droppedGroups = GroupsOfFile(dropped.files.front());
    EXPECT_TRUE(HasGroup(droppedGroups, "下抽屉/抽屉"));

    ASSERT_EQ(RunChild("SavedCabinetReopenX11.*",
                       {{"SAVED_CABINET_REOPEN", std::string(PROGRAM_FOLDER) + "/autobackup/backup.cfd"},
                        {"SAVED_CABINET_REOPEN_SAVE", temp + "/saved-cabinet-reopened.qv3d"}},
                       &output),
              0)
        << output;
    const SceneCompositions reopened = CompositionsOfScene(FileText(temp + "/saved-cabinet-reopened.qv3d"));
    EXPECT_EQ(reopened.records, dropped.records);
    ASSERT_EQ(reopened.files.size(), 1u);
    EXPECT_EQ(GroupsOfFile(reopened.files.front()), droppedGroups);
    std::filesystem::remove(SavedCabinetPath());
    std::filesystem::remove(std::filesystem::path(SavedCabinetPath()).replace_extension(".jpg"));
}

// Run only by the case above, in a process of its own: the saved wardrobe dropped from the
// palette on an empty wall, then on itself and taken as a module; the design kept.
class SavedCabinetDropChildX11 : public SavedCabinetDropX11 {};

TEST_F(SavedCabinetDropChildX11, DropsTheSavedWardrobe)
{
    const char* saved = std::getenv("SAVED_CABINET_DROP");
    if (!saved)
        GTEST_SKIP() << "run by the case that saves a wardrobe";
    ShowFlatWithPalette();
    LibraryWindowsAnswerer library;
    QWidget* view = View();
    ASSERT_NE(view, nullptr);
    const QImage empty = ViewPicture("saved-cabinet-empty");
    const std::vector<QPoint> walls = PointsOf(
        [](const std::string& selected) {
            return GetKeyValue("nodetype", selected) == "3" && std::atoi(GetKeyValue("width", selected).c_str()) >= 2400;
        },
        QRect(view->width() / 4, view->height() / 3, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(walls.empty()) << "no wall under the cursor";

    // On the wall: no question; it stands there as saved.
    DropElement("整体衣柜", kSavedCaption, walls.back());
    const QImage standing = ViewPicture("saved-cabinet-on-wall");
    const QRect box = ChangedBox(empty, standing);
    EXPECT_GT(box.width(), 20) << "the cabinet is not in the view";
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();
    const SceneCompositions onWall = SceneNow("saved-cabinet-on-wall");
    ASSERT_EQ(onWall.files.size(), 1u);
    const std::vector<std::string> groups = GroupsOfFile(onWall.files.front());
    EXPECT_EQ(groups, GroupsOfFile(saved));

    // On its own back, answered Yes: taken as a module into the bay hit, no cabinet added. A
    // bay narrower than the wardrobe's least width less 36 mm is told and refused; the user then
    // drops on the next back board point.
    const QPoint backs[] = {InBox(box, 0.7), InBox(box, 0.2)};
    bool taken = false;
    for (const QPoint& at : backs) {
        library.messages.clear();
        DropElement("整体衣柜", kSavedCaption, at);
        ASSERT_FALSE(library.messages.empty()) << "the question was not asked";
        EXPECT_EQ(library.messages.front(), "是否以模组方式调入？");
        if (library.messages.size() == 1) {
            taken = true;
            break;
        }
        EXPECT_EQ(library.messages.back(), "宽度小于柜体最小值。");
    }
    EXPECT_TRUE(taken) << "no bay took the wardrobe's parts";
    const QImage module = ViewPicture("saved-cabinet-as-module");
    EXPECT_GT(ChangedShareAround(standing, module, box, true), 0.01);
    const SceneCompositions inBay = SceneNow("saved-cabinet-dropped");
    ASSERT_EQ(inBay.files.size(), 1u);
    EXPECT_GT(GroupsOfFile(inBay.files.front()).size(), groups.size());

    form->WriteAutoBackup();
}

// Run only by the first case, in a process of its own: the backup opened and its scene kept.
class SavedCabinetReopenX11 : public SavedCabinetDropX11 {};

TEST_F(SavedCabinetReopenX11, OpensTheBackup)
{
    const char* design = std::getenv("SAVED_CABINET_REOPEN");
    if (!design)
        GTEST_SKIP() << "run by the case that drops a saved wardrobe";
    ASSERT_EQ(form->OpenDesignFile(design), 3);  // a design with its plan and scene
    tests::support::PumpUntil([this] { return form->GetViewMode() == 3; });
    PumpEvents(800);
    form->Send3dCommand(4213, "");
    (void)ViewPicture("saved-cabinet-reopened");
    form->Send3dCommand(lib3d::CommandCabinetSaveSceneText, std::getenv("SAVED_CABINET_REOPEN_SAVE"));
}

}  // namespace
}  // namespace designer::saved_cabinet_drop
