// A door finds the door casing whose box meets its own (touching counts), a window only a
// window casing; a skirting counts as on a wall face when its centre lies less than its depth in
// front of the face's plane, or anywhere behind it.
#include "lib3d/session/CasingLookups.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/session/SkirtingPlaneIndex.h"
#include "tests/support/ControllerScene.h"

#include <algorithm>
#include <random>
#include <vector>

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

// The index over the skirtings answers every face as a walk of the list does: skirtings of many
// depths listed from front to back (some of them no skirtings), faces turned every way, faces
// whose first skirting lies deep in the list, and faces with none.
TEST_F(CasingLookupsTest, SkirtingIndexAnswersAsTheWalkOfTheList)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f);
    std::uniform_real_distribution<float> depth(0.02f, 3.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    std::vector<irr::core::vector3df> corners(600);
    for (irr::core::vector3df& corner : corners)
        corner = {place(random), place(random), place(random)};
    std::ranges::sort(corners, {}, &irr::core::vector3df::Z);
    for (std::size_t i = 0; i < corners.size(); ++i)
        AddListed(corners[i], corners[i] + irr::core::vector3df(1.0f, 0.1f, depth(random)), i % 7 == 0 ? 0 : 5, "踢脚线");
    const auto walk = [this](irr::scene::ISceneNode* face) -> irr::scene::ISceneNode* {
        const irr::core::plane3df plane = GetFacePlane(face, 0);
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == 5 && plane.getDistanceTo(NodeBoxCentre(*node)) < GetNodeSize(*node).Y * 0.01f)
                return node;
        return nullptr;
    };
    std::vector<irr::scene::ISceneNode*> faces;
    for (int i = 0; i < 100; ++i) {
        quvavr::MeshNode* wall = AddWall(place(random), 0.2f);
        wall->setPosition({place(random), place(random), place(random)});
        wall->setRotation({turn(random), turn(random), turn(random)});
        wall->updateAbsolutePosition();
        faces.push_back(wall);
    }
    for (int i = 0; i < 50; ++i)
        faces.push_back(AddWall(place(random)));  // facing -z: the skirtings behind come late
    faces.push_back(AddWall(100.0f));              // every skirting far in front
    const SkirtingPlaneIndex index(controller.session.document.nodeList);
    int found = 0;
    for (irr::scene::ISceneNode* face : faces) {
        irr::scene::ISceneNode* expected = walk(face);
        EXPECT_EQ(index.FindOnPlane(face), expected);
        found += expected ? 1 : 0;
    }
    EXPECT_GT(found, 100);
    EXPECT_EQ(walk(faces.back()), nullptr);
}

}  // namespace
}  // namespace lib3d::test
