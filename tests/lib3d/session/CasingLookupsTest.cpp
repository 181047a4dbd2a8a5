// A door finds the door casing whose box meets its own (touching counts), a window only a
// window casing; a skirting counts as on a wall face when its centre lies less than its depth in
// front of the face's plane, or anywhere behind it.
#include "lib3d/session/CasingLookups.h"

#include "tests/support/ControllerScene.h"

namespace lib3d::test {
namespace {

class CasingLookupsTest : public ControllerScene {
protected:
    quvavr::MeshNode* AddListed(irr::core::vector3df min, irr::core::vector3df max, int kind, const char* name)
    {
        quvavr::MeshNode* node = AddBox(min, max);
        node->setName(name);
        quvavr::SetNodeKind(node, kind);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }
};

TEST_F(CasingLookupsTest, CasingOfTheOpeningsKindWhoseBoxMeetsIt)
{
    quvavr::MeshNode* door = AddListed({0, 0, 0}, {1, 2, 0.2f}, 4, "木门.3ds");
    quvavr::MeshNode* window = AddListed({3, 1, 0}, {4, 2, 0.2f}, 4, "窗.3ds");
    EXPECT_EQ(FindCasingAroundNode(controller.session, door), nullptr);

    AddListed({5, 0, 0}, {6, 2, 0.2f}, 16, "门窗套1");                   // apart from both
    quvavr::MeshNode* touching = AddListed({1, 0, 0}, {3, 2, 0.2f}, 16, "门窗套2");  // touches both
    EXPECT_EQ(FindCasingAroundNode(controller.session, door), touching);
    EXPECT_EQ(FindCasingAroundNode(controller.session, window), nullptr);  // a door casing

    quvavr::MeshNode* windowCasing = AddListed({2.9f, 0.9f, -0.1f}, {4.1f, 2.1f, 0.3f}, 17, "门窗套3");
    EXPECT_EQ(FindCasingAroundNode(controller.session, window), windowCasing);
    EXPECT_EQ(FindCasingAroundNode(controller.session, nullptr), nullptr);
}

TEST_F(CasingLookupsTest, SkirtingWithinItsDepthOfTheFacePlane)
{
    // The face lies at z = 4 and faces -z; the skirtings are 0.1 deep (10 mm).
    quvavr::MeshNode* wall = AddWall(4.0f, 0.2f);
    EXPECT_EQ(FindSkirtingOnPlane(controller.session, wall), nullptr);
    AddListed({-2, 0, 3.7f}, {2, 0.1f, 3.8f}, 5, "踢脚线1");  // centre 0.25 in front
    AddListed({-2, 0, 3.9f}, {2, 0.1f, 4.0f}, 0, "板");       // not a skirting
    EXPECT_EQ(FindSkirtingOnPlane(controller.session, wall), nullptr);
    quvavr::MeshNode* behind = AddListed({-2, 0, 6.0f}, {2, 0.1f, 6.1f}, 5, "踢脚线2");
    EXPECT_EQ(FindSkirtingOnPlane(controller.session, wall), behind);  // the distance is signed
    quvavr::MeshNode* onFace = AddListed({-2, 0, 3.9f}, {2, 0.1f, 4.0f}, 5, "踢脚线3");
    controller.session.document.nodeList.erase(controller.session.document.nodeList.end() - 2);
    EXPECT_EQ(FindSkirtingOnPlane(controller.session, wall), onFace);
}

}  // namespace
}  // namespace lib3d::test
