// The controller's selection keeps the selected bytes in step with what is selected, only
// listed model-like nodes (and cameras) are selectable, and the structure lookup along a line
// finds the nearest wall in front.
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "platform/win/MessageDispatch.h"
#include "tests/support/ControllerScene.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Exercises the session's selection, its light lookups and the search for the nearest wall on
// scenes built in code. Tests write the selection, the lights or the host channel directly, call
// the session, and then compare node marks, returned indices or the message the host received. The
// selection is held in several places that must agree: the picked node and the one before it, the
// multi-selection list, and a selected byte on the nodes themselves. Walls stand at round depths
// along z, so the expected nearest one follows from simple subtraction.
class CSceneControllerTest : public test::ControllerScene {
protected:
    // GoogleTest calls this before the fixture is destroyed, so the controller goes down with no
    // multi-selection left over from a test.
    void TearDown() override { controller.session.selection.nodes.clear(); }
};

TEST_F(CSceneControllerTest, ConstructionSetsTheDefaults)
{
    // Both globals are first given values other than the defaults, so the checks below show that
    // the constructor resets them. Making any second controller therefore changes the view
    // settings of the whole process.
    ViewScale = 10.0f;
    RedrawEnabled = 1;
    const CSceneController fresh;
    EXPECT_EQ(ViewScale, 1.0f);
    EXPECT_EQ(RedrawEnabled, 0);
    // Construction alone makes no engine.
    EXPECT_EQ(fresh.Engine(), nullptr);
    EXPECT_EQ(fresh.session.hostChannel.hostWidth, 800);
    EXPECT_EQ(fresh.session.hostChannel.hostHeight, 600);
    EXPECT_EQ(fresh.session.options.autoAlign, 1);
    EXPECT_EQ(fresh.session.viewOptions.walkThrough, 1);
    EXPECT_EQ(fresh.session.settings.option30, 5);
    EXPECT_EQ(fresh.session.document.ceilingEdgeHeight, 27.0f);
    EXPECT_EQ(fresh.session.viewOptions.mapBoxWidth, 162);
    EXPECT_FLOAT_EQ(fresh.session.viewOptions.orbitStep, 0.005f);
}

TEST_F(CSceneControllerTest, SelectableNodes)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode();
    quvavr::SetNodeKind(camera, NodeKindCamera);
    quvavr::MeshNode* wall = AddWall(3);
    quvavr::MeshNode* model = AddBox();
    quvavr::MeshNode* module = AddBox();
    quvavr::MeshNode* band = AddBox();
    quvavr::MeshNode* alias = AddBox();  // kind 10 reads as a plain model
    quvavr::MeshNode* piece = AddBox();  // a structural piece: id -1
    quvavr::MeshNode* unlisted = AddBox();
    quvavr::SetNodeKind(module, NodeKindCeilingModule);
    quvavr::SetNodeKind(band, NodeKindLightBand);
    quvavr::SetNodeKind(alias, NodeKindModelAlias);
    // The id alone rules the piece out: it is listed and otherwise made just like the selectable
    // model.
    piece->setID(-1);
    // The unlisted box is left out on purpose. The camera is in no list either, yet it is
    // selectable.
    controller.session.document.nodeList.insert(controller.session.document.nodeList.end(), {model, module, band, alias, piece});

    struct Case {
        const char* what;
        const irr::scene::ISceneNode* node;
        bool selectable;
    };
    const Case cases[] = {
        {"camera in no list", camera, true},
        {"wall in both lists", wall, false},
        {"model", model, true},
        {"light band", band, true},
        {"kind 10", alias, true},
        {"id -1", piece, false},
        {"not in the node list", unlisted, false},
        {"kind 8 without SubType", module, false},
        {"none", nullptr, false},
    };
    for (const Case& c : cases) {
        // Adds the case's description to a failure message, since all cases share one check.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(controller.session.IsNodeSelectable(c.node), c.selectable);
    }
    quvavr::SetNodeText(module, "Info", "PartsName=吊顶&SubType=4");
    EXPECT_TRUE(controller.session.IsNodeSelectable(module));
    // SubType is compared as a whole value: 40 begins with 4 but must not count as 4.
    quvavr::SetNodeText(module, "Info", "PartsName=吊顶&SubType=40");
    EXPECT_FALSE(controller.session.IsNodeSelectable(module));
}

TEST_F(CSceneControllerTest, SelectionKeepsTheSelectedBytesInStep)
{
    quvavr::MeshNode* a = AddBox();
    quvavr::MeshNode* b = AddBox();
    controller.session.SetSelectedNode(a);
    // Selecting the same node again makes it its own predecessor and must leave its mark set,
    // although the old selection's mark is cleared on a change.
    controller.session.SetSelectedNode(a);
    EXPECT_EQ(controller.session.selection.node, a);
    EXPECT_EQ(controller.session.selection.previous, a);
    EXPECT_EQ(quvavr::GetNodeSelected(a), 1);

    controller.session.SetSelectedNode(b);
    EXPECT_EQ(controller.session.selection.previous, a);
    EXPECT_EQ(quvavr::GetNodeSelected(a), 0);
    EXPECT_EQ(quvavr::GetNodeSelected(b), 1);

    // One node picked is the whole selection: the multi-selection (a group's nodes) is given up
    // with its marks, so that nothing outlined is left for Delete to take besides it.
    controller.session.selection.nodes = {b};
    // Here b is both the picked node and a member of the multi-selection, and its mark must be
    // gone either way.
    controller.session.SetSelectedNode(a);
    EXPECT_EQ(quvavr::GetNodeSelected(b), 0);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    EXPECT_EQ(quvavr::GetNodeSelected(a), 1);
}

TEST_F(CSceneControllerTest, ClearSelectionClearsEveryMarkAndTellsTheHost)
{
    quvavr::MeshNode* a = AddBox();
    quvavr::MeshNode* b = AddBox();
    quvavr::MeshNode* c = AddBox();
    controller.session.SetSelectedNode(a);
    controller.session.selection.nodes = {b, c};
    // Filling the list does not mark the nodes, so the test sets their bytes itself to reach the
    // state that a real multi-selection has.
    quvavr::SetNodeSelected(b, 1);
    quvavr::SetNodeSelected(c, 1);
    // A leftover command that clearing must empty before the host is told, or the host would fetch
    // it again.
    controller.session.hostChannel.hostCommandText = "command=Old";

    // A made-up handle is enough, because the handler registered for it below receives the
    // messages in place of a window.
    constexpr platform::win::WindowHandle host = 0x7001;
    controller.session.hostChannel.hostWindow = host;
    std::vector<std::pair<platform::win::MessageId, std::string>> received;
    const platform::win::MessageHandlerRegistration hostPanel(
        host, [&](platform::win::MessageId message, platform::win::WParam, platform::win::LParam) {
            // Storing the text at the moment of arrival proves the order: the command text has to
            // be in place before the message goes out.
            received.emplace_back(message, controller.session.hostChannel.hostCommandText);  // the host fetches the text now
            return std::optional<platform::win::LResult>(0);
        });

    controller.session.ClearSelection();
    EXPECT_EQ(controller.session.selection.node, nullptr);
    // Clearing still records what was picked last, so the previous node is a and not null.
    EXPECT_EQ(controller.session.selection.previous, a);
    EXPECT_TRUE(controller.session.selection.nodes.empty());
    for (quvavr::MeshNode* node : {a, b, c})
        EXPECT_EQ(quvavr::GetNodeSelected(node), 0);
    // Three nodes lose their marks, but the host hears of it once. The ASSERT also guards the
    // indexing that follows.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].first, platform::win::WM_LBUTTONUP);
    EXPECT_EQ(received[0].second, "");

    // A posted command arrives as a different message from the one for a cleared selection, and
    // this time with its text.
    controller.session.PostHostCommand("command=Refresh");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], std::make_pair(platform::win::WM_MOUSEMOVE, std::string("command=Refresh")));
    EXPECT_EQ(controller.session.hostChannel.hostCommandText, "command=Refresh");  // stays until the next post
}

TEST_F(CSceneControllerTest, LightsByNameAndActiveLights)
{
    for (const char* name : {"灯", "灯", "off", "dark"}) {
        SceneLight light;
        // The scene owns the node that an add call returns, so the light takes a reference of its
        // own instead of taking over the scene's.
        light.node = quvavr::IrrPtr<irr::scene::ILightSceneNode>::Grab(Scene().addLightSceneNode());
        light.name = name;
        controller.session.document.lights.push_back(light);
    }
    controller.session.document.lights[2].record.Off = 1;
    controller.session.document.lights[3].record.Radius = 0.0f;
    // Two lights share this name, and the first index wins.
    EXPECT_EQ(controller.session.FindLightByName("灯"), 0);
    EXPECT_EQ(controller.session.FindLightByName("dark"), 3);
    // The asked name begins with the name of two lights, but only a full match counts; -1 means
    // none.
    EXPECT_EQ(controller.session.FindLightByName("灯泡"), -1);
    // Of four lights, one is switched off and one has a radius of 0, which leaves 2.
    EXPECT_EQ(controller.session.CountActiveLights(), 2);
}

TEST_F(CSceneControllerTest, VertexPositionsAndFacePlanes)
{
    quvavr::MeshNode* wall = AddWall(3);
    wall->setPosition({0, 0, 1});
    // Irrlicht keeps the world transform cached, so the new position takes effect for the plane
    // below only after this call.
    wall->updateAbsolutePosition();
    const irr::scene::IMeshBuffer& buffer = *wall->getMesh()->getMeshBuffer(0);
    // Vertices are read in the mesh's own space: z is 3 here, although the node stands 1 further
    // along.
    EXPECT_EQ(GetVertexPosition(buffer, 2), vector3df(2, 3, 3));
    EXPECT_EQ(GetVertexPosition(buffer, 99), vector3df(0, 0, 0));  // beyond the vertices
    const irr::core::plane3df plane = GetFacePlane(wall, 0);
    EXPECT_TRUE(plane.Normal.equals({0, 0, -1}));
    // A point p on the plane satisfies Normal · p + D = 0. With normal (0, 0, -1) and z = 4 that
    // is -4 + D = 0.
    EXPECT_FLOAT_EQ(plane.D, 4.0f);  // the face lies at z = 4 in the world
    // An index without a face, like a null node below, gives a plane with a zero normal, which
    // callers can test for.
    EXPECT_EQ(GetFacePlane(wall, 1).Normal, vector3df(0, 0, 0));
    EXPECT_EQ(GetFacePlane(nullptr, 0).Normal, vector3df(0, 0, 0));
}

TEST_F(CSceneControllerTest, NearestWallAlongTheRay)
{
    // The farther wall is added first, so taking the first match in the list would give the wrong
    // answer.
    quvavr::MeshNode* far = AddWall(6);
    quvavr::MeshNode* near = AddWall(3);
    // It stands nearer than both walls, so it would win any search that ignored the kind.
    quvavr::MeshNode* floor = AddWall(1);
    quvavr::SetNodeKind(floor, NodeKindFloor);
    const vector3df eye(0, 1.5f, 0);
    // The last two numbers are the reach and the kind: 3 matches walls and 1 the floor. The near
    // wall is 3 away, so a reach of 4 still finds it and a reach of 2 finds nothing.
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, eye, 10, 3), near);
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, eye, 4, 3), near);
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, eye, 2, 3), nullptr);
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, eye, 10, 1), floor);
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, {0, 1.5f, 4}, 10, 3), far);  // past the near wall

    // Walls that turn by 0 degrees face an angle of 180 too, but not one of 90.
    EXPECT_EQ(FindNearestFacingNodeAlongRay(controller.session.document, eye, 10, 3, 180), near);
    EXPECT_EQ(FindNearestFacingNodeAlongRay(controller.session.document, eye, 10, 3, 90), nullptr);
}

TEST_F(CSceneControllerTest, AFirstCandidateAtDistanceMinusOneIsKept)
{
    // The point stands inside the thick near wall, 1 behind its face: that wall is a candidate
    // at signed distance -1, and it stays the nearest when the far wall (at +2) comes next.
    quvavr::MeshNode* thick = AddWall(3, 2);
    AddWall(6);
    // A search that used -1 to mean "nothing found yet" would take this hit for an empty result
    // and let the far wall replace it.
    EXPECT_EQ(FindNearestNodeAlongRay(controller.session.document, {0, 1.5f, 4}, 10, 3), thick);
}

}  // namespace
