// The scene's content number is a digest of what a save writes, made when asked: every change of
// the content moves it whatever made it, a change taken back gives the number before it again,
// and what only looks (cameras, the selection, the view's switches, a frame) leaves it. Digesting
// a big flat goes through each node and each distinct mesh once.
#include "lib3d/session/SceneRevision.h"

#include "lib3d/formats/C3dMeshFile.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/models/LightNodes.h"
#include "tests/support/ControllerScene.h"

#include <ICameraSceneNode.h>
#include <IVideoDriver.h>

#include <functional>
#include <string>

namespace lib3d {
namespace {

// Builds a small scene of a wall with an opening record, two boxes, a camera and a texture, then
// compares SceneContentRevision before and after single actions. The actions sit in tables of
// named lambdas and run in order on one scene, so each starts from what the earlier ones left. One
// table must move the number every time and the other never; the last test counts the digest's
// work through SceneRevisionWork instead.
class SceneRevisionTest : public test::ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        wall = AddWall(5.0f, 0.2f);
        WallGeometryRecord* record = controller.session.document.wallRecordList.AddWallRecord(wall);
        ASSERT_NE(record, nullptr);
        // One of the changes later shortens this height to 2000, which has to reach the number
        // through the record, as the wall node itself is not touched.
        record->openingText = "height=2100,width=900";
        piece = AddBox({-1, 0, -1}, {1, 2, 1});
        piece->setName("沙发.3ds");
        quvavr::SetNodeText(piece, "Info", "PartsNumber=S1");
        // The two boxes are listed after the wall, as entries 1 and 2, which the reordering change
        // swaps.
        controller.session.document.nodeList.push_back(piece);
        other = AddBox({-1, 0, -1}, {1, 1, 1});
        other->setPosition({4, 0, 0});
        controller.session.document.nodeList.push_back(other);
        camera = Scene().addCameraSceneNode(nullptr, {0, 15, -20}, {0, 0, 0});
        controller.session.document.mainCamera = camera;
        // A blank 4 x 4 texture made under a picture's name, so no image file is needed.
        picture = controller.Engine()->Driver().addTexture({4, 4}, "media/floorwood.bmp");
    }

    // Digests the scene anew on each call, so two calls around an action show its effect.
    [[nodiscard]] std::uint64_t Revision() { return SceneContentRevision(controller.session); }

    SceneSession& Session() { return controller.session; }

    quvavr::MeshNode* wall = nullptr;
    quvavr::MeshNode* piece = nullptr;
    quvavr::MeshNode* other = nullptr;
    // The add calls leave the reference with the scene manager and the driver, so the fixture must
    // not drop these.
    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::video::ITexture* picture = nullptr;
};

// The name labels a failure through SCOPED_TRACE. The lambdas capture by reference and run after
// the whole table is built, so they must not outlive the test that made them.
struct Case {
    const char* name;
    std::function<void()> act;
};

TEST_F(SceneRevisionTest, EveryChangeOfTheContentMovesTheNumber)
{
    // The order matters: the swap needs both boxes still listed, so it stands before the change
    // that unregisters one of them, and the group is made while both are there.
    const Case changes[] = {
        {"a piece moved", [&] { piece->setPosition({0.5f, 0, 0}); }},
        {"a piece turned", [&] { piece->setRotation({0, 90, 0}); }},
        {"a piece sized", [&] { piece->setScale({1.5f, 1, 1}); }},
        {"a piece mirrored", [&] { quvavr::SetNodeFlip(piece, 1); }},
        {"a piece renamed in the plan", [&] { quvavr::SetNodeText(piece, "Qv2dName", "沙发1"); }},
        {"its product record changed", [&] { quvavr::SetNodeText(piece, "Info", "PartsNumber=S2"); }},
        {"its colour changed", [&] { piece->Materials()[0].DiffuseColor.set(255, 200, 40, 40); }},
        {"its picture laid", [&] { piece->Materials()[0].Texture1 = picture; }},
        {"its material hidden", [&] { piece->Materials()[0].Hidden = true; }},
        {"its insertion point moved (F11)", [&] { TranslateMesh(piece, 0, -1, 0); }},
        {"a group made",
         [&] {
             irr::scene::ISceneNode* nodes[] = {piece, other};
             Session().document.nodeGroupList.push_back(NewNodeGroup("组1"));
             // Index 0 is the group just pushed, as no earlier change makes one.
             for (irr::scene::ISceneNode* node : nodes)
                 Session().document.nodeGroupList[0]->nodes.push_back(node);
         }},
        {"two pieces in another order", [&] { Session().SwapNodeListEntries(1, 2); }},
        {"a piece taken out", [&] { Session().UnregisterNode(other); }},
        {"a light hung on the piece (L)",
         [&] { AddLightNode(Scene(), Session().document.lights, piece, {}, irr::video::SColorf(0.7f, 0.7f, 0.7f), 12, "沙发"); }},
        {"a wall's openings changed", [&] { Session().document.wallRecordList[0].openingText = "height=2000,width=900"; }},
        {"products laid on a face",
         [&] { Session().document.faceMaterialTable.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(wall), "a.pa", 0, "file=x"}); }},
        {"a sky put behind the scene (and B takes it away)",
         [&] { Session().document.skyBox = Scene().addSkyBoxSceneNode(picture, picture, picture, picture, picture, picture); }},
    };
    // One after the other, each on what those before it left.
    for (const Case& change : changes) {
        SCOPED_TRACE(change.name);
        const std::uint64_t before = Revision();
        // Asking must not move the number by itself, or the check after the change would prove
        // nothing.
        EXPECT_EQ(Revision(), before) << "asked twice";
        change.act();
        EXPECT_NE(Revision(), before);
    }
}

TEST_F(SceneRevisionTest, WhatOnlyLooksAndWhatIsTakenBackLeaveTheNumber)
{
    // A copy by value, taken before any action runs, so that the last one can put the whole
    // material back.
    const quvavr::SMaterial material = piece->Materials()[0];
    const Case looks[] = {
        {"the camera moved and turned", [&] { camera->setPosition({3, 10, -5}); camera->setTarget({1, 1, 1}); }},
        {"another camera looked through", [&] { Scene().setActiveCamera(Scene().addCameraSceneNode()); }},
        {"the piece picked", [&] { Session().SetSelectedNode(piece); }},
        {"pieces drawn simplified (V)", [&] { quvavr::SetNodeSimplified(piece, 1); }},
        {"the view's wire frame", [&] { piece->Materials()[0].Wireframe = true; }},
        {"a frame drawn", [&] { controller.RenderFrame(); }},
        {"a piece moved and moved back",
         [&] {
             piece->setPosition({2, 0, 0});
             piece->setPosition({0, 0, 0});
         }},
        {"a colour changed and taken back",
         [&] {
             piece->Materials()[0].DiffuseColor.set(255, 1, 2, 3);
             // This also clears the Wireframe flag an earlier action set; the number still matches
             // because that flag is not part of it.
             piece->Materials()[0] = material;
         }},
    };
    for (const Case& look : looks) {
        SCOPED_TRACE(look.name);
        // Taken afresh for each action, so one that did move the number would not make the
        // following ones fail too.
        const std::uint64_t before = Revision();
        look.act();
        EXPECT_EQ(Revision(), before);
    }
}

TEST_F(SceneRevisionTest, EachNodeAndEachMeshIsDigestedOnce)
{
    // A hundred pieces of one model: the nodes counted a hundred times, their mesh once.
    for (int i = 0; i < 100; ++i) {
        // The copies are given the piece's own mesh pointer, so they share one mesh rather than
        // equal ones.
        irr::scene::ISceneNode* copy = quvavr::AddMeshNode(Scene(), piece->getMesh(), nullptr, 1, {float(i), 0, 10});
        Session().document.nodeList.push_back(copy);
    }
    SceneRevisionWork work;
    // Only the counts are wanted here, so the number is thrown away.
    static_cast<void>(SceneContentRevision(Session(), &work));
    // 100 copies plus the wall, the piece and the other box; the camera is not counted.
    EXPECT_EQ(work.nodes, 103u);
    // The wall's mesh (its first buffer as its record kept it), the piece's, the other box's.
    EXPECT_EQ(work.meshes, 3u);
}

}  // namespace
}  // namespace lib3d
