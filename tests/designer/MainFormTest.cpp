// The main window's creation on a fresh program folder, its first showing, the calls into the
// 3D library through each fake variant (missing library, missing export, the library's
// exception), the scene hand-over (password pair, status, layout, current folder), the movie fit
// at every resize, and the close query.
#include "MainFormFixture.h"

#include "tests/support/PumpEvents.h"

#include "designer/Uformkeyhelp.h"
#include "designer/Ushowhint.h"
#include "designer/Usnapset.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace designer::test {
namespace {

using platform::ui::Answer;

// Runs the main window against a fake 3D library that logs its calls in the program folder and a
// recording movie that keeps the variables set on it. Most tests write their files first and then
// call MakeForm, which also starts the 3D view. Tests that need the view unstarted, or a fresh
// folder for each case, build TFormMain themselves. Results are read from the call log, the
// movie's settings, the scripted message boxes and the form's own fields.
class MainFormTest : public MainFormFixture {};

TEST_F(MainFormTest, CreationPreparesTheProgramFolderAndTheFirst3dPageStartsTheLibrary)
{
    // The files have to be in place before the form is made, because creation rewrites the path in
    // RENDER.INI, leaving Width alone, and puts the new update.exe over the old one.
    folder.WriteBytes("\\render\\ini\\RENDER.INI", "[Options]\r\nSecondaryINIFile=C:\\old.ini\r\nWidth=640\r\n");
    folder.WriteBytes("\\update\\update.exe", "new");
    folder.WriteBytes("\\update.exe", "old");
    folder.WriteGbkText("\\quva3d.ini", "SoftDevice= 1 \r\nWallHeight=2800\r\n");
    tests::support::InstallFakeQuva3d(folder.Path(), FakeQuva3dVariant::Complete);
    // MakeForm is avoided here: it calls Start3dView, and the check below that the library is
    // still unloaded after showing would fail.
    form = std::make_unique<TFormMain>(StringList{}, RecordingMovie::Factory());
    movie = RecordingMovie::last;
    form->CreateForms();

    const auto render = platform::fs::ReadFile(App("\\render\\ini\\RENDER.INI"));
    ASSERT_TRUE(render);
    EXPECT_EQ(*render, "[Options]\r\nSecondaryINIFile=" + App("\\render\\renderer\\quickres.ini") + "\r\nWidth=640\r\n");
    EXPECT_EQ(platform::fs::ReadFile(App("\\update.exe")), "new");
    EXPECT_FALSE(platform::fs::Exists(App("\\update\\update.exe")));
    EXPECT_TRUE(platform::fs::IsFolder(App("\\WebBase\\files")));
    EXPECT_EQ(platform::fs::GetCurrentFolder(), folder.Path().string());
    ASSERT_FALSE(movie->sets.empty());
    EXPECT_EQ(movie->sets.front(), RecordingMovie::Setting("author_bool", "1"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Rolvenk智能家居设计系统"));
    EXPECT_EQ(form->GetViewMode(), 2);

    // The window opens on the plan, which does not show the 3D view: the view is made when the
    // 3D page is first entered, not while the window starts.
    form->show();
    // Running the event loop for a while gives any start queued by show the chance to happen
    // before Loaded is checked.
    tests::support::PumpEvents(200);
    EXPECT_FALSE(form->Quva3d.Loaded());
    form->Enter3dLayout();
    EXPECT_TRUE(form->Quva3d.Loaded());
    EXPECT_EQ(form->GetViewMode(), 3);
    // The log is compared as a whole, so an additional, missing or reordered call fails.
    EXPECT_EQ(Calls(), "CreateD3dNew " + App() + " 1\nMainCommand 5024 1\nMainCommand 5045 0\nMainCommand 5054 1\n"
                       "MainCommand 5068 3\n");
    form->Enter3dLayout();
    tests::support::PumpEvents(100);
    // The first CreateD3dNew stands at position 0, so a search from 1 finds only a second
    // creation.
    EXPECT_EQ(Calls().find("CreateD3dNew", 1), std::string::npos) << "made twice";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MainFormTest, FirstShowingHandsTheMovieItsStartVariables)
{
    folder.WriteGbkText("\\quva3d.ini", "WallHeight=2800\r\nWallThick=abc\r\n");
    MakeForm();
    // Creating the form already sets variables, so only those recorded from here on belong to the
    // showing.
    const std::size_t before = movie->sets.size();
    form->resize(1000, 700);
    form->show();
    const std::vector<RecordingMovie::Setting> start = movie->SetsSince(before);
    // Must stop the test on a mismatch, since the loop below indexes names with the size of start.
    ASSERT_EQ(start.size(), 8u);
    const char* names[] = {"CurrentDir", "resetquva2d_str", "DrawWallType", "Vomb_PutType", "setorth_command",
                           "scalevalue_command", "shadow_command", "gWallHeight"};
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_EQ(start[i].first, names[i]);
    EXPECT_EQ(start[0].second, App());
    EXPECT_EQ(start[7].second, "2800");
    EXPECT_EQ(form->PlanSide.DefaultWallThick, 120);  // not a number: kept
    EXPECT_EQ(form->FormSnapSet->EditWallHeight->text(), QStringLiteral("2800"));
    EXPECT_EQ(form->StaticTextHelp->text(), QStringLiteral("欢迎使用Rolvenk智能家居设计系统"));
    EXPECT_TRUE(form->TimerStart->isActive());
    EXPECT_EQ(form->Launch.StartCode, 1);

    // The fit follows the control at every resize.
    QWidget* control = movie->Widget();
    // The numbers fit an 800 by 600 movie scaled by the tighter side and centred. At 1200 by 600
    // the scale is min(1.5, 1) = 1, leaving (1200 - 800) / 2 = 200 at the left; at 800 by 800 it
    // leaves (800 - 600) / 2 = 100 at the top.
    control->resize(1200, 600);
    EXPECT_FLOAT_EQ(form->Fit.MovieScale, 1.0f);
    EXPECT_FLOAT_EQ(form->Fit.MovieOffsetX, 200.0f);
    control->resize(800, 800);
    EXPECT_FLOAT_EQ(form->Fit.MovieOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(form->Fit.MovieOffsetY, 100.0f);
}

TEST_F(MainFormTest, StartActionFromTheFirstWordAndABadActionStopsTheShowing)
{
    folder.MakeFolder("\\qvd");
    MakeForm(FakeQuva3dVariant::Complete, {"url=server/a/b.cfd&action=1"});
    form->show();
    EXPECT_EQ(form->Launch.StartCode, 4);
    EXPECT_EQ(form->Launch.StartUrl, "http://server/a/b.cfd");
    // Calls the timer's handler directly instead of waiting. It stops the timer and takes the last
    // part of the address, b.cfd, as the file name in the qvd folder.
    form->TimerStartTimer();
    EXPECT_FALSE(form->TimerStart->isActive());
    EXPECT_EQ(form->Launch.StartDownloadPath, App("\\qvd\\b.cfd"));

    // An action that is no integer must end in a message and not in an exception out of show, and
    // the start timer must stay off.
    auto second = std::make_unique<TFormMain>(StringList{"url=x&action=one"}, RecordingMovie::Factory());
    second->show();
    EXPECT_FALSE(second->TimerStart->isActive());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "'one' is not a valid integer value");
}

TEST_F(MainFormTest, EachLibraryVariantIsReportedAsTheHostMust)
{
    struct Case {
        const char* name;
        bool install;
        FakeQuva3dVariant variant;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"no library", false, FakeQuva3dVariant::Complete, {}},
        {"no Show3dScene", true, FakeQuva3dVariant::WithoutShow3dScene, {"函数调用失败。"}},
        {"exceptions", true, FakeQuva3dVariant::Failing,
         {"请检查你的显示系统是否支持D3D。", "3D发生意外！系统尝试继续运行。", "3D发生意外！系统尝试继续运行。",
          "3D发生意外！系统尝试继续运行。", "3D发生意外！系统尝试继续运行。", "3D发生意外！系统尝试继续运行。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and message script, so neither a library nor a message
        // from the case before can count in this one.
        tests::support::TempProgramFolder own;
        platform::ui::ScriptedUi script;
        if (c.install)
            tests::support::InstallFakeQuva3d(own.Path(), c.variant);
        TFormMain main({}, RecordingMovie::Factory());
        // Start3dView is not called first, so the command itself has to bring the library up; with
        // the failing variant the first message is therefore the one about the display system.
        main.Send3dCommand(4213, "");
        main.SendSceneTo3d("name=地面1", 0, 1);
        std::vector<std::string> shown;
        for (const platform::ui::UiRecord& record : script.Records())
            shown.push_back(record.message.text);
        EXPECT_EQ(shown, c.messages);
        if (c.variant == FakeQuva3dVariant::Failing && c.install) {
            EXPECT_EQ(script.Records().back().message.caption, "操作提示：");
            EXPECT_EQ(script.Records().back().message.icon, platform::ui::Icon::Information);
        }
        // The 3D page is entered whatever the library did.
        EXPECT_EQ(main.GetViewMode(), 3);
    }
}

TEST_F(MainFormTest, SceneHandOverAddsThePasswordPairAndRestoresTheFolder)
{
    struct Case {
        const char* ini;
        int type;
        const char* ending;
        const char* status;
        QColor colour;
    };
    // Types 0 and 3 add the pair as a record of its own after "!", type 2 as a further field after
    // "&". A missing or empty qvpword gives the built-in word, which ends in "!" even for type 2,
    // where a configured word has none. Only type 3 changes the status text and turns it red.
    const Case cases[] = {
        {"", 0, "name=地面1!QvpWord=wobe7263!", "鼠标左键选择或移动物体，右键菜单切换选项，按住左键移动浏览房间", Qt::black},
        {"qvpword=abc\r\n", 0, "name=地面1!QvpWord=abc!", "鼠标左键选择或移动物体，右键菜单切换选项，按住左键移动浏览房间", Qt::black},
        {"qvpword=abc\r\n", 2, "name=地面1&QvpWord=abc", "鼠标左键选择或移动物体，右键菜单切换选项，按住左键移动浏览房间", Qt::black},
        {"qvpword=\r\n", 2, "name=地面1&QvpWord=wobe7263!", "鼠标左键选择或移动物体，右键菜单切换选项，按住左键移动浏览房间", Qt::black},
        {"", 3, "name=地面1!QvpWord=wobe7263!", "当前为Mobrek场景，可以替换物体材料，不能改变模型", Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini) + std::to_string(c.type));
        tests::support::TempProgramFolder own;
        own.WriteGbkText("\\quva3d.ini", c.ini);
        tests::support::InstallFakeQuva3d(own.Path(), FakeQuva3dVariant::Complete);
        TFormMain main({}, RecordingMovie::Factory());
        main.Start3dView();
        // Drops the calls made by starting the view, so that the log below holds the scene
        // hand-over alone.
        tests::support::FakeQuva3dClearCalls(own.Path());
        main.SendSceneTo3d("name=地面1", c.type, 1);
        EXPECT_EQ(tests::support::FakeQuva3dCalls(own.Path()),
                  "Show3dScene " + std::to_string(c.type) + " 1 " + c.ending + "\n");
        // The design keeps the text as it was sent, with the pair, not as it was passed in.
        EXPECT_EQ(main.Design.CurrentSceneText, c.ending);
        EXPECT_EQ(main.HintText->text().toStdString(), c.status);
        EXPECT_TRUE(main.HintText->styleSheet().contains(c.colour.name()));
        EXPECT_EQ(platform::fs::GetCurrentFolder(), own.Path().string());
        EXPECT_EQ(main.GetViewMode(), 3);
        EXPECT_FALSE(main.SButtonBuilding->isEnabled());
        EXPECT_TRUE(main.NSaveModel->isEnabled());
        EXPECT_FALSE(main.MenuItemDraw->isEnabled());
        // Going back to the plan has to undo the menu and button states that the hand-over set for
        // the 3D page.
        main.SetPlanModeMenus();
        EXPECT_EQ(main.GetViewMode(), 2);
        EXPECT_TRUE(main.SButtonBuilding->isEnabled());
        EXPECT_FALSE(main.MenuItem3D->isEnabled());
    }
}

TEST_F(MainFormTest, CloseAsksOnlyForUnsavedPlansOrOnThe3dPage)
{
    MakeForm();
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(Messages().empty());

    // An answer of "0" marks the plan as unsaved. Cancel then keeps the window open, while No lets
    // it close without saving.
    movie->answers["saved_str"] = "0";
    ui.AnswerMessageBox(Answer::Cancel);
    EXPECT_FALSE(form->FormCloseQuery());
    EXPECT_EQ(movie->sets.back(), RecordingMovie::Setting("savedata_str", "1"));
    ui.AnswerMessageBox(Answer::No);
    EXPECT_TRUE(form->FormCloseQuery());

    // The plan now counts as saved, so the question that follows comes from being on the 3D page.
    movie->answers["saved_str"] = "1";
    form->Enter3dLayout();
    // Shortens the wait for plan data, which the recording movie does not send, so the save fails
    // quickly.
    form->PlanSide.PlanDataWait = std::chrono::milliseconds(50);
    ui.AnswerMessageBox(Answer::Yes);
    EXPECT_FALSE(form->FormCloseQuery());  // the movie never sent the plan: not saved, the window stays
    // Three questions, for Cancel, No and Yes, and then the failure notice; indexes 2 and 3 belong
    // to the last query.
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages()[2], "图形数据尚未存盘，你要存盘吗？");
    EXPECT_EQ(Messages()[3], "平面图数据没有送达，设计没有保存。");
}

// A window left open beside the main one would keep the program running without it.
TEST_F(MainFormTest, ClosingTheMainWindowClosesTheKeyList)
{
    MakeForm();
    form->show();
    EXPECT_TRUE(form->FormKeyHelp->Image1->pixmap().isNull());  // drawn when first wanted
    form->FormKeyHelp->show();
    // Showing the key list draws its picture at the label's size.
    EXPECT_EQ(form->FormKeyHelp->Image1->pixmap().size(), form->FormKeyHelp->Image1->size());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->FormKeyHelp->isVisible());
}

TEST_F(MainFormTest, SettingTheHintVariableClosesTheHintWindow)
{
    MakeForm();
    // The form keeps ownership; this pointer is good only while the form lives.
    QWidget* hint = form->FormShowHint.get();
    hint->show();
    // Another variable goes first to show that it is ShowHelp, and not just any setting, that
    // closes the window.
    form->SetMovieVariable(protocol::movie::ZoomIn, "1");
    EXPECT_TRUE(hint->isVisible());
    form->SetMovieVariable(protocol::movie::ShowHelp, "x");
    EXPECT_FALSE(hint->isVisible());
}

}  // namespace
}  // namespace designer::test
