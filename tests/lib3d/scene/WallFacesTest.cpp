// Wall faces on the plan: every listed face of kind 3 gives its foot line and the way it looks,
// and a run along a partition's face that starts inside the wall it meets leaves that wall
// through the wall's room face, the room's corner.
#include "NullScene.h"
#include "lib3d/scene/SceneDocument.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/WallFaces.h"
#include "quvavr/NodeFields.h"

#include <optional>
#include <vector>

namespace {

using namespace lib3d;
using irr::core::vector3df;

void ExpectNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

class WallFacesTest : public test::NullScene {
protected:
    // A face `length` long and 28 high in its own x-y plane, looking down its -z, turned about y
    // by `turn` degrees around its foot's middle at `at`; listed as a wall piece.
    irr::scene::ISceneNode* AddFace(vector3df at, float turn, float length)
    {
        irr::scene::ISceneNode* face = AddBox({-length / 2, 0, 0}, {length / 2, 28, 0});
        face->setPosition(at);
        face->setRotation({0, turn, 0});
        quvavr::SetNodeKind(face, NodeKindWall);
        document.nodeList.push_back(face);
        return face;
    }

    SceneDocument document;
};

TEST_F(WallFacesTest, EveryListedFaceGivesItsFootLineAndTheWayItLooks)
{
    struct Case {
        float turn;
        vector3df a, b, normal;
    };
    const Case cases[] = {
        {0, {-5, 2, 0}, {5, 2, 0}, {0, 0, -1}},
        {90, {0, 2, 5}, {0, 2, -5}, {-1, 0, 0}},
        {180, {5, 2, 0}, {-5, 2, 0}, {0, 0, 1}},
        {-90, {0, 2, -5}, {0, 2, 5}, {1, 0, 0}},
    };
    for (const Case& c : cases)
        AddFace({0, 2, 0}, c.turn, 10);
    AddBox()->setPosition({1, 2, 3});  // no wall: not listed as one
    document.nodeList.push_back(AddBox());

    const std::vector<WallFace> faces = WallFaces(document);
    ASSERT_EQ(faces.size(), std::size(cases));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(cases[i].turn);
        EXPECT_EQ(faces[i].node, document.nodeList[i]);
        ExpectNear(faces[i].a, cases[i].a);
        ExpectNear(faces[i].b, cases[i].b);
        ExpectNear(faces[i].normal, cases[i].normal);
        EXPECT_FLOAT_EQ(faces[i].foot, 2.0f);
        EXPECT_EQ(FindFace(faces, *document.nodeList[i]), &faces[i]);
    }
    EXPECT_EQ(FindFace(faces, *document.nodeList[4]), nullptr);
}

TEST_F(WallFacesTest, ARunAlongAPartitionLeavesTheWallItMeetsAtThatWallsRoomFace)
{
    // A wall 2.4 thick along x, its room face at z = 0 looking into the room (+z); a partition
    // 2.4 thick standing on it, its faces running from the wall's middle (z = -1.2) to z = 30; a
    // short one that stops at the room face; and one more wall far beyond the partition's end.
    AddFace({0, 0, 0}, 180, 50);
    AddFace({0, 0, -2.4f}, 0, 50);
    irr::scene::ISceneNode* west = AddFace({-1.2f, 0, 14.4f}, 90, 31.2f);
    irr::scene::ISceneNode* east = AddFace({1.2f, 0, 14.4f}, -90, 31.2f);
    irr::scene::ISceneNode* stub = AddFace({10, 0, 5}, 90, 10);
    AddFace({0, 0, 40}, 0, 50);
    const std::vector<WallFace> faces = WallFaces(document);

    struct Case {
        const char* what;
        irr::scene::ISceneNode* face;
        vector3df end, other, expected;
    };
    const Case cases[] = {
        {"west face, inside the wall", west, {-1.2f, 0, -1.2f}, {-1.2f, 0, 30}, {-1.2f, 0, 0}},
        {"east face, inside the wall", east, {1.2f, 0, -1.2f}, {1.2f, 0, 30}, {1.2f, 0, 0}},
        {"far end, no wall within reach", west, {-1.2f, 0, 30}, {-1.2f, 0, -1.2f}, {-1.2f, 0, 30}},
        {"a face that starts on the room face", stub, {10, 0, 0}, {10, 0, 10}, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(EndOutOfCrossingWalls(faces, *c.face, c.end, c.other), c.expected);
    }
}

}  // namespace
