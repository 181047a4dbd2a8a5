// The dialog kit: the framework's field checks and their messages, and the 3D view dropping its
// mouse and keys while a library dialog runs.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/records/TextMatch.h"

#include <QDialog>
#include <QLineEdit>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

using LibraryDialogTest = test::CommandScene;

TEST_F(LibraryDialogTest, FieldChecksShowTheFrameworkMessages)
{
    QLineEdit field;
    // One table serves both checks: an empty min or max sets no limit, an empty value means the
    // field is refused, and an empty message means none was shown. "11" between 1 and 10 parses as
    // an integer but still gives no value, with the range message instead of the integer one.
    const struct {
        const char* text;
        bool real;
        std::optional<double> min;
        std::optional<double> max;
        std::optional<double> value;
        const char* message;
    } cases[] = {
        {"12", false, {}, {}, 12, ""},
        {" -3 ", false, {}, {}, -3, ""},
        {"1.5", false, {}, {}, {}, "请键入一个整数。"},
        {"", false, {}, {}, {}, "请键入一个整数。"},
        {"11", false, 1, 10, {}, "“请填入一个在1和10之间的整数。”"},
        {"1.5", true, {}, {}, 1.5, ""},
        {"x", true, {}, {}, {}, "请键入一个数。"},
        {"2.5", true, 0, 2, {}, "“请填入一个在0和2之间的数字。”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message left by a refused row could be taken for the next row's, and the
        // rows expecting none would fail.
        scripted.ClearRecords();
        field.setText(c.text);
        std::optional<double> value;
        if (c.real) {
            value = CheckRealField(field, c.min, c.max);
        } else {
            // The table's limits for integer rows are whole numbers, so the casts lose nothing.
            const auto number = CheckIntField(field, c.min ? std::optional<int>(static_cast<int>(*c.min)) : std::nullopt,
                                              c.max ? std::optional<int>(static_cast<int>(*c.max)) : std::nullopt);
            if (number)
                value = *number;
        }
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(LastMessage(), c.message);
    }
}

TEST_F(LibraryDialogTest, ViewDropsInputWhileADialogRuns)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    controller.session.SetSelectedNode(box);
    bool openInside = false;
    // Runs while DoModal is still on the stack, so the key arrives with the dialog open;
    // openInside starts false and turns true only if this ran.
    scripted.AnswerModal([&](QDialog&) {
        openInside = IsLibraryDialogOpen();
        Tap(irr::KEY_DELETE);
        return ui::ModalResult::Cancel;
    });
    scripted.AnswerMessageBox(ui::Answer::Yes);  // would confirm the deletion the key asks about
    CTextInputDlg dialog;
    EXPECT_EQ(dialog.DoModal(), ui::ModalResult::Cancel);
    // The Yes is still queued: the key press never got as far as asking its question.
    EXPECT_EQ(scripted.PendingAnswers(), 1u);
    EXPECT_TRUE(openInside);
    EXPECT_FALSE(IsLibraryDialogOpen());
    EXPECT_TRUE(Listed(controller.session.document.nodeList, box));
}

TEST_F(LibraryDialogTest, TextInputRefusesSeparators)
{
    // A refused character counts alone or in the middle of other text.
    for (const char* text : {".", ",", "a@b", "a&b", "#", "!", "$"})
        EXPECT_TRUE(CTextInputDlg::TextRefused(text)) << text;
    for (const char* text : {"", "沙发-改", "a b_c"})
        EXPECT_FALSE(CTextInputDlg::TextRefused(text)) << text;
}

}  // namespace
