// Shelves take the first selected shelf's height only within its own cabinet, and a cabinet's
// offset along its wall is measured from the corner the camera puts first, signed.
#include "CabinetHostFixture.h"

#include "lib3d/cabinet/realise/ShelfAlignment.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

namespace lib3d::test {
namespace {

class ShelfAlignmentTest : public CabinetHostTest {
protected:
    // A cabinet group of the kind with one board, standing at height z.
    static CGuiGroup& AddBoardGroup(CGuiGroup& parent, std::string_view name, std::string_view kind, double z)
    {
        CGuiGroup& group = AddGroup(parent, name, kind);
        group.placement.SizeZ = 18;
        group.placement.PositionZ = z;
        AddPart(group, name, 600, 500, 18);
        return group;
    }
};

irr::scene::ISceneNode* NodeOf(const CGuiGroup& group)
{
    return group.Child(0)->sceneNode;
}

TEST_F(ShelfAlignmentTest, OnlyShelvesOfTheFirstShelfsCabinetTakeItsHeight)
{
    BuildPlan();
    CComposeGroup& cabinet = AddComposition();
    CGuiGroup& first = AddBoardGroup(cabinet, "层板1", "层板", 800);
    CGuiGroup& second = AddBoardGroup(cabinet, "层板2", "层板", 1200);
    CGuiGroup& middle = AddBoardGroup(cabinet, "中横板", "中横板", 1500);
    CGuiGroup& door = AddBoardGroup(cabinet, "门", "移门", 300);
    CComposeGroup& other = AddComposition("整体衣柜", "衣柜2");
    CGuiGroup& foreign = AddBoardGroup(other, "层板", "层板", 400);
    ASSERT_EQ(Realiser().RealiseComposition(cabinet, false), 4);
    ASSERT_EQ(Realiser().RealiseComposition(other, false), 1);
    const float doorY = NodeOf(door)->getPosition().Y;

    controller.session.selection.nodes = {NodeOf(first), NodeOf(door), NodeOf(second), NodeOf(foreign), NodeOf(middle)};
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandAlignSelection, ""));
    EXPECT_EQ(second.placement.PositionZ, 800);
    EXPECT_EQ(middle.placement.PositionZ, 800);
    EXPECT_FLOAT_EQ(NodeOf(second)->getPosition().Y, NodeOf(first)->getPosition().Y);
    EXPECT_EQ(door.placement.PositionZ, 300);
    EXPECT_FLOAT_EQ(NodeOf(door)->getPosition().Y, doorY);
    EXPECT_EQ(foreign.placement.PositionZ, 400);
    EXPECT_TRUE(ui.Records().empty());  // no alignment dialog

    // The first shelf alone still counts (a frame is drawn); a door first aligns nothing.
    const std::vector<irr::scene::ISceneNode*> alone{NodeOf(first)};
    EXPECT_TRUE(AlignShelvesToHeight(Realiser(), alone));
    const std::vector<irr::scene::ISceneNode*> doorFirst{NodeOf(door), NodeOf(second)};
    second.placement.PositionZ = 1000;
    EXPECT_FALSE(AlignShelvesToHeight(Realiser(), doorFirst));
    EXPECT_EQ(second.placement.PositionZ, 1000);
}

class WallOffsetTest : public CabinetHostTest {
protected:
    void SetUp() override
    {
        CabinetHostTest::SetUp();
        BuildWardrobe();
        wall = Wardrobe().wallNode;
        ASSERT_NE(wall, nullptr);
        camera = Scene().addCameraSceneNode();
        Scene().setActiveCamera(camera);
    }

    // The camera in the room (plan y 1500 mm) or behind the north wall (plan y -2000 mm).
    void PutCamera(double planY) { camera->setPosition(PlanToScene(2000, planY, 1500)); }

    // The wardrobe standing at the scene point, on the floor.
    void StandAt(irr::core::vector3df at)
    {
        at.Y = 0;
        const Vec3d plan = SceneToPlan(at);
        Wardrobe().placement.PositionX = plan.x;
        Wardrobe().placement.PositionY = plan.y;
        Wardrobe().placement.PositionZ = 0;
    }

    float Offset() { return GroupOffsetAlongWall(Scene(), Wardrobe()); }

    irr::scene::ISceneNode* wall = nullptr;
    irr::scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(WallOffsetTest, MeasuredFromTheFirstCornerSignedAndFlippedByTheCamera)
{
    PutCamera(1500);
    const auto [c0, c1] = GetNodeFloorDiagonal(wall, camera->getPosition().X, camera->getPosition().Z);
    irr::core::vector3df along = c1 - c0;
    along.Y = 0;
    along.normalize();

    StandAt(c0);
    EXPECT_NEAR(Offset(), 0.0f, 0.5f);
    StandAt(c0 + along * 10.0f);
    EXPECT_NEAR(Offset(), 1000.0f, 0.5f);
    StandAt(c0 - along * 5.0f);  // beyond the first corner, away from the second
    EXPECT_NEAR(Offset(), -500.0f, 0.5f);

    PutCamera(-2000);  // the corners swap: the far corner comes first
    EXPECT_GT(Offset(), 0.0f);
}

TEST_F(WallOffsetTest, ACabinetWithoutAWallGivesZero)
{
    PutCamera(1500);
    Wardrobe().placement.PositionX += 500;
    Wardrobe().wallNode = nullptr;
    EXPECT_EQ(Offset(), 0.0f);
    CComposeGroup& loose = AddComposition("整体衣柜", "衣柜2");
    EXPECT_EQ(GroupOffsetAlongWall(Scene(), loose), 0.0f);
}

}  // namespace
}  // namespace lib3d::test
