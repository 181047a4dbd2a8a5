#include "lib3d/scene/SceneNodeKind.h"
// The move report: placement in the plan's units with six decimals, and silence for objects the
// plan does not move (no plan name, doors and windows, room pieces, nodes outside the lists).
#include "InputScene.h"

namespace {

using namespace lib3d;

class TransformMessageTest : public test::InputScene {};

TEST_F(TransformMessageTest, PlacementInPlanUnits)
{
    quvavr::MeshNode* sofa = AddModel({-1, 0, -0.5f}, {1, 2, 0.5f});  // 200 x 100 x 200 mm
    quvavr::SetNodeText(sofa, "Qv2dName", "P1");
    sofa->setPosition({1, 0.5f, 2});
    sofa->setRotation({0, 90, 0});
    controller.session.SendTransformMessage(sofa);
    EXPECT_EQ(hostTexts, std::vector<std::string>{"event:command=Transform&qv2dname=P1&xpos=-5.000000&ypos=10.000000"
                                                  "&zpos=50.000000&rot=-90.000000&width=10.000000&length=5.000000"
                                                  "&height=200.000000"});
}

TEST_F(TransformMessageTest, ObjectsThePlanDoesNotMoveAreNotReported)
{
    const auto planObject = [this]() {
        quvavr::MeshNode* node = AddModel({0, 0, 0}, {1, 1, 1});
        quvavr::SetNodeText(node, "Qv2dName", "P2");
        return node;
    };
    quvavr::MeshNode* unnamed = AddModel({0, 0, 0}, {1, 1, 1});
    quvavr::MeshNode* door = planObject();
    quvavr::SetNodeKind(door, NodeKindOpening);
    quvavr::MeshNode* piece = planObject();
    controller.session.document.structureList.push_back(piece);
    quvavr::MeshNode* loose = planObject();
    controller.session.document.nodeList.pop_back();
    const std::vector<irr::scene::ISceneNode*> skipped{unnamed, door, piece, loose, nullptr};
    for (irr::scene::ISceneNode* node : skipped)
        controller.session.SendTransformMessage(node);
    EXPECT_TRUE(hostTexts.empty());
}

}  // namespace
