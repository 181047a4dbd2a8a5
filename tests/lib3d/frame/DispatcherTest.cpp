// The scene dispatcher: ids without a case draw one frame and answer true; the cases that end
// without a frame or refuse; the number rule of the turn commands' texts; the view menu's ids,
// which are no host commands.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/commands/view/ViewMenuCommands.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/NodeFields.h"
#include "tests/support/ComposeFixtures.h"

#include <tuple>
#include <utility>

namespace {

using namespace lib3d;

using DispatcherTest = test::CommandScene;

TEST_F(DispatcherTest, CaselessIdsDrawOneFrame)
{
    for (const int id : {4000, 4111, 5021, 5044, 5105, 5150}) {
        SCOPED_TRACE(id);
        bool done = false;
        EXPECT_EQ(FramesOf(id, "1", &done), 1);
        EXPECT_TRUE(done);
    }
}

TEST_F(DispatcherTest, FramelessAndRefusingCases)
{
    // Nothing selected, no structure to delete, no cabinet in the scene.
    const struct {
        int id;
        const char* text;
        bool result;
        int frames;
    } cases[] = {
        {5007, "", true, 0},          // replacement asked without a selection
        {5009, "名称", false, 0},     // 2D name without a listed model
        {5006, "", false, 0},         // outline without a listed model
        {5008, "file=x.3ds", false, 0},
        {5142, "", false, 0},
        {5143, "", false, 0},
        {5145, "", false, 0},
        {5144, "", false, 0},
        {5144, "NodeID=12", false, 0},  // no cabinet of a composition has that node
        {5034, "", true, 1},          // mirror without a selection: the message, then a frame
        {5025, "", true, 1},          // undo with nothing to undo
        {5003, "", true, 0},          // clear the scene (the frame counter goes with it)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        bool done = !c.result;
        EXPECT_EQ(FramesOf(c.id, c.text, &done), c.frames);
        EXPECT_EQ(done, c.result);
    }
    EXPECT_EQ(LastMessage(), "请先选择物体。");
    AddFrameCounter();

    // A listed model: the 2D name is set, still without a frame.
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(box);
    bool done = false;
    EXPECT_EQ(FramesOf(5009, "平面名", &done), 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(quvavr::GetNodeText(box, "Qv2dName"), "平面名");
}

TEST_F(DispatcherTest, TurnTextsFollowTheNumberRule)
{
    quvavr::MeshNode* box = AddModel({0, 0, 0}, {1, 1, 1});
    controller.session.SetSelectedNode(box);
    const struct {
        const char* text;
        float turn;
    } texts[] = {{"1abc", 1}, {" 1", 1}, {"01", 1}, {"+1", 1}, {"", 45}, {"90", 90}, {"-30", -30}, {"abc", 0}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        const float before = box->getRotation().Y;
        EXPECT_EQ(FramesOf(protocol::CommandRotate, t.text), 1);
        EXPECT_FLOAT_EQ(box->getRotation().Y - before, t.turn);
    }
    // Each turn is one Transform undo entry naming the node by its handle.
    ASSERT_EQ(controller.session.undo.texts.size(), 8u);
    EXPECT_TRUE(controller.session.undo.texts[0].starts_with("command=Transform&handle=" + IdOf(box) + "&filename="));
    UndoLastOperation(controller.session);
    EXPECT_FLOAT_EQ(box->getRotation().Y, 1 + 1 + 1 + 1 + 45 + 90 - 30);

    // 5079 and 5080 turn about x and z, never a multi-selection.
    EXPECT_TRUE(Run(protocol::CommandTurnX, "10"));
    EXPECT_TRUE(Run(protocol::CommandTurnZ, "20"));
    EXPECT_FLOAT_EQ(box->getRotation().X, 10);
    EXPECT_FLOAT_EQ(box->getRotation().Z, 20);
}

// The view menu's ids come only from the menu: the host's command dispatch runs none of them,
// not even with a cabinet selected that stands against a wall, which the menu's "脱离墙面" would
// take off it.
TEST_F(DispatcherTest, ViewMenuIdsAreNoHostCommands)
{
    tests::support::TestWardrobe wardrobe = tests::support::MakeTestWardrobe();
    CComposeGroup& composition = *wardrobe.composition;
    CabinetRealiser& realiser = controller.session.cabinet.Realiser();
    realiser.Adopt(composition);
    controller.session.cabinet.Lists().compositions.push_back(std::move(wardrobe.composition));
    ASSERT_EQ(realiser.RealiseComposition(composition, false), 1);
    composition.wallNode = AddWall(10);
    ASSERT_GT(controller.session.SelectNodeGroup(*wardrobe.body->nodeGroup), 0);

    controller.session.undo.texts = {"command=Nothing"};
    const auto state = [this, &composition] {
        const SceneSession& s = controller.session;
        return std::tuple(MoveObjectsEnabled, ShowReflections, s.options.autoAlign, s.options.selectionLocked,
                          s.viewOptions.walkThrough, s.viewOptions.mapMode, s.undo.texts.size(),
                          composition.wallNode);
    };
    const auto before = state();
    for (const SessionCommandRow& row : ViewMenuRows()) {
        SCOPED_TRACE(row.id);
        bool done = false;
        EXPECT_EQ(FramesOf(row.id, "", &done), 1);
        EXPECT_TRUE(done);
        EXPECT_EQ(state(), before);
    }
}

}  // namespace
