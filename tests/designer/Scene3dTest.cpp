// The 3D page against the fake library: events sent through the host panel while a command runs,
// the exchange with the plan, the toolbar, the view's strip, menu and motion, drops, pictures of
// the views and the material-laying editor's result sent by a separate program.
#include "MainFormFixture.h"

#include "designer/PaletteDrag.h"
#include "designer/Uformwallpos.h"
#include "designer/Ushowhint.h"

#include "platform/fs/Files.h"
#include "platform/win/WindowHandle.h"
#include "tests/support/PumpEvents.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>

namespace designer::test {
namespace {

using Sets = std::vector<RecordingMovie::Setting>;
using platform::ui::Answer;

// Counts the moves that come from the window system.
struct SpontaneousMoves : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The bool adds 0 or 1. Moves posted or sent by program code are not spontaneous and leave
        // the count alone.
        count += event->type() == QEvent::MouseMove && event->spontaneous();
        // False passes the event on, so the watched widget still handles it.
        return false;
    }
};

// Runs the form against two recorders. Queue stores an event that the fake library sends when the
// form next runs that command number, and Calls() returns the commands the library received. What
// the form tells the plan is read from the movie's list of settings instead. The call log is
// cleared after the form is made and again after entering 3D, so the calls a test expects begin
// with its own actions.
class Scene3dTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MakeForm();
        Clear();
    }

    void Clear() { tests::support::FakeQuva3dClearCalls(folder.Path()); }
    void Queue(int id, const std::string& text, bool selection = false)
    {
        tests::support::FakeQuva3dQueueEvent(folder.Path(), id, text, selection);
    }
    // Runs command 4000 while the library signals `text`.
    void Signal(const std::string& text, bool selection = false)
    {
        // Queued before the command, because the event is delivered during that call. Each use
        // also leaves a "MainCommand 4000 " line in the log, which tests that compare Calls() must
        // count.
        Queue(4000, text, selection);
        form->Send3dCommand(4000, "");
    }
    void Enter3d()
    {
        form->Enter3dLayout();
        Clear();
    }
    void Click(QObject* control)
    {
        // Handles tool buttons and actions; anything else is ignored without a failure, so check
        // boxes need their own click.
        if (auto* button = qobject_cast<QToolButton*>(control))
            button->click();
        else if (auto* action = qobject_cast<QAction*>(control))
            action->trigger();
    }
    template <typename T>
    T* Find(const char* name)
    {
        // A control is matched by both type and object name. EXPECT_NE records a miss but does not
        // stop the test, so null can reach the caller.
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

// The reports are queued as updates, deletions, floor maps and materials, but the plan must get
// deletions, floor maps, updates and then materials. The order is therefore the form's own and
// doesn't depend on the order in which the library reports.
TEST_F(Scene3dTest, LeavingThe3dViewHandsTheReportedChangesToThePlanInOrder)
{
    Enter3d();
    Queue(5023, "command=AllQv2Data&!filename=" + App("\\x.c3d") + "&qv2dname=a!filename=y&qv2dname=b!");
    Queue(5023, "command=AllDelData&namelist=d1,d2");
    Queue(5023, "command=AllFloorMap&!bitmap=f.jpg!");
    Queue(5023, "command=AllMatData&!mat1!mat2!");
    // Remembers how many settings the movie has so far; SetsSince(before) then gives only those
    // made by the click.
    const std::size_t before = movie->sets.size();
    form->SButton2D->click();
    EXPECT_EQ(movie->SetsSince(before),
              (Sets{{"updatedel_command", "d1,d2"},
                    {"updatemap_command", "bitmap=f.jpg"},
                    {"update_command", "filename=" + App("\\x.c3d") + "&qv2dname=a!filename=y&qv2dname=b"},
                    {"updatemat_command", "mat1!mat2!"},
                    {"saved_str", "0"}}))  // a scene never saved nor opened is unsaved
        << "the plan's saved state follows the changes";
    EXPECT_EQ(Calls(), "MainCommand 5023 \nMainCommand 5003 \n");
    EXPECT_EQ(form->GetViewMode(), 2);

    // Nothing reported: only the two commands; on the plan page "平面" does nothing.
    Enter3d();
    form->SButton2D->click();
    EXPECT_EQ(Calls(), "MainCommand 5023 \nMainCommand 5003 \n");
    Clear();
    form->SButton2D->click();
    EXPECT_EQ(Calls(), "");
}

// An empty qv2dname sends the record through the plan picture lookup, which finds desk.qvw by the
// model's base name and appends its drawing as "data=". The list's outer "!" are dropped on the
// way.
TEST_F(Scene3dTest, A3dModelWithoutPlanNameComesBackWithItsPlanPicture)
{
    folder.WriteBytes("\\product\\models\\desk.qvw", "DwgData=line,1,2\r\n");
    Enter3d();
    Queue(5023, "command=AllQv2Data&!filename=" + App("\\lib\\desk.c3d") + "&qv2dname=!");
    form->Return3dChangesToPlan();
    EXPECT_EQ(form->Exchange3d.PlanUpdateText, "filename=" + App("\\lib\\desk.c3d") + "&qv2dname=&data=line,1,2");
}

TEST_F(Scene3dTest, TheMaterialListChangesOnlyWithARecordList)
{
    Enter3d();
    Signal("command=AllMatData&!m1");
    // This signal has no "!" and so no list. It must leave "m1" in place, not empty it.
    Signal("command=AllMatData&");
    EXPECT_EQ(form->Exchange3d.MaterialText, "m1");
}

TEST_F(Scene3dTest, SwitchingTo3dAsksThePlanOnceAndForgetsTheDesignFile)
{
    form->Design.Qv3dFilePath = "/x/a.cfd";
    const std::size_t before = movie->sets.size();
    form->SButton3D->click();
    const Sets sets = movie->SetsSince(before);
    // Only the last two settings are pinned, so others may come before them. The assertion also
    // keeps the index sets.size() - 2 from wrapping below zero.
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(sets[sets.size() - 2], (RecordingMovie::Setting{"cancel1_command", "1"}));
    EXPECT_EQ(sets.back(), (RecordingMovie::Setting{"all3d_command", "1"}));
    EXPECT_EQ(form->Design.Qv3dFilePath, "");
    // Once in 3D, the button must not ask the plan for the whole scene again.
    Enter3d();
    const std::size_t in3d = movie->sets.size();
    form->SButton3D->click();
    EXPECT_TRUE(movie->SetsSince(in3d).empty());
}

TEST_F(Scene3dTest, EventsActOnThePlanTheStatusLineAndTheMotion)
{
    Enter3d();
    std::size_t before = movie->sets.size();
    Signal("command=Delete&qv2dname=沙发1");
    Signal("command=Transform&qv2dname=a&x=1");
    Signal("command=Unknown&x=1");
    Signal("");
    // Four signals, two settings: Delete becomes a path under "/paper/", Transform is handed over
    // as its whole text, and the unknown and the empty command are dropped.
    EXPECT_EQ(movie->SetsSince(before), (Sets{{"delete_command", "/paper/沙发1"},
                                              {"transform_command", "command=Transform&qv2dname=a&x=1"}}));
    Signal("command=LoadProgress&Percent=45");
    EXPECT_EQ(form->HintText->text().toStdString(), "已经加载: 45%");

    form->ToolButtonViewUp->click();
    // Asserted first, since otherwise the checks after ViewClick would pass without any motion
    // having been stopped.
    ASSERT_TRUE(form->TimerView->isActive());
    Signal("command=ViewClick");
    EXPECT_FALSE(form->TimerView->isActive());
    EXPECT_FALSE(form->ToolButtonViewUp->isChecked());

    // The user's own move over the view does not run the pending text again.
    before = movie->sets.size();
    Signal("command=Delete&qv2dname=b");
    SpontaneousMoves moves;
    form->Panel3D->installEventFilter(&moves);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // An event built in code isn't spontaneous, so the flag is set by hand. It goes through
    // notify() because sendEvent() would clear the flag again.
    QSpontaneKeyEvent::setSpontaneous(&move);
    (void)QApplication::instance()->notify(form->Panel3D, &move);  // as the window system delivers it
    // Shows that the flag survived delivery, so the next check really covers a move from the
    // window system.
    EXPECT_EQ(moves.count, 1);
    // The one setting is the Delete itself; a second would mean that the move had run the same
    // text again.
    EXPECT_EQ(movie->SetsSince(before).size(), 1u);
}

// A scene's load tells its progress once a record, mostly the percentage shown already: the
// status line is painted again only when its text changes.
TEST_F(Scene3dTest, RepeatedProgressPaintsTheStatusLineOnce)
{
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    Enter3d();
    form->show();
    ASSERT_TRUE(tests::support::PumpUntilExposed(*form));
    // Lets the window's first paints finish before the filter is installed, so they are not
    // counted.
    tests::support::PumpEvents(50);
    form->PanelHelp->installEventFilter(&paints);
    for (int i = 0; i < 20; ++i)
        Signal("command=LoadProgress&Percent=45");
    Signal("command=LoadProgress&Percent=46");
    EXPECT_EQ(form->HintText->text().toStdString(), "已经加载: 46%");
    // 21 signals change the text twice, to 45% and then to 46%, so two paints are due. A repaint
    // for each signal would give more.
    EXPECT_EQ(paints.count, 2);
}

TEST_F(Scene3dTest, AWallsCompositionPlaceIsNotTheMainWindowsToAnswer)
{
    // The library's answer to 5141 names a wall and its free run; the main window places nothing
    // from it: no command back, no plan change, nothing asked or shown.
    Enter3d();
    const std::size_t before = movie->sets.size();
    const std::string status = form->HintText->text().toStdString();
    Signal("command=ComposeGroup&WallNodeID=93824992&xpos=-20&ypos=15&zpos=0&width=4000&height=2800&start=0"
           "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml");
    // The only call is the 4000 that carried the event; a reply from the form would add a line.
    EXPECT_EQ(Calls(), "MainCommand 4000 \n");
    EXPECT_TRUE(movie->SetsSince(before).empty());
    EXPECT_TRUE(ui.Records().empty());
    EXPECT_EQ(form->HintText->text().toStdString(), status);
    EXPECT_TRUE(form->Exchange3d.PlanUpdateText.empty());
}

TEST_F(Scene3dTest, TheWallDistanceWindowFollowsTheSelectionInEitherView)
{
    // In the plan, a click on a piece while the window shows asks the plan editor again, once.
    movie->Raise("objroompos", "front=800&back=0&left=650&right=850&width=1500&length=2000&height=1000");
    ASSERT_TRUE(form->FormWallPos->isVisible());
    std::size_t before = movie->sets.size();
    movie->Raise("PartsMessage", "objname=双人床#1&PartsNumber=B1");
    movie->Raise("PartsMessage", "objname=双人床#1&PartsNumber=B1");
    tests::support::PumpEvents(20);
    // Both messages arrive before events are pumped, yet one request results: the form puts it off
    // to the event loop and merges repeated ones. Asking at once would give two.
    EXPECT_EQ(movie->SetsSince(before), (Sets{{"getobjpos_command", "1"}}));

    // In 3D, a move and the release that ends a drag ask the library again, once, and the answer
    // refills the window where it stands.
    Enter3d();
    Signal("command=Transform&qv2dname=床&xpos=1");
    Signal("command=ViewClick");
    tests::support::PumpEvents(20);
    // The two 4000 lines come from the signals themselves. The move and the release together cause
    // a single 5110, sent once events run.
    EXPECT_EQ(Calls(), "MainCommand 4000 \nMainCommand 4000 \nMainCommand 5110 \n");
    // left=700 differs from the 650 that the plan gave, so the value in EditLpos shows that this
    // answer refilled the window.
    Signal("command=NodeWallPos&front=800&back=0&left=700&right=800&width=1500&length=2000&height=1000");
    EXPECT_TRUE(form->FormWallPos->isVisible());
    EXPECT_EQ(form->FormWallPos->EditLpos->value(), 700);

    // Hidden, it asks nothing.
    form->FormWallPos->hide();
    Clear();
    Signal("command=ViewClick");
    tests::support::PumpEvents(20);
    EXPECT_EQ(Calls(), "MainCommand 4000 \n");
}

TEST_F(Scene3dTest, EightSelectionsCycleTheTips)
{
    Enter3d();
    const char* colours[] = {"#000000", "#ff0000", "#0000ff", "#ff0000", "#000000", "#00ff00", "#0000ff", "#ff0000"};
    // Nine rounds for eight tips: at i = 8 the colour is that of entry 0 again and the counter is
    // (8 + 1) % 8 = 1, after it had gone back to 0 in the round before.
    for (int i = 0; i < 9; ++i) {
        Signal("command=select&ObjName=床", true);
        EXPECT_TRUE(form->HintText->styleSheet().contains(QLatin1String(colours[i % 8]))) << i;
        EXPECT_EQ(form->FormShowHint->SelectionTipCount, (i + 1) % 8);
    }
    EXPECT_EQ(form->HintText->text().toStdString(), "Rolvenk秘笈：按住shift键点击鼠标右键可编辑物体某部分材质");
    EXPECT_EQ(form->Exchange3d.SelectionCaptionText, "床");
    // With no object or part name the caption falls back to the fixed one; the earlier "床" must
    // not linger.
    Signal("command=select", true);
    EXPECT_EQ(form->Exchange3d.SelectionCaptionText, "物体属性");
}

TEST_F(Scene3dTest, MotionButtonsStartStopAndSwitchTheMotion)
{
    Enter3d();
    form->ToolButtonViewUp->click();
    EXPECT_TRUE(form->TimerView->isActive());
    EXPECT_EQ(form->TimerView->interval(), 10);
    // Calling the handler directly gives one step per call, so the log doesn't depend on when the
    // 10 ms timer would fire.
    form->TimerViewTimer();
    form->ToolButtonViewUp->click();
    EXPECT_FALSE(form->TimerView->isActive());

    form->ToolButtonViewUp->click();
    // Pressing another direction during a motion switches over: the timer keeps running and the
    // first button comes up. Pressing the same button again, as above, stops it.
    form->ToolButtonViewDown->click();
    EXPECT_TRUE(form->TimerView->isActive());
    EXPECT_FALSE(form->ToolButtonViewUp->isChecked());
    form->TimerViewTimer();
    form->ToolButtonViewRot1->click();
    form->TimerViewTimer();
    Find<QToolButton>("ToolButtonViewReset")->click();
    EXPECT_FALSE(form->TimerView->isActive());
    EXPECT_FALSE(form->ToolButtonViewRot1->isChecked());
    // One 5020 for each step run by hand, with 5, 6 and 8 for the three buttons pressed; starting
    // or stopping sends nothing. The closing 4213 comes from the reset button.
    EXPECT_EQ(Calls(), "MainCommand 5020 5\nMainCommand 5020 6\nMainCommand 5020 8\nMainCommand 4213 \n");
}

TEST_F(Scene3dTest, ViewButtonsBoxesAndMenuItemsSendTheirCommands)
{
    Enter3d();
    // The rows run in order on the same form, so state carries over: a toggle listed twice sends 1
    // and then 0. Moving or adding a toggle's row can change the value it must send.
    const struct {
        const char* control;
        const char* call;
    } rows[] = {
        {"ToolButtonViewXy", "4109 "},   {"ToolButtonViewAxis", "4217 "}, {"ToolButtonViewTop", "4110 "},
        {"CheckBoxSnap3D", "5014 1"},    {"CheckBoxReplace", "5016 1"},   {"CheckBoxReplace", "5016 0"},
        {"N3DColor", "4200 "},           {"N3DSelName", "4210 "},         {"N3DSize", "4214 "},
        {"N3DMaterial", "4211 "},        {"N3DLight", "4212 "},           {"N3DBackImage", "4218 "},
        {"N3DOutLight", "5032 "},        {"N3DNoBack", "5033 "},          {"N3DReflect", "5045 1"},
        {"N3DSnap", "5017 0"},           {"N3DReload", "5050 1"},         {"N3DReload", "5050 0"},
        {"N3DMerge", "5047 "},           {"N3DAlign", "5049 "},           {"N3DMakeLight", "5051 "},
        {"N3DUndo", "5025 "},            {"N3DHideOut", "5082 1"},        {"N3DCamera", "5028 "},
        {"N3DDay", "5094 1"},            {"N3DNight", "5094 2"},          {"N3DLightBand", "5084 "},
        {"NHideTop3D", "5138 0"},        {"NSaveModel", "5178 "},         {"N49", "4101 "},
        {"SButtonLight", "4212 "},       {"SButtonUndo", "5025 "},
    };
    for (const auto& row : rows) {
        // Clearing before each row makes the comparison exact: the control must send this one
        // command and nothing more.
        Clear();
        // Looked up as a plain QObject, because the table mixes buttons, check boxes and menu
        // actions.
        QObject* control = form->findChild<QObject*>(QString::fromLatin1(row.control));
        ASSERT_NE(control, nullptr) << row.control;
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->click();
        else
            Click(control);
        EXPECT_EQ(Calls(), std::string("MainCommand ") + row.call + "\n") << row.control;
    }
    // Kept out of the table because its effect is on the form: triggering it hides the help panel.
    QAction* hint = Find<QAction>("N3DHint");
    hint->trigger();
    EXPECT_FALSE(form->HintVisible);
    EXPECT_TRUE(form->PanelHelp->isHidden());
    EXPECT_EQ(Find<QAction>("N3DColor")->text().toStdString(), "物体颜色");
}

// The same button sends 5025 to the library in the 3D view. In the plan it sets cancel1_command
// and then undo_command in the movie, and the library gets no call.
TEST_F(Scene3dTest, TheToolbarsUndoInThePlanGoesToTheMovie)
{
    const std::size_t before = movie->sets.size();
    form->SButtonUndo->click();
    const Sets sets = movie->SetsSince(before);
    ASSERT_GE(sets.size(), 2u);
    EXPECT_EQ(sets[sets.size() - 2], (RecordingMovie::Setting{"cancel1_command", "1"}));
    EXPECT_EQ(sets.back(), (RecordingMovie::Setting{"undo_command", "1"}));
    EXPECT_EQ(Calls(), "");
}

TEST_F(Scene3dTest, PaletteDropsBecomeModelRecords)
{
    Enter3d();
    // Gives sizes to "柜子" alone. "椅子" has no entry, so its record below must carry the defaults
    // 50, 50, 1000 and 0.
    form->IniSettings = {"柜子=800*600*2000*100"};
    const auto drop = [&](const char* list, const char* caption) {
        const std::unique_ptr<QMimeData> data = ElementMimeData({list, caption});
        form->Panel3DDragDrop(data.get());
    };
    drop("ListViewObjects", "柜子");
    drop("ListViewObjects", "椅子");
    drop("ListViewBuildings", "柜子");
    QMimeData text;
    text.setText(QStringLiteral("柜子"));
    form->Panel3DDragDrop(&text);
    // Four drops but two commands: the element from ListViewBuildings and the plain text are
    // ignored, though both carry the caption "柜子".
    EXPECT_EQ(Calls(), "MainCommand 5046 file1=" + App() + "\\elements\\objects\\柜子.c3d&width1=40&length1=30&zheight1=2000&zpos1=100\n"
                  "MainCommand 5046 file1=" + App() + "\\elements\\objects\\椅子.c3d&width1=50&length1=50&zheight1=1000&zpos1=0\n");
    EXPECT_EQ(form->HintText->text().toStdString(), "鼠标左键选择或移动物体，右键菜单切换选项");
    // In a scene of type 3 models can't be changed, so a drop that worked before must now send
    // nothing and show the message instead.
    form->Design.CurrentSceneType = 3;
    Clear();
    drop("ListViewObjects", "柜子");
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"当前场景是Mobrek场景，仅能改变材料，不能修改模型。"}));
}

TEST_F(Scene3dTest, SavingThePlanViewAsksBeforeOverwriting)
{
    form->resize(900, 700);
    const std::string shot = App("\\shot.jpg");
    (void)platform::fs::WriteFile(shot, "old");
    // Answers are queued in the order they will be used. "Shot.JPG" is lowered to shot.jpg, which
    // exists, so the form asks; No brings the file dialog back, and "view" with filter 2 is saved
    // as view.bmp.
    ui.AnswerFileDialog(App("\\Shot.JPG"), 1);
    ui.AnswerMessageBox(Answer::No);
    ui.AnswerFileDialog(App("\\view"), 2);
    form->SButtonPhoto->click();
    // After the No, the existing file must still hold its old bytes.
    EXPECT_EQ(platform::fs::ReadFile(shot), "old");
    QImage saved;
    ASSERT_TRUE(saved.load(QString::fromStdString(folder.OnDisk("\\view.bmp").string()), "BMP"));
    EXPECT_EQ(saved.width(), form->Panel2D->width());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"文件已存在，是否覆盖原文件？\n" + folder.OnDisk("\\shot.jpg").string()}));
    EXPECT_FALSE(form->PanelFunc->isHidden());

    folder.MakeFolder("\\temp");
    form->MakeSnapshotJpeg(App("\\temp\\tempimg.jpg"));
    QImage snapshot;
    ASSERT_TRUE(snapshot.load(QString::fromStdString(folder.OnDisk("\\temp\\tempimg.jpg").string()), "JPG"));
    // The snapshot is scaled to a width of 400 whatever the panel's size, unlike the saved view
    // above, which keeps the panel's width.
    EXPECT_EQ(snapshot.width(), 400);
}

TEST_F(Scene3dTest, AFailed3dCaptureNeverPassesAnOldPictureOff)
{
    Enter3d();
    QImage old(8, 8, QImage::Format_RGB32);
    old.fill(Qt::blue);
    // Puts a valid picture where the capture would write its own, as if left by an earlier
    // capture.
    ASSERT_TRUE(old.save(QString::fromStdString(folder.OnDisk("\\temp.bmp").string()), "BMP"));
    form->Quva3d = Quva3dLibrary{};  // no library: nothing is written
    EXPECT_FALSE(form->Capture3dBitmap());
    // The old file must be gone even though the capture failed; if it stayed, a later step could
    // load it as the current view.
    EXPECT_FALSE(platform::fs::Exists(App("\\temp.bmp")));
    form->SButtonPhoto->click();  // no picture: no dialog
    // One message for the direct capture and one for the button, which tries a capture of its own.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"三维视图获取失败。", "三维视图获取失败。"}));
    EXPECT_EQ(ui.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace designer::test
