// The bundled sample flat on the null driver: a wardrobe from either end of the bedroom's
// partition, whose faces run on into the walls it meets, starts at the room's corner, not inside
// the crossing wall; the plan, brought up to date from the 3D report, draws it in the room
// against the partition's face, as 3D builds it.
#include "CabinetTrees.h"

#include "lib3d/cabinet/realise/CompositionReport.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "planmovie/model/PlanUpdates.h"
#include "platform/fs/Files.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <algorithm>

namespace lib3d::test {
namespace {

// Plan units (20 mm): the living room and the bedroom either side of the partition.
struct RoomSide {
    const char* name;
    double planX, planY;  // a camera in the room, mm
    double left, right;   // the room's x extent; the partition's face is one of them
    double face;
};
constexpr double kRoomTop = 0, kRoomBottom = 150;
constexpr RoomSide kLivingRoom{"living room", 2000, 1500, 0, 200, 200};
constexpr RoomSide kBedroom{"bedroom", 5600, 1500, 210, 350, 210};
constexpr double kSlack = 0.5;  // 10 mm

class SampleFlatWardrobeTest : public CabinetTreeTest {
protected:
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        const auto text = platform::fs::ReadFile(std::string(PROGRAM_FOLDER) + "/samples/flat.txt");
        ASSERT_TRUE(text);
        flat = *text;
        controller.ClearScene();
        BuildSceneFromDescription(controller, flat);
    }

    irr::scene::ISceneNode* PartitionFace() const
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (quvavr::GetNodeKind(node) == NodeKindWall && quvavr::GetNodeText(node, "Qv2dName") == "卧室隔墙")
                return node;
        return nullptr;
    }

    void LookFrom(const RoomSide& room)
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, PlanToScene(room.planX, room.planY, 1500));
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
    }

    void ClearWardrobes()
    {
        while (!Lists().compositions.empty())
            (void)Realiser().DeleteComposition(*Lists().compositions.back(), false);
    }

    // The plan's wardrobe after the 3D report, as the plan editor draws it.
    std::optional<planmovie::PlanBox> PlanWardrobe()
    {
        planmovie::PlanDocument plan;
        planmovie::UndoStack undo;
        std::string error;
        EXPECT_TRUE(plan.Load(flat, error)) << error;
        const std::string report = PlanCompositionRecords(Realiser(), PROGRAM_FOLDER);
        EXPECT_TRUE(planmovie::ApplyObjectUpdates(plan, undo, report, error)) << error;
        for (const planmovie::PlanObject& object : plan.Objects())
            if (object.kind == planmovie::PlanKind::Composition)
                return object.shape.box;
        return std::nullopt;
    }

    std::string flat;
};

TEST_F(SampleFlatWardrobeTest, AWardrobeFromEitherEndOfThePartitionStandsInTheRoomInThePlan)
{
    struct Case {
        const RoomSide& room;
        const char* ends;  // PosType and Distance
    };
    const Case cases[] = {
        {kBedroom, "PosType=1&Distance=0"},
        {kBedroom, "PosType=2&Distance=0"},
        {kLivingRoom, "PosType=1&Distance=0"},
        {kLivingRoom, "PosType=2&Distance=0"},
    };
    irr::scene::ISceneNode* partition = PartitionFace();
    ASSERT_NE(partition, nullptr);
    const int wall = static_cast<int>(controller.Engine()->Extras().Nodes().HandleOf(partition).v);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room.name) + " " + c.ends);
        ClearWardrobes();
        LookFrom(c.room);
        ASSERT_TRUE(controller.SceneCommand(protocol::CommandWardrobe, "WallNodeID=" + std::to_string(wall)
                                                                           + "&XmlFile=\\定制产品\\整体衣柜\\两门衣柜.xml&Width=1200&"
                                                                           + c.ends));
        const std::optional<planmovie::PlanBox> box = PlanWardrobe();
        ASSERT_TRUE(box);
        const std::vector<planmovie::PlanPoint> corners = box->Corners();
        const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        EXPECT_GE(minX, c.room.left - kSlack);
        EXPECT_LE(maxX, c.room.right + kSlack);
        EXPECT_GE(minY, kRoomTop - kSlack);
        EXPECT_LE(maxY, kRoomBottom + kSlack);
        // Its back on the partition's face, one end in the room's corner.
        EXPECT_NEAR(c.room.face == c.room.left ? minX : maxX, c.room.face, kSlack);
        EXPECT_TRUE(std::abs(minY - kRoomTop) < kSlack || std::abs(maxY - kRoomBottom) < kSlack)
            << minY << " " << maxY;
    }
}

}  // namespace
}  // namespace lib3d::test
