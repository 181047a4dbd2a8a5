// The editor as the host sees it, offscreen: variables are handled in order from the event loop,
// a repeated value reacts again, reads answer from the state without running queued work, every
// request for the plan is answered, and no command is raised inside a host call.
#include "planmovie/view/StageFit.h"
#include "tests/lib3d/scene/walk/FlatDescription.h"
#include "tests/planmovie/RecordingHost.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace planmovie;
using Commands = std::vector<std::pair<std::string, std::string>>;
using test::RecordingHost;

// Each test starts from the same state: the sample flat loaded and saved, the selection tool
// active, nothing selected and no command waiting in the recorder.
class PlanMovieWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        // 800 by 600 is the size at which the stage fits with scale 1 and no offsets; the
        // ViewportWidth and ViewportHeight reads below expect it too.
        movie.resize(800, 600);
        movie.show();
        host.Set("importqvd_str", flat);
        // Take runs the queued work before it hands over the commands, so the import is done here.
        // Loading a good plan raises no command, and a test can compare its first Take with an
        // exact list.
        ASSERT_TRUE(host.Take().empty());
    }
    // The lamp selected by a click on it.
    void SelectLamp()
    {
        // The click is given in plan coordinates and mapped through the current view, so it hits
        // the lamp whatever the zoom is.
        const QPointF at = movie.View().Viewport().ToControl().map(QPointF(100, 75));
        QTest::mouseClick(&movie.View(), Qt::LeftButton, {}, at.toPoint());
        // A failed ASSERT returns from this helper alone and the calling test runs on. The count
        // comes first because front() of an empty list is undefined.
        ASSERT_EQ(movie.Selected().Ids().size(), 1u);
        ASSERT_EQ(movie.Document().Find(movie.Selected().Ids().front())->Name(), "吊灯#1");
        // Taking the message here also empties the recorder, so the caller's next Take holds just
        // what its own requests raised.
        ASSERT_EQ(host.Take().at(0).first, "PartsMessage");
    }

    // SendData is compared with this text byte for byte, so loading and saving must keep each
    // record exactly, the folder's Chinese name included.
    const std::string flat = lib3d::test::FlatDescription("C:\\程序");
    PlanMovieWidget movie;
    // Declared after the widget it is bound to: members are built in this order and destroyed in
    // reverse, so the host never outlives the movie.
    test::RecordingHost host{movie};
};

TEST_F(PlanMovieWidgetTest, HandshakesAreAnsweredInOrder)
{
    // All four variables are set before anything is taken, so the list shows both the order and
    // that none is merged with an equal earlier one. Four requests give five commands, because
    // all3d_command answers with RoomList and then ToQv3d.
    host.Set("savedata_str", "1");
    host.Set("all3d_command", "1");
    host.Set("salestat_command", "*");
    host.Set("savedata_str", "1");  // the same value again reacts again
    const Commands expected{{"SendData", flat},
                            {"RoomList", "rname=&target=客厅!rname=&target=卧室"},
                            {"ToQv3d", flat},
                            {"SendQvhb", "PartsName=客厅吊灯$PSTypeName=吊灯$PartsNumber=D1!1"},
                            {"SendData", flat}};
    EXPECT_EQ(host.Take(), expected);

    // Mid-gesture and for an empty plan the answer still comes.
    const QPointF inside = movie.View().Viewport().ToControl().map(QPointF(50, 100));
    // The button stays down while the plan is asked for: an unfinished gesture must neither hold
    // back the answer nor change the text sent.
    QTest::mousePress(&movie.View(), Qt::LeftButton, {}, inside.toPoint());
    host.Set("savedata_str", "1");
    const Commands pressed = host.Take();
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].first, "PartsMessage");  // the press picked the room
    EXPECT_EQ(pressed[1], (std::pair<std::string, std::string>{"SendData", flat}));
    QTest::mouseRelease(&movie.View(), Qt::LeftButton, {}, inside.toPoint());
    // Clearing raises CloseFormpop by itself. The two requests after it are still answered, with
    // empty arguments, so a host waiting for a reply gets one.
    host.Set("cleardata_str", "1");
    host.Set("savedata_str", "1");
    host.Set("salestat_command", "*");
    EXPECT_EQ(host.Take(), (Commands{{"CloseFormpop", ""}, {"SendData", ""}, {"SendQvhb", ""}}));
}

TEST_F(PlanMovieWidgetTest, ReadsAnswerTheStateWithoutRunningQueuedWork)
{
    // The values right after an import: the plan counts as saved, and with nothing selected
    // Object_Now reads as the word "null", not as an empty text.
    const std::pair<std::string, std::string> reads[] = {
        {"ViewportWidth", "800"}, {"ViewportHeight", "600"}, {"saved_str", "1"},
        {"optionnow", "选择物体"}, {"CurrentDir", ""},       {"Object_Now", "null"},
    };
    for (const auto& [name, value] : reads)
        EXPECT_EQ(host.Get(name), value) << name;

    host.Set("optionnow", "窗选物体");
    host.Set("CurrentDir", "/opt/prog");
    host.Set("saved_str", "0");
    EXPECT_EQ(host.Get("optionnow"), "选择物体");  // not handled yet
    EXPECT_EQ(host.Get("saved_str"), "1");
    EXPECT_EQ(host.Get("CurrentDir"), "/opt/prog");  // a plain variable reads back as set
    // Runs the event loop, so the three values set above take effect; until then a read of the
    // tool or the saved state gives the old value.
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "窗选物体");
    EXPECT_EQ(host.Get("saved_str"), "0");

    host.Set("optionnow", "没有这个工具");  // unknown: the tool stays
    host.Set("zoomwin_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "窗口缩放");
    host.Set("cancel1_command", "1");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "选择物体");
    // Both are queued together and handled in order: the tool changes first, then the reset
    // returns to selection. Handled the other way round, the window selection would remain.
    host.Set("optionnow", "窗选物体");
    host.Set("resetquva2d_str", "1");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("optionnow"), "选择物体");

    // View switches and the hint.
    host.Set("hideface_command", "1");
    host.Set("shadow_command", "1");
    host.Set("showhelp_command", "点击鼠标左键选择物体");
    RecordingHost::Settle();
    EXPECT_FALSE(movie.View().Options().hideFaces) << "the host's timed hideface leaves the floors filled";
    EXPECT_TRUE(movie.View().Options().shadow);
    EXPECT_EQ(movie.View().Hint(), QStringLiteral("点击鼠标左键选择物体"));
    // Nothing was taken since SetUp, so this covers the whole test: tool changes, cancels and view
    // switches asked for by the host raise no command back.
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(PlanMovieWidgetTest, AHintGoesWithItsTool)
{
    const std::string hint = "在要生成地面的区域中点击鼠标左键";
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"Esc", [this] { QTest::keyClick(&movie.View(), Qt::Key_Escape); }},
        {"cancel1_command", [this] { host.Set("cancel1_command", "1"); }},
        {"another tool", [this] { host.Set("optionnow", "窗选物体"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The tool is started before its hint is set, because a change of tool empties the hint,
        // as the third case shows. Each round sets both again, since the round before ended them.
        host.Set("cancel_command", "1");
        host.Set("autofloor_command", "1");
        host.Set("showhelp_command", hint);
        RecordingHost::Settle();
        EXPECT_EQ(movie.View().Hint().toStdString(), hint);
        // An operation cancelled leaves the tool, and its hint, in place.
        host.Set("cancel_command", "1");
        // cancel_command differs from cancel1_command here: the first keeps the tool and its hint,
        // the second ends both.
        RecordingHost::Settle();
        EXPECT_EQ(movie.View().Hint().toStdString(), hint);
        c.end();
        RecordingHost::Settle();
        EXPECT_TRUE(movie.View().Hint().isEmpty());
        (void)host.Take();
    }
}

TEST_F(PlanMovieWidgetTest, HostileTextsAreRefusedAndThePlanKept)
{
    // 1e400 and the 5,000 nines exceed the largest double, about 1.8e308, so they are no more
    // finite than "nan". The fourth text is 33 MiB of one letter.
    const std::string texts[] = {"name=方柱#1&xpos=nan", "name=地面#9&array=0,0;1e400,1", "a|||b",
                                 std::string(33u << 20, 'x'),
                                 "name=方柱" + std::string(5000, 'x') + "&xpos=" + std::string(5000, '9')};
    for (const std::string& text : texts) {
        // Import and merge must both refuse, each with one message, hence two commands for each
        // text.
        host.Set("importqvd_str", text);
        host.Set("mergeqvd_str", text);
        const Commands commands = host.Take();
        ASSERT_EQ(commands.size(), 2u);
        for (const auto& [command, args] : commands) {
            EXPECT_EQ(command, "showmessage");
            // The bound keeps a message from quoting the input whole: the last text alone has a
            // name of over 5,000 bytes.
            EXPECT_LT(args.size(), 200u);
        }
    }
    // After ten refusals the plan is still the imported one and still marked saved, so a refused
    // text leaves no partial change.
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));
    EXPECT_EQ(host.Get("saved_str"), "1");
}

TEST_F(PlanMovieWidgetTest, EditsUndoAndMarkThePlanUnsaved)
{
    SelectLamp();
    host.Set("getobjpos_command", "1");
    // The lamp has the free wall behind it and the polyline wall on its right.
    EXPECT_EQ(host.Take(), (Commands{{"objroompos", "back=1200&right=1700&width=600&length=600&height=600"}}));

    // Sets the distance to the wall behind: back goes from 1200 to 1000, so the lamp moves 200
    // towards that wall, while right stays at 1700.
    host.Set("setobjpos_command", "type=1&dis=1000");
    RecordingHost::Settle();
    EXPECT_EQ(host.Get("saved_str"), "0");
    host.Set("getobjpos_command", "1");
    EXPECT_EQ(host.Take(), (Commands{{"objroompos", "back=1000&right=1700&width=600&length=600&height=600"}}));
    host.Set("savedata_str", "1");
    const std::string moved = host.Take().at(0).second;
    // The two texts must differ, or the comparisons below could not tell an undo from a redo.
    EXPECT_NE(moved, flat);

    host.Set("undo_command", "1");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));
    // From here undo and redo alternate between the two texts, through keys and host variables
    // alike; both ways must walk the same history.
    QTest::keyClick(&movie.View(), Qt::Key_Y, Qt::ControlModifier);
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", moved}}));
    QTest::keyClick(&movie.View(), Qt::Key_Z, Qt::ControlModifier);
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));
    // Redo also as Ctrl+Shift+Z.
    QTest::keyClick(&movie.View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", moved}}));
    QTest::keyClick(&movie.View(), Qt::Key_Z, Qt::ControlModifier);
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));
    // And from the host's menu.
    host.Set("redo_command", "1");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", moved}}));
    host.Set("undo_command", "1");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));

    // Delete removes the selection (the lamp, still selected), one undo step.
    ASSERT_EQ(movie.Selected().Ids().size(), 1u);
    // The lamp clicked at the start is still selected after all the undos and redos, so Delete
    // needs no new click.
    QTest::keyClick(&movie.View(), Qt::Key_Delete);
    host.Set("savedata_str", "1");
    // The plan is requested last, so its text is in the last command, whatever the deletion raised
    // before it.
    const std::string deleted = host.Take().back().second;
    EXPECT_EQ(deleted.find("吊灯#1"), std::string::npos);
    // The selection holds ids, so a removed object's id must leave it too.
    EXPECT_TRUE(movie.Selected().Ids().empty());
    host.Set("undo_command", "1");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));

    // A merge is one step and renames its clashes.
    host.Set("saved_str", "1");
    // Both names clash with the flat. The number after "#" is counted up, #1 to #2, while the plan
    // name gets a 2 appended, 柱1 to 柱12. The record also gains its closing "!".
    host.Set("mergeqvd_str", "name=方柱_1#1&qv2dname=柱1&xpos=40");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat + "name=方柱_1#2&qv2dname=柱12&xpos=40!"}}));
    // The plan was marked saved just before the merge, so the 0 can come from the merge alone.
    EXPECT_EQ(host.Get("saved_str"), "0");
    host.Set("undo_command", "1");
    host.Set("savedata_str", "1");
    EXPECT_EQ(host.Take(), (Commands{{"SendData", flat}}));
}

TEST_F(PlanMovieWidgetTest, KeysRaiseTheirCommands)
{
    struct Case {
        QKeyCombination keys;
        Commands commands;
    };
    const Case cases[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_S), {{"SaveFile", flat}}},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_N), {{"NewFile", ""}}},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_M), {{"MergeFile", ""}}},
        {QKeyCombination(Qt::Key_Escape), {}},  // the selection tool has nothing to hand back
    };
    for (const Case& c : cases) {
        // The key goes to the view, and the whole list is compared, so an extra command fails the
        // case as well as a missing one.
        QTest::keyClick(&movie.View(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(host.Take(), c.commands);
    }

    host.Set("optionnow", "窗选物体");
    RecordingHost::Settle();
    // With another tool than selection, Esc hands the tool back and tells the host, which raised
    // nothing in the case above.
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    EXPECT_EQ(host.Take(), (Commands{{"ResetButtons", ""}}));

    struct LineTool final : PlanTool {
        using PlanTool::PlanTool;
        std::string_view Name() const override { return "墙体"; }
        bool Escape() override
        {
            Raise({ToolEventKind::LineEnded});
            return true;
        }
    };
    // The factory is registered under the name the host sends in optionnow, so the tool is made
    // through the same route as the others.
    movie.Tools().Register("墙体", [](ToolContext& c) { return std::make_unique<LineTool>(c); });
    host.Set("optionnow", "墙体");
    RecordingHost::Settle();
    QTest::keyClick(&movie.View(), Qt::Key_Escape);
    EXPECT_EQ(host.Take(), (Commands{{"endline", ""}}));
}

TEST_F(PlanMovieWidgetTest, StageIsFittedAtEachResize)
{
    struct Case {
        int width, height;
        float scale, offsetX, offsetY;
    };
    // The scale is stage units per pixel, the larger of 800/width and 600/height, and the spare
    // room is halved. 1200 by 600 gives max(0.67, 1) = 1 and (1200 - 800) / 2 = 200 at the left;
    // 400 by 300 gives 2 and no offset.
    const Case cases[] = {
        {1200, 600, 1.0f, 200, 0},
        {800, 800, 1.0f, 0, 100},
        {400, 300, 2.0f, 0, 0},
        {1000, 600, 1.0f, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        movie.resize(c.width, c.height);
        RecordingHost::Settle();
        const StageFit& fit = movie.View().Viewport().Fitted();
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY);
        // The stage's corners land where the host computes them.
        host.Set("zoomall_command", "1");
        RecordingHost::Settle();
        // Read after the zoom has been handled, since an earlier copy of the transform would
        // belong to the old view. ToPlan and ToControl must undo each other at the stage's corner.
        const QTransform toControl = movie.View().Viewport().ToControl();
        const PlanPoint corner = movie.View().Viewport().ToPlan(QPointF(c.offsetX, c.offsetY));
        const QPointF back = toControl.map(QPointF(corner.x, corner.y));
        EXPECT_NEAR(back.x(), c.offsetX, 1e-6);
    }

    // Zoom commands act about the stage's centre; the same value twice zooms twice.
    movie.resize(800, 600);
    RecordingHost::Settle();
    // The zoom left by zoomall depends on the plan, so the checks are relative to it: two steps in
    // give 2 * 2 = 4 times, and one step out leaves 2 times.
    const double before = movie.View().Viewport().Zoom();
    host.Set("zoomin_command", "1");
    host.Set("zoomin_command", "1");
    RecordingHost::Settle();
    EXPECT_DOUBLE_EQ(movie.View().Viewport().Zoom(), before * 4);
    host.Set("zoomout_command", "1");
    RecordingHost::Settle();
    EXPECT_DOUBLE_EQ(movie.View().Viewport().Zoom(), before * 2);
}

}  // namespace
