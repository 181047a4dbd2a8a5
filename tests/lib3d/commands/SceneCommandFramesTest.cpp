// A scene command that turns, mirrors, places or copies the selection, moves the view or makes a
// model draws one frame: the one its row ends with, or the one it draws itself before a notice
// or a picture, never both.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/scene/models/CameraNodes.h"

#include <functional>

namespace lib3d::test {
namespace {

// Counts the frames a command draws by reading a counter node in the scene before and after it. A
// table pairs each command id with a function that prepares the selection or files and returns the
// command's text; the loop prepares, runs, checks for one frame and a true result, then restores
// the camera. All rows share one scene, so models and cameras added by one row are still there for
// the next.
class SceneCommandFramesTest : public CommandScene {
protected:
    // The base set-up must come first, because it provides the scene and the session that the
    // cameras and the model are added to.
    void SetUp() override
    {
        CommandScene::SetUp();
        // The room's own camera, as the scene builders name it, and a plan camera above.
        controller.session.document.mainCamera->setName("camra");
        irr::scene::ICameraSceneNode* main = controller.session.document.mainCamera;
        controller.session.document.topCamera = CreateCameraNode(Scene(), {0, 50, 0}, {0, 0, 0});
        controller.session.document.topCamera->setName("topcamera");
        // Makes the main camera the active one whatever creating the plan camera did to that
        // setting.
        Scene().setActiveCamera(main);
        model = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, "sofa.3ds");
    }

    // The model alone selected.
    void SelectModel()
    {
        // The multi-selection row fills this list, so it is emptied to keep an earlier row's nodes
        // out of a single selection.
        controller.session.selection.nodes.clear();
        controller.session.SetSelectedNode(model);
    }

    quvavr::MeshNode* model = nullptr;
};

TEST_F(SceneCommandFramesTest, EachCommandDrawsOneFrame)
{
    struct Case {
        const char* what;
        int id;
        // Runs before the counter is first read, so frames drawn while preparing are not charged
        // to the command under test.
        std::function<std::string()> prepare;  // the selection and the scene's state; the text
    };
    // The inner lambda keeps its own copy of the text, since it is called long after this one has
    // returned.
    const auto selected = [this](std::string text) {
        return [this, text] {
            SelectModel();
            return text;
        };
    };
    const Case cases[] = {
        {"a turn about y", protocol::CommandRotate, selected("")},
        {"a turn about x", protocol::CommandTurnX, selected("10")},
        {"a turn about z", protocol::CommandTurnZ, selected("10")},
        {"a multi-selection turned", protocol::CommandRotate,
         [this] {
             // A multi-selection is a null single node with the list filled; the second box stands
             // beside the first, from x 2 to 3.
             controller.session.selection.node = nullptr;
             controller.session.selection.nodes = {model, AddModel({2, 0, 0}, {3, 1, 1}, "chair.3ds")};
             return std::string();
         }},
        {"a mirror", protocol::CommandMirror, selected("")},
        {"a mirrored mesh", protocol::CommandMirrorMesh, selected("")},
        {"the panel's values", protocol::CommandPlaceFromParams, selected("zrot=0&xpos=1000&ypos=200&zpos=50")},
        {"a place by values", protocol::CommandPlaceByParams,
         [this] { return "nodeid=" + IdOf(model) + "&width=1000&length=500&height=800&xpos=100"; }},
        {"a turn taken back", protocol::CommandUndo,
         [this] {
             // Undo needs a step to take back, so a turn is made first. The frame that turn draws
             // falls outside the count.
             SelectModel();
             EXPECT_TRUE(Run(protocol::CommandRotate));
             return std::string();
         }},
        {"the walking view", protocol::CommandCameraView, [] { return std::string(); }},
        {"the plan view", protocol::CommandTopView, [] { return std::string(); }},
        {"a starting view", protocol::CommandInitialView, [] { return std::string("1"); }},
        {"the axis view", protocol::CommandAxisView, [] { return std::string(); }},
        {"the parallel view", protocol::CommandParallelView, [] { return std::string(); }},
        {"a turn step of the view", protocol::CommandViewStep, [] { return std::string("0"); }},
        {"the window's size", protocol::CommandResizeView, [] { return std::string("width=640&height=480"); }},
        {"the outlines", protocol::CommandOutlines, [] { return std::string("1"); }},
        {"the edge strips' height", protocol::CommandEdgeStripHeight, [] { return std::string("2400"); }},
        {"a placeholder at the cursor", protocol::CommandCreatePlaceholder,
         [] { return std::string("IconNumber=5&width=10&length=10&zheight=400"); }},
        {"a copy in place, behind its notice", protocol::CommandCopyInPlace, selected("")},
        {"a look through a camera", protocol::CommandLookThrough,
         [this] {
             // The command finds its camera by the id in the text, so this row makes a separate
             // camera and passes that id.
             irr::scene::ICameraSceneNode* placed = CreateCameraNode(Scene(), {0, 1, -5}, {0, 1, 0});
             placed->setName("C1");
             return IdOf(placed);
         }},
        {"a model dropped from the palette", protocol::CommandDropModel,
         [this] { return "file1=" + WriteBoxModel("models/chair.3ds") + "&width1=30&length1=20&zheight1=800"; }},
        {"a model made from its text", protocol::CommandCreateModel,
         [this] { return "file=" + WriteBoxModel("models/stool.3ds") + "&width=30&length=20&zheight=400"; }},
        {"the view copied for the host", protocol::CommandSaveSceneText, [] { return std::string(); }},
        {"the view copied with the counts", protocol::CommandViewCopyAndCounts, [] { return std::string(); }},
    };
    // Kept from before the loop, because a view command may leave another camera as the document's
    // main one.
    irr::scene::ICameraSceneNode* const roomCamera = controller.session.document.mainCamera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.prepare();
        // Starts false, so the check below passes only if the command itself reported success.
        bool done = false;
        // An exact count catches both failures: 0 when no frame is drawn, and 2 when a command
        // draws its own and its row draws another.
        EXPECT_EQ(FramesOf(c.id, text, &done), 1);
        EXPECT_TRUE(done);
        // The next case looks through the room's own camera, which sees the frame counter.
        controller.session.document.mainCamera = roomCamera;
        Scene().setActiveCamera(roomCamera);
    }
}

}  // namespace
}  // namespace lib3d::test
