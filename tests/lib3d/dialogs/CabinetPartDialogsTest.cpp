// The cabinet part dialogs under Qt's offscreen platform: each opens with the caller's fields
// (or those the dialog itself sets), hands its choice back after OK, keeps the caller's fields on
// close, and refuses an edit the framework's checks refuse with the dialog left open.
#include "lib3d/dialogs/CCornerLineWrapDlg.h"
#include "lib3d/dialogs/CLoftSettingsDlg.h"
#include "lib3d/dialogs/CMergeOptionsDlg.h"
#include "lib3d/dialogs/CRelativePositionDlg.h"
#include "platform/ui/ScriptedUi.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// OK clicked as a user does: the dialog's answer is whether it closed.
ui::ModalResult ClickOk(QDialog& dialog)
{
    // Controls are found by object name, and "1" is the OK button. click() runs its handlers
    // before returning, so the result can be read at once. Cancel from here means that OK was
    // refused and the dialog is still open.
    dialog.findChild<QPushButton*>("1")->click();
    return dialog.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
}

// Each test gets a fresh scripted UI, so the recorded messages start empty. Tests queue an answer
// first and then call DoModal, which runs that answer on the open dialog and returns its result.
class CabinetPartDialogsTest : public testing::Test {
protected:
    ui::ScriptedUi scripted;
};

TEST_F(CabinetPartDialogsTest, MergeOptionsOpenOnTwoMiddleSidesAndKeepTheCallersModeOnClose)
{
    CMergeOptionsDlg dialog;
    // The caller's mode is 1, yet radio "1134", the one for mode 0, is expected to be checked: the
    // dialog does not open on the caller's mode. Cancel must still leave the 1 alone.
    dialog.mergeMode = 1;
    bool openedOnTwo = false;
    scripted.AnswerModal([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "合并选项");
        openedOnTwo = shown.findChild<QRadioButton*>("1134")->isChecked();
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    EXPECT_TRUE(openedOnTwo);
    EXPECT_EQ(dialog.mergeMode, 1);

    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Starts from the opposite mode, so a dialog that wrote nothing back would fail: for mode
        // 0 the field holds 1 before the click on "1134".
        dialog.mergeMode = 1 - mode;
        scripted.AnswerModal([mode](QDialog& shown) {
            shown.findChild<QRadioButton*>(mode == 1 ? "1135" : "1134")->click();
            return ClickOk(shown);
        });
        EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
        EXPECT_EQ(dialog.mergeMode, mode);
    }
}

TEST_F(CabinetPartDialogsTest, RelativePositionCountsOnlyTheSideEditedLast)
{
    // The side is a number: -1 for no edit, 0 for 上, 2 for 左, 3 for 右 and 4 for 后. Where two edits
    // are typed, only the second decides, so 下 then 左 gives 2.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed;  // edit id, text
        int side;
    } cases[] = {
        {"nothing typed", {}, -1},
        {"下 then 左", {{"1128", "40"}, {"1129", "25"}}, 2},
        {"右", {{"1130", "7"}}, 3},
        {"前 then 后", {{"1131", "1"}, {"1132", "2"}}, 4},
        {"上", {{"1127", "0"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRelativePositionDlg dialog;
        // Starts at a value that no case expects, so the -1 of "nothing typed" shows that the
        // dialog resets the field.
        dialog.editedSide = 5;
        dialog.top = 100;
        dialog.bottom = 200;
        dialog.left = 300;
        dialog.right = 400;
        dialog.back = 500;
        dialog.front = 600;
        std::vector<QString> shown;
        scripted.AnswerModal([&](QDialog& d) {
            // The ids follow the order of the expected list: 1132 (back, 500) comes before 1131
            // (front, 600).
            for (const char* id : {"1127", "1128", "1129", "1130", "1132", "1131"})
                shown.push_back(d.findChild<QLineEdit*>(id)->text());
            // The texts are set in table order, because the last edit decides the side.
            for (const auto& [id, text] : c.typed)
                d.findChild<QLineEdit*>(id)->setText(text);
            return ClickOk(d);
        });
        EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
        EXPECT_EQ(shown, (std::vector<QString>{"100", "200", "300", "400", "500", "600"}));
        EXPECT_EQ(dialog.editedSide, c.side);
        // The side names only the last edit, but the earlier one is handed back as well: bottom
        // becomes 40 although the side is 2.
        if (c.side == 2) {
            EXPECT_EQ(dialog.bottom, 40);
            EXPECT_EQ(dialog.left, 25);
        }
    }
}

TEST_F(CabinetPartDialogsTest, RelativePositionRefusesAnythingButWholeNumbers)
{
    CRelativePositionDlg dialog;
    dialog.left = 30;
    std::vector<bool> stayedOpen;
    // All three texts are tried in a single modal run, which works only because a refused OK
    // leaves the dialog open.
    scripted.AnswerModal([&](QDialog& d) {
        auto* left = d.findChild<QLineEdit*>("1129");
        for (const char* text : {"2.5", "", "左"}) {
            left->setText(text);
            // Both parts are needed: the result must not be accepted, and the window must still be
            // visible.
            stayedOpen.push_back(ClickOk(d) == ui::ModalResult::Cancel && d.isVisible());
        }
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true}));
    // One message for each refused text; the empty text gets the same one as the fraction and the
    // letter.
    EXPECT_EQ(scripted.MessageTexts(), (std::vector<std::string>(3, "请键入一个整数。")));
    // The last text tried is still in the edit when the dialog is cancelled, but neither it nor a
    // side reaches the caller.
    EXPECT_EQ(dialog.left, 30);
    EXPECT_EQ(dialog.editedSide, -1);
}

TEST_F(CabinetPartDialogsTest, LoftSettingsShowTheTextsSidesAndSizes)
{
    // Sizes are shown as the text's value times 100, rounded to a whole number: 0.185 becomes 18.5
    // and shows as "19", 0.3 shows as "30". Xside=1 checks "1122" and Yside=1 checks "1125".
    const struct {
        const char* text;
        const char* width;
        const char* height;
        bool inner;
        bool down;
    } cases[] = {
        {"PlineData=0,0,0;-12,0,0&SectWidth=0.185&SectHeight=0.3&Xside=-1&Yside=-1", "19", "30", false, false},
        {"PlineData=0,0,0;-12,0,0&SectWidth=0.2&SectHeight=0.4&Xside=1&Yside=1", "20", "40", true, true},
        // Keys missing: the start values 1.0, 1.0, 1, 1; no path: nothing read at all.
        {"PlineData=0,0,0;-12,0,0", "100", "100", true, true},
        {"SectWidth=0.5&Xside=-1", "100", "100", true, true},
        // A side other than 1 shows the other radio.
        {"PlineData=0,0,0;-12,0,0&Xside=0&Yside=0", "100", "100", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CLoftSettingsDlg dialog;
        dialog.loftText = c.text;
        scripted.AnswerModal([&c](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "放样设置");
            EXPECT_EQ(d.findChild<QLineEdit*>("1126")->text(), c.width);
            EXPECT_EQ(d.findChild<QLineEdit*>("1127")->text(), c.height);
            EXPECT_EQ(d.findChild<QRadioButton*>("1122")->isChecked(), c.inner);
            // The radios of a pair are checked separately, so a state with both or neither checked
            // would fail.
            EXPECT_EQ(d.findChild<QRadioButton*>("1123")->isChecked(), !c.inner);
            EXPECT_EQ(d.findChild<QRadioButton*>("1125")->isChecked(), c.down);
            EXPECT_EQ(d.findChild<QRadioButton*>("1124")->isChecked(), !c.down);
            return ui::ModalResult::Cancel;
        });
        EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
        EXPECT_EQ(dialog.loftText, c.text);
        // The sizes shown are not copied to the fields on Cancel, so the width keeps its 0.0
        // whatever the edit displayed.
        EXPECT_EQ(dialog.sectionWidth, 0.0);
    }
}

TEST_F(CabinetPartDialogsTest, LoftSettingsHandBackClickedSidesAndRealSizes)
{
    CLoftSettingsDlg dialog;
    dialog.loftText = "PlineData=0,0,0;-12,0,0&SectWidth=0.2&SectHeight=0.4&Xside=0&Yside=1";
    std::vector<bool> stayedOpen;
    scripted.AnswerModal([&](QDialog& d) {
        auto* width = d.findChild<QLineEdit*>("1126");
        // The refusals come first in the same run as the accepted entry, so they also show that
        // the dialog can still be completed after a message.
        for (const char* text : {"宽", "", "1.2.3"}) {
            width->setText(text);
            stayedOpen.push_back(ClickOk(d) == ui::ModalResult::Cancel);
        }
        // Unlike the relative position edits, these take real numbers, and -3 passes too: the
        // check concerns the format, not the sign.
        width->setText("12.5");
        d.findChild<QLineEdit*>("1127")->setText("-3");
        d.findChild<QRadioButton*>("1124")->click();
        return ClickOk(d);
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(scripted.MessageTexts(), (std::vector<std::string>(3, "请键入一个数。")));
    // Handed back in the units shown in the edit, so 12.5 stays 12.5 and is not divided by 100.
    EXPECT_EQ(dialog.sectionWidth, 12.5);
    EXPECT_EQ(dialog.sectionHeight, -3.0);
    EXPECT_EQ(dialog.verticalSide, -1);
    // The text's 0 stays: no "里" or "外" was clicked.
    EXPECT_EQ(dialog.horizontalSide, 0);

    // A second run on the same object. The loft text is unchanged and is read again, so the width
    // comes back as 0.2 x 100 = 20.0 and not as the 12.5 typed before.
    scripted.AnswerModal([](QDialog& d) {
        d.findChild<QRadioButton*>("1122")->click();
        d.findChild<QRadioButton*>("1125")->click();
        return ClickOk(d);
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(dialog.horizontalSide, 1);
    EXPECT_EQ(dialog.verticalSide, 1);
    EXPECT_EQ(dialog.sectionWidth, 20.0);
}

TEST_F(CabinetPartDialogsTest, CornerLineWrapShowsAndTakesItsModeAndColumn)
{
    // Radio ids are 1100 plus the mode, so mode 3 opens on "1103" and a click on "1101" gives 1.
    // Mode 9 has no radio and must come back as 9 when none is clicked.
    const struct {
        int mode;
        int column;
        const char* checked;  // null: no radio
        const char* click;
        bool tick;
        int modeAfter;
        int columnAfter;
    } cases[] = {
        {3, 1, "1103", "1101", false, 1, 0},
        {0, 0, "1100", "1105", true, 5, 1},
        {5, 2, "1105", nullptr, false, 5, 0},
        {9, 1, nullptr, nullptr, true, 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CCornerLineWrapDlg dialog;
        dialog.wrapMode = c.mode;
        dialog.aroundColumn = c.column;
        scripted.AnswerModal([&c](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "角线包裹方式");
            for (int id = 1100; id <= 1105; ++id) {
                // The null test comes first, so a case without a checked radio expects all six to
                // be off.
                const bool expected = c.checked && QString::number(id) == c.checked;
                EXPECT_EQ(d.findChild<QRadioButton*>(QString::number(id))->isChecked(), expected) << id;
            }
            auto* column = d.findChild<QCheckBox*>("1143");
            // Only the value 1 shows as ticked: the 2 in the third case opens unticked, and OK
            // turns it into 0.
            EXPECT_EQ(column->isChecked(), c.column == 1);
            if (c.click)
                d.findChild<QRadioButton*>(c.click)->click();
            column->setChecked(c.tick);
            return ClickOk(d);
        });
        EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
        EXPECT_EQ(dialog.wrapMode, c.modeAfter);
        EXPECT_EQ(dialog.aroundColumn, c.columnAfter);
    }
    // Both controls are changed before closing, so the old values prove that Cancel writes neither
    // back.
    CCornerLineWrapDlg closed;
    closed.wrapMode = 4;
    closed.aroundColumn = 1;
    scripted.AnswerModal([](QDialog& d) {
        d.findChild<QRadioButton*>("1100")->click();
        d.findChild<QCheckBox*>("1143")->setChecked(false);
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(closed.DoModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(closed.wrapMode, 4);
    EXPECT_EQ(closed.aroundColumn, 1);
}

}  // namespace
