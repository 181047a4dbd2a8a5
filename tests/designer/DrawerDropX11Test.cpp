// Function parts dragged from the 定制产品 palette onto an open wardrobe in the design program,
// on the X server with the built 3D library and the assembled program folder: a drawer whose
// settings dialog is answered with two, a wine rack, and a hinged door whose layout (asked by
// the design program when the library reports the drop) is answered with two leaves. Each drop
// changes the view only over the wardrobe; the backup keeps the new groups, and a fresh process
// opens it with the same composition and groups. Pictures are saved in the build tree.
#include "designer/PivotDoorLayoutDialog.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::PumpEvents;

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
        return test::DesignerX11Fixture::Occurrences(xml, "GoodsType=\"" + kind + "\" NodeID=");
    };
    return {groups("抽屉"), groups("酒格架"), groups("掩门")};
}

class DrawerDropX11 : public test::DesignerX11Fixture {
protected:
    // Between two pictures the view changed over the area and (almost) nowhere else.
    static void ExpectChangeOnlyWithin(const QImage& before, const QImage& after, const QRect& area)
    {
        EXPECT_GT(ChangedShareAround(before, after, area, true), 0.005);
        EXPECT_LT(ChangedShareAround(before, after, area.adjusted(-8, -8, 8, 8), false), 0.01);
    }
};

TEST_F(DrawerDropX11, DrawersAWineRackAndTwoHingedLeavesAreKeptInAFreshProcess)
{
    ShowFlatIn3d();
    // The library's own dialogs answered as a user does: the drawer settings with two drawers,
    // any other with OK; a notice is noted and closed.
    tests::support::LibraryDialogAnswerer library;
    library.Once([](QDialog& dialog) {
        if (dialog.windowTitle() != QStringLiteral("抽屉设置"))
            return false;
        dialog.findChild<QLineEdit*>("1101")->setText("2");
        (void)dialog.grab().save(Artifact("drawer-drop-settings.png"));
        tests::support::LibraryDialogAnswerer::PressOk(dialog);
        return true;
    });
    library.ConfirmAll();
    form->SButtonCabinet->click();  // the palette beside the view first: showing it narrows the view
    PumpEvents(300);
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("drawer-drop-empty");
    QWidget* view = EngineWindow();
    ASSERT_EQ(empty.size(), view->size());

    ASSERT_FALSE(PickNode(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3),
                          {10, 10})
                     .text.empty())
        << "no wall picked";
    OrderOpenWardrobe(2400, [](WardrobeDialog& dialog) {
        dialog.EditCountX->setValue(2);
        dialog.EditCountY->setValue(3);
        dialog.ComboStyle->setCurrentIndex(0);
    });
    const QImage ordered = ViewPicture("drawer-drop-wardrobe");
    const QRect wardrobe = ChangedBox(empty, ordered);
    ASSERT_GT(wardrobe.width(), 60) << "the wardrobe is not in the view";
    const std::string plainScene = TempPath("drawer-drop-plain.qv3d");
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, plainScene);
    const DrawerDropGroups plain = DrawerDropGroupsOf(ReadText(CompositionsOf(ReadText(plainScene)).files.at(0)));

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
    EXPECT_EQ(library.Pending(), 0u) << "the drawer settings were not asked";
    EXPECT_TRUE(library.asked.empty()) << library.asked.front();
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    form->WriteAutoBackup();
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    const SavedCompositions saved = CompositionsOf(ReadText(backup));
    ASSERT_EQ(saved.files.size(), 1u);
    const DrawerDropGroups dropped = DrawerDropGroupsOf(ReadText(saved.files.front()));
    EXPECT_EQ(dropped.drawers, plain.drawers + 2);
    EXPECT_EQ(dropped.racks, plain.racks + 1);
    EXPECT_EQ(dropped.leaves, plain.leaves + 2);

    // A fresh process opens the backup with the same composition and groups.
    const std::string resaved = TempPath("drawer-drop-reopened.qv3d");
    const std::string picture = TempPath("drawer-drop-reopened.png");
    ReopenInFreshProcess(BackupDesign(), {resaved, picture, {}});
    const SavedCompositions again = CompositionsOf(ReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    ASSERT_EQ(again.files.size(), 1u);
    const DrawerDropGroups reopened = DrawerDropGroupsOf(ReadText(again.files.front()));
    EXPECT_EQ(reopened.drawers, dropped.drawers);
    EXPECT_EQ(reopened.racks, dropped.racks);
    EXPECT_EQ(reopened.leaves, dropped.leaves);
    const QImage shown(QString::fromStdString(picture));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("drawer-drop-reopened.png")));
}

}  // namespace
}  // namespace designer
