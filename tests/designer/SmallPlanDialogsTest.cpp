// The quick room, room name, wall dimension and cabinet size dialogs: the room command from the
// typed sizes, the preview's variables, the answers the main window hands on, the cabinet's sizes
// as the library reports them and a refused size left to be corrected, and the about window's mask.
#include "designer/PlanObjectValues.h"
#include "designer/Uabout.h"
#include "designer/Uautowallbz.h"
#include "designer/Uformroomname.h"
#include "designer/CabinetSizeDialog.h"
#include "designer/Uformwindoor.h"
#include "designer/Uroom.h"
#include "designer/WardrobeDialog.h"

#include "planmovie/protocol/RoomShapePreview.h"

#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace designer {
namespace {

using Command = std::optional<std::pair<std::string, std::string>>;

TEST(RoomWizardValues, SidesOnTheAxesLoseTheWallThickness)
{
    const struct {
        RoomWizardInput input;
        Command command;
    } cases[] = {
        {{false, true, "2800", "5000", "4000", "5000", "2000", "0", "120"},
         Command{{"wizardroom_command", "height=2800&length=4880&width=3880"}}},
        {{false, false, "2800", "5000", "4000", "5000", "2000", "0", "120"},
         Command{{"wizardroom_command", "height=2800&length=5000&width=4000"}}},
        {{true, true, "3000", "6000", "4000", "3000", "2000", "90", "240"},
         Command{{"wizardlroom_command", "height=3000&sidea=5760&sideb=3760&sidec=2760&sided=1760&rot=90"}}},
        {{false, true, "2800", "", "4000", "5000", "2000", "0", "120"}, std::nullopt},
        {{false, false, "2800", "5000", "4000", "5000", "2000", "0", ""}, std::nullopt},
        {{true, false, "2800", "5000", "4000", "5000", "", "0", "120"}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomWizardCommand(c.input), c.command) << c.input.a << "/" << c.input.thick;
}

TEST(RoomDialog, ShapeAndTurnReachThePreviewAndBadSizesKeepItOpen)
{
    platform::ui::ScriptedUi ui;
    TFormRoom form;
    form.show();
    EXPECT_FALSE(form.EditCL->isEnabled());
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox1Change();
    form.ComboBox2->setCurrentIndex(1);
    form.ComboBox2Change();
    QApplication::processEvents();
    EXPECT_EQ(form.ShockwaveFlash1->Kind(), planmovie::RoomShapeKind::LShape);
    EXPECT_EQ(form.ShockwaveFlash1->Turn(), 90);
    EXPECT_TRUE(form.EditCL->isEnabled());
    EXPECT_TRUE(form.ComboBox2->isEnabled());

    form.EditAL->setText(QStringLiteral("50a0"));
    EXPECT_EQ(form.EditAL->text(), "50a0") << "setText bypasses the key filter";
    form.BitBtnOk->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "输入数值不合法！");
    form.EditAL->setText(QStringLiteral("5000"));
    form.BitBtnOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Sized by their contents and not resizable: a window manager draws no resizing edge under
// their buttons.
TEST(SmallDialogs, TheyKeepTheSizeOfTheirContents)
{
    TFormRoom room;
    TFormWindoor windoor;
    WardrobeDialog wardrobe({"\\定制产品\\整体衣柜\\两门衣柜.xml"});
    CabinetSizeDialog size("", "");
    TFormRoomName name;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&room, &windoor, &wardrobe, &size, &name}) {
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << dialog->windowTitle().toStdString();
        dialog->hide();
    }
}

// The pick's selection is older than the cabinet: the library's report of its variables wins,
// and only a size it does not report comes from the selection (a part's from its cabinet's).
TEST(CabinetSizeDialog, StartsFromTheSizesTheLibraryReportsNow)
{
    const std::string cabinet = "ObjName=整体衣柜&ClassName=ComposeGroup&NodeID=5&width=1800&length=600&height=2400&ThickNess=18";
    const std::string door = "ObjName=移门&ClassName=guigroup&NodeID=9&width=900&CabinetSize=1500,550,2200,25";
    const struct {
        const char* name;
        std::string selection;
        std::string report;
        std::array<int, 4> shown;  // width, height, depth, thickness
    } cases[] = {
        {"set since the pick", cabinet, "command=RefGroup&NodeID=5&Params=W,宽度,2000,,,;H,高度,2400,,,;D,深度,650,,,;T,板厚,50,,,;TJ,踢脚高,80,,,",
         {2000, 2400, 650, 50}},
        {"a template without T", cabinet, "command=RefGroup&NodeID=5&Params=W,宽度,2000,,,;H,高度,2100,,,", {2000, 2100, 600, 18}},
        {"no report", cabinet, "", {1800, 2400, 600, 18}},
        {"a door's cabinet", door, "command=RefGroup&NodeID=9&Params=H,高度,2300,,,", {1500, 2300, 550, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CabinetSizeDialog dialog(c.selection, c.report);
        EXPECT_EQ((std::array{dialog.EditWidth->value(), dialog.EditHeight->value(), dialog.EditDepth->value(),
                              dialog.EditThickNess->value()}),
                  c.shown);
        EXPECT_TRUE(dialog.Answers().empty());
    }
}

// 确定 sends what was changed; a size the library refuses leaves the dialog open with what the
// user typed, and the corrected one closes it.
TEST(CabinetSizeDialog, ARefusedSizeLeavesTheDialogOpenToBeCorrected)
{
    CabinetSizeDialog dialog("ObjName=整体衣柜&ClassName=ComposeGroup&NodeID=5&width=1800&ThickNess=18", "");
    std::vector<CabinetAnswers> sent;
    dialog.Apply = [&sent](const CabinetAnswers& sizes) {
        sent.push_back(sizes);
        return sizes.back() != std::pair<std::string, std::string>{"ThickNess", "80"};
    };
    dialog.show();
    dialog.EditWidth->setValue(2000);
    dialog.EditThickNess->setValue(80);
    dialog.ButtonOk->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.EditThickNess->value(), 80);
    EXPECT_EQ(dialog.EditWidth->value(), 2000);
    dialog.EditWidth->setValue(1800);
    dialog.ButtonOk->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.EditThickNess->setValue(40);
    dialog.ButtonOk->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(sent, (std::vector<CabinetAnswers>{{{"Width", "2000"}, {"ThickNess", "80"}},
                                                 {{"ThickNess", "80"}},
                                                 {{"ThickNess", "40"}}}));
}

TEST(RoomNameDialog, AnEmptyNameIsRefused)
{
    platform::ui::ScriptedUi ui;
    TFormRoomName form;
    auto* ok = form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    form.show();
    form.ComboBoxSType->setEditText(QString());
    ok->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "房间名称不能为空。");
    form.ComboBoxSType->setEditText(QStringLiteral("书房"));
    ok->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.RoomName, "书房");
}

TEST(AutoWallBzDialog, OpensOnTheGivenSide)
{
    TFormAutoWallBz form;
    EXPECT_EQ(std::pair(form.Side, form.DimensionKind), std::pair(4, 1));
    form.Side = 2;
    form.show();
    EXPECT_TRUE(form.SideButtons[1]->isChecked());
    EXPECT_EQ(form.SideButtons[1]->text(), "下侧");
    form.RButton2->click();
    EXPECT_EQ(std::pair(form.Side, form.DimensionKind), std::pair(2, 2));
    form.SideButtons[2]->click();
    EXPECT_EQ(form.Side, 3);
}

TEST(AboutWindow, GreyCornersAreMaskedOut)
{
    TFormAbout about;
    EXPECT_EQ(about.size(), QSize(976, 600));
    const QRegion shown = about.mask();
    EXPECT_FALSE(shown.contains(QPoint(0, 0)));
    EXPECT_FALSE(shown.contains(QPoint(975, 599)));
    EXPECT_TRUE(shown.contains(QPoint(488, 300)));
    EXPECT_TRUE(shown.contains(QPoint(488, 0)));
}

}  // namespace
}  // namespace designer
