// The option commands: each sets its switch by its text rule (number, one, exact-one, real) and
// ends with a frame or without one; the ceiling view, the background removal, hiding and
// showing, the record caches and the drag styles act as stated.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/frame/input/DragAxis.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <functional>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// The switches saved here are globals that outlive the fixture, so a value left behind would reach
// later tests in the same process.
class OptionCommandsTest : public test::CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        // The order has to match the indexes that TearDown reads back.
        saved = {MoveObjectsEnabled, ViewWidgetVisible, ConfirmStructureDelete, HideCeilingsInTopView};
        savedSun = SunLight;
        savedDrag = DragAxisMode;
    }
    void TearDown() override
    {
        MoveObjectsEnabled = saved[0];
        ViewWidgetVisible = saved[1];
        ConfirmStructureDelete = saved[2];
        HideCeilingsInTopView = saved[3];
        SunLight = savedSun;
        DragAxisMode = savedDrag;
        CommandScene::TearDown();
    }

    std::array<std::uint8_t, 4> saved{};
    int savedSun = 0;
    int savedDrag = 0;
};

TEST_F(OptionCommandsTest, EachSwitchTakesItsTextByItsRule)
{
    // The reader is a function because the value must be fetched after the command has run, and it
    // returns a double so that flags, whole numbers and reals fit one table.
    struct Case {
        int id;
        const char* text;
        std::function<double()> read;
        double expected;
        int frames;
    };
    CSceneController& c = controller;
    // The rules differ on odd text: "x" reads as 0, the logo keeps a 3, and "01" counts as 1 by
    // the one rule but as 0 by the exact-one rule. An orbit step of 2 is stored as 2 / 200 = 0.01.
    // The outline readers give -1 when the engine and the document disagree. Drag style -1 turns
    // moving off, and 2 turns it on with axis mode 2, read as 1 * 10 + 2 = 12.
    const Case cases[] = {
        {protocol::CommandShowMap, "1", [&c] { return c.session.viewOptions.mapMode; }, 1, 1},
        {protocol::CommandShowMap, "x", [&c] { return c.session.viewOptions.mapMode; }, 0, 1},
        {protocol::CommandLogo, "3", [&c] { return c.session.settings.logoEnabled; }, 3, 1},
        {protocol::CommandOutlines, "1", [&c] { return c.session.engine->Extras().OutlinesShown() ? c.session.document.wireState : -1; }, 1, 1},
        {protocol::CommandOutlines, "0", [&c] { return c.session.engine->Extras().OutlinesShown() ? -1 : c.session.document.wireState; }, 0, 1},
        {protocol::CommandModelMirrors, "01", [&c] { return c.session.options.modelMirrorsEnabled; }, 1, 1},  // one rule
        {protocol::CommandModelReader, "1", [&c] { return c.session.options.modelLoadOption; }, 1, 1},
        {protocol::CommandPersonFigureSwitch, "1", [&c] { return c.session.viewOptions.personVisible; }, 1, 1},  // also without a figure
        {protocol::CommandSpareSwitch, "1", [&c] { return c.session.options.option60; }, 1, 1},
        {protocol::CommandOrbitStep, "2", [&c] { return c.session.viewOptions.orbitStep; }, 0.01, 1},
        {protocol::CommandOrbitStep, "abc", [&c] { return c.session.viewOptions.orbitStep; }, 0, 1},
        {protocol::CommandLightLimitOff, "1", [&c] { return c.session.options.softwareDevice; }, 1, 0},
        {protocol::CommandMoveObjects, "01", [] { return MoveObjectsEnabled; }, 0, 0},  // exact-one rule
        {protocol::CommandMoveObjects, "1", [] { return MoveObjectsEnabled; }, 1, 0},
        {protocol::CommandSunLight, "200", [] { return SunLight; }, 200, 0},
        {protocol::CommandViewPicture, "1", [] { return ViewWidgetVisible; }, 1, 1},
        {protocol::CommandDragStyle, "-1", [] { return MoveObjectsEnabled; }, 0, 1},
        {protocol::CommandDragStyle, "2", [] { return MoveObjectsEnabled * 10 + DragAxisMode; }, 12, 1},
        {protocol::CommandStructureDelete, "1", [] { return ConfirmStructureDelete; }, 1, 1},
        {protocol::CommandHideCeilings, "01", [] { return HideCeilingsInTopView; }, 0, 1},
    };
    // The rows share one scene and run in order, so some build on earlier ones: moving is left on
    // by its own row, which lets drag style -1 show that it turns it off.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.id) + " \"" + test.text + "\"");
        bool done = false;
        // Gives the number of frames drawn and puts the command's own result into done.
        EXPECT_EQ(FramesOf(test.id, test.text, &done), test.frames);
        EXPECT_TRUE(done);
        // The tolerance is there for the real-valued orbit step; the other values are whole.
        EXPECT_NEAR(test.read(), test.expected, 1e-6);
    }
}

TEST_F(OptionCommandsTest, WireframeSwitchReachesEveryListedNode)
{
    // Both models have to exist before the command, which passes the switch on to the nodes it
    // finds then.
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Run(protocol::CommandWireframe, "1"));
    EXPECT_EQ(controller.session.options.simplifiedRender, 1);
    EXPECT_EQ(quvavr::GetNodeSimplified(a), 1);
    EXPECT_EQ(quvavr::GetNodeSimplified(b), 1);
    // Any number but 1 would be a doubtful "on"; here 2 switches the nodes back.
    EXPECT_TRUE(Run(protocol::CommandWireframe, "2"));
    EXPECT_EQ(quvavr::GetNodeSimplified(b), 0);
}

TEST_F(OptionCommandsTest, CeilingViewRaisesTheTargetUnlessTold)
{
    irr::scene::ICameraSceneNode* camera = controller.session.document.mainCamera;
    // Without this the later check of the active camera could pass even if the command never set
    // it.
    Scene().setActiveCamera(nullptr);
    EXPECT_TRUE(Run(protocol::CommandCeilingView, "VombReflect=3"));  // no SetDDview key: the target rises
    EXPECT_FLOAT_EQ(camera->getTarget().Y, 27.0f);
    // Only the target rises; the camera stays where it was and so looks up.
    EXPECT_TRUE(camera->getPosition().equals({0, 1, -10}));
    EXPECT_EQ(Scene().getActiveCamera(), camera);
    EXPECT_EQ(controller.session.settings.option30, 3);

    // Brings the target down from 27 again, otherwise the next run could not show that it leaves
    // the height alone.
    camera->setTarget({0, 1, 0});
    // SetDDview=0 holds back just the rise of the target; the other key in the same text is still
    // applied.
    EXPECT_TRUE(Run(protocol::CommandCeilingView, "SetDDview=0&VombReflect=7"));
    EXPECT_FLOAT_EQ(camera->getTarget().Y, 1.0f);
    EXPECT_EQ(controller.session.settings.option30, 7);
}

TEST_F(OptionCommandsTest, RemovingTheBackgroundForgetsSkyBoxAndPicture)
{
    irr::video::ITexture* picture = controller.Engine()->Driver().addTexture({4, 4}, "sky");
    controller.session.document.skyBox = Scene().addSkyBoxSceneNode(picture, picture, picture, picture, picture, picture);
    controller.session.document.backdropTexture = picture;
    EXPECT_TRUE(Run(protocol::CommandRemoveBackground));
    EXPECT_EQ(controller.session.document.skyBox, nullptr);
    EXPECT_EQ(controller.session.document.backdropTexture, nullptr);
    // The scene manager is asked as well, because a cleared pointer in the document would not show
    // that the node has left the scene.
    irr::core::array<irr::scene::ISceneNode*> skies;
    Scene().getSceneNodesFromType(irr::scene::ESNT_SKY_BOX, skies);
    EXPECT_EQ(skies.size(), 0u);
}

TEST_F(OptionCommandsTest, HideAndShowBySelection)
{
    quvavr::MeshNode* a = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* b = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* c = AddModel({0, 0, 0}, {1, 1, 1});
    // Names the hidden nodes in the fixed order a, b, c, so one string compares all three states
    // at once.
    const auto hidden = [this, a, b, c] {
        return std::string() + (controller.session.IsNodeHidden(a) ? "a" : "") + (controller.session.IsNodeHidden(b) ? "b" : "")
               + (controller.session.IsNodeHidden(c) ? "c" : "");
    };
    // Mode 1 hides everything except the selection. With nothing selected that would empty the
    // whole scene, so it has to do nothing.
    EXPECT_TRUE(Run(protocol::CommandHideShow, "1"));  // nothing selected: nothing hidden
    EXPECT_TRUE(Run(protocol::CommandHideShow, "3"));
    EXPECT_EQ(hidden(), "");

    controller.session.selection.node = b;
    EXPECT_TRUE(Run(protocol::CommandHideShow, "1"));
    EXPECT_EQ(hidden(), "ac");
    EXPECT_TRUE(Run(protocol::CommandHideShow, "2"));
    EXPECT_EQ(hidden(), "");
    // Mode 3 is the reverse of mode 1 and hides the selection itself; mode 2 before it has shown
    // all nodes again.
    EXPECT_TRUE(Run(protocol::CommandHideShow, "3"));
    EXPECT_EQ(hidden(), "b");

    // The single selection is cleared so that the list of several nodes alone decides what stays
    // visible.
    controller.session.selection.node = nullptr;
    controller.session.selection.nodes = {a, c};
    // b is still hidden from the step before. Showing everything first makes sure the next result
    // comes from mode 1.
    EXPECT_TRUE(Run(protocol::CommandHideShow, "2"));
    EXPECT_TRUE(Run(protocol::CommandHideShow, "1"));
    EXPECT_EQ(hidden(), "b");
    // Mode 0 hides all nodes, the selected a and c included.
    EXPECT_TRUE(Run(protocol::CommandHideShow, "0"));
    EXPECT_EQ(hidden(), "abc");
}

// Leaving 三维 keeps the scene's work and reports it to the plan: the scene is read, not changed,
// and the host clears it next or keeps showing the frame it has.
TEST_F(OptionCommandsTest, SceneWorkIsKeptWithoutAFrame)
{
    // Gives the scene a named node, so there is work to keep.
    quvavr::SetNodeText(AddModel({0, 0, 0}, {1, 1, 1}), "Qv2dName", "椅1");
    // A control for the frame count: one direct draw must raise it by one, otherwise the 0
    // expected below could just mean that this scene never draws.
    const int before = counter->frames;
    controller.RenderFrame();
    ASSERT_EQ(counter->frames, before + 1);  // the scene draws
    bool done = false;
    EXPECT_EQ(FramesOf(protocol::CommandSceneChanges, "", &done), 0);
    EXPECT_TRUE(done);
    EXPECT_TRUE(controller.session.keptWork.Holds());
}

TEST_F(OptionCommandsTest, KeptWorkEmptiesWholeWithoutAFrame)
{
    // Refers to the session's own store, so the values set here are what the commands see. Each of
    // the five members is filled, because one forgotten while emptying would still be held.
    KeptSceneWork& kept = controller.session.keptWork;
    kept.nodeRecords = {"NodeID=1"};
    kept.lightRecords = {"name=light"};
    kept.cameraRecords = {"name=camera"};
    kept.background = "文化石.jpg";
    kept.removedPlanNames = {"沙发"};
    bool holds = false;
    EXPECT_EQ(FramesOf(protocol::CommandKeptSceneWork, "", &holds), 0);
    EXPECT_TRUE(holds);
    EXPECT_EQ(FramesOf(protocol::CommandEmptyRecordCaches), 0);
    // The background of one design would otherwise be the sky of the next.
    EXPECT_FALSE(kept.Holds());
    // False is the answer here, not a failure: the command's result tells whether any work is
    // kept, as the true before the emptying shows.
    EXPECT_FALSE(Run(protocol::CommandKeptSceneWork, ""));
}

TEST(DragAxisStep, EachStyleMovesAlongItsAxis)
{
    const vector3df p(1, 2, 3);
    // The vector is not of unit length. Its length of 10 enters the step of style 0, so a longer
    // view moves the object further per pixel.
    const vector3df view(0, 0, 10);  // a level camera looking along +z
    // Style 0 moves over the floor with the view: x becomes 1 + 0.003 * 50 = 1.15 and z becomes 3
    // + 0.003 * 20 = 3.06, while the height stays.
    struct Case {
        int mode;
        vector3df expected;
    };
    // Five pixels right and two up (b = -2).
    const Case cases[] = {
        {0, {1 + 0.003f * (5 * 10), 2, 3 - 0.003f * (-2 * 10)}},
        {1, {1, 2.2f, 3}},
        {2, {0.5f, 2, 3}},
        {3, {1, 2, 3.2f}},
        {7, p},
        {-1, p},
    };
    // Styles 1 to 3 move 0.1 per pixel along one axis, whatever the view. Two pixels up raise y
    // from 2 to 2.2 or z from 3 to 3.2, and five pixels right lower x from 1 to 0.5. Modes outside
    // 0 to 3, here 7 and -1, return the position unchanged.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        EXPECT_TRUE(DragAxisStep(test.mode, p, 5, -2, view).equals(test.expected, 1e-5f));
    }
}

}  // namespace
