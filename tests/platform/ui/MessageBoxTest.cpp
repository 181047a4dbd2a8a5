// Message boxes are recorded with their Chinese texts and answered from the script in order;
// without a script, and without a QApplication, they get the answer that changes nothing.
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedUi.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(MessageBox, ScriptedAnswersInOrderAndRecorded)
{
    ScriptedUi ui;
    ui.AnswerMessageBox(Answer::Yes);
    ui.AnswerMessageBox(Answer::No);

    EXPECT_EQ(MessageBox("你确定要删除物体吗 ?", "操作提示：", Buttons::YesNoCancel, Icon::Question), Answer::Yes);
    EXPECT_EQ(MessageBox({"是否替换现有物体？", "提示", Icon::Question, Buttons::YesNo, DefaultButton::Second, 4711}),
              Answer::No);

    ASSERT_EQ(ui.Records().size(), 2u);
    const MessageBoxRequest& first = ui.Records()[0].message;
    EXPECT_EQ(ui.Records()[0].kind, UiRecord::Kind::MessageBox);
    EXPECT_EQ(first.caption, "操作提示：");
    EXPECT_EQ(first.text, "你确定要删除物体吗 ?");
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(first.owner, 0u);
    const MessageBoxRequest& second = ui.Records()[1].message;
    EXPECT_EQ(second.owner, 4711u);
    EXPECT_EQ(second.defaultButton, DefaultButton::Second);
    EXPECT_FALSE(ui.Records()[0].defaulted);
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

TEST(MessageBox, DefaultsWhenUnscriptedOrScriptDoesNotFit)
{
    const struct {
        Buttons buttons;
        Answer expected;
    } cases[] = {
        {Buttons::Ok, Answer::Ok},           {Buttons::OkCancel, Answer::Cancel},
        {Buttons::YesNo, Answer::No},        {Buttons::YesNoCancel, Answer::Cancel},
        {Buttons::RetryCancel, Answer::Cancel}, {Buttons::AbortRetryIgnore, Answer::Abort},
    };
    ScriptedUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        EXPECT_EQ(DefaultAnswer(c.buttons), c.expected);
        EXPECT_EQ(MessageBox("文件已存在，是否覆盖原文件？", "操作提示：", c.buttons), c.expected);
        EXPECT_TRUE(ui.Records().back().defaulted);
    }

    // Yes cannot come from an OK/Cancel box: the default is given instead.
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_EQ(MessageBox("数据文件没有找到。", "软件提示", Buttons::OkCancel), Answer::Cancel);
    EXPECT_TRUE(ui.Records().back().defaulted);
}

TEST(MessageBox, ButtonsLeftToRight)
{
    const auto answers = ButtonAnswers(Buttons::YesNoCancel);
    EXPECT_EQ(std::vector<Answer>(answers.begin(), answers.end()),
              (std::vector<Answer>{Answer::Yes, Answer::No, Answer::Cancel}));
    EXPECT_EQ(int(Answer::Yes), 6);  // IDYES
    EXPECT_EQ(int(Answer::Cancel), 2);  // IDCANCEL
}

TEST(MessageBox, ScriptedUiRestoresThePreviousBackend)
{
    ScriptedUi outer;
    outer.AnswerMessageBox(Answer::Retry);
    {
        ScriptedUi inner;
        ShowMessage("3D发生意外！系统尝试继续运行。");
        ASSERT_EQ(inner.Records().size(), 1u);
        EXPECT_EQ(inner.Records()[0].message.caption, "");
        EXPECT_EQ(inner.Records()[0].message.buttons, Buttons::Ok);
    }
    EXPECT_EQ(MessageBox("x", "y", Buttons::RetryCancel), Answer::Retry);
    EXPECT_EQ(outer.Records().size(), 1u);
}

TEST(MessageBox, HeadlessWithoutApplicationAnswersTheDefault)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    HeadlessUi().ClearRecords();
    EXPECT_EQ(MessageBox("图形数据尚未存盘，你要存盘吗？", "操作提示：", Buttons::YesNoCancel, Icon::Question),
              Answer::Cancel);
    ASSERT_EQ(HeadlessUi().Records().size(), 1u);
    EXPECT_TRUE(HeadlessUi().Records()[0].defaulted);
    EXPECT_EQ(HeadlessUi().Records()[0].message.caption, "操作提示：");

    // The headless recorder keeps only its newest records.
    for (int i = 0; i < 300; ++i)
        ShowMessage("无法加载位图！");
    EXPECT_EQ(HeadlessUi().Records().size(), 256u);
}

}  // namespace
}  // namespace platform::ui
