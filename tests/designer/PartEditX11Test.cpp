// The 定制 menu's part items on the X server with the built 3D library: on a bundled 无门衣柜
// ordered on a wall of the sample flat, a board picked and copied ("复制板件", its notice
// answered), the board removed ("删除板件"), a shelf added above another ("加横板") and that one moved
// through the library's "相对位置" dialog; the view changes only over the wardrobe, and the
// design's backup opened in a fresh process keeps the boards. Pictures are saved in the build
// tree.
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace designer {
namespace {

using test::DesignerX11Fixture;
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
    return DesignerX11Fixture::ReadText(GetKeyValue("XmlFile", record));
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

class PartEditX11 : public DesignerX11Fixture {
protected:
    // A board of the wardrobe picked in the area, in steps fine enough for a board seen edge on.
    std::string PickBoard(QRect area) { return PickNode(IsBoardPick, area, {24, 16}).text; }

    // The boards of the first composition of the design's backup.
    std::string SavedWardrobe()
    {
        form->WriteAutoBackup();
        return PartEditSavedComposition(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    }
};

TEST_F(PartEditX11, BoardsCopiedRemovedAddedAndMovedStaySoInAFreshProcess)
{
    ShowFlatIn3d();
    // The library's own windows answered as a user does: a notice noted and closed, the
    // relative-position dialog given 300 mm more for 下 and OK.
    std::string relative;
    int shownBottom = -1;
    tests::support::LibraryDialogAnswerer library;
    library.Once([&relative, &shownBottom](QDialog& dialog) {
        auto* bottom = dialog.findChild<QLineEdit*>("1128");
        if (!bottom)
            return false;
        relative = dialog.windowTitle().toStdString();
        shownBottom = bottom->text().toInt();
        bottom->setText(QString::number(shownBottom + 300));
        EXPECT_TRUE(dialog.grab().save(Artifact("part-edit-relative-position.png")));
        tests::support::LibraryDialogAnswerer::PressOk(dialog);
        return true;
    });
    library.ConfirmAll();
    const std::vector<std::string>& notices = library.messages;
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("part-edit-empty");
    QWidget* view = EngineWindow();
    ASSERT_EQ(empty.size(), view->size());
    // The middle of the back wall the starting view faces: the side walls are long ones too.
    const std::string wall =
        PickNode(IsLongWall, QRect(view->width() * 35 / 100, view->height() / 4, view->width() * 3 / 10, view->height() / 3),
                 {24, 16})
            .text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage ordered = ViewPicture("part-edit-wardrobe");
    const QRect wardrobe = ChangedBox(empty, ordered);
    ASSERT_GT(wardrobe.width(), 20) << "the wardrobe is not in the view";
    // A board copied: the notice names it, and the wardrobe has one board of its name more.
    const std::string board = PickBoard(wardrobe);
    ASSERT_FALSE(board.empty()) << "no board picked";
    const std::string name = PickedPartName(board);
    ASSERT_FALSE(name.empty());
    const std::string original = SavedWardrobe();
    const std::string named = "Name=\"" + name + "\"";
    const int boards = Occurrences(original, named);
    ASSERT_GE(boards, 1) << named;
    form->FormToolBtn->SelectionText = board;
    Trigger("NCabinetCopyBoard");
    PumpEvents(300);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front(), "部件 " + name + " 已复制.");
    const QImage copied = ViewPicture("part-edit-copied");
    EXPECT_EQ(Occurrences(SavedWardrobe(), named), boards + 1);

    // The picked board removed: the view changes over the wardrobe only.
    form->FormToolBtn->SelectionText = board;
    Trigger("NCabinetRemoveBoard");
    const QImage removed = ViewPicture("part-edit-removed");
    // Its copy stands a board's thickness beside it: little of the view changes.
    const QRect gone = ChangedBox(copied, removed);
    EXPECT_FALSE(gone.isEmpty()) << "nothing vanished";
    EXPECT_TRUE(wardrobe.adjusted(-4, -4, 4, 4).contains(gone)) << "a change outside the wardrobe";
    EXPECT_EQ(Occurrences(SavedWardrobe(), named), boards);

    // A shelf added above another board.
    const std::string other = PickBoard(wardrobe);
    ASSERT_FALSE(other.empty()) << "no board left to pick";
    form->FormToolBtn->SelectionText = other;
    Trigger("NCabinetAddShelf");
    (void)ViewPicture("part-edit-added");
    const std::string added = SavedWardrobe();
    EXPECT_EQ(Occurrences(added, "class=\"panel\""), Occurrences(original, "class=\"panel\"") + 1);

    // That board moved 300 mm further from what lies below it through the library's dialog.
    const QImage beforeMove = ViewPicture("part-edit-before-move");
    form->FormToolBtn->SelectionText = other;
    Trigger("NCabinetRelativePosition");
    PumpEvents(300);
    EXPECT_EQ(relative, "相对位置");
    EXPECT_TRUE(library.asked.empty()) << library.asked.front();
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
    const std::string resaved = TempPath("part-edit-reopened.qv3d");
    const std::string picture = TempPath("part-edit-reopened.png");
    ReopenInFreshProcess(BackupDesign(), {resaved, picture, {}});
    const std::string again = PartEditSavedComposition(ReadText(resaved));
    EXPECT_EQ(Occurrences(again, named), Occurrences(saved, named));
    EXPECT_EQ(Occurrences(again, "class=\"panel\""), Occurrences(saved, "class=\"panel\""));
    const QImage reopened(QString::fromStdString(picture));
    ASSERT_FALSE(reopened.isNull());
    EXPECT_TRUE(reopened.save(Artifact("part-edit-reopened.png")));
}

}  // namespace
}  // namespace designer
