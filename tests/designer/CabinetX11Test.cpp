// The 定制 menu on the X server with the built 3D library and the assembled program folder: the
// bundled flat in 3D, a wall clicked and "整体衣柜..." answered twice (at the wall's first end and
// at its far end), a floor clicked and refused by the library; the view saved as a picture
// (5156) shows the wardrobes, the automatic backup (5166) keeps both with their dividers, and a
// fresh process opens the backup with the same compositions and the same picture, region by
// region. The 定制产品 palette shows the library's door and handle folders, and "换边框..." on a
// picked sliding door of the wardrobe offers its list and gives it the chosen set; "柜体亮度..."
// darkens a wardrobe's boards, and the view saves as GIF and Targa too. Two open wardrobes take a
// sliding and a hinged door dragged from the palette (the count answered), a handle on a hinged
// leaf and another frame set, and are merged by left Shift and a click; a fresh process opens
// them as one composition with all of it. 保存模型... writes the picked furniture through the
// library's save dialog, and 自动纠错 asks before it corrects the picked wardrobe. Pictures are
// saved in the build tree.
#include "designer/FrameSetDialog.h"
#include "designer/PivotDoorLayoutDialog.h"
#include "designer/RoomSizeDialog.h"
#include "designer/WardrobeDialog.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace designer {
namespace {

using tests::support::Artifact;
using tests::support::ChangedBox;
using tests::support::ChangedShareAround;
using tests::support::DifferingCells;
using tests::support::LibraryDialogAnswerer;
using tests::support::PumpEvents;

class CabinetX11 : public test::DesignerX11Fixture {
protected:
    // "整体衣柜..." from the 定制 menu, answered with a bundled wardrobe.
    void OrderWardrobe(int posType, const char* templateName = "两门衣柜", int width = 2400, int distance = 0)
    {
        ui.AnswerModal([=](QDialog& shown) {
            auto& dialog = dynamic_cast<WardrobeDialog&>(shown);
            dialog.ComboTemplate->setCurrentIndex(dialog.ComboTemplate->findText(QString::fromUtf8(templateName)));
            dialog.EditWidth->setValue(width);
            dialog.EditDistance->setValue(distance);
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

    // A body or a shelf of an open wardrobe within `area`. A click on a board of the body picks
    // the whole wardrobe, and a shelf of the order is a few pixels thick in the view: the rows of
    // clicks are close.
    Picked PickBodyOrShelf(QRect area)
    {
        return PickNode([](const std::string& selected) { return KindIs("柜体")(selected) || KindIs("层板")(selected); },
                        area, QSize(12, 96));
    }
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

TEST_F(CabinetX11, TheHingedDoorLayoutDialogShowsItsChoices)
{
    PivotDoorLayoutDialog dialog(form.get());
    dialog.ComboCovers[2]->setCurrentIndex(2);
    dialog.ComboCovers[3]->setCurrentIndex(2);
    dialog.RadioTwoLeaves->setChecked(true);
    dialog.show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(dialog));
    EXPECT_EQ(dialog.ComboCovers[0]->currentText(), QStringLiteral("全盖"));
    EXPECT_EQ(dialog.ComboCovers[2]->currentText(), QStringLiteral("内嵌"));
    const PivotDoorLayout choice = dialog.Choice();
    EXPECT_EQ(choice.covers, (std::array<int, 4>{0, 0, 2, 2}));
    EXPECT_TRUE(choice.twoLeaves);
    EXPECT_TRUE(dialog.grab().save(Artifact("pivot-door-layout-dialog.png")));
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

    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    ASSERT_EQ(form->FormToolBtn->SelectionText, wall);
    OrderWardrobe(2);

    // A floor is no wall: the program asks for one, shows no dialog and adds nothing.
    ASSERT_FALSE(PickNode([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "1"; }).text.empty())
        << "no floor picked";
    ui.ClearRecords();
    Trigger("NCabinetWardrobe");
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records().front().message.text, "请在三维视图中点击要靠放衣柜的墙体。");
    ui.ClearRecords();

    // The toolbar a pick shows at the cursor would be in the picture of the window's screen area.
    form->FormToolBtn->hide();
    form->Send3dCommand(4213, "");
    PumpEvents(200);
    const QImage after = SavedView(pictures + "/cabinet-after.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(after.save(Artifact("cabinet-wardrobes.png")));
    EXPECT_GE(DifferingCells(before, after), 2) << "no wardrobe drawn";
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
        // Two dividers 2400 wide share the template's bays: one halves the left bay (18 to 918), the
        // other the wider right one (936 to 2382), so the boards stand at 459 and 1650, in front of
        // the back board (9 deep) and on the bottom board (over the 80 mm kick, 18 thick).
        EXPECT_EQ(Occurrences(xml, "<Object class=\"panel\" Name=\"中竖板\""), 2) << file;
        EXPECT_EQ(Occurrences(xml, "GoodsType=\"中竖板\" NodeID="), 2) << file;
        EXPECT_NE(xml.find("xpos=\"459\" ypos=\"9\" zpos=\"98\""), std::string::npos) << file;
        EXPECT_NE(xml.find("xpos=\"1650\" ypos=\"9\" zpos=\"98\""), std::string::npos) << file;
        EXPECT_GE(Occurrences(xml, "<Object class=\"panel\" Name=\"层板\""), 3) << file;
    }
    ExpectNoMessages();

    // The fresh process: this test program again, opening the backup as a design.
    const std::string resaved = pictures + "/cabinet-reopened.qv3d";
    const std::string reopened = pictures + "/cabinet-reopened.png";
    const std::string reopenedTop = pictures + "/cabinet-reopened-top.png";
    ReopenInFreshProcess(BackupDesign(), {resaved, reopened, reopenedTop});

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
    EXPECT_LE(DifferingCells(top, shownTop), 2);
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

    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    const std::string door = PickNode(KindIs("移门")).text;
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
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, saved);
    const SavedCompositions compositions = CompositionsOf(ReadText(saved));
    ASSERT_EQ(compositions.files.size(), 1u);
    const std::string xml = ReadText(compositions.files.front());
    EXPECT_GE(Occurrences(xml, "FrameGroup=\"宽边铝框\""), 1) << compositions.files.front();
    EXPECT_GE(Occurrences(xml, "FrameGroup=\"铝合金边框\""), 1);
    ExpectNoMessages();
}

TEST_F(CabinetX11, DoorsAHandleAFrameSetAndAMergeAreKeptInAFreshProcess)
{
    ShowFlatIn3d();
    // The count with OK, the merge options with "双中侧"; a notice would be noted and closed.
    LibraryDialogAnswerer library;
    library.ConfirmAll("1134");
    // The palette beside the view first: showing it narrows the view.
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(4213, "");
    const QImage empty = ViewPicture("doors-empty");
    QWidget* view = EngineWindow();
    ASSERT_EQ(empty.size(), view->size());  // picture and view points are the same

    // Two open wardrobes 1200 wide side by side from the first end of the wall the camera faces.
    const std::string wall =
        PickNode(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3)).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1, "无门衣柜", 1200, 0);
    const QImage one = ViewPicture("doors-first");
    OrderWardrobe(1, "无门衣柜", 1200, 1200);
    const QImage two = ViewPicture("doors-second");
    const QRect first = ChangedBox(empty, one);
    const QRect second = ChangedBox(one, two);
    ASSERT_GT(first.width(), 20) << "the first wardrobe is not in the view";
    ASSERT_GT(second.width(), 20) << "the second wardrobe is not in the view";

    // A sliding door dragged onto the body of the first, a hinged door onto the second's: the
    // leaves cover each open body and nothing else.
    const Picked firstBody = PickBodyOrShelf(first);
    const Picked secondBody = PickBodyOrShelf(second);
    ASSERT_FALSE(firstBody.text.empty() || secondBody.text.empty()) << "no body picked";
    DropFromPalette("柜门\\移门", "移门", firstBody.at);
    const QImage sliding = ViewPicture("doors-sliding");
    EXPECT_GT(ChangedShareAround(two, sliding, first, true), 0.2);
    EXPECT_LT(ChangedShareAround(two, sliding, first.adjusted(-8, -8, 8, 8), false), 0.01);
    DropFromPalette("柜门\\掩门", "掩门", secondBody.at);
    const QImage hinged = ViewPicture("doors-hinged");
    EXPECT_GT(ChangedShareAround(sliding, hinged, second, true), 0.2);
    EXPECT_LT(ChangedShareAround(sliding, hinged, second.adjusted(-8, -8, 8, 8), false), 0.01);
    EXPECT_EQ(library.asked, (std::vector<std::string>{"输入数量", "输入数量"}));

    // A handle dropped on a hinged leaf; the other set of frames for a sliding leaf.
    const Picked leaf = PickNode(KindIs("掩门"), second);
    ASSERT_FALSE(leaf.text.empty()) << "no hinged leaf picked";
    DropFromPalette("功能件\\拉手", "长拉手", leaf.at);
    const Picked slidingLeaf = PickNode(KindIs("移门"), first);
    ASSERT_FALSE(slidingLeaf.text.empty()) << "no sliding leaf picked";
    ui.AnswerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<FrameSetDialog&>(shown);
        dialog.ComboFrameGroup->setCurrentIndex(dialog.ComboFrameGroup->findText(QStringLiteral("宽边铝框")));
        return platform::ui::ModalResult::Ok;
    });
    form->findChild<QAction*>(QStringLiteral("NCabinetFrameSet"))->trigger();
    PumpEvents(300);
    (void)ViewPicture("doors-handle-frames");

    // The second merged into the first: a click on the first, left Shift and a click on the second.
    ASSERT_TRUE(Click(slidingLeaf.at));
    (void)Click(leaf.at, Qt::LeftButton, true);
    PumpEvents(300);
    EXPECT_EQ(library.asked.size(), 3u) << "the merge options were not asked";
    (void)ViewPicture("doors-merged");
    EXPECT_TRUE(library.messages.empty()) << library.messages.front();

    // One composition with both kinds of leaves, the chosen frames and the handle.
    const auto expectDoors = [](const std::string& xml) {
        EXPECT_GE(Occurrences(xml, "GoodsType=\"移门\""), 1);
        EXPECT_GE(Occurrences(xml, "GoodsType=\"掩门\""), 1);
        EXPECT_GE(Occurrences(xml, "FrameGroup=\"宽边铝框\""), 1);
        EXPECT_GE(Occurrences(xml, "长拉手"), 1);
    };
    form->WriteAutoBackup();
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    const SavedCompositions saved = CompositionsOf(ReadText(backup));
    ASSERT_EQ(saved.files.size(), 1u);
    expectDoors(ReadText(saved.files.front()));

    // A fresh process opens the backup with the same composition.
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const std::string resaved = pictures + "/doors-reopened.qv3d";
    ReopenInFreshProcess(BackupDesign(), {resaved, pictures + "/doors-reopened.png", pictures + "/doors-reopened-top.png"});
    const SavedCompositions again = CompositionsOf(ReadText(resaved));
    EXPECT_EQ(again.records, saved.records);
    ASSERT_EQ(again.files.size(), 1u);
    expectDoors(ReadText(again.files.front()));
    EXPECT_TRUE(QImage(QString::fromStdString(pictures + "/doors-reopened.png")).save(Artifact("doors-reopened.png")));
}

// A hinged leaf of an open wardrobe mirrored from the pick toolbar, answered "mirror and copy":
// a mirrored copy of the leaf stands beside it, and the wardrobe keeps it over the backup and a
// fresh process.
TEST_F(CabinetX11, AHingedLeafIsMirroredAndCopiedAndKeptInAFreshProcess)
{
    ShowFlatIn3d();
    // The count with OK, the mirror question with Yes, notices noted and closed.
    LibraryDialogAnswerer library;
    library.ConfirmAll();
    form->SButtonCabinet->click();
    PumpEvents(300);
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("mirror-empty");
    QWidget* view = EngineWindow();
    ASSERT_EQ(empty.size(), view->size());

    const std::string wall =
        PickNode(IsLongWall, QRect(view->width() / 4, view->height() / 4, view->width() / 2, view->height() / 3)).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1, "无门衣柜", 1200, 0);
    const QImage ordered = ViewPicture("mirror-wardrobe");
    const QRect wardrobe = ChangedBox(empty, ordered);
    ASSERT_GT(wardrobe.width(), 20) << "the wardrobe is not in the view";
    const Picked body = PickBodyOrShelf(wardrobe);
    ASSERT_FALSE(body.text.empty()) << "no body picked";
    DropFromPalette("柜门\\掩门", "掩门", body.at);
    EXPECT_GT(ChangedShareAround(ordered, ViewPicture("mirror-hinged"), wardrobe, true), 0.2)
        << "no leaves drawn";

    const auto leaves = [](const std::string& design) {
        const SavedCompositions saved = CompositionsOf(ReadText(design));
        EXPECT_EQ(saved.files.size(), 1u);
        return saved.files.empty() ? -1 : Occurrences(ReadText(saved.files.front()), "GoodsType=\"掩门\"");
    };
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    form->WriteAutoBackup();
    const int before = leaves(backup);
    ASSERT_GE(before, 1) << "no hinged leaf";

    const Picked leaf = PickNode(KindIs("掩门"), wardrobe);
    ASSERT_FALSE(leaf.text.empty()) << "no hinged leaf picked";
    QToolButton* mirror = form->FormToolBtn->Button(ToolButton::Mirror);
    ASSERT_NE(mirror, nullptr);
    ASSERT_TRUE(form->FormToolBtn->isVisible() && mirror->isVisible()) << leaf.text;
    mirror->click();
    PumpEvents(300);
    // The copy stands one leaf's width to the right, over the neighbouring leaf: the saved
    // wardrobe shows it, the picture hardly does.
    (void)ViewPicture("mirror-copied");
    ASSERT_GE(library.messages.size(), 2u);
    EXPECT_EQ(library.messages.front(), "是否需要镜像并复制,还是仅镜像?");
    EXPECT_TRUE(library.messages.back().ends_with("已镜像复制。")) << library.messages.back();

    form->WriteAutoBackup();
    const SavedCompositions saved = CompositionsOf(ReadText(backup));
    const int after = leaves(backup);
    EXPECT_GT(after, before) << "no leaf copied";

    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const std::string resaved = pictures + "/mirror-reopened.qv3d";
    ReopenInFreshProcess(BackupDesign(), {resaved, pictures + "/mirror-reopened.png", {}});
    EXPECT_EQ(CompositionsOf(ReadText(resaved)).records, saved.records);
    EXPECT_EQ(leaves(resaved), after);
    EXPECT_TRUE(QImage(QString::fromStdString(pictures + "/mirror-reopened.png")).save(Artifact("mirror-reopened.png")));
}

// A shelf from the palette dropped on the wardrobe once its doors are gone: it lands on the
// board that faces the room and goes into every section at that height, one shelf each; the
// shelves are kept over the backup and a fresh process.
TEST_F(CabinetX11, AShelfFromThePaletteGoesIntoEverySectionOfTheWardrobe)
{
    ShowFlatIn3d();
    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    for (const char* door : {"左移门", "右移门"}) {
        ASSERT_FALSE(PickNode([door](const std::string& selected) { return GetKeyValue("PartsName", selected) == door; })
                         .text.empty())
            << door;
        form->DeleteSelectedObject();
        PumpEvents(100);
    }
    form->SButtonCabinet->click();
    PumpEvents(200);
    form->Send3dCommand(protocol::CommandInitialView, "");
    PumpEvents(200);

    // A point of the view over the wardrobe's body, halfway down the view.
    QWidget* view = EngineWindow();
    ASSERT_NE(view, nullptr);
    const Picked picked =
        PickNode([](const std::string& selected) { return GetKeyValue("ObjName", selected) == "整体衣柜"; },
                 QRect(0, view->height() * 2 / 5, view->width(), view->height() / 2));
    ASSERT_FALSE(picked.text.empty()) << "no wardrobe under the cursor";
    const QPoint at = picked.at;
    form->FormToolBtn->hide();
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const QImage before = SavedView(pictures + "/function-parts-before.png");
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(before.save(Artifact("function-parts-before.png")));
    form->Send3dCommand(protocol::CommandTopView, "");
    const QImage beforeTop = SavedView(pictures + "/function-parts-before-top.png");
    ASSERT_FALSE(beforeTop.isNull());
    EXPECT_TRUE(beforeTop.save(Artifact("function-parts-before-top.png")));
    form->Send3dCommand(protocol::CommandInitialView, "");
    PumpEvents(200);
    const std::string plainScene = pictures + "/function-parts.qv3d";
    form->Send3dCommand(protocol::CommandCabinetSaveSceneText, plainScene);
    const std::string plain = ReadText(CompositionsOf(ReadText(plainScene)).files.at(0));

    form->ComboBoxCabinetType->setCurrentIndex(form->ComboBoxCabinetType->findText(QStringLiteral("功能件\\层板")));
    PumpEvents(100);
    ASSERT_EQ(form->ListViewCabinets->count(), 1);
    const std::string told = ToldWhile([&] { DropFromPalette("功能件\\层板", "层板", at); });
    EXPECT_EQ(told.find("提示"), std::string::npos) << told;

    form->FormToolBtn->hide();
    const QImage after = SavedView(pictures + "/function-parts-after.png");
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(after.save(Artifact("function-parts-after.png")));
    form->Send3dCommand(protocol::CommandTopView, "");
    const QImage afterTop = SavedView(pictures + "/function-parts-after-top.png");
    // Seen from the room and from above (the bundled wardrobe's back panel faces the room, so
    // the shelves start at its front face).
    ASSERT_FALSE(afterTop.isNull());
    EXPECT_TRUE(afterTop.save(Artifact("function-parts-after-top.png")));

    // One new shelf per section: as many as the wardrobe's own rows have.
    form->WriteAutoBackup();
    const std::string backup = std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d";
    const SavedCompositions compositions = CompositionsOf(ReadText(backup));
    ASSERT_EQ(compositions.files.size(), 1u);
    const std::string xml = ReadText(compositions.files.front());
    const int sections = Occurrences(plain, "<SingleGroup Name=\"层板\" GoodsType=\"层板\" NodeID=") / 3;
    EXPECT_GE(sections, 3);
    EXPECT_EQ(Occurrences(xml, "TempleName=\"层板\">"), sections) << compositions.files.front();

    const std::string resaved = pictures + "/function-parts-reopened.qv3d";
    const std::string reopened = pictures + "/function-parts-reopened.png";
    ReopenInFreshProcess(BackupDesign(), {resaved, reopened, pictures + "/function-parts-reopened-top.png"});
    const SavedCompositions again = CompositionsOf(ReadText(resaved));
    EXPECT_EQ(again.records, compositions.records);
    ASSERT_EQ(again.files.size(), 1u);
    EXPECT_EQ(Occurrences(ReadText(again.files.front()), "TempleName=\"层板\">"), sections);
    const QImage shown(QString::fromStdString(reopened));
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.save(Artifact("function-parts-reopened.png")));
}

// The files of the 定制 menu on a wardrobe on a wall: the whole cabinet saved with its picture,
// a door saved into its library folder, which the palette then lists with that picture, the
// wall's cabinets as XML, the bill of materials with the line picture, the order files, and the
// wardrobe deleted and brought back by undo.
TEST_F(CabinetX11, TheWardrobesFilesAreWrittenAndItsDeletionUndone)
{
    const std::string temp = std::string(PROGRAM_FOLDER) + "/temp/cabinet-files";
    const std::string doors = std::string(PROGRAM_FOLDER) + "/定制产品/柜门/移门";
    std::filesystem::remove_all(temp);
    std::filesystem::remove_all(std::string(PROGRAM_FOLDER) + "/cnc");
    std::filesystem::remove(doors + "/测试移门.xml");
    std::filesystem::remove(doors + "/测试移门.jpg");
    std::filesystem::create_directories(temp);
    ShowFlatIn3d();
    // Each file dialog of the library takes the next of library.files.
    LibraryDialogAnswerer library;
    library.ConfirmAll();
    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    const auto pickWardrobe = [this] {
        return PickNode([](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "整体衣柜"; });
    };

    // The wall's cabinets: the wall picked again, the file chosen in the dialog.
    ASSERT_FALSE(PickNode([&](const std::string& selected) {
                     return GetKeyValue("NodeID", selected) == GetKeyValue("NodeID", wall);
                 }).text.empty());
    library.files.push_back(temp + "/wall.xml");
    Trigger("NCabinetExportXml");
    EXPECT_NE(ReadText(temp + "/wall.xml").find("<WallCompose"), std::string::npos);

    ASSERT_FALSE(pickWardrobe().text.empty()) << "no wardrobe picked";
    form->FormToolBtn->hide();  // the pick's toolbar would stand in the picture
    library.files.push_back(temp + "/我的衣柜.xml");
    Trigger("NCabinetSaveWhole");
    EXPECT_NE(ReadText(temp + "/我的衣柜.xml").find("<ComposeGroup"), std::string::npos);
    const QImage picture(QString::fromStdString(temp + "/我的衣柜.jpg"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(Artifact("cabinet-saved-picture.png")));

    // A door into its library folder: the palette lists it at once with its picture.
    form->SButtonCabinet->click();
    PumpEvents(200);
    QComboBox* folders = form->ComboBoxCabinetType;
    folders->setCurrentIndex(folders->findText(QStringLiteral("柜门\\移门")));
    PumpEvents(100);
    const int before = form->ListViewCabinets->count();
    ASSERT_FALSE(PickNode([](const std::string& selected) { return GetKeyValue("GoodsType", selected) == "移门"; }).text.empty());
    library.files.push_back(doors + "/测试移门.xml");
    Trigger("NCabinetSaveGroup");
    EXPECT_EQ(form->ListViewCabinets->count(), before + 1);
    QStringList captions;
    for (int i = 0; i < form->ListViewCabinets->count(); ++i)
        captions << form->ListViewCabinets->item(i)->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("测试移门"))) << captions.join(',').toStdString();
    EXPECT_TRUE(form->PanelTab->grab().save(Artifact("cabinet-palette-saved-door.png")));
    std::filesystem::remove(doors + "/测试移门.xml");
    std::filesystem::remove(doors + "/测试移门.jpg");

    // The designer asks for this file itself.
    form->FormToolBtn->hide();
    ui.AnswerFileDialog(temp + "/bom.xml");
    Trigger("NCabinetBom");
    EXPECT_NE(ReadText(temp + "/bom.xml").find("<SceneBOM"), std::string::npos);
    ASSERT_FALSE(ui.Records().empty());
    EXPECT_EQ(ui.Records().back().message.text, "生产清单已保存：\n" + temp + "/bom.xml");
    const QImage links(QString::fromStdString(std::string(PROGRAM_FOLDER) + "/cnc/3dview.jpg"));
    ASSERT_FALSE(links.isNull());
    EXPECT_TRUE(links.save(Artifact("cabinet-bom-3dview.png")));

    ASSERT_FALSE(pickWardrobe().text.empty());
    form->FormToolBtn->hide();
    ui.AnswerFileDialog(temp + "/order.xml");
    Trigger("NCabinetOrder");
    for (const char* file : {"/cnc/crm/design/composegroup.xml", "/cnc/crm/bom.xml", "/cnc/crm/render.jpg",
                             "/cnc/crm/link.jpg"})
        EXPECT_TRUE(std::filesystem::exists(std::string(PROGRAM_FOLDER) + file)) << file;
    const QImage render(QString::fromStdString(std::string(PROGRAM_FOLDER) + "/cnc/crm/render.jpg"));
    EXPECT_TRUE(render.save(Artifact("cabinet-order-render.png")));

    // Deleted, then back by undo.
    const auto compositions = [&] {
        form->Send3dCommand(protocol::CommandCabinetSaveSceneText, temp + "/scene.qv3d");
        return CompositionsOf(ReadText(temp + "/scene.qv3d")).records.size();
    };
    ASSERT_EQ(compositions(), 1u);
    ASSERT_FALSE(pickWardrobe().text.empty());
    Trigger("NCabinetDelete");
    EXPECT_EQ(compositions(), 0u);
    form->Send3dCommand(5025, "");
    PumpEvents(200);
    EXPECT_EQ(compositions(), 1u);
    form->FormToolBtn->hide();
    const QImage back = SavedView(temp + "/undone.png");
    EXPECT_TRUE(back.save(Artifact("cabinet-delete-undone.png")));
    EXPECT_EQ(library.messages, std::vector<std::string>{"文件保存成功。"});
    EXPECT_TRUE(library.files.empty());
}

TEST_F(CabinetX11, SaveModelWritesThePickedModelAndAutoCorrectionAsksFirst)
{
    ShowFlatIn3d();
    // 三维 → 保存模型... with a piece of furniture picked: the library's save dialog, then the file.
    const std::string furniture = PickNode([](const std::string& selected) { return GetKeyValue("nodetype", selected) == "0"; }).text;
    ASSERT_FALSE(furniture.empty()) << "no model picked";
    const std::string model = std::string(PROGRAM_FOLDER) + "/temp/saved-model.c3d";
    // The model's materials are saved beside it: a second run would be asked to replace them.
    std::filesystem::remove(model);
    std::filesystem::remove(std::string(PROGRAM_FOLDER) + "/temp/saved-model.qvm");
    LibraryDialogAnswerer library;
    library.Once([&model](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files)
            return false;
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(files->grab().save(Artifact("save-model-dialog.png")));
        // Typed into the name field, as a user does, then the save button.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (name)
            name->setText(QString::fromStdString(model));
        dialog.accept();
        return true;
    });
    form->NSaveModel->trigger();
    PumpEvents(300);
    ASSERT_TRUE(std::filesystem::exists(model)) << model;
    EXPECT_GT(std::filesystem::file_size(model), 0u);

    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    OrderWardrobe(1);
    const std::string door = PickNode(KindIs("移门")).text;
    ASSERT_FALSE(door.empty()) << "no door picked";

    // 定制 → 自动纠错 on the picked wardrobe: the library asks first; Yes corrects it in place.
    form->FormToolBtn->hide();
    form->Send3dCommand(4213, "");
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const QImage fitted = SavedView(pictures + "/cabinet-before-correction.png");
    std::string asked;
    library.Once([&asked](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box || !box->button(QMessageBox::Yes))
            return false;
        asked = box->text().toStdString();
        EXPECT_TRUE(box->grab().save(Artifact("auto-correct-question.png")));
        box->button(QMessageBox::Yes)->click();
        return true;
    });
    Trigger("NCabinetAutoCorrect");
    EXPECT_EQ(asked, "可能会使清空部件表达式，是否继续？");
    form->FormToolBtn->hide();
    const QImage corrected = SavedView(pictures + "/cabinet-corrected.png");
    EXPECT_TRUE(corrected.save(Artifact("cabinet-corrected.png")));
    EXPECT_LE(DifferingCells(fitted, corrected), 1) << "a fitted wardrobe stays as it was";
}

// "材质复制" on a picked wall reports its count; "柜体亮度..." on the wardrobe: the library's
// brightness dialog is answered as a user would, and
// the boards take the darker level. The view is then saved as GIF and Targa pictures, which read
// back at the view's size with the same regions as its PNG.
TEST_F(CabinetX11, BrightnessDarkensTheWardrobeAndTheViewSavesAsGifAndTarga)
{
    ShowFlatIn3d();
    const std::string wall = PickNode(IsLongWall).text;
    ASSERT_FALSE(wall.empty()) << "no wall picked";
    // "材质复制" on the picked wall: the library tells how many other walls took its materials.
    const std::string told = ToldWhile([this] { Trigger("NCabinetCopyMaterial"); });
    EXPECT_NE(told.find("个物体被材质复制。"), std::string::npos) << told;
    OrderWardrobe(1);
    form->FormToolBtn->hide();
    form->Send3dCommand(4213, "");
    PumpEvents(200);
    const std::string pictures = std::string(PROGRAM_FOLDER) + "/temp";
    const QImage before = SavedView(pictures + "/cabinet-bright.png");
    ASSERT_FALSE(before.isNull());

    // The library runs its own dialog: the level is typed there and confirmed.
    QString offered;
    LibraryDialogAnswerer library;
    library.Once([&offered](QDialog& dialog) {
        auto* level = dialog.findChild<QLineEdit*>(QStringLiteral("1105"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"));
        if (dialog.objectName() != QLatin1String("CBrightnessDlg") || !level || !ok)
            return false;
        offered = level->text();
        level->setText(QStringLiteral("20"));
        EXPECT_TRUE(dialog.grab().save(Artifact("cabinet-brightness-dialog.png")));
        ok->click();
        return true;
    });
    Trigger("NCabinetBrightness");
    EXPECT_EQ(offered, QStringLiteral("128"));
    const QImage dark = SavedView(pictures + "/cabinet-dark.png");
    ASSERT_FALSE(dark.isNull());
    EXPECT_TRUE(dark.save(Artifact("cabinet-brightness.png")));
    EXPECT_GE(DifferingCells(before, dark), 1) << "the boards kept their brightness";

    for (const char* type : {"gif", "tga"}) {
        SCOPED_TRACE(type);
        const std::string path = pictures + "/cabinet-view." + type;
        const QImage saved = SavedView(path);
        ASSERT_FALSE(saved.isNull()) << "not written or not readable";
        EXPECT_EQ(saved.size(), dark.size());
        EXPECT_LE(DifferingCells(dark, saved), 2);
        EXPECT_TRUE(saved.save(Artifact((std::string("cabinet-view-") + type + ".png").c_str())));
    }
}

}  // namespace
}  // namespace designer
