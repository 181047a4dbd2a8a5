// The room's finishes and a wardrobe's copies through the design program on the X server, with
// the built 3D library and the assembled program folder, as a user works: the bundled flat in 3D;
// a ceiling picked and 生成吊顶 answered with lights (a ring and downlights drawn; a second time
// the library asks and builds it anew); a door picked and 门窗套 answered with a bundled profile;
// the new casing picked and 线条设置 answered with a narrower section; a wall picked and 踢脚线
// from the 定制 menu, the library's question answered Yes. A bundled open wardrobe from
// "整体衣柜..." is copied from the toolbar, refused a mirror (it has no hinged door) and moved from
// the property panel. Each step is seen in the saved view where it changed it; the automatic
// backup is opened in a fresh process with the same objects.
#include "designer/Uformpop.h"
#include "designer/Uformringtop.h"
#include "designer/Uformzsline.h"

#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LibraryDialogAnswerer.h"
#include "tests/support/PumpEvents.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace designer {
namespace {

using test::DesignerX11Fixture;
using tests::support::DifferingCells;
using tests::support::LibraryDialogAnswerer;
using tests::support::PumpEvents;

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

class RoomFinishX11 : public DesignerX11Fixture {
protected:
    // Clicks over a part of the view (fractions of its size) until the selection is one the
    // test wants; its selection text, or "" when none was met.
    std::string PickIn(const std::function<bool(const std::string&)>& wanted, QRectF part = {0.02, 0.05, 0.96, 0.9})
    {
        QWidget* view = EngineWindow();
        if (!view)
            return {};
        const QRect area(int(part.x() * view->width()), int(part.y() * view->height()), int(part.width() * view->width()),
                         int(part.height() * view->height()));
        const Picked picked = PickNode(wanted, area, {24, 14});
        if (!picked.text.empty())
            pickedAt = picked.at;
        return picked.text;
    }

    // The last pick clicked again where it met its node (the search's clicks may have walked the
    // camera; this one does not): whether the same node is selected.
    bool PickAgain()
    {
        const std::string before = form->FormToolBtn->SelectionText;
        const bool clicked = Click(pickedAt);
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

    // The view as a picture, without the toolbar or the property panel; kept as an artifact.
    [[nodiscard]] QImage ViewPicture(const std::string& name)
    {
        form->FormPop->hide();
        const QImage picture = DesignerX11Fixture::ViewPicture(name);
        EXPECT_FALSE(picture.isNull()) << name;
        return picture;
    }

    // Whether the library said the text (its questions answered Yes, its notices OK).
    static bool Told(const LibraryDialogAnswerer& library, const std::string& text)
    {
        return std::find(library.messages.begin(), library.messages.end(), text) != library.messages.end();
    }

    QPoint pickedAt;
    // From the room's starting view (4213): the ceiling over the lamp, between the side walls, and
    // the middle of the back wall, between the window and the floor.
    static constexpr QRectF CeilingBand{0.3, 0.02, 0.4, 0.12};
    static constexpr QRectF BackWall{0.35, 0.25, 0.3, 0.33};
};

TEST_F(RoomFinishX11, CeilingCasingSkirtingAndSectionAreSeenAndKeptInAFreshProcess)
{
    ShowFlatIn3d();
    // The library's own windows answered as a user does: a question Yes, a notice OK (both
    // noted); the section settings with a 120 mm wide section; any other dialog closed.
    LibraryDialogAnswerer library;
    library.ConfirmAll();

    // 生成吊顶 on the ceiling seen from the room: the ring with its trough and downlights. Every
    // picture before a change is taken after the pick, which may have walked the camera.
    form->Send3dCommand(protocol::CommandInitialView, "");
    ASSERT_FALSE(PickIn(NodeTypeIs({"2"}, "顶面"), CeilingBand).empty()) << "no ceiling picked";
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
        FinishRecordNames(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));

    // Again over the same ceiling: asked first, and built anew rather than twice.
    ASSERT_FALSE(PickIn(NodeTypeIs({"2"}, "顶面"), CeilingBand).empty()) << "no ceiling picked";
    answerRing();
    ClickTool(ToolButton::Top);
    EXPECT_TRUE(Told(library, "场景中已经有吊顶物体，是否重建？"));
    form->WriteAutoBackup();
    EXPECT_EQ(FinishRecordNames(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d")), ringed);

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
    std::string sectionSettings;
    library.Once([&sectionSettings](QDialog& dialog) {
        auto* width = dialog.findChild<QLineEdit*>("1126");
        if (!width)
            return false;
        sectionSettings = dialog.windowTitle().toStdString();
        width->setText("120");
        tests::support::LibraryDialogAnswerer::PressOk(dialog);
        return true;
    });
    ClickTool(ToolButton::LineSet);
    EXPECT_EQ(sectionSettings, "放样设置");
    const QImage reframed = ViewPicture("finish-section-after");
    EXPECT_GE(DifferingCells(framed, reframed, 16, 12, 12), 1) << "the section did not change";
    // 踢脚线 on a wall that has one: the library asks before it builds it anew.
    ASSERT_FALSE(PickIn(NodeTypeIs({"3"})).empty()) << "no wall picked";
    QAction* skirting = form->findChild<QAction*>(QStringLiteral("NCabinetSkirting"));
    ASSERT_NE(skirting, nullptr);
    ASSERT_TRUE(skirting->isEnabled() && form->MenuItemCabinet->isEnabled());
    skirting->trigger();
    PumpEvents(300);
    EXPECT_TRUE(Told(library, "墙面中已经有踢脚，是否重建？"));
    ExpectNoMessages();

    form->WriteAutoBackup();
    const std::string saved = ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d");
    const std::map<std::string, int> names = FinishRecordNames(saved);
    const std::string again = ReopenedBackup("finish-reopened");
    EXPECT_EQ(FinishRecordNames(again), names) << again;
}

TEST_F(RoomFinishX11, AWardrobeIsCopiedRefusedAMirrorAndMovedFromThePanel)
{
    ShowFlatIn3d();
    LibraryDialogAnswerer library;
    library.ConfirmAll();
    form->Send3dCommand(protocol::CommandInitialView, "");
    const QImage empty = ViewPicture("finish-wardrobe-empty");
    ASSERT_EQ(empty.size(), EngineWindow()->size());  // picture and view points are the same

    // An open wardrobe 1200 wide at the first end of the wall the camera faces.
    ASSERT_FALSE(PickIn(IsLongWall, BackWall).empty()) << "no wall picked";
    OrderOpenWardrobe(1200);
    const QImage one = ViewPicture("finish-wardrobe");
    const QRect first = tests::support::ChangedBox(empty, one);
    ASSERT_GT(first.width(), 20) << "the wardrobe is not in the view";

    // Picked where it stands (a board of its body selects the whole wardrobe) and copied from the
    // toolbar: a second one beside it.
    const double w = one.width();
    const double h = one.height();
    ASSERT_FALSE(PickIn(KindIs("整体衣柜"), {first.x() / w, first.y() / h, first.width() / w, first.height() / h})
                     .empty())
        << "no wardrobe picked";
    ClickTool(ToolButton::Copy);
    const QImage two = ViewPicture("finish-wardrobe-copied");
    EXPECT_GE(DifferingCells(one, two), 1) << "no copy drawn";

    // A mirror is only for a hinged door: the library says so.
    ASSERT_TRUE(PickAgain());
    ClickTool(ToolButton::Mirror);
    EXPECT_TRUE(Told(library, "只有掩门才能镜像。"));

    form->WriteAutoBackup();
    const std::vector<std::string> before =
        FinishCompositions(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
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
        FinishCompositions(ReadText(std::string(PROGRAM_FOLDER) + "/autobackup/backup.qv3d"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after, before);
    const std::string again = ReopenedBackup("finish-wardrobes-reopened");
    EXPECT_EQ(FinishCompositions(again), after);
}

}  // namespace
}  // namespace designer
