// A casement door turns about its hinge: the hinge point stays in place (on the other side for
// a flipped door), and a turn and its opposite bring the door back.
#include "InputScene.h"
#include "lib3d/scene/walls/DoorSwing.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

class DoorSwingTest : public test::InputScene {
protected:
    vector3df World(irr::scene::ISceneNode& node, vector3df local)
    {
        node.updateAbsolutePosition();
        node.getAbsoluteTransformation().transformVect(local);
        return local;
    }
};

TEST_F(DoorSwingTest, HingeStaysInPlace)
{
    for (const int flip : {0, 1}) {
        SCOPED_TRACE(flip);
        quvavr::MeshNode* door = AddBox({0, 0, 0}, {9, 21, 0.5f});
        quvavr::SetNodeFlip(door, flip);
        door->updateAbsolutePosition();
        // In the door's own coordinates; a flipped door is drawn mirrored in x.
        const vector3df hinge(flip ? 9.0f : 0.0f, 0, 0.25f);
        const vector3df far(flip ? 0.0f : 9.0f, 0, 0.25f);
        const vector3df hingeBefore = World(*door, hinge);
        const vector3df farBefore = World(*door, far);
        RotateNodeAboutHinge(*door, 90);
        EXPECT_TRUE(World(*door, hinge).equals(hingeBefore, 1e-4f));
        EXPECT_FALSE(World(*door, far).equals(farBefore, 0.1f));
        EXPECT_FLOAT_EQ(door->getRotation().Y, 90.0f);
        door->remove();
    }
}

TEST_F(DoorSwingTest, OppositeTurnsCancel)
{
    quvavr::MeshNode* door = AddBox({0, 0, 0}, {9, 21, 0.5f});
    door->setPosition({3, 0, 4});
    door->updateAbsolutePosition();
    RotateNodeAboutHinge(*door, 0);
    EXPECT_TRUE(door->getPosition().equals({3, 0, 4}));
    RotateNodeAboutHinge(*door, 30);
    door->updateAbsolutePosition();
    RotateNodeAboutHinge(*door, -30);
    EXPECT_TRUE(door->getPosition().equals({3, 0, 4}, 1e-4f));
    EXPECT_NEAR(door->getRotation().Y, 0.0f, 1e-4f);
}

}  // namespace
