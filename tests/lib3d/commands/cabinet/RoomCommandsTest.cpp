// The room-finishing cabinet commands on the null-driver room: the surround ceiling with its
// keys, defaults, outline and question, the skirting rebuilt after its question, the casing
// only round doors, windows and models, and the room resized to exact millimetres.
#include "tests/support/CabinetRoom.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <IGeometryCreator.h>

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

class RoomCommandsTest : public tests::support::CabinetRoom {
protected:
    void SetUp() override
    {
        CabinetRoom::SetUp();
        Build();
    }

    // The room, its nodes placed as a frame would place them.
    void Build()
    {
        BuildPlan();
        Place();
    }

    // Every listed node placed as a frame places it.
    void Place()
    {
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            node->updateAbsolutePosition();
    }

    irr::scene::ISceneNode* StructureOfKind(int kind)
    {
        for (irr::scene::ISceneNode* node : controller.session.document.structureList)
            if (quvavr::GetNodeKind(node) == kind)
                return node;
        return nullptr;
    }

    std::vector<irr::scene::ISceneNode*> NodesNamed(std::string_view part)
    {
        std::vector<irr::scene::ISceneNode*> found;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            if (Contains(node->getName(), part))
                found.push_back(node);
        return found;
    }

    int CountOfKind(int kind)
    {
        int count = 0;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            count += quvavr::GetNodeKind(node) == kind && !Listed(controller.session.document.structureList, node);
        return count;
    }

    std::vector<std::string> Questions()
    {
        std::vector<std::string> texts;
        for (const ui::UiRecord& record : ui.Records()) {
            EXPECT_EQ(record.message.caption, "软件提示");
            EXPECT_EQ(record.message.icon, ui::Icon::Information);
            texts.push_back(record.message.text);
        }
        return texts;
    }
};

TEST_F(RoomCommandsTest, SurroundCeilingTakesItsKeysOrTheirDefaults)
{
    struct Case {
        const char* text;
        // The band's thickness and depth (mm) as built: the room's outline runs so that the
        // depth changes its sign to lie inside.
        const char* info;
        float drop;         // the band's top below the ceiling
        int downlights;     // over the 3400 x 2400 mm line half the depth inside the room
        int cornices;
    };
    const Case cases[] = {
        {"", "thdepth=-600&ththick=200", 2.0f, 0, 0},
        // 2000 mm apart: no segment is two spacings long, so one light at each corner.
        {"toplight=1", "thdepth=-600&ththick=200", 2.0f, 4, 0},
        {"toplight=1&lightdis=1000&thdepth=&ththick=", "thdepth=-600&ththick=200", 2.0f, 10, 0},
        {"ththick=150&thdepth=800&topline=1&toplight=0", "thdepth=-800&ththick=150", 1.5f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Build();
        irr::scene::ISceneNode* ceiling = StructureOfKind(NodeKindCeiling);
        ASSERT_NE(ceiling, nullptr);
        controller.session.selection.node = ceiling;
        const int cornicesBefore = CountOfKind(NodeKindCrownLine);
        EXPECT_TRUE(controller.SceneCommand(protocol::CommandSurroundCeiling, c.text));

        const auto bands = NodesNamed("环绕吊顶");
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(quvavr::GetNodeText(bands[0], "Info"), c.info);
        const float top = ceiling->getPosition().Y - c.drop;
        EXPECT_NEAR(bands[0]->getPosition().Y, top, 1e-4);
        // The band lies inside the room's outline.
        const irr::core::aabbox3df room = WorldBox(*ceiling);
        const irr::core::aabbox3df band = WorldBox(*bands[0]);
        EXPECT_GE(band.MinEdge.X, room.MinEdge.X - 1e-3);
        EXPECT_LE(band.MaxEdge.X, room.MaxEdge.X + 1e-3);
        EXPECT_GE(band.MinEdge.Z, room.MinEdge.Z - 1e-3);
        EXPECT_LE(band.MaxEdge.Z, room.MaxEdge.Z + 1e-3);

        const auto lights = NodesNamed("筒灯");
        EXPECT_EQ(static_cast<int>(lights.size()), c.downlights);
        for (irr::scene::ISceneNode* light : lights)
            EXPECT_NEAR(WorldBox(*light).MinEdge.Y, top - 0.1f, 0.02f);
        EXPECT_EQ(CountOfKind(NodeKindCrownLine) - cornicesBefore, c.cornices);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(RoomCommandsTest, SurroundCeilingWithoutOutlineFollowsTheCeilingsBox)
{
    irr::scene::ISceneNode* ceiling = StructureOfKind(NodeKindCeiling);
    ASSERT_NE(ceiling, nullptr);
    controller.session.selection.node = ceiling;
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandSurroundCeiling, ""));
    const std::string fromOutline = quvavr::GetNodeText(NodesNamed("环绕吊顶").front(), "ObjData");

    Build();
    ceiling = StructureOfKind(NodeKindCeiling);
    const int index = controller.session.document.surfaceRecordList.IndexOfSurfaceRecord(ceiling);
    if (index >= 0)
        controller.session.document.surfaceRecordList[static_cast<std::size_t>(index)].outlineText.clear();
    controller.session.selection.node = ceiling;
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandSurroundCeiling, ""));
    // The band is built along the same corners, run the same way.
    EXPECT_EQ(quvavr::GetNodeText(NodesNamed("环绕吊顶").front(), "ObjData"), fromOutline);
    EXPECT_NE(index, -1);
}

TEST_F(RoomCommandsTest, SkirtingIsRebuiltOnYesAndKeptOnNo)
{
    irr::scene::ISceneNode* wall = StructureOfKind(NodeKindWall);
    ASSERT_NE(wall, nullptr);
    // A wall without skirting gets it without a question.
    controller.session.selection.node = wall;
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRebuildSkirting, ""));
    Place();
    const int skirting = CountOfKind(NodeKindSkirting);
    ASSERT_GT(skirting, 0);
    EXPECT_TRUE(ui.Records().empty());

    ui.AnswerMessageBox(ui::Answer::No);
    EXPECT_FALSE(controller.SceneCommand(protocol::CommandRebuildSkirting, ""));
    EXPECT_EQ(CountOfKind(NodeKindSkirting), skirting);
    ui.AnswerMessageBox(ui::Answer::Yes);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRebuildSkirting, ""));
    // The wall's own skirting is replaced, not doubled.
    EXPECT_EQ(CountOfKind(NodeKindSkirting), skirting);
    EXPECT_EQ(Questions(), (std::vector<std::string>(2, "墙面中已经有踢脚，是否重建？")));
}

TEST_F(RoomCommandsTest, WrongSelectionsOnlyDraw)
{
    irr::scene::ISceneNode* wall = StructureOfKind(NodeKindWall);
    const std::size_t listed = controller.session.document.nodeList.size();
    struct Case {
        irr::scene::ISceneNode* selected;
        int id;
    };
    const Case cases[] = {
        {wall, protocol::CommandSurroundCeiling},
        {wall, protocol::CommandOpeningCasing},
        {StructureOfKind(NodeKindCeiling), protocol::CommandRebuildSkirting},
        {nullptr, protocol::CommandSurroundCeiling},
        {nullptr, protocol::CommandOpeningCasing},
        {nullptr, protocol::CommandRebuildSkirting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        controller.session.selection.node = c.selected;
        EXPECT_TRUE(controller.SceneCommand(c.id, "SectFile=\\frame.xml"));
        EXPECT_EQ(controller.session.document.nodeList.size(), listed);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(RoomCommandsTest, CasingGoesRoundAModelOnceAndNeedsItsSection)
{
    irr::scene::IMesh* cube = Scene().getGeometryCreator()->createCubeMesh({8, 20, 1});
    irr::scene::ISceneNode* model = quvavr::AddMeshNode(Scene(), cube, nullptr, 1, {0, 10, -14.5f});
    cube->drop();
    model->updateAbsolutePosition();
    controller.session.document.nodeList.push_back(model);
    controller.session.selection.node = model;
    const auto casings = [this] { return CountOfKind(NodeKindDoorCasing) + CountOfKind(NodeKindWindowCasing); };

    EXPECT_TRUE(controller.SceneCommand(protocol::CommandOpeningCasing, "SectFile=\\nowhere\\none.xml&FrameWidth=80"));
    EXPECT_EQ(casings(), 0);
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandOpeningCasing, ""));
    EXPECT_EQ(casings(), 1);
    // Built again: the old casing goes first.
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandOpeningCasing, "FrameWidth=80"));
    EXPECT_EQ(casings(), 1);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(RoomCommandsTest, RoomSizeTakesExactMillimetres)
{
    const RoomParamsRecord before = RoomParams;
    RoomParams.width = 40.0f;
    RoomParams.length = 30.0f;
    RoomParams.height = 28.0f;
    EXPECT_TRUE(controller.SceneCommand(protocol::CommandRoomSize, "RoomWidth=4050&RoomHeight=2755"));
    EXPECT_FLOAT_EQ(RoomParams.width, 40.5f);
    EXPECT_FLOAT_EQ(RoomParams.length, 30.0f);
    EXPECT_FLOAT_EQ(RoomParams.height, 27.55f);
    // The shell follows: the ceiling at the new height.
    EXPECT_NEAR(WorldBox(*StructureOfKind(NodeKindCeiling)).MaxEdge.Y, 27.55f, 0.05f);
    RoomParams = before;
}

}  // namespace
}  // namespace lib3d::test
