// A scripted modal form is shown, filled by the script and closed with the script's result, as
// exec() would leave it; without a script it is cancelled unseen.
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/ui/ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class TFormRoomPara : public QDialog {
public:
    TFormRoomPara()
    {
        setWindowTitle(QStringLiteral("房间参数"));
        EditWidth->setObjectName("EditWidth");
        connect(this, &QDialog::accepted, this, [this] { acceptedWidth = EditWidth->text(); });
    }
    QLineEdit* EditWidth = new QLineEdit(this);
    QString acceptedWidth;
};

TEST(ShowModal, ScriptFillsTheShownFormAndEndsIt)
{
    ScriptedUi ui;
    bool visibleInScript = false;
    ui.AnswerModal([&](QDialog& dialog) {
        visibleInScript = dialog.isVisible();
        dialog.findChild<QLineEdit*>("EditWidth")->setText("3600");
        return ModalResult::Ok;
    });

    TFormRoomPara form;
    EXPECT_EQ(ShowModal(form), ModalResult::Ok);
    EXPECT_TRUE(visibleInScript);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.acceptedWidth, "3600");  // closed through done(), so accepted() ran

    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].kind, UiRecord::Kind::Modal);
    EXPECT_EQ(ui.Records()[0].dialogTitle, "房间参数");
}

TEST(ShowModal, FormClosedByTheScriptKeepsItsOwnEnding)
{
    ScriptedUi ui;
    ui.AnswerModal([](QDialog& dialog) {
        // The form's own button: it asks first and closes itself.
        if (MessageBox("是否继续？", "软件提示", Buttons::YesNo, Icon::Question) == Answer::Yes)
            dialog.done(ExecCodeOf(ModalResult::Yes));
        return ModalResult::Yes;
    });
    ui.AnswerMessageBox(Answer::Yes);

    TFormRoomPara form;
    EXPECT_EQ(ShowModal(form), ModalResult::Yes);
    EXPECT_EQ(form.result(), ExecCodeOf(ModalResult::Yes));
    ASSERT_EQ(ui.Records().size(), 2u);
    EXPECT_EQ(ui.Records()[0].kind, UiRecord::Kind::Modal);
    EXPECT_EQ(ui.Records()[1].kind, UiRecord::Kind::MessageBox);
}

TEST(ShowModal, UnscriptedIsCancelledUnseen)
{
    ScriptedUi ui;
    TFormRoomPara form;
    EXPECT_EQ(ShowModal(form), ModalResult::Cancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(ui.Records()[0].defaulted);
}

TEST(ShowModal, ExecCodesAndModalResults)
{
    const struct {
        int code;
        ModalResult result;
    } cases[] = {
        {QDialog::Rejected, ModalResult::Cancel}, {QDialog::Accepted, ModalResult::Ok},
        {2, ModalResult::Cancel},                 {6, ModalResult::Yes},
        {7, ModalResult::No},                     {99, ModalResult::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ModalResultFromExec(c.code), c.result);
        if (c.result != ModalResult::None) {
            EXPECT_EQ(ModalResultFromExec(ExecCodeOf(c.result)), c.result);
        }
    }
}

}  // namespace
}  // namespace platform::ui
