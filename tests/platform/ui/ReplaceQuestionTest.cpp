// A save asks once before it replaces anything: the question names each file and side folder of
// the save that is there as named, once, and nothing else; without a Yes nothing may be written.
#include "platform/ui/ReplaceQuestion.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::ui {
namespace {

TEST(ReplaceQuestion, NamesEachTargetThatIsThereOnce)
{
    tests::support::TempFolder folder;
    const std::filesystem::path& at = folder.Path();
    for (const char* file : {"kitchen.pa", "kitchen.jpg", "room.pa", "side"})
        std::ofstream(at / file) << "the user's";
    for (const char* sub : {"kitchen", "bom.xml"})
        std::filesystem::create_directory(at / sub);
    const auto in = [&at](const char* name) { return (at / name).string(); };
    const struct {
        const char* what;
        SaveTargets targets;
        const char* asked;  // "" when nothing is asked
    } cases[] = {
        {"nothing there", {{in("new.pa"), in("new.jpg")}, {in("new")}}, ""},
        {"a picture never named",
         {{in("kitchen2.pa"), in("kitchen.jpg")}, {}},
         "文件已存在，是否覆盖原文件？\n<>kitchen.jpg"},
        {"a design, its picture and its side folder",
         {{in("kitchen.pa"), in("kitchen.jpg"), in("kitchen.pa")}, {in("kitchen"), in("kitchen")}},
         "以下文件已存在，是否覆盖原文件？\n<>kitchen.pa\n<>kitchen.jpg\n<>kitchen/"},
        {"a case twin is another file", {{in("Room.pa")}, {}}, ""},
        {"what the write cannot replace", {{in("bom.xml")}, {in("side")}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string asked = c.asked;
        for (std::size_t mark; (mark = asked.find("<>")) != std::string::npos;)
            asked.replace(mark, 2, at.string() + "/");
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            ScriptedUi ui;
            ui.AnswerMessageBox(answer);
            const bool agreed = MayReplace(c.targets, "操作提示：", 4711);
            if (asked.empty()) {
                EXPECT_TRUE(agreed);
                EXPECT_TRUE(ui.Records().empty());
                continue;
            }
            EXPECT_EQ(agreed, answer == Answer::Yes);
            ASSERT_EQ(ui.Records().size(), 1u);
            const MessageBoxRequest& box = ui.Records()[0].message;
            EXPECT_EQ(box.text, asked);
            EXPECT_EQ(box.caption, "操作提示：");
            EXPECT_EQ(box.buttons, Buttons::YesNo);
            EXPECT_EQ(box.owner, 4711u);
        }
    }
}

}  // namespace
}  // namespace platform::ui
