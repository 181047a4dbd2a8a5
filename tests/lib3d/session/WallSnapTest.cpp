// Auto-align against a wall: the model stands with its back on the wall's face, is pulled back
// within the wall's end along the floor, and ceiling products and far walls are left alone.
#include "tests/lib3d/frame/input/InputScene.h"
#include "lib3d/session/WallSnap.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

class WallSnapTest : public test::InputScene {
protected:
    quvavr::MeshNode* ModelAt(vector3df position)
    {
        quvavr::MeshNode* model = AddModel({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
        model->setPosition(position);
        model->updateAbsolutePosition();
        return model;
    }
};

TEST_F(WallSnapTest, ModelStandsAgainstTheWallWithinItsEnds)
{
    quvavr::MeshNode* wall = AddWall(5.0f);
    struct Case {
        vector3df start;
        vector3df expected;
    };
    for (const Case& c : {Case{{0, 0, 4.7f}, {0, 0, 4.5f}}, Case{{1.8f, 0, 4.7f}, {1.5f, 0, 4.5f}}}) {
        quvavr::MeshNode* model = ModelAt(c.start);
        EXPECT_EQ(SnapNodeToNearestWall(controller.session, model, false), wall);
        EXPECT_TRUE(model->getPosition().equals(c.start));  // only asked
        EXPECT_EQ(SnapNodeToNearestWall(controller.session, model, true), wall);
        EXPECT_TRUE(model->getPosition().equals(c.expected, 1e-4f))
            << model->getPosition().X << "," << model->getPosition().Y << "," << model->getPosition().Z;
    }
}

TEST_F(WallSnapTest, NoWallForFarModelsCeilingProductsAndRoomPieces)
{
    quvavr::MeshNode* wall = AddWall(5.0f);
    EXPECT_EQ(SnapNodeToNearestWall(controller.session, ModelAt({0, 0, 1}), true), nullptr);  // 4 units away

    quvavr::MeshNode* ceiling = ModelAt({0, 0, 4.7f});
    quvavr::SetNodeText(ceiling, "Info", "PartsName=客厅吊顶&PartsNumber=7");
    EXPECT_EQ(SnapNodeToNearestWall(controller.session, ceiling, true), nullptr);
    EXPECT_TRUE(ceiling->getPosition().equals({0, 0, 4.7f}));

    EXPECT_EQ(SnapNodeToNearestWall(controller.session, wall, true), nullptr);
}

}  // namespace
