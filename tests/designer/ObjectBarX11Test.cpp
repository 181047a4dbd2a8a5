// The object bar never stands where its piece was. In 3D it hides while the view moves and, where
// the motion ends, stands beside the piece again (the point it stands beside picks that piece),
// or stays hidden while the piece is out of the view; a click where it stood before reaches the
// scene. In the plan, walls drawn while an opening's bar shows take the bar away, and 平面 and 三维
// leave the bar of the other view behind.
#include "designer/Uformwallpos.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "tests/designer/DesignerX11Fixture.h"
#include "tests/support/Artifact.h"
#include "tests/support/X11Gestures.h"

#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace designer::test {
namespace {

using tests::support::PumpEvents;
using tests::support::PumpUntil;

bool IsSofa(const std::string& selected)
{
    return GetKeyValue("PartsName", selected) == "布艺沙发";
}

class ObjectBarX11 : public DesignerX11Fixture {
protected:
    [[nodiscard]] TFormToolBtn& Bar() const { return *form->FormToolBtn; }

    // The sofa of the first view picked with the pointer, as a hand picks it: its id. The bar
    // stands beside the pointer.
    std::string PickSofa()
    {
        (void)InitialView();
        const Picked found = PickNode(IsSofa);
        if (found.text.empty())
            return {};
        gestures.Click(EngineWindow()->mapToGlobal(found.at));
        PumpUntil([this] { return Bar().isVisible(); });
        return GetKeyValue("NodeID", Bar().SelectionText);
    }

    // Where the bar shows on the screen, as the X server has it (a window manager can leave Qt's
    // idea of a tool window's place at its frame's corner); nothing while it shows nowhere.
    [[nodiscard]] std::optional<QPoint> BarOnScreen() const
    {
        if (!Bar().isVisible())
            return std::nullopt;
        return gestures.WaitForWindowOfSize(Bar().size());
    }

    // 左绕 held for a number of its timer's ticks.
    void TurnLeft(int ticks)
    {
        form->ToolButtonViewRot1->click();
        for (int tick = 0; tick < ticks; ++tick)
            form->TimerViewTimer();
        form->ToolButtonViewRot1->click();
    }

    // The wheel turned forward over the middle of the view.
    void Wheel(int notches)
    {
        QWidget* view = EngineWindow();
        const QPointF at(view->width() / 2, view->height() / 2);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }

    void ClickViewButton(const char* name) { form->findChild<QToolButton*>(QString::fromLatin1(name))->click(); }

    tests::support::X11Gestures gestures;
};

TEST_F(ObjectBarX11, In3dTheBarHidesWhileTheViewMovesAndComesBackBesideItsPiece)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    const struct {
        const char* name;
        std::function<void()> move;
        bool seen;  // the sofa in the view where the move ends
    } moves[] = {
        {"左绕 off the sofa", [&] { TurnLeft(60); }, false},
        {"dragged",
         [&] {
             const QPoint from = EngineWindow()->mapToGlobal(QPoint(EngineWindow()->width() / 2, EngineWindow()->height() - 40));
             gestures.Drag(from, from + QPoint(30, 0));
         },
         true},
        {"wheel", [&] { Wheel(2); }, true},
        {"顶视", [&] { ClickViewButton("ToolButtonViewTop"); }, true},
        {"鸟瞰", [&] { ClickViewButton("ToolButtonViewAxis"); }, true},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        const std::string sofa = PickSofa();
        ASSERT_FALSE(sofa.empty()) << "no sofa picked";
        const std::optional<QPoint> before = BarOnScreen();
        ASSERT_TRUE(before);
        move.move();
        if (!move.seen) {
            // The rest comes a moment after the last frame; the bar does not come back.
            PumpEvents(1500);
            EXPECT_FALSE(Bar().isVisible()) << "the bar shows for a piece out of the view";
            continue;
        }
        EXPECT_TRUE(PumpUntil([&] { return BarOnScreen().value_or(*before) != *before; }, 20000))
            << "the bar stayed where it was shown";
        const std::optional<QPoint> after = BarOnScreen();
        ASSERT_TRUE(after);
        const QPoint beside = EngineWindow()->mapFromGlobal(*after - TFormToolBtn::BesidePick);
        EXPECT_TRUE(Click(beside) && GetKeyValue("NodeID", Bar().SelectionText) == sofa)
            << "the bar stands beside " << Bar().SelectionText;
    }
}

// The user's click goes where the bar stood before the view moved, on the flat seen from above:
// the view takes it (it picks what lies there) and no button of the bar answers it.
TEST_F(ObjectBarX11, AClickWhereTheBarStoodBeforeTheViewMovedReachesTheScene)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    const std::string sofa = PickSofa();
    ASSERT_FALSE(sofa.empty()) << "no sofa picked";
    const std::optional<QPoint> before = BarOnScreen();
    ASSERT_TRUE(before);
    const QPoint middle = *before + QPoint(Bar().width() / 2, Bar().height() / 2);
    ClickViewButton("ToolButtonViewAxis");
    EXPECT_TRUE(PumpUntil([&] { return BarOnScreen().value_or(*before) != *before; }, 20000))
        << "the bar stayed where it was shown";
    EXPECT_TRUE(form->screen()->grabWindow(0, 0, 0, form->width(), form->height()).toImage().save(
        tests::support::Artifact("object-bar-after-axis-view.png")));

    gestures.Click(middle);
    ASSERT_TRUE(PumpUntil([&] { return GetKeyValue("NodeID", Bar().SelectionText) != sofa; }, 20000))
        << "the click did not reach the view: " << Bar().SelectionText;
    EXPECT_FALSE(GetKeyValue("NodeID", Bar().SelectionText).empty()) << Bar().SelectionText;
    EXPECT_FALSE(form->FormWallPos && form->FormWallPos->isVisible()) << "离墙距离 answered the click";
    ExpectNothingShown();
}

// The bar of a window picked in the plan goes once walls are drawn beside the flat.
TEST_F(ObjectBarX11, InThePlanWallsDrawnTakeAnOpeningsBarAway)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatInThePlan();
    auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    planmovie::PlanView& view = movie->View();
    const auto onView = [&view](double x, double y) { return view.Viewport().ToControl().map(QPointF(x, y)).toPoint(); };
    const planmovie::PlanObject* window = nullptr;
    for (const planmovie::PlanObject& object : movie->Document().Objects())
        if (planmovie::KindName(object.Name()) == "推拉窗")
            window = &object;
    ASSERT_NE(window, nullptr);
    const planmovie::PlanPoint centre = window->shape.box.centre;
    gestures.Click(view.mapToGlobal(onView(centre.x, centre.y)));
    ASSERT_TRUE(PumpUntil([this] { return Bar().isVisible(); }));
    ASSERT_EQ(GetKeyValue("nodetype", Bar().SelectionText), "4") << Bar().SelectionText;
    const std::size_t objects = movie->Document().Objects().size();

    form->findChild<QToolButton*>(QStringLiteral("SpeedButtonWall"))->click();
    PumpEvents(100);
    view.Viewport().ShowRect({-60, -60, 560, 310});
    for (const QPointF corner : {QPointF(420, 0), QPointF(520, 0), QPointF(520, 120)}) {
        QTest::mouseMove(&view, onView(corner.x(), corner.y()));
        QTest::mouseClick(&view, Qt::LeftButton, {}, onView(corner.x(), corner.y()));
        PumpEvents(30);
    }
    QTest::keyClick(&view, Qt::Key_Escape);
    PumpEvents(300);
    ASSERT_GT(movie->Document().Objects().size(), objects) << "no walls drawn";
    EXPECT_FALSE(Bar().isVisible()) << "the window's bar stays over the walls drawn";
}

// A bar shown over one view does not follow to the other: 三维 after a plan pick, 平面 after a
// pick in 3D.
TEST_F(ObjectBarX11, PlanAndThreeDLeaveTheOtherViewsBarBehind)
{
    ASSERT_TRUE(gestures.Ready());
    ShowFlatIn3d();
    ASSERT_FALSE(PickSofa().empty()) << "no sofa picked";
    form->SButton2D->click();
    ASSERT_TRUE(PumpUntil([this] { return form->GetViewMode() == 2; }));
    PumpEvents(300);
    EXPECT_FALSE(Bar().isVisible()) << "平面 kept the bar of the 3D pick";

    auto* movie = form->findChild<planmovie::PlanMovieWidget*>();
    ASSERT_NE(movie, nullptr);
    const planmovie::PlanObject* sofa = nullptr;
    for (const planmovie::PlanObject& object : movie->Document().Objects())
        if (planmovie::KindName(object.Name()) == "沙发")
            sofa = &object;
    ASSERT_NE(sofa, nullptr);
    const planmovie::PlanPoint centre = sofa->shape.box.centre;
    gestures.Click(movie->View().mapToGlobal(
        movie->View().Viewport().ToControl().map(QPointF(centre.x, centre.y)).toPoint()));
    ASSERT_TRUE(PumpUntil([this] { return Bar().isVisible(); })) << "no bar for the plan's sofa";
    form->SButton3D->click();
    ASSERT_TRUE(PumpUntil([this] { return form->GetViewMode() == 3; }));
    PumpEvents(300);
    EXPECT_FALSE(Bar().isVisible()) << "三维 kept the bar of the plan's pick";
}

}  // namespace
}  // namespace designer::test
