// Every frame shows the selection's distances as red arrow lines with labels in whole
// millimetres: a standing model to the walls its probes meet (along the wall it stands against
// instead of to the side walls), a camera marker to its wall's ends and the floor. A line shows
// only where its far end is on the screen; the camera's lines need both ends there. A frame of
// the null driver is 800 x 600 pixels; the camera looks down into the room from above.
#include "tests/lib3d/commands/CommandScene.h"

#include "lib3d/cabinet/realise/DimensionOverlay.h"
#include "lib3d/commands/selection/WallDistances.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/FrameOverlay.h"
#include "quvavr/NodeFields.h"

#include <string>
#include <vector>

namespace {

using namespace lib3d;
using irr::core::vector3df;
using OverlayKind = quvavr::RecordingOverlay::Kind;

// A 600 x 450 x 2000 mm model (x, z, y) standing on the floor with its box centre over x = 0.
const vector3df StandingMin{-3.0f, 0.0f, -2.25f};
const vector3df StandingMax{3.0f, 20.0f, 2.25f};

class NodeDimensionsTest : public test::CommandScene {
protected:
    void SetUp() override
    {
        CommandScene::SetUp();
        auto overlay = std::make_unique<quvavr::RecordingOverlay>();
        recording = overlay.get();
        controller.SetFrameOverlay(std::move(overlay));
        LookFrom({0, 80, -30}, {0, 0, 0});
    }

    void LookFrom(vector3df eye, vector3df target)
    {
        controller.session.document.mainCamera->setPosition(eye);
        controller.session.document.mainCamera->setTarget(target);
        RefreshCamera();
    }

    // A wall of the room in its own frame (x along it, the face at z = 0 facing -z), `length`
    // long and 30 high, its centre at (x, 0, z), turned by `turn` about y: 0 faces -z (behind),
    // 180 +z (in front), 90 -x (right), -90 +x (left).
    quvavr::MeshNode* AddRoomWall(float x, float z, float turn, float length = 40.0f)
    {
        quvavr::MeshNode* wall = AddWall(0.0f);
        wall->setScale({length / 4.0f, 10.0f, 1.0f});
        wall->setRotation({0, turn, 0});
        wall->setPosition({x, 0, z});
        wall->updateAbsolutePosition();
        return wall;
    }

    quvavr::MeshNode* AddStandingModel(float x, float z)
    {
        quvavr::MeshNode* model = AddModel(StandingMin, StandingMax);
        model->setPosition({x, 0, z});
        model->updateAbsolutePosition();
        controller.session.selection.node = model;
        return model;
    }

    // The labels of the last frame, in drawing order.
    std::vector<std::string> FrameLabels()
    {
        controller.RenderFrame();
        std::vector<std::string> labels;
        for (const auto& item : recording->items) {
            if (item.kind == OverlayKind::Text)
                labels.push_back(item.text);
        }
        return labels;
    }

    // The labels the measure put on a sheet of the current camera, with whether each shows.
    template <class Measure>
    std::vector<std::pair<std::string, bool>> SheetLabels(Measure measure)
    {
        DimensionSheet sheet(Scene(), Scene().getActiveCamera());
        measure(sheet);
        std::vector<std::pair<std::string, bool>> labels;
        for (const DimensionItem& item : sheet.items)
            labels.emplace_back(item.label, item.visible);
        return labels;
    }

    quvavr::RecordingOverlay* recording = nullptr;
};

TEST_F(NodeDimensionsTest, AgainstTheBackWallTheSidesAreMeasuredAlongIt)
{
    // Touching the back wall, 2 right of its middle: along it to the side walls standing on it,
    // 400 to the left one and 700 to the right one, not on through them to the wall's ends.
    AddStandingModel(2, 7.75f);
    AddRoomWall(0, -10.25f, 180);
    AddRoomWall(0, 10, 0);
    AddRoomWall(-5, 0, -90);
    AddRoomWall(12, 0, 90);
    EXPECT_EQ(FrameLabels(), (std::vector<std::string>{"F:1575", "B:0", "L:400", "R:700"}));

    ASSERT_EQ(recording->items.size(), 8u);
    for (std::size_t i = 0; i < recording->items.size(); i += 2) {
        const auto& line = recording->items[i];
        const auto& label = recording->items[i + 1];
        ASSERT_EQ(line.kind, OverlayKind::ArrowLine);
        EXPECT_EQ(line.colour, irr::video::SColor(0xFFFF0000));
        EXPECT_EQ(line.width, 1.0f);
        EXPECT_EQ(label.font.family, "Times New Roman");
        EXPECT_EQ(label.font.points, 10.0f);
        EXPECT_EQ(label.colour, irr::video::SColor(0xFFFF0000));
        EXPECT_EQ(label.at, irr::core::position2di((line.at.X + line.to.X) / 2, (line.at.Y + line.to.Y) / 2));
    }
}

TEST_F(NodeDimensionsTest, WallsWithinTheProbesReachAreMeasured)
{
    struct Case {
        const char* what;
        float behind;  // where the wall behind stands
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"all four walls", 17.25f, {"F:800", "B:1500", "L:200", "R:900"}},
        {"the wall behind beyond 1000", 1001.0f, {"F:800", "L:200", "R:900"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            controller.Engine()->Extras().RemoveNode(node);
        controller.session.document.nodeList.clear();
        controller.session.document.structureList.clear();
        AddStandingModel(0, 0);
        AddRoomWall(0, -10.25f, 180);
        AddRoomWall(0, c.behind, 0, 2400.0f);
        AddRoomWall(-5, 0, -90);
        AddRoomWall(12, 0, 90);
        EXPECT_EQ(FrameLabels(), c.labels);
    }
}

// A guide stops at the first other piece in its way, a model or a cabinet's board, and says the
// distance to it; a piece above the guide, or one that overlaps the object at the guide's start,
// does not stop it.
TEST_F(NodeDimensionsTest, AGuideStopsAtTheFirstPieceInItsWay)
{
    struct Case {
        const char* what;
        vector3df min, max;  // the other piece's box in the room
        int kind;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"a wardrobe between the back and its wall", {-6, 0, 10}, {6, 22, 16}, NodeKindModel,
         {"F:800", "B:775", "L:200", "R:900"}},
        {"a board on the right", {6, 0, -3}, {6.2f, 20, 3}, NodeKindCabinetBoard, {"F:800", "B:1500", "L:200", "R:300"}},
        {"a shelf above the guide", {-6, 14, 5}, {6, 15, 8}, NodeKindModel, {"F:800", "B:1500", "L:200", "R:900"}},
        {"a piece overlapping the left side", {-3.5f, 0, -1}, {-2.5f, 20, 1}, NodeKindModel,
         {"F:800", "B:1500", "L:200", "R:900"}},
    };
    quvavr::MeshNode* model = AddStandingModel(0, 0);
    AddRoomWall(0, -10.25f, 180);
    AddRoomWall(0, 17.25f, 0, 2400.0f);
    AddRoomWall(-5, 0, -90);
    AddRoomWall(12, 0, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quvavr::MeshNode* piece = AddModel(c.min, c.max);
        quvavr::SetNodeKind(piece, c.kind);
        controller.session.selection.node = model;
        EXPECT_EQ(FrameLabels(), c.labels);
        std::erase(controller.session.document.nodeList, piece);
        controller.Engine()->Extras().RemoveNode(piece);
    }
}

// Along the wall an object stands against, the run stops at a piece beside it at the depth of its
// middle, one that stands off the wall too; the wall distances the 离墙距离 window shows stay
// those to the walls.
TEST_F(NodeDimensionsTest, ARunAlongTheWallStopsAtAPieceBesideTheObject)
{
    quvavr::MeshNode* model = AddStandingModel(2, 7.75f);
    AddRoomWall(0, -10.25f, 180);
    AddRoomWall(0, 10, 0);
    AddRoomWall(-5, 0, -90);
    AddRoomWall(12, 0, 90);
    AddModel({-4, 0, 4}, {-2, 15, 9.5f});
    controller.session.selection.node = model;
    EXPECT_EQ(FrameLabels(), (std::vector<std::string>{"F:1575", "B:0", "L:100", "R:700"}));
    const std::string distances = NodeWallPositionText(controller.session, *model);
    EXPECT_EQ(GetRecordValue("left", distances), "400") << distances;
}

TEST_F(NodeDimensionsTest, AnOffScreenHitShowsNoLineButStillTellsTheWallItStandsAgainst)
{
    quvavr::MeshNode* model = AddStandingModel(2, 7.75f);
    AddRoomWall(0, -10.25f, 180);
    AddRoomWall(0, 10, 0);
    AddRoomWall(-5, 0, -90);
    LookFrom({0, 10, -40}, {0, 10, -80});  // looking away from the room
    const auto labels = SheetLabels([&](DimensionSheet& sheet) {
        DrawNodeWallDimensions(sheet, controller.session.document, *model);
    });
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, bool>>{
                          {"F:1575", false}, {"B:0", false}, {"L:400", false}, {"R:1500", false}}));
    EXPECT_TRUE(FrameLabels().empty());
}

TEST_F(NodeDimensionsTest, TheSelectionsKindDecidesWhatIsMeasured)
{
    quvavr::MeshNode* model = AddStandingModel(0, 0);
    AddRoomWall(0, 17.25f, 0);
    const std::vector<std::string> back{"B:1500"};
    struct Case {
        const char* what;
        int kind;
        const char* name;
        bool structure;
        int sceneMode;
        bool measured;
    };
    const Case cases[] = {
        {"plain model", NodeKindModel, "model.3ds", false, 0, true},
        {"kind 10", NodeKindModelAlias, "model.3ds", false, 0, true},
        {"scene mode 8", NodeKindModel, "model.3ds", false, 8, false},
        {"opening", NodeKindOpening, "model.3ds", false, 0, false},
        {"a ceiling of its own", NodeKindCeiling, "吊顶1", false, 0, true},
        {"the room's ceiling", NodeKindCeiling, "吊顶1", true, 0, false},
        {"surrounding ceiling", NodeKindCeiling, "环绕吊顶1", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quvavr::SetNodeKind(model, c.kind);
        model->setName(c.name);
        controller.session.document.structureList = {controller.session.document.structureList.front()};
        if (c.structure)
            controller.session.document.structureList.push_back(model);
        controller.session.document.sceneMode = c.sceneMode;
        EXPECT_EQ(FrameLabels(), c.measured ? back : std::vector<std::string>{});
    }

    // A ceiling only while the room camera looks.
    quvavr::SetNodeKind(model, NodeKindCeiling);
    model->setName("吊顶1");
    controller.session.document.structureList.resize(1);
    controller.session.document.sceneMode = 0;
    irr::scene::ICameraSceneNode* other = Scene().addCameraSceneNode(nullptr, {0, 80, -30}, {0, 0, 0}, -1, true);
    EXPECT_TRUE(FrameLabels().empty());
    Scene().setActiveCamera(controller.session.document.mainCamera);
    other->remove();
    EXPECT_EQ(FrameLabels(), back);
}

TEST_F(NodeDimensionsTest, ACameraMarkerMeasuresItsWallsEndsAndItsHeight)
{
    AddModel({0, 0, 0}, {1, 1, 1});  // a frame needs a listed node
    AddRoomWall(0, 10, 0);
    irr::scene::ICameraSceneNode* marker = Scene().addCameraSceneNode(nullptr, {2, 12, 7}, {2, 12, 20}, -1, false);
    quvavr::SetNodeKind(marker, NodeKindCamera);
    marker->setName("相机1");
    marker->updateAbsolutePosition();
    controller.session.selection.node = marker;
    // Horizontally to the wall's ends (-20, 10) and (20, 10), and 12 over its base.
    EXPECT_EQ(FrameLabels(), (std::vector<std::string>{"2220", "1825", "1200"}));
    for (const auto& item : recording->items) {
        if (item.kind == OverlayKind::ArrowLine) {
            EXPECT_EQ(item.at, Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition({2, 12, 7}));
        }
    }

    // Seen from beside it, the wall's left end lies behind the camera: that line is left out.
    LookFrom({-10, 12, 0}, {10, 12, 0});
    EXPECT_EQ(FrameLabels(), (std::vector<std::string>{"1825", "1200"}));

    // No wall within 5, or the marker is the camera looking.
    LookFrom({0, 80, -30}, {0, 0, 0});
    marker->setPosition({2, 12, 4.9f});
    marker->updateAbsolutePosition();
    EXPECT_TRUE(FrameLabels().empty());
    marker->setPosition({2, 12, 7});
    marker->updateAbsolutePosition();
    EXPECT_EQ(FrameLabels().size(), 3u);
    Scene().setActiveCamera(marker);
    EXPECT_TRUE(FrameLabels().empty());
    Scene().setActiveCamera(controller.session.document.mainCamera);
}

}  // namespace
