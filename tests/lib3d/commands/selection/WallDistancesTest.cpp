// A standing object measures its walls with four probes from the middle of its footprint (its
// size around its position, where the plan has it): it reports its size (cut to whole
// millimetres) and wall distances (rounded) to the host, measures its own sides along the wall it
// stands against, and moves to a given distance from a chosen wall.
#include "lib3d/commands/selection/WallDistances.h"
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/mesh/NodeWallProbes.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace {

using namespace lib3d;
using irr::core::vector3df;

// A 600 x 450 x 2000 mm model (x, z, y) standing on the floor with its box centre over x = 0.
const vector3df ModelMin{-3.0f, 0.0f, -2.25f};
const vector3df ModelMax{3.0f, 20.0f, 2.25f};

class WallDistancesTest : public test::CommandScene {
protected:
    // A wall of the room, built in its own frame (x along it, the face at z = 0 facing -z):
    // `length` scene units long, 30 high, its centre at (x, 0, z), turned by `turn` degrees about
    // y: 0 faces -z (a wall behind), 180 faces +z (in front), 90 faces -x (right), -90 left.
    quvavr::MeshNode* AddRoomWall(float x, float z, float turn, float length = 40.0f)
    {
        quvavr::MeshNode* wall = AddWall(0.0f);
        wall->setScale({length / 4.0f, 10.0f, 1.0f});
        wall->setRotation({0, turn, 0});
        wall->setPosition({x, 0, z});
        wall->updateAbsolutePosition();
        return wall;
    }

    quvavr::MeshNode* AddStandingModel(float x = 0.0f, float z = 0.0f)
    {
        quvavr::MeshNode* model = AddModel(ModelMin, ModelMax);
        model->setPosition({x, 0, z});
        model->updateAbsolutePosition();
        controller.session.selection.node = model;
        return model;
    }

    std::string Report()
    {
        hostTexts.clear();
        EXPECT_TRUE(Run(protocol::CommandWallPositionReport));
        return hostTexts.empty() ? std::string() : hostTexts.back();
    }
};

TEST_F(WallDistancesTest, FreeStandingModelReportsAllFourWalls)
{
    AddStandingModel();
    AddRoomWall(0, -10.25f, 180);  // 800 in front
    AddRoomWall(0, 17.25f, 0);     // 1500 behind
    AddRoomWall(-5, 0, -90);       // 200 to the left
    AddRoomWall(12, 0, 90);        // 900 to the right
    EXPECT_EQ(Report(), "event:command=NodeWallPos&front=800&back=1500&left=200&right=900&width=600&length=450"
                        "&height=2000");
}

TEST_F(WallDistancesTest, AModelWhoseMeshLiesOffItsPositionIsMeasuredFromItsFootprint)
{
    // The same size as the others, its mesh 50 mm in front of and 30 mm left of its position:
    // measured where the plan puts it, as a model centred on its position is.
    quvavr::MeshNode* model = AddModel(ModelMin - vector3df(0.3f, 0, 0.5f), ModelMax - vector3df(0.3f, 0, 0.5f));
    controller.session.selection.node = model;
    AddRoomWall(0, -10.25f, 180);
    AddRoomWall(0, 17.25f, 0);
    AddRoomWall(-5, 0, -90);
    AddRoomWall(12, 0, 90);
    EXPECT_EQ(Report(), "event:command=NodeWallPos&front=800&back=1500&left=200&right=900&width=600&length=450"
                        "&height=2000");
}

TEST_F(WallDistancesTest, AgainstTheFrontWallSidesAreMeasuredAlongIt)
{
    // The front wall, 2150 mm long, touches the model's front face; a back wall and side walls
    // exist but are not measured.
    AddStandingModel(4.25f);
    AddRoomWall(0, -2.25f, 180, 21.5f);
    AddRoomWall(0, 10, 0);
    AddRoomWall(-20, 0, -90);
    AddRoomWall(20, 0, 90);
    EXPECT_EQ(Report(), "event:command=NodeWallPos&front=0&left=1200&right=350&width=600&length=450&height=2000");
}

TEST_F(WallDistancesTest, NothingIsSentWithoutAWallOrAPlainModel)
{
    quvavr::MeshNode* model = AddStandingModel();
    EXPECT_EQ(NodeWallPositionText(controller.session, *model), "");
    EXPECT_EQ(Report(), "");  // not even the size

    AddRoomWall(0, 17.25f, 0);
    quvavr::SetNodeKind(model, NodeKindOpening);
    EXPECT_EQ(Report(), "");
    quvavr::SetNodeKind(model, NodeKindModelAlias);  // read as a plain model
    EXPECT_EQ(Report(), "event:command=NodeWallPos&back=1500&width=600&length=450&height=2000");
}

TEST_F(WallDistancesTest, SizesAreCutAndDistancesRoundedHalfUp)
{
    // 599.9 mm wide; the wall 812.5 mm behind its footprint (binary-exact in scene units).
    quvavr::MeshNode* model = AddModel({0, 0, 0}, {5.999f, 1, 1});
    AddRoomWall(0, 8.625f, 0);
    EXPECT_EQ(NodeWallPositionText(controller.session, *model), "back=813&width=599&length=100&height=100");
}

TEST_F(WallDistancesTest, SetDistanceMovesTowardsOrAlongTheWalls)
{
    struct Case {
        const char* name;
        int side;
        const char* dis;
        const char* key;       // the report's value that must become `dis`
        const char* against;   // the wall the model stands against, if any
    };
    const Case cases[] = {
        {"back wall", 1, "600", "back", nullptr},
        {"front wall", 2, "250", "front", nullptr},
        {"left wall of a free model", 3, "500", "left", nullptr},
        {"right wall of a free model", 4, "300", "right", nullptr},
        {"left along the back wall", 3, "1600", "left", "back"},
        {"right along the back wall", 4, "1500", "right", "back"},
        {"left along the front wall", 3, "400", "left", "front"},
        {"right along the front wall", 4, "900", "right", "front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            controller.Engine()->Extras().RemoveNode(node);
        controller.session.document.nodeList.clear();
        controller.session.document.structureList.clear();
        const float z = !c.against ? 0.0f : std::string_view(c.against) == "back" ? 7.75f : -8.0f;
        quvavr::MeshNode* model = AddStandingModel(0, z);
        AddRoomWall(0, -10.25f, 180);
        AddRoomWall(0, 10, 0);
        AddRoomWall(-5, 0, -90);
        AddRoomWall(12, 0, 90);
        const vector3df rotation = model->getRotation();
        const float height = model->getPosition().Y;
        EXPECT_TRUE(Run(protocol::CommandSetWallDistance, "type=" + std::to_string(c.side) + "&dis=" + c.dis));
        const std::string text = NodeWallPositionText(controller.session, *model);
        EXPECT_EQ(GetRecordValue(c.key, text), c.dis) << text;
        if (c.against) {  // still against the wall, moved along it
            EXPECT_EQ(GetRecordValue(c.against, text), "0") << text;
        }
        EXPECT_TRUE(model->getRotation().equals(rotation));
        EXPECT_FLOAT_EQ(model->getPosition().Y, height);
    }
}

TEST_F(WallDistancesTest, SetDistanceWithoutThatWallMovesNothing)
{
    quvavr::MeshNode* model = AddStandingModel();
    AddRoomWall(0, 10, 0);  // behind only
    for (const int side : {2, 3, 4, 5}) {
        SCOPED_TRACE(side);
        EXPECT_FALSE(SetNodeWallDistance(controller.session, *model, 3.0f, side));
        EXPECT_TRUE(model->getPosition().equals({0, 0, 0}));
    }
    EXPECT_TRUE(SetNodeWallDistance(controller.session, *model, 3.0f, 1));
    EXPECT_TRUE(model->getPosition().equals({0, 0, 4.75f}, 1e-4f));
}

TEST_F(WallDistancesTest, ClearancesKeepTheObjectsOwnSides)
{
    // A wall 4 long turned half round: its minimum end lies at world +x, past the object's right
    // face; each side still runs to the wall's end beyond it, laid on the wall's face at the left
    // face's height.
    quvavr::MeshNode* wall = AddRoomWall(0, -2, 180, 4.0f);
    wall->setScale({1, 1, 1});
    wall->updateAbsolutePosition();
    const vector3df leftFace{-0.25f, 0.5f, 0};
    const vector3df rightFace{0.5f, 0.5f, 0};
    const auto clearances = MeasureSideClearances(*wall, leftFace, rightFace);
    ASSERT_TRUE(clearances);
    EXPECT_TRUE(clearances->leftEnd.equals({-2, 0.5f, -2}, 1e-5f));
    EXPECT_TRUE(clearances->leftPoint.equals({-0.25f, 0.5f, -2}, 1e-5f));
    EXPECT_TRUE(clearances->rightEnd.equals({2, 0.5f, -2}, 1e-5f));
    EXPECT_TRUE(clearances->rightPoint.equals({0.5f, 0.5f, -2}, 1e-5f));
    EXPECT_EQ(NodeSideClearanceText(*clearances), "left=175&right=150");

    wall->setScale({0, 1, 1});  // no inverse
    wall->updateAbsolutePosition();
    EXPECT_FALSE(MeasureSideClearances(*wall, leftFace, rightFace));
}

TEST_F(WallDistancesTest, AlongTheWallAPartitionOnItEndsTheSide)
{
    // Against a back wall 4000 mm long that runs on past a partition standing on it 900 mm to
    // the model's right: the right side ends at the partition, the left one at the wall's end.
    quvavr::MeshNode* model = AddStandingModel(0, 7.75f);
    AddRoomWall(0, 10, 0);
    AddRoomWall(12, 0, 90);
    EXPECT_EQ(Report(), "event:command=NodeWallPos&back=0&left=1700&right=900&width=600&length=450&height=2000");

    // Moved along the wall to 300 from the partition.
    EXPECT_TRUE(Run(protocol::CommandSetWallDistance, "type=4&dis=300"));
    EXPECT_TRUE(model->getPosition().equals({6, 0, 7.75f}, 1e-4f));
}

}  // namespace
