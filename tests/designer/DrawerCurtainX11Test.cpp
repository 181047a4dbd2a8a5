// The 定制 menu's drawer and curtain rows on the X server with the built 3D library and the
// assembled program folder: the bundled curtain dropped from the palette on the wall by a window
// of the bundled flat and "挽起窗帘" chosen (the picture changes where the curtain hangs, a second
// roll-up changes nothing); a drawer from the palette dropped on the bundled 无门衣柜 and a drawer
// edited through "抽屉设置..." (the library's dialog answered with a short bottom-mount rail and
// full covers). Each is saved and
// opened again in a fresh process, which keeps what was changed. Pictures are saved in the build
// tree.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QComboBox>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::DifferingCells;
using tests::support::PumpEvents;

class DrawerCurtainX11 : public test::DesignerX11Fixture {
protected:
    // The palette beside the view, and the view from the room's start, as the pictures are taken.
    void FaceTheRoom()
    {
        form->SButtonCabinet->click();
        PumpEvents(200);
        form->Send3dCommand(protocol::CommandInitialView, "");
        PumpEvents(200);
    }

    // An item of the 定制 menu, which is open with the view in 3D.
    void CabinetItem(const char* name)
    {
        ASSERT_TRUE(form->MenuItemCabinet->isEnabled());
        Trigger(name);
    }

    // The backup written and opened in a fresh process: the scene text it saves again.
    std::string ReopenedScene(const std::string& name)
    {
        form->WriteAutoBackup();
        return ReopenedBackup(name);
    }
};

TEST_F(DrawerCurtainX11, TheCurtainByAWindowRollsUpOnceAndStaysRolledUp)
{
    ShowFlatIn3d();
    FaceTheRoom();
    const auto isWindow = [](const std::string& s) { return GetKeyValue("nodetype", s) == "4"; };
    const auto isWall = [](const std::string& s) { return GetKeyValue("nodetype", s) == "3"; };
    const Picked window = PickNode(isWindow);
    ASSERT_FALSE(window.text.empty()) << "no window in the view";
    // The wall beside the window: a point of it near the window's.
    const Picked wall = PickNode(isWall, QRect(window.at - QPoint(120, 120), QSize(240, 240)));
    ASSERT_FALSE(wall.text.empty()) << "no wall by the window";
    const QImage empty = ViewPicture("curtain-before");
    DropFromPalette("窗帘", "布艺窗帘", wall.at);
    const QImage hanging = ViewPicture("curtain-hanging");
    EXPECT_GT(DifferingCells(empty, hanging), 2);

    ASSERT_FALSE(PickNode(KindIs("帘身")).text.empty()) << "no curtain body in the view";
    CabinetItem("NCabinetRollUpCurtain");
    const QImage rolled = ViewPicture("curtain-rolled");
    EXPECT_GT(DifferingCells(hanging, rolled), 2);

    ASSERT_FALSE(PickNode(KindIs("帘身")).text.empty());
    CabinetItem("NCabinetRollUpCurtain");
    EXPECT_LE(DifferingCells(rolled, ViewPicture("curtain-rolled-again")), 1);

    const std::string scene = ReopenedScene("curtain-reopened");
    const std::vector<std::string> files = CompositionsOf(scene).files;
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(ReadText(files.front()).find("挽起帘身(带花边)."), std::string::npos) << files.front();
}

TEST_F(DrawerCurtainX11, TheWardrobesDrawerTakesTheDialogsRailAndStaysSo)
{
    ShowFlatIn3d();
    ASSERT_FALSE(PickNode(IsLongWall).text.empty()) << "no long wall";
    ASSERT_TRUE(form->MenuItemCabinet->isEnabled());
    OrderOpenWardrobe(1800);
    FaceTheRoom();
    // The library's dialogs, answered as a user does: a notice noted and closed; the drawer
    // settings with full covers left and right and the shortest bottom-mount rail, OK.
    int drawerSettingsShown = 0;
    const auto drawerSettings = [&drawerSettingsShown](QDialog& dialog) {
        if (dialog.windowTitle() != QStringLiteral("抽屉设置"))
            return false;
        ++drawerSettingsShown;
        if (auto* left = dialog.findChild<QRadioButton*>("1116"))
            left->click();
        if (auto* right = dialog.findChild<QRadioButton*>("1119"))
            right->click();
        if (auto* bottomMount = dialog.findChild<QRadioButton*>("1140"))
            bottomMount->click();
        if (auto* rails = dialog.findChild<QComboBox*>("1142"))
            rails->setCurrentIndex(0);
        EXPECT_TRUE(dialog.grab().save(Artifact("drawer-settings-dialog.png")));
        tests::support::LibraryDialogAnswerer::PressOk(dialog);
        return true;
    };
    tests::support::LibraryDialogAnswerer library;
    library.Once(drawerSettings);  // the drop asks for the new drawer's settings
    library.ConfirmAll();
    const std::vector<std::string>& notices = library.messages;

    // A drawer from the palette dropped on the wardrobe's body, beside the one it has.
    QWidget* view = EngineWindow();
    const Picked over =
        PickNode(KindIs("整体衣柜"), QRect(0, view->height() * 2 / 5, view->width(), view->height() / 2));
    ASSERT_FALSE(over.text.empty()) << "no wardrobe under the cursor";
    DropFromPalette("功能件\\抽屉", "抽屉", over.at);
    EXPECT_TRUE(notices.empty()) << notices.front();
    library.asked.clear();
    const QImage before = ViewPicture("drawer-before");

    ASSERT_FALSE(PickNode(KindIs("抽屉")).text.empty()) << "no drawer in the view";
    const int shownBefore = drawerSettingsShown;
    library.Once(drawerSettings);
    CabinetItem("NCabinetDrawer");
    EXPECT_EQ(drawerSettingsShown, shownBefore + 1) << "the drawer settings were not asked";
    EXPECT_TRUE(library.asked.empty()) << library.asked.front();
    EXPECT_TRUE(notices.empty());
    const QImage after = ViewPicture("drawer-after");
    EXPECT_GT(DifferingCells(before, after, 16, 12, 12), 0);

    // The drawer's own record in the saved composition: the rail, its depth and covers.
    const std::string scene = ReopenedScene("drawer-reopened");
    const std::vector<std::string> files = CompositionsOf(scene).files;
    ASSERT_EQ(files.size(), 1u);
    const std::string xml = ReadText(files.front());
    EXPECT_GE(Occurrences(xml, "CoverLeft="), 2) << files.front();
    for (const char* kept : {"TrackType=\"2\"", "CoverLeft=\"2\"", "CoverRight=\"2\""})
        EXPECT_NE(xml.find(kept), std::string::npos) << kept << " in " << files.front();
}

}  // namespace
}  // namespace designer
