// The count dialog under Qt's offscreen platform: each mode shows only its own choices; OK takes
// a whole count from 1 to 9999 and stays open with the framework's message otherwise; closing
// the window keeps the caller's count but not the choices clicked meanwhile.
#include "lib3d/dialogs/CCountInputDlg.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// Opens the dialog once in each of its three modes and confirms it unchanged. Mode 0 offers the
// centre tick, mode 2 the two cover radios, mode 1 neither.
TEST(CountInputDlgTest, EachModeShowsItsOwnChoices)
{
    struct Case {
        int mode;
        bool centre;
        bool covers;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.mode);
        // The scripted UI and the dialog are new for each mode, so no choice carries over.
        ui::ScriptedUi scripted;
        CCountInputDlg dialog;
        dialog.mode = c.mode;
        dialog.count = 3;
        scripted.AnswerModal([&c](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "输入数量");
            EXPECT_EQ(shown.findChild<QLineEdit*>("1101")->text(), "3");
            // isVisibleTo asks whether the control would show along with the dialog, so the answer
            // does not depend on the window being exposed.
            EXPECT_EQ(shown.findChild<QCheckBox*>("1107")->isVisibleTo(&shown), c.centre);
            auto* inset = shown.findChild<QRadioButton*>("1130");
            auto* overlay = shown.findChild<QRadioButton*>("1131");
            EXPECT_EQ(inset->isVisibleTo(&shown), c.covers);
            EXPECT_EQ(overlay->isVisibleTo(&shown), c.covers);
            // The overlay radio starts checked only in mode 2; in the other modes it is hidden and
            // unchecked.
            EXPECT_EQ(overlay->isChecked(), c.covers);
            EXPECT_FALSE(inset->isChecked());
            shown.findChild<QPushButton*>("1")->click();
            return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
        });
        EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
        EXPECT_EQ(dialog.count, 3);
    }
}

TEST(CountInputDlgTest, OkTakesOnlyAWholeCountFrom1To9999)
{
    ui::ScriptedUi scripted;
    CCountInputDlg dialog;
    std::vector<bool> stayedOpen;
    scripted.AnswerModal([&stayedOpen](QDialog& shown) {
        auto* edit = shown.findChild<QLineEdit*>("1101");
        auto* ok = shown.findChild<QPushButton*>("1");
        // A new dialog shows a count of 0, a value that OK itself refuses, so the user has to
        // enter one.
        EXPECT_EQ(edit->text(), "0");
        // Two values just outside the range, then two texts that are not whole numbers. Each
        // refusal leaves the dialog open for the next, and 9999 is finally taken as the upper
        // limit.
        for (const char* refused : {"0", "10000", "2.5", "两"}) {
            edit->setText(refused);
            ok->click();
            stayedOpen.push_back(shown.result() != QDialog::Accepted);
        }
        shown.findChild<QCheckBox*>("1107")->click();
        edit->setText("9999");
        ok->click();
        return shown.result() == QDialog::Accepted ? ui::ModalResult::Ok : ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Ok);
    EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true, true}));
    // The order follows the texts tried: the range message for "0" and "10000", the whole-number
    // message for "2.5" and "两".
    EXPECT_EQ(scripted.MessageTexts(), (std::vector<std::string>{"“请填入一个在1和9999之间的整数。”",
                                                                 "“请填入一个在1和9999之间的整数。”", "请键入一个整数。",
                                                                 "请键入一个整数。"}));
    EXPECT_EQ(dialog.count, 9999);
    EXPECT_EQ(dialog.centred, 1);
}

TEST(CountInputDlgTest, ClosingKeepsTheCountButNotTheClickedChoice)
{
    ui::ScriptedUi scripted;
    CCountInputDlg dialog;
    dialog.mode = 2;
    dialog.count = 4;
    scripted.AnswerModal([](QDialog& shown) {
        shown.findChild<QLineEdit*>("1101")->setText("7");
        shown.findChild<QRadioButton*>("1130")->click();
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(dialog.count, 4);
    // The two fields behave differently on Cancel: the typed 7 is dropped, but the click on "1130"
    // has already set the cover to 0.
    EXPECT_EQ(dialog.cover, 0);

    // Clicked back to overlay before closing: the last click counts.
    scripted.AnswerModal([](QDialog& shown) {
        shown.findChild<QRadioButton*>("1130")->click();
        shown.findChild<QRadioButton*>("1131")->click();
        return ui::ModalResult::Cancel;
    });
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(dialog.cover, 1);
}

}  // namespace
