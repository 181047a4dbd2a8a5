// A frame reaches the nodes the camera may see through its index, yet shows exactly the listed
// nodes a view test of every listed node shows (the ray grid's in a large scene, the plan's
// pieces in the map), whatever changed between frames: a node moved, turned, scaled, flipped,
// given a new mesh, dragged, added, removed, hidden, a parent moved with its child, a large node
// across the view. And its walks do not grow with the nodes out of view: the census, the scene
// manager's walk and the nodes given back stay as many.
#include "lib3d/frame/viewer/FrameNodes.h"

#include "../FrameProbeNode.h"
#include "../input/InputScene.h"
#include "lib3d/frame/NodeSight.h"
#include "lib3d/frame/ViewFrustumCull.h"
#include "lib3d/frame/viewer/FrameCensus.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/session/FloorSearch.h"

#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string_view>

namespace {

using namespace lib3d;
using irr::core::vector3df;
using NodeSet = std::set<irr::scene::ISceneNode*, std::less<>>;

class FrameNodesTest : public test::InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        SceneLoaded = 1;
        controller.viewPort = irr::core::recti(0, 0, 800, 600);
        // The main pass, then the map's when the map is shown.
        test::FrameProbeNode::AddTo(Scene(), [this] {
            const bool map = Scene().getActiveCamera() == controller.session.document.mapCamera;
            if (!map)
                walkedChildren = Scene().getRootSceneNode()->getChildren().size();
            NodeSet& seen = map ? mapSeen : drawnSeen;
            seen.clear();
            for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
                if (node->isVisible())
                    seen.insert(node);
        });
    }

    void TearDown() override
    {
        SceneLoaded = loaded;
        InputScene::TearDown();
    }

    // A listed box, 12 triangles.
    quvavr::MeshNode* AddListed(vector3df min, vector3df max)
    {
        quvavr::MeshNode* node = AddBox(min, max);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    // The listed nodes a view test of every listed node finds seen from the active camera (the
    // ray grid's in a scene too large for the view test), but those hidden before the frame.
    // Asked after the frame: the test brings every node's world place up to date, which would
    // hide a frame that missed one.
    NodeSet ExpectedSeen(const NodeSet& hiddenBefore)
    {
        irr::scene::ICameraSceneNode& camera = *Scene().getActiveCamera();
        const irr::scene::SViewFrustum volume = CurrentViewFrustum(camera);
        const FrameCensus census(controller, true, false);
        const FloorSearch floors(controller.session, census.floorCandidates, census.floorBoxes, census.floors);
        const NodeArray seen = controller.CollectSeenNodes(census, floors, &volume);
        NodeSet expected(seen.begin(), seen.end());
        std::erase_if(expected, [&](const irr::scene::ISceneNode* node) { return hiddenBefore.contains(node); });
        return expected;
    }

    // Whether the frame drawn last drew the node it found seen: the scene manager's walk reaches
    // it (no parent of it hidden: a frame hides a listed parent out of view, child and all) and
    // does not cull it (a box the view test keeps as it cuts a corner of the view from outside).
    bool Reached(const irr::scene::ISceneNode* node) const
    {
        if (Scene().isCulled(node))
            return false;
        const NodeArray& listed = controller.session.document.nodeList;
        for (const irr::scene::ISceneNode* parent = node->getParent(); parent && parent != Scene().getRootSceneNode();
             parent = parent->getParent()) {
            if (std::find(listed.begin(), listed.end(), parent) != listed.end() ? !drawnSeen.contains(parent)
                                                                                : !parent->isVisible())
                return false;
        }
        return true;
    }

    // Frames from a few places, looking round in steps of 30 degrees: each shows what the view
    // test of every node finds, and draws the triangles of those its walk reaches.
    void ExpectEveryViewAsTheFullTest(const std::string& what)
    {
        irr::scene::ICameraSceneNode& camera = *Scene().getActiveCamera();
        for (const vector3df& eye : {vector3df(0, 1, -10), vector3df(0, 1, 0), vector3df(25, 1, 30)}) {
            for (int step = 0; step < 12; ++step) {
                const double heading = step * 30 * 3.14159265358979 / 180;
                camera.setPosition(eye);
                camera.setTarget(eye + vector3df(static_cast<float>(std::sin(heading)), 0,
                                                 static_cast<float>(std::cos(heading))) * 10.0f);
                SCOPED_TRACE(what + " from (" + std::to_string(eye.X) + "," + std::to_string(eye.Z) + ") heading "
                             + std::to_string(step * 30));
                NodeSet hiddenBefore;
                for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
                    if (!node->isVisible())
                        hiddenBefore.insert(node);
                drawnSeen.clear();
                controller.RenderFrame();
                const irr::u32 triangles = controller.Engine()->Driver().getPrimitiveCountDrawn();
                const NodeSet expected = ExpectedSeen(hiddenBefore);
                EXPECT_EQ(drawnSeen, expected);
                irr::u32 expectedTriangles = 0;
                for (irr::scene::ISceneNode* node : expected) {
                    if (Reached(node))
                        expectedTriangles +=
                            static_cast<irr::u32>(Scene().getMeshManipulator()->getPolyCount(quvavr::AsMeshNode(node)->getMesh()));
                }
                EXPECT_EQ(triangles, expectedTriangles);
            }
        }
    }

    std::size_t walkedChildren = 0;
    NodeSet drawnSeen;
    NodeSet mapSeen;
    std::uint8_t loaded = SceneLoaded;
};

TEST_F(FrameNodesTest, EveryChangeBetweenFramesShowsAsAViewTestOfEveryNodeShowsIt)
{
    // A ring of boxes round the origin, and a few that the cases change.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 0.2618f;
        const vector3df at(20 * std::sin(a), 0, 20 * std::cos(a));
        AddListed(at, at + vector3df(1, 2, 1));
    }
    quvavr::MeshNode* moved = AddListed({-1, 0, 5}, {1, 2, 6});
    quvavr::MeshNode* turned = AddListed({8, 0, -1}, {9, 2, 9});
    quvavr::MeshNode* scaled = AddListed({-30, 0, -30}, {-29, 1, -29});
    quvavr::MeshNode* flipped = AddListed({40, 0, 3}, {41, 1, 4});
    quvavr::MeshNode* remeshed = AddListed({-3, 0, -40}, {-2, 1, -39});
    quvavr::MeshNode* parent = AddListed({0, 0, 0}, {1, 1, 1});
    parent->setPosition({-50, 0, 50});
    quvavr::MeshNode* child = AddBox({0, 0, 0}, {1, 1, 1});
    parent->addChild(child);
    child->setPosition({2, 0, 0});
    controller.session.document.nodeList.push_back(child);
    quvavr::MeshNode* hidden = AddListed({2, 0, 12}, {3, 1, 13});
    ExpectEveryViewAsTheFullTest("as built");

    const struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a large node across the view, its corners all outside", [&] { AddListed({-5000, 0, 60}, {5000, 0.1f, 61}); }},
        {"moved", [&] { moved->setPosition({60, 0, -20}); }},
        {"turned", [&] { turned->setRotation({0, 90, 0}); }},
        {"scaled", [&] { scaled->setScale({40, 1, 40}); }},
        {"flipped", [&] { quvavr::SetNodeFlip(flipped, 1); }},
        {"given a larger mesh",
         [&] { remeshed->setMesh(quvavr::test::MakeBoxMesh(Scene(), {-3, 0, -40}, {30, 1, 2}).get()); }},
        {"a child whose parent moved", [&] { parent->setPosition({50, 0, -50}); }},
        {"a child given to the root", [&] { child->setParent(Scene().getRootSceneNode()); }},
        {"added", [&] { AddListed({-6, 0, 2}, {-5, 1, 3}); }},
        {"removed from the scene and the list",
         [&] {
             std::erase(controller.session.document.nodeList, moved);
             controller.Engine()->Extras().RemoveNode(moved);
         }},
        {"hidden", [&] { hidden->setVisible(false); }},
    };
    for (const Case& c : cases) {
        c.change();
        ExpectEveryViewAsTheFullTest(c.what);
    }
    EXPECT_TRUE(hidden->isVisible()) << "every listed node is visible again after a frame";
}

// Past 50 walls and a million triangles the main camera's frames see by the ray grid, which
// drops a model hidden behind the room: it too shows what it shows without the index.
TEST_F(FrameNodesTest, TheRayGridOfALargeSceneShowsAsWithoutTheIndex)
{
    for (int i = 0; i < 51; ++i) {
        quvavr::MeshNode* wall = AddWall(8.0f + static_cast<float>(i), 0.2f);
        wall->setPosition({static_cast<float>(i % 3) * 5 - 5, 0, 0});
    }
    quvavr::MeshNode* floor = AddFloor(0, -40, 70);
    quvavr::MeshNode* behind = AddListed({-0.5f, 0.5f, 20}, {0.5f, 1.5f, 20.5f});
    quvavr::SetNodeKind(behind, NodeKindModel);
    behind->setID(7);
    // The million triangles: one buffer drawn over and over, far to the side.
    quvavr::MeshNode* heavy = quvavr::AddMeshNode(Scene(), quvavr::test::MakeBoxMesh(Scene(), {60, 0, 60}, {61, 1, 61}, 90000).get());
    controller.session.document.nodeList.push_back(heavy);
    quvavr::MeshNode* moved = AddListed({200, 0, 2}, {201, 1, 3});
    quvavr::SetNodeKind(moved, NodeKindModel);
    moved->setID(8);
    controller.RenderFrame();
    EXPECT_FALSE(drawnSeen.contains(behind)) << "hidden behind the walls: the ray grid's frame";
    EXPECT_TRUE(drawnSeen.contains(floor));
    ExpectEveryViewAsTheFullTest("a large scene");
    // From far off to the side into the room before the walls.
    moved->setPosition({-201.5f, 0, -1});
    ExpectEveryViewAsTheFullTest("a large scene, a model moved");
}

// The map inset draws the plan's pieces through the map camera: those of the index in its view
// and the others, the rest hidden in it, as they did without the index.
TEST_F(FrameNodesTest, TheMapInsetDrawsThePlansPiecesItSees)
{
    std::vector<quvavr::MeshNode*> pieces;
    for (int i = -10; i <= 10; ++i) {
        const float x = 12.0f * static_cast<float>(i);
        quvavr::MeshNode* floor = AddListed({x, 0, -5}, {x + 10, 0.1f, 5});
        quvavr::SetNodeKind(floor, NodeKindFloor);
        quvavr::MeshNode* top = AddListed({x, 2.8f, 5}, {x + 10, 3, 5.2f});
        top->setName("wall-walltop");
        quvavr::MeshNode* model = AddListed({x + 2, 0, -2}, {x + 3, 1, -1});
        quvavr::SetNodeKind(model, NodeKindModel);
        pieces.insert(pieces.end(), {floor, top, model});
    }
    quvavr::MeshNode* lamp = AddListed({1, 2, 1}, {2, 2.5f, 2});
    AddLightNode(Scene(), controller.session.document.lights, lamp, {0, -0.5f, 0}, irr::video::SColorf(1, 1, 1, 1), 10.0f, "lamp");
    controller.session.document.mapCamera = Scene().addCameraSceneNode(nullptr, {0, 60, 0}, {0, 0, 0.01f}, -1, false);
    controller.session.viewOptions.mapMode = 1;
    controller.session.viewOptions.mapBox = irr::core::recti(639, 1, 799, 121);
    const auto mapShown = [&](irr::scene::ISceneNode* node) {
        return node == lamp || quvavr::GetNodeKind(node) == NodeKindFloor || std::string_view(node->getName()).ends_with("walltop");
    };
    quvavr::MeshNode* farFloor = pieces[pieces.size() - 3];
    for (const float shift : {0.0f, 100.0f}) {
        SCOPED_TRACE(shift);
        // Moved between frames from out of the map's view into it.
        farFloor->setPosition({-shift, 0, 0});
        controller.RenderFrame();
        const irr::u32 triangles = controller.Engine()->Driver().getPrimitiveCountDrawn();
        irr::u32 expected = 0;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            if (drawnSeen.contains(node) && Reached(node))
                expected += 12;
        }
        // In the map: the plan's pieces of which some corner reaches into the map camera's view.
        irr::scene::ICameraSceneNode& map = *controller.session.document.mapCamera;
        const irr::scene::SViewFrustum volume = CurrentViewFrustum(map);
        const vector3df eye = map.getAbsolutePosition();
        Scene().setActiveCamera(&map);
        NodeSet inMap;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            irr::core::aabbox3df box = node->getBoundingBox();
            node->getAbsoluteTransformation().transformBoxEx(box);
            if (mapShown(node) && (node == lamp || (InFront(box, eye, map.getTarget() - eye) && ReachesIntoView(volume, box)))) {
                inMap.insert(node);
                expected += Scene().isCulled(node) ? 0 : 12;
            }
        }
        Scene().setActiveCamera(controller.session.document.mainCamera);
        EXPECT_EQ(triangles, expected + 1) << "and the main camera's wedge in the map";
        EXPECT_EQ(mapSeen, inMap);
        EXPECT_EQ(inMap.contains(farFloor), shift > 0) << "the floor moved into the map's view";
    }
}

TEST_F(FrameNodesTest, ANodeDraggedBetweenFramesShowsWhereItWasDragged)
{
    quvavr::MeshNode* box = AddModel({-1, 0, -1}, {1, 2, 1});
    for (int i = 0; i < 8; ++i)
        AddListed({-40.0f + 10 * static_cast<float>(i), 0, 30}, {-39.0f + 10 * static_cast<float>(i), 1, 31});
    controller.RenderFrame();
    const vector3df start = box->getPosition();
    Mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, CentreX, CentreY);
    for (int x = 20; x <= 300; x += 20) {
        Mouse(irr::EMIE_MOUSE_MOVED, CentreX + x, CentreY, true);
        controller.RenderFrame();
    }
    Mouse(irr::EMIE_LMOUSE_LEFT_UP, CentreX + 300, CentreY);
    ASSERT_FALSE(box->getPosition().equals(start, 0.5f));
    ExpectEveryViewAsTheFullTest("dragged");
}

TEST_F(FrameNodesTest, TheFramesWalksDoNotGrowWithNodesOutOfView)
{
    for (int i = 0; i < 5; ++i)
        AddListed({-4.0f + 2 * static_cast<float>(i), 0, 5}, {-3.0f + 2 * static_cast<float>(i), 1, 6});
    const auto frameWork = [this] {
        controller.RenderFrame();
        return std::tuple(walkedChildren, controller.LastFrameWork().censused, controller.LastFrameWork().restored,
                          drawnSeen.size());
    };
    const auto few = frameWork();
    EXPECT_EQ(std::get<3>(few), 5u);
    // Rows of rooms behind the camera and far beyond its far end.
    const float far = Scene().getActiveCamera()->getFarValue();
    for (int i = 0; i < 2000; ++i) {
        const float x = 3.0f * static_cast<float>(i % 50);
        AddListed({x, 0, -30.0f - static_cast<float>(i / 50)}, {x + 1, 1, -29.5f - static_cast<float>(i / 50)});
        AddListed({x, 0, far + 10.0f + static_cast<float>(i / 50)}, {x + 1, 1, far + 10.5f + static_cast<float>(i / 50)});
    }
    controller.RenderFrame();  // the frame that first meets them
    EXPECT_EQ(frameWork(), few);
    EXPECT_LT(controller.LastFrameWork().boxesTested, 200u);
    // Nor does a frame find a node changed that only the camera's moves passed by.
    Scene().getActiveCamera()->setPosition({0.5f, 1, -10});
    Scene().getActiveCamera()->setTarget({0.5f, 1, 0});
    EXPECT_EQ(frameWork(), few);
    EXPECT_EQ(controller.LastFrameWork().classified, 0u);
}

}  // namespace
