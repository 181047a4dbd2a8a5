// A selected cabinet group shows its gaps to the sides of its bay ("L:", "R:", "F:" above, "B:"
// below; a side without a gap shows nothing, a trim nothing at all, an upward flap door hangs
// from its z); the cabinet body shows the whole cabinet's gaps along its wall to the next
// cabinet or the wall's end. The bay cabinet stands against the room's north wall 1000 mm from
// its first corner, another cabinet 3000 mm along; the camera looks at them from the room.
#include "BayCabinet.h"

#include "lib3d/cabinet/realise/CabinetDimensions.h"
#include "lib3d/cabinet/realise/GroupPlacementText.h"
#include "lib3d/cabinet/realise/WallSpans.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/SceneLineHits.h"

#include <ICameraSceneNode.h>

#include <string>
#include <utility>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;
using Labels = std::vector<std::pair<std::string, bool>>;

class CabinetDimensionsTest : public BayCabinetTest {
protected:
    void SetUp() override
    {
        BayCabinetTest::SetUp();
        camera = Scene().addCameraSceneNode(nullptr, PlanToScene(2000, 2900, 1600), PlanToScene(1800, 1000, 1200));
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        camera->render();
        wall = PickWallAlongLine(controller.session.document, {PlanToScene(2000, 1500, 1000), PlanToScene(2000, -500, 1000)});
        ASSERT_NE(wall, nullptr);
        const auto [first, second] = GetWallFloorEnds(Realiser(), *wall);
        corner = first;
        along = second - first;
        along.normalize();
    }

    // The cabinet against the north wall, `mm` along it, realised.
    void BuildOnWall(double mm = 1000)
    {
        BuildCabinet();
        const Vec3d plan = SceneToPlan(corner + along * static_cast<float>(mm * 0.01));
        cabinet->placement.PositionX = plan.x;
        cabinet->placement.PositionY = plan.y;
        cabinet->wallNode = wall;
        Realise(*cabinet);
    }

    // A bare composition `width` wide, `mm` along the north wall.
    void NeighbourAt(double mm, double width)
    {
        CComposeGroup& other = AddComposition("整体衣柜", "衣柜2");
        const Vec3d plan = SceneToPlan(corner + along * static_cast<float>(mm * 0.01));
        other.placement.PositionX = plan.x;
        other.placement.PositionY = plan.y;
        other.placement.SizeX = width;
        other.wallNode = wall;
    }

    template <class Measure>
    Labels SheetLabels(Measure measure)
    {
        DimensionSheet sheet(Scene(), camera);
        EXPECT_TRUE(measure(sheet));
        Labels labels;
        for (const DimensionItem& item : sheet.items)
            labels.emplace_back(item.label, item.visible);
        return labels;
    }

    // The labels a frame of the controller shows.
    std::vector<std::string> FrameLabels()
    {
        auto overlay = std::make_unique<quvavr::RecordingOverlay>();
        quvavr::RecordingOverlay& recording = *overlay;
        controller.SetFrameOverlay(std::move(overlay));
        const std::uint8_t redraw = RedrawEnabled;
        RedrawEnabled = 1;
        controller.RenderFrame();
        RedrawEnabled = redraw;
        std::vector<std::string> labels;
        for (const auto& item : recording.items) {
            if (item.kind == quvavr::RecordingOverlay::Kind::Text)
                labels.push_back(item.text);
        }
        return labels;
    }

    irr::scene::ICameraSceneNode* camera = nullptr;
    irr::scene::ISceneNode* wall = nullptr;
    vector3df corner, along;
};

TEST_F(CabinetDimensionsTest, GroupsShowTheirGapsToTheSidesOfTheirBay)
{
    BuildCabinet();
    // In front of the left bay, hanging from 1700 down to 1300: a flap door, then a plain group.
    // It stands before the shelf, so its bay reaches down to the body's bottom (18).
    CGuiGroup& flap = Place(*cabinet, "上翻门", {18, 582, 1700}, {473, 18, 400});
    Board(flap, "门板", {0, 0, 0}, {473, 18, 400});
    CGuiGroup& trim = Place(*cabinet, "角线", {0, 0, 2000}, {1000, 30, 80});
    Board(trim, "角线", {}, {1000, 30, 80});
    Realise(*cabinet);

    struct Case {
        const char* what;
        CGuiGroup* group;
        Labels labels;
    };
    const Case cases[] = {
        {"drawer on the bottom", drawer, {{"L:0", false}, {"R:0", false}, {"F:882", true}, {"B:0", false}}},
        {"shelf", leftShelf, {{"L:0", false}, {"R:0", false}, {"F:764", true}, {"B:882", true}}},
        {"flap door", &flap, {{"L:0", false}, {"R:0", false}, {"F:282", true}, {"B:1282", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SheetLabels([&](DimensionSheet& sheet) { return DrawPartBayDimensions(Realiser(), sheet, *c.group); }),
                  c.labels);
    }

    flap.GoodsType = "门";  // its top is then z + height, above the bay's top
    EXPECT_EQ(SheetLabels([&](DimensionSheet& sheet) { return DrawPartBayDimensions(Realiser(), sheet, flap); }),
              (Labels{{"L:0", false}, {"R:0", false}, {"F:118", false}, {"B:1682", true}}));

    DimensionSheet sheet(Scene(), camera);
    EXPECT_FALSE(DrawPartBayDimensions(Realiser(), sheet, trim));
    EXPECT_FALSE(DrawPartBayDimensions(Realiser(), sheet, *cabinet));
    EXPECT_TRUE(sheet.items.empty());
}

TEST_F(CabinetDimensionsTest, AWholeCabinetMeasuresTheFreeRunsBesideItAlongItsWall)
{
    BuildOnWall(1000);
    NeighbourAt(3000, 600);
    EXPECT_EQ(SheetLabels([&](DimensionSheet& sheet) { return DrawGroupNeighbourDimensions(Realiser(), sheet, *cabinet); }),
              (Labels{{"L:1000", true}, {"R:1000", true}}));

    std::vector<vector3df> points{{7, 7, 7}};
    ASSERT_TRUE(AppendPartSpanPoints(Realiser(), *cabinet, points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[1].getDistanceFrom(corner + vector3df(0, points[1].Y - corner.Y, 0)), 0.0, 1e-3);
    EXPECT_NEAR(points[1].getDistanceFrom(points[2]), 30.0, 1e-3);  // from the wall's corner to the neighbour

    // Standing free, away from every wall, it has none to measure along.
    cabinet->wallNode = nullptr;
    cabinet->placement.PositionY = 1000;
    DimensionSheet sheet(Scene(), camera);
    EXPECT_FALSE(DrawGroupNeighbourDimensions(Realiser(), sheet, *cabinet));
    EXPECT_FALSE(AppendPartSpanPoints(Realiser(), *cabinet, points));
    EXPECT_EQ(points.size(), 3u);
}

TEST_F(CabinetDimensionsTest, TheFrameMeasuresTheSelectedCabinetGroup)
{
    BuildOnWall(1000);
    NeighbourAt(3000, 600);
    irr::scene::ISceneNode* drawerBoard = drawer->Child(0)->sceneNode;
    irr::scene::ISceneNode* sideBoard = body->Child(1)->sceneNode;
    ASSERT_NE(drawerBoard, nullptr);
    ASSERT_NE(sideBoard, nullptr);

    struct Case {
        const char* what;
        irr::scene::ISceneNode* selected;
        irr::scene::ISceneNode* multi;
        int sceneMode;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"drawer picked as a group", nullptr, drawerBoard, 0, {"F:882"}},
        {"body picked as a group", nullptr, sideBoard, 0, {"L:1000", "R:1000"}},
        {"a board node selected", drawerBoard, nullptr, 0, {}},
        {"a board node in scene mode 8", drawerBoard, nullptr, 8, {"F:882"}},
        {"nothing selected", nullptr, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller.session.selection.node = c.selected;
        controller.session.selection.nodes.clear();
        if (c.multi)
            controller.session.selection.nodes.push_back(c.multi);
        controller.session.document.sceneMode = c.sceneMode;
        EXPECT_EQ(FrameLabels(), c.labels);
    }
    controller.session.selection.Clear();
}

TEST_F(CabinetDimensionsTest, APlacementTextHoldsTheGroupsPlaceInItsOwnUnits)
{
    BuildCabinet();
    drawer->placement.PositionY = 80.5;
    drawer->placement.RotationZ = 90;
    EXPECT_EQ(DescribeGroupPlacement(*drawer),
              "NodeID=" + PartNodeIDText(*drawer) + "&xpos=18&ypos=80.5&zpos=18&rot=90");
    EXPECT_NE(PartNodeIDText(*drawer), PartNodeIDText(*cabinet));
}

}  // namespace
}  // namespace lib3d::test
