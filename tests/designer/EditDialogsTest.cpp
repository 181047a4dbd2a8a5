// The move and copy distances, the wall offset, the array copy and the alignment window: which
// texts they keep, refuse and send.
#include "designer/Uformalign.h"
#include "designer/Uformarraycopy.h"
#include "designer/Uformdistence.h"
#include "designer/Uoffsetcopy.h"

#include "platform/ui/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace designer {
namespace {

// Works the dialogs from outside: each test puts text into an edit or clicks a button, calls
// accept or the sending button, and reads back the edit's text, the stored number, the dialog
// result or the message sent. One form serves a whole test, so later expectations rest on what
// earlier steps left in it. Where a refusal is expected, a ScriptedUi is created first and records
// the message boxes.
TEST(DistenceDialog, EditsKeepTheLastWholeNumber)
{
    TFormDistence form;
    const struct {
        QString typed;
        QString shown;
        int value;
    } cases[] = {
        {"100", "100", 100}, {"12a", "100", 100}, {"-50", "-50", -50}, {"1.5", "-50", -50},
        {"-", "-", -50},     {"", "", -50},        {"600", "600", 600},
    };
    // The rows depend on their order, because a refused text falls back to the number before it:
    // "12a" returns to the 100 of the first row and "1.5" to -50. A lone "-" and an empty edit
    // stay as typed, since they may be the start of a number, while OffsetX keeps -50.
    for (const auto& c : cases) {
        form.EditX->setText(c.typed);
        EXPECT_EQ(form.EditX->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(form.OffsetX, c.value) << c.typed.toStdString();
    }
    form.Edit1->setText(QStringLiteral("600"));
    form.EditY->setText(QStringLiteral("-"));
    form.show();
    form.accept();
    EXPECT_EQ(form.ModuleSpacing, 600);
    EXPECT_EQ(form.EditY->text(), "0") << "a lone sign gives way to the last number on OK";
}

TEST(OffsetDialog, RefusesATextThatIsNoNumber)
{
    platform::ui::ScriptedUi ui;
    TFormOffset form;
    form.show();
    form.Edit1->setText(QStringLiteral("abc"));
    form.accept();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Edit1->text(), "240");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"输入信息不合法。"});
    EXPECT_EQ(ui.Records().back().message.caption, "操作提示：");

    form.Edit1->setText(QStringLiteral("120.5"));
    // setText does not emit editingFinished, so the test emits it to make the form take over the
    // text.
    Q_EMIT form.Edit1->editingFinished();
    EXPECT_EQ(form.OffsetDistance, 120.5);
    form.Edit1->setText(QStringLiteral("1,5"));
    Q_EMIT form.Edit1->editingFinished();
    EXPECT_EQ(form.Edit1->text(), "120.5");
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(ArrayCopyDialog, OkOnlyWithNumbers)
{
    platform::ui::ScriptedUi ui;
    TFormArrayCopy form;
    const struct {
        QString countX, disY;
        // A distance may be negative and fractional, a count must be whole, and an empty edit is
        // refused like a letter.
        bool accepted;
    } cases[] = {{"3", "-600.5", true}, {"x", "0", false}, {"3", "", false}, {"2.5", "0", false}};
    for (const auto& c : cases) {
        form.show();
        // Clears the Accepted left by the first row, which would otherwise hide a refusal in the
        // later ones.
        form.setResult(QDialog::Rejected);
        form.EditCountX->setText(c.countX);
        form.EditDisY->setText(c.disY);
        form.accept();
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << c.countX.toStdString() << c.disY.toStdString();
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(3, "输入数值不合法！"));
}

TEST(AlignWindow, SendsBothChoicesAndStaysOpen)
{
    std::vector<std::pair<std::string, std::string>> sent;
    TFormAlign form;
    form.Host = {[&](std::string_view n, std::string_view v) { sent.emplace_back(n, v); }, {}, {}, {}};
    form.show();
    // Nothing has been chosen yet, so both axes go out as none.
    form.BitBtn1->click();
    form.HorizontalButtons[3]->click();
    form.VerticalButtons[3]->click();
    form.BitBtn1->click();
    form.HorizontalButtons[4]->click();
    form.VerticalButtons[2]->click();
    form.BitBtn1->click();
    form.HorizontalButtons[0]->click();
    form.VerticalButtons[1]->click();
    form.BitBtn1->click();
    EXPECT_TRUE(form.isVisible());
    using Sent = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sent, (Sent{{"setalign_command", "AlignX=none&AlignY=none"},
                          {"setalign_command", "AlignX=center&AlignY=center"},
                          {"setalign_command", "AlignX=link&AlignY=bottom"},
                          {"setalign_command", "AlignX=none&AlignY=top"}}));
}

}  // namespace
}  // namespace designer
