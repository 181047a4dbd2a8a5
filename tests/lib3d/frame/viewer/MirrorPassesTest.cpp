// Which nodes are mirrors, what the reflection pass reflects, and that a frame's mirror pass
// gives every reflecting material back exactly as it was (alpha included), on the null driver.
#include "tests/support/ControllerScene.h"
#include "../FrameCounterNode.h"
#include "lib3d/frame/viewer/MirrorPasses.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Each test builds a few boxes, sets the fields that the mirror code reads, and calls one stage of
// it directly instead of drawing a whole frame: the rule that picks mirrors, the list of nodes to
// reflect, the pass over the mirrors, and the drawing of the reflected scene. The fixture's
// controller holds the node lists, options and selection that those stages share, so a test has to
// fill them before its call. Results are read from return values, from the node's materials or
// from a probe node.
class MirrorPassesTest : public test::ControllerScene {
protected:
    // Brings the world place up to date at once, as these tests draw no frame before asking about
    // the box. The order of calls is the order in nodeList, which the overlap test relies on. The
    // default empty name keeps a box from counting as a mirror by its name.
    quvavr::MeshNode* AddListedBox(vector3df min, vector3df max, const char* name = "")
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(name);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }
};

TEST_F(MirrorPassesTest, MirrorRulesFollowNameMaterialStructureAndOptions)
{
    struct Case {
        const char* what;
        const char* name;
        const char* info;
        float reflection;
        bool hidden;
        bool bilinear;
        int kind;
        bool structure;
        bool modelMirrors;
        bool planCameraActive;
        bool mirror;
    };
    // Most rows differ from a neighbour in one condition, so a failing row points at the rule that
    // broke. For example, the two kind 8 rows share name and reflection, and only modelMirrors
    // turns the result from false to true; the two structure rows differ only in the active
    // camera.
    const Case cases[] = {
        {"named, not reflecting", "镜子", "", 0, false, true, 0, false, false, false, false},
        {"named, reflecting", "镜子", "", 60, false, true, 0, false, false, false, true},
        {"named in upper case", "Bath MIRROR", "", 60, false, true, 0, false, false, false, true},
        {"named jingzi", "jingzi01", "", 60, false, true, 0, false, false, false, true},
        {"reflecting but hidden", "镜子", "", 60, true, true, 0, false, false, false, false},
        {"no bilinear filter", "镜子", "", 60, false, false, 0, false, false, false, false},
        {"mirror word in PartsName", "", "PartsName=浴室镜&x=1", 60, false, true, 0, false, false, false, true},
        {"mirror word in PSTypeName", "", "PSTypeName=镜面", 60, false, true, 0, false, false, false, true},
        {"named replaced product: a model", "镜子", "", 60, false, true, 8, false, false, false, false},
        {"named replaced product, model mirrors on", "镜子", "", 60, false, true, 8, false, true, false, true},
        {"reflecting structure", "墙面", "", 60, false, true, 3, true, false, false, true},
        {"reflecting structure, plan camera", "墙面", "", 60, false, true, 3, true, false, true, false},
        {"reflecting model, model mirrors off", "柜子", "", 60, false, true, 0, false, false, false, false},
        {"reflecting model, model mirrors on", "柜子", "", 60, false, true, 0, false, true, false, true},
    };
    irr::scene::ICameraSceneNode* plan = Scene().addCameraSceneNode(nullptr, {0, 10, 0}, {0, 0, 0});
    irr::scene::ICameraSceneNode* main = Scene().addCameraSceneNode(nullptr, {0, 1, -5}, {0, 1, 0});
    // Being the document's topCamera is what makes this the plan camera; the rows choose between
    // it and the main one through setActiveCamera.
    controller.session.document.topCamera = plan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nodes of earlier rows stay in the scene but leave both lists, so AnyMirrorNode answers
        // for this row's node alone.
        controller.session.document.nodeList.clear();
        controller.session.document.structureList.clear();
        quvavr::MeshNode* node = AddListedBox({0, 0, 0}, {1, 1, 1}, c.name);
        quvavr::SetNodeText(node, "Info", c.info);
        quvavr::SetNodeKind(node, c.kind);
        quvavr::SMaterial& material = node->Materials()[0];
        material.Reflection = c.reflection;
        material.Hidden = c.hidden;
        material.BilinearFilter = c.bilinear;
        if (c.structure)
            controller.session.document.structureList.push_back(node);
        controller.session.options.modelMirrorsEnabled = c.modelMirrors ? 1 : 0;
        Scene().setActiveCamera(c.planCameraActive ? plan : main);
        EXPECT_EQ(IsMirrorNode(controller, node), c.mirror);
        // With a single node listed, the answer for the whole list must agree with the answer for
        // that node; it comes back as a float, 1 or 0.
        EXPECT_EQ(AnyMirrorNode(controller), c.mirror ? 1.0f : 0.0f);
    }
}

TEST_F(MirrorPassesTest, OverlappingListAddsNodesMeetingTheUnitedBoxInNodeListOrder)
{
    quvavr::MeshNode* away = AddListedBox({-5, -5, -5}, {-4, -4, -4});
    // Put in the list before the box it touches, so that the expected results can tell "given
    // nodes first" from plain nodeList order.
    quvavr::MeshNode* touching = AddListedBox({3, 0, 0}, {4, 1, 1});
    quvavr::MeshNode* listed = AddListedBox({2, 0, 0}, {3, 1, 1});
    quvavr::MeshNode* inside = AddListedBox({0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // The united box starts as the cube around the origin, even for an empty list.
    EXPECT_EQ(CollectNodesOverlappingList(controller, {}), NodeArray({inside}));
    // Uniting with this box stretches the cube to x = 3, exactly where the touching box begins, so
    // a shared face counts as meeting. The given node comes first, then the others in nodeList
    // order; the far box ends at -4 and stays out.
    EXPECT_EQ(CollectNodesOverlappingList(controller, {listed}), NodeArray({listed, touching, inside}));
    // Listed, the node far away stretches the united box towards itself only.
    EXPECT_EQ(CollectNodesOverlappingList(controller, {away}), NodeArray({away, inside}));
}

TEST_F(MirrorPassesTest, MirrorPassGivesEveryReflectingMaterialBackAsItWas)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1, -5}, {0, 1, 0});
    Scene().setActiveCamera(camera);
    quvavr::MeshNode* mirror = AddBox({0, 0, 0}, {1, 1, 1}, 3);
    mirror->setName("镜子");
    controller.session.document.nodeList.push_back(mirror);
    // This refers to the node's own materials, so the same variable writes them here and reads
    // them again after the pass.
    auto materials = mirror->Materials();
    materials[0].MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;  // glass at opacity 150
    materials[0].DiffuseColor = irr::video::SColor(150, 10, 20, 30);
    // The fraction matters: a value put back by way of a whole number would return as 128 and fail
    // the comparison.
    materials[0].Reflection = 128.7f;
    materials[1].MaterialType = quvavr::EMT_LIGHTMAP_M4;
    materials[1].DiffuseColor = irr::video::SColor(255, 1, 2, 3);
    materials[1].Reflection = 255.0f;
    // An alpha below 255 on a material without reflection shows whether the pass also leaves alone
    // what it has no reason to change.
    materials[2].DiffuseColor = irr::video::SColor(77, 4, 5, 6);  // does not reflect
    // Copied by value before the pass, so later changes to the node cannot reach it.
    const std::vector<quvavr::SMaterial> before(materials.begin(), materials.end());
    controller.session.selection.node = mirror;
    // The selection is set both in the session and on the node, as the last check reads the node's
    // own mark.
    quvavr::SetNodeSelected(mirror, 1);

    RenderMirrorReflections(controller, {mirror});

    EXPECT_EQ(std::vector<quvavr::SMaterial>(materials.begin(), materials.end()), before);
    EXPECT_EQ(quvavr::GetNodeSelected(mirror), 1) << "the selection keeps its highlight after the pass";
}

TEST_F(MirrorPassesTest, DriverWithoutReflectionsDrawsNoReflectedScene)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1, -5}, {0, 1, 0});
    Scene().setActiveCamera(camera);
    quvavr::MeshNode* mirror = AddListedBox({0, 0, 0}, {1, 1, 1}, "mirror");
    mirror->Materials()[0].Reflection = 100.0f;
    test::FrameCounterNode* probe = test::FrameCounterNode::AddTo(Scene());
    // The probe is in the scene, in nodeList and in the nodes handed over below, so a count of 0
    // cannot come from its having been left out of what is reflected.
    controller.session.document.nodeList.push_back(probe);

    DrawReflectedScene(controller, mirror, {mirror, probe});

    EXPECT_EQ(probe->frames, 0) << "the null driver shows the scene unreflected nowhere";
}

}  // namespace
