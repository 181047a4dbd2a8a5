// With the record switch in the environment, a program with a QApplication records its boxes
// instead of showing them; an installed script still comes first.
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtUi.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

TEST(RecordSwitch, TheEnvironmentSwitchRecordsInsteadOfShowing)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    qputenv(RecordUiVariable, "1");
    const std::size_t before = HeadlessUi().Records().size();
    EXPECT_EQ(MessageBox("3D发生意外！", "操作提示：", Buttons::OkCancel), Answer::Cancel);
    ASSERT_EQ(HeadlessUi().Records().size(), before + 1);
    EXPECT_EQ(HeadlessUi().Records().back().message.text, "3D发生意外！");
    {
        ScriptedUi script;
        script.AnswerMessageBox(Answer::Ok);
        EXPECT_EQ(MessageBox("x", "", Buttons::OkCancel), Answer::Ok);
    }
    qunsetenv(RecordUiVariable);
    EXPECT_EQ(&CurrentBackend(), &QtUiBackend());
}

}  // namespace
}  // namespace platform::ui
