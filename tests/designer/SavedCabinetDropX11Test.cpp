// Modules and saved cabinets dropped from the 定制产品 palette on the X server with the built 3D
// library: the bundled drawer module 抽屉组 dropped on the back of an open wardrobe 2400 wide
// replaces the function parts of that bay only; the wardrobe saved with "保存整体柜..." is listed
// in the palette's 整体衣柜 folder. A fresh process drops the saved file on an empty wall, where
// it stands with the same groups, and again on that cabinet, where "是否以模组方式调入？"
// answered Yes takes its parts into the bay hit; a third process opens that design's backup
// with the same compositions. Pictures are saved in the build tree.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace designer::saved_cabinet_drop {
namespace {

using test::DesignerX11Fixture;
using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::PumpEvents;

constexpr const char* kSavedCaption = "模组测试柜";

std::string SavedCabinetPath()
{
    return std::string(PROGRAM_FOLDER) + "/定制产品/整体衣柜/" + kSavedCaption + ".xml";
}

// The groups of a composition file in their order, each as its name and kind.
std::vector<std::string> GroupsOfFile(const std::string& path)
{
    const std::string xml = DesignerX11Fixture::ReadText(path);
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

class SavedCabinetDropX11 : public DesignerX11Fixture {
protected:
    // The bundled flat in 3D with the palette open beside the view, seen from the start.
    void ShowFlatWithPalette()
    {
        ShowFlatIn3d();
        form->SButtonCabinet->click();
        PumpEvents(300);
        form->Send3dCommand(protocol::CommandInitialView, "");
        PumpEvents(200);
    }

    // The library's own windows answered while the answerer lives: a file dialog with the next
    // path given, a question Yes, a notice OK, the texts kept; the module question kept as a picture.
    static void AnswerLibrary(tests::support::LibraryDialogAnswerer& library)
    {
        library.Once([&library](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (!box || box->text() != QStringLiteral("是否以模组方式调入？"))
                return false;
            (void)box->grab().save(Artifact("saved-cabinet-module-question.png"));
            library.messages.push_back(box->text().toStdString());
            box->button(QMessageBox::Yes)->click();
            return true;
        });
        library.ConfirmAll();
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
                if (Click({x, y}) && wanted(form->FormToolBtn->SelectionText))
                    found.push_back({x, y});
        return found;
    }

    // The point of the box at the shares of its width and height: over an open wardrobe seen
    // from the front, 45% down lies the back board of the bay at that width.
    static QPoint InBox(const QRect& box, double across, double down = 0.45)
    {
        return {box.left() + static_cast<int>(box.width() * across), box.top() + static_cast<int>(box.height() * down)};
    }

    // The compositions of the scene as the library saves it.
    SavedCompositions SceneNow(const std::string& name)
    {
        const std::string path = TempPath(name + ".qv3d");
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, path);
        return CompositionsOf(ReadText(path));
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
};

TEST_F(SavedCabinetDropX11, TheDrawerModuleFillsABayAndTheSavedWardrobeIsDroppedInAFreshProcess)
{
    std::filesystem::remove(SavedCabinetPath());
    std::filesystem::remove(std::filesystem::path(SavedCabinetPath()).replace_extension(".jpg"));
    ShowFlatWithPalette();
    tests::support::LibraryDialogAnswerer library;
    AnswerLibrary(library);
    QWidget* view = EngineWindow();
    ASSERT_NE(view, nullptr);
    const QImage empty = ViewPicture("module-drop-empty");

    // The wardrobe on the long wall the camera faces.
    const std::vector<QPoint> walls =
        PointsOf(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(walls.empty()) << "no wall picked";
    ASSERT_TRUE(Click(walls.front()));
    OrderOpenWardrobe(2400);
    const QImage wardrobe = ViewPicture("module-drop-wardrobe");
    const QRect box = ChangedBox(empty, wardrobe);
    ASSERT_GT(box.width(), 20) << "the wardrobe is not in the view";
    const SavedCompositions before = SceneNow("module-drop-before");
    ASSERT_EQ(before.files.size(), 1u);
    const std::vector<std::string> groupsBefore = GroupsOfFile(before.files.front());
    EXPECT_FALSE(HasGroup(groupsBefore, "下抽屉/抽屉"));

    // The module dropped on the back board of a bay: its two drawers and shelf are in, the
    // wardrobe's own drawer elsewhere stays, and the picture changes inside the wardrobe only.
    // The left bay, 900 of the 2400 mm, on the left of the view.
    const QPoint leftBay = InBox(box, 0.2);
    ASSERT_TRUE(Click(leftBay)) << "no wardrobe under the cursor";
    DropFromPalette("功能件\\模组", "抽屉组", leftBay);
    const QImage module = ViewPicture("module-drop-drawers");
    EXPECT_GT(ChangedShareAround(wardrobe, module, box, true), 0.01);
    EXPECT_LT(ChangedShareAround(wardrobe, module, box.adjusted(-8, -8, 8, 8), false), 0.01);
    const SavedCompositions after = SceneNow("module-drop-after");
    ASSERT_EQ(after.files.size(), 1u);
    const std::vector<std::string> groupsAfter = GroupsOfFile(after.files.front());
    for (const char* group : {"下抽屉/抽屉", "上抽屉/抽屉", "隔板/层板"})
        EXPECT_TRUE(HasGroup(groupsAfter, group)) << group;
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // Saved whole into the library: the palette's 整体衣柜 folder lists it.
    const std::vector<QPoint> wholes = PointsOf(KindIs("整体衣柜"), box);
    ASSERT_FALSE(wholes.empty()) << "no wardrobe picked";
    ASSERT_TRUE(Click(wholes.front()));
    form->FormToolBtn->hide();
    library.files.push_back(SavedCabinetPath());
    form->findChild<QAction*>(QStringLiteral("NCabinetSaveWhole"))->trigger();
    PumpEvents(300);
    ASSERT_NE(ReadText(SavedCabinetPath()).find("<ComposeGroup"), std::string::npos);
    form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QStringLiteral("整体衣柜")));
    PumpEvents(100);
    EXPECT_FALSE(form->ListViewCabinets->findItems(QString::fromUtf8(kSavedCaption), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(form->PanelTab->grab().save(Artifact("saved-cabinet-palette.png")));

    // A fresh process drops it; a third opens what the second kept.
    std::string output;
    ASSERT_EQ(RunChild("SavedCabinetDropChildX11.*", {{"SAVED_CABINET_DROP", SavedCabinetPath()}}, &output), 0)
        << output;
    const SavedCompositions dropped = CompositionsOf(ReadText(TempPath("saved-cabinet-dropped.qv3d")));
    ASSERT_EQ(dropped.files.size(), 1u);
    const std::vector<std::string> droppedGroups = GroupsOfFile(dropped.files.front());
    EXPECT_TRUE(HasGroup(droppedGroups, "下抽屉/抽屉"));

    const SavedCompositions reopened = CompositionsOf(ReopenedBackup("saved-cabinet-reopened"));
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
    tests::support::LibraryDialogAnswerer library;
    AnswerLibrary(library);
    QWidget* view = EngineWindow();
    ASSERT_NE(view, nullptr);
    const QImage empty = ViewPicture("saved-cabinet-empty");
    const std::vector<QPoint> walls =
        PointsOf(IsLongWall, QRect(view->width() / 4, view->height() / 3, view->width() / 2, view->height() / 3));
    ASSERT_FALSE(walls.empty()) << "no wall under the cursor";

    // On the wall: no question; it stands there as saved.
    DropFromPalette("整体衣柜", kSavedCaption, walls.back());
    const QImage standing = ViewPicture("saved-cabinet-on-wall");
    const QRect box = ChangedBox(empty, standing);
    EXPECT_GT(box.width(), 20) << "the cabinet is not in the view";
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();
    const SavedCompositions onWall = SceneNow("saved-cabinet-on-wall");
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
        DropFromPalette("整体衣柜", kSavedCaption, at);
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
    const SavedCompositions inBay = SceneNow("saved-cabinet-dropped");
    ASSERT_EQ(inBay.files.size(), 1u);
    EXPECT_GT(GroupsOfFile(inBay.files.front()).size(), groups.size());

    form->WriteAutoBackup();
}

}  // namespace
}  // namespace designer::saved_cabinet_drop
