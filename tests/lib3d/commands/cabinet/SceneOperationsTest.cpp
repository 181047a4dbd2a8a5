// The small scene operations on a null-driver controller with nodes made by code: screen boxes
// keep their corners' order, the room shell is stretched from each surface's own box, the
// objects under a ceiling, plan names swapped through one done list, and the line picture
// leaves every model material, display flag, switch and the background as they were.
#include "lib3d/commands/view/Background.h"
#include "lib3d/commands/cabinet/SceneOperations.h"
#include "lib3d/session/SessionCabinetHost.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/cabinet/realise/CabinetTrees.h"

#include <ICameraSceneNode.h>
#include <IGeometryCreator.h>
#include <IMeshSceneNode.h>

#include <functional>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using irr::core::vector3df;

// A node that runs a check while a frame draws it.
class FrameProbeNode : public irr::scene::ISceneNode {
public:
    // ISceneNode's constructor puts the node under the scene root, which grabs it, so dropping the
    // reference from new leaves the scene as the owner. The returned pointer lasts as long as the
    // node stays in the scene.
    static FrameProbeNode* AddTo(irr::scene::ISceneManager& scene, std::function<void()> probe)
    {
        auto* node = new FrameProbeNode(scene, std::move(probe));
        node->drop();
        return node;
    }
    // Registering for the solid pass is what makes the scene manager call render() during a frame;
    // without it the probe would not run.
    void OnRegisterSceneNode() override
    {
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { probe(); }
    const irr::core::aabbox3df& getBoundingBox() const override { return box; }

private:
    FrameProbeNode(irr::scene::ISceneManager& scene, std::function<void()> check)
        : ISceneNode(scene.getRootSceneNode(), &scene, -1), probe(std::move(check))
    {
    }
    std::function<void()> probe;
    irr::core::aabbox3df box{0, 0, 0, 0, 0, 0};
};

class SceneOperationsTest : public CabinetTreeTest {
protected:
    // The base fixture comes first because the context is put together from its controller, and
    // the host before the context because the context is built from *host. The pick function stays
    // empty: these tests hand over nodes and names directly.
    void SetUp() override
    {
        CabinetTreeTest::SetUp();
        host = std::make_unique<SessionCabinetHost>(controller.session);
        context = std::make_unique<CabinetCommandContext>(CabinetCommandContext{
            *host, controller.session, controller.session.cabinet, controller.session.selection, &controller.Engine()->Extras(), {}, false});
    }

    // A listed cube mesh of size 2 (local box -1 to 1) of the kind; `structure` puts it in the room shell.
    irr::scene::ISceneNode* Cube(int kind, const vector3df& at, bool structure = false, float rotationY = 0)
    {
        irr::scene::IMesh* cube = Scene().getGeometryCreator()->createCubeMesh({2, 2, 2});
        irr::scene::ISceneNode* node = quvavr::AddMeshNode(Scene(), cube, nullptr, 1, at, {0, rotationY, 0});
        cube->drop();
        quvavr::SetNodeKind(node, kind);
        // Irrlicht otherwise refreshes the absolute transformation while a frame is animated; the
        // tests that draw no frame need the position and turn in it now.
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        if (structure)
            controller.session.document.structureList.push_back(node);
        return node;
    }

    // Declared before the context made from it, so that it is destroyed after it.
    std::unique_ptr<SessionCabinetHost> host;
    std::unique_ptr<CabinetCommandContext> context;
};

struct ScreenPoints {
    int minX, minY, maxX, maxY;
};

// Fields that sscanf cannot read stay 0, and a count other than 4 fails the test with the whole
// text shown, so a malformed answer does not pass for a box at the origin.
ScreenPoints ReadScreenBox(const std::string& text)
{
    ScreenPoints p{};
    EXPECT_EQ(std::sscanf(text.c_str(), "MinPoint=%d,%d&MaxPoint=%d,%d", &p.minX, &p.minY, &p.maxX, &p.maxY), 4)
        << text;
    return p;
}

TEST_F(SceneOperationsTest, ScreenBoxCornersKeepTheirOrderWhenTheNodeIsTurned)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 0, -10}, {0, 0, 0});
    camera->render();  // its view matrix
    // The camera looks along +z, so x grows to the right, and the box's minimum corner is (-1, -1,
    // -1). A turn about Y gives x' = x cos + z sin: at 90 that corner has x' = z = -1 and stays
    // left; at 180 x' = -x = 1 and at -90 x' = -z = 1, so it lands on the right. Sorting the
    // projected corners would make minLeft true in all four cases.
    const struct {
        float turn;
        bool minLeft;
    } cases[] = {{0, true}, {90, true}, {180, false}, {-90, false}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.turn);
        irr::scene::ISceneNode* node = Cube(NodeKindModel, {0, 0, 0}, false, tc.turn);
        const ScreenPoints p = ReadScreenBox(NodeScreenBoxText(*node));
        EXPECT_EQ(p.minX < p.maxX, tc.minLeft);
        EXPECT_GT(p.minY, p.maxY);  // the box's bottom is lower on the screen whatever the turn
        // minX < maxX is also false for equal values, so this rules out a box without width where
        // the corners are expected reversed.
        EXPECT_NE(p.minX, p.maxX);
    }
}

TEST_F(SceneOperationsTest, RoomShellStretchesEachSurfaceFromItsOwnBox)
{
    controller.session.document.structureList.clear();
    irr::scene::ISceneNode* floor = Cube(NodeKindFloor, {1, 5, 2}, true);
    irr::scene::ISceneNode* ceiling = Cube(NodeKindCeiling, {0, 9, 0}, true);
    irr::scene::ISceneNode* north = Cube(NodeKindWall, {3, 4, -7}, true, 0);
    irr::scene::ISceneNode* south = Cube(NodeKindWall, {0, 4, 1}, true, 180);
    irr::scene::ISceneNode* east = Cube(NodeKindWall, {0, 4, 5}, true, 90);  // at x = 0: the positive side
    irr::scene::ISceneNode* west = Cube(NodeKindWall, {-2, 4, 5}, true, -90);
    // A turn of 45 is neither 0 nor 180, so this wall is expected to go with the east and west
    // ones: it is stretched along the room's length, and its x of -1 sends it to -20.
    irr::scene::ISceneNode* slanted = Cube(NodeKindWall, {-1, 4, 0}, true, 45);
    irr::scene::ISceneNode* other = Cube(NodeKindModel, {1, 1, 1}, true);
    // A surface without extent keeps its scale rather than taking an infinite one.
    irr::scene::IMesh* line = Scene().getGeometryCreator()->createCubeMesh({0, 2, 0});
    // This mesh has no x or z extent to divide 40 and 30 by; only its height changes, from 3 to 0.
    irr::scene::ISceneNode* flat = quvavr::AddMeshNode(Scene(), line, nullptr, 1, {0, 3, 0});
    line->drop();
    quvavr::SetNodeKind(flat, NodeKindFloor);
    controller.session.document.structureList.push_back(flat);
    RoomParamsRecord room;
    room.width = 40;
    room.length = 30;
    room.height = 28;

    // Each scale is the room's size over the cube's 2: 40 / 2 = 20, 30 / 2 = 15, 28 / 2 = 14, with
    // the thickness left at 1. The floor goes to y 0 and the ceiling to 28, keeping x and z. Walls
    // keep y and move out by half the room on the side where they stand: z to 15 or -15 for turns
    // 0 and 180, x to 20 or -20 for the others.
    const struct {
        irr::scene::ISceneNode* node;
        vector3df scale;
        vector3df position;
    } expected[] = {
        {floor, {20, 1, 15}, {1, 0, 2}},   {ceiling, {20, 1, 15}, {0, 28, 0}},
        {north, {20, 14, 1}, {3, 4, -15}}, {south, {20, 14, 1}, {0, 4, 15}},
        {east, {15, 14, 1}, {20, 4, 5}},   {west, {15, 14, 1}, {-20, 4, 5}},
        {slanted, {15, 14, 1}, {-20, 4, 0}}, {other, {1, 1, 1}, {1, 1, 1}},
        {flat, {1, 1, 1}, {0, 0, 0}},
    };
    // A second resize from the stretched shell gives the same shell.
    for (int pass = 0; pass < 2; ++pass) {
        // A scale multiplied onto the old one would pass the first round but give 20 * 20 = 400 in
        // the second.
        ResizeRoomShell(controller.session.document, room);
        for (const auto& e : expected) {
            SCOPED_TRACE(std::to_string(pass) + " kind " + std::to_string(quvavr::GetNodeKind(e.node)) + " turn " +
                         std::to_string(e.node->getRotation().Y));
            EXPECT_EQ(e.node->getScale(), e.scale);
            EXPECT_EQ(e.node->getPosition(), e.position);
        }
    }
}

TEST_F(SceneOperationsTest, CeilingObjectsAreThoseUnderTheGivenCeiling)
{
    controller.session.document.structureList.clear();
    irr::scene::ISceneNode* ceiling = Cube(NodeKindCeiling, {0, 29, 0}, true);
    // Cube refreshed the transformation before this scale was set, so it is refreshed again below.
    // The ceiling then covers x -20 to 20 and z -15 to 15, with its underside at y 28.
    ceiling->setScale({20, 1, 15});
    ceiling->updateAbsolutePosition();
    irr::scene::ISceneNode* downlight = Cube(NodeKindModel, {2, 20, 2});
    downlight->setName("D:\\灯具\\筒灯.3ds");
    irr::scene::ISceneNode* cornice = Cube(NodeKindCrownLine, {0, 26, 0});
    irr::scene::ISceneNode* band = Cube(NodeKindLightBand, {-5, 26, 3});
    irr::scene::ISceneNode* chair = Cube(NodeKindModel, {0, 1, 0});  // a plain model is no ceiling object
    chair->setName("筒灯椅.3ds");
    Cube(NodeKindLightBand, {60, 26, 0});  // beside the ceiling: none above it
    Cube(NodeKindCeiling, {0, 35, 0});     // above the ceiling, outside the room shell

    std::vector<irr::scene::ISceneNode*> objects{chair};  // emptied first
    CollectCeilingObjects(controller.session, ceiling, objects);
    // The order counts too: the objects come as they stand in nodeList. The chair put in
    // beforehand is gone, and the band at x 60 lies beyond the ceiling's edge at 20.
    EXPECT_EQ(objects, (std::vector<irr::scene::ISceneNode*>{downlight, cornice, band}));
    // A node that is no ceiling gives an empty list, and the three objects from the call before do
    // not linger.
    CollectCeilingObjects(controller.session, chair, objects);
    EXPECT_TRUE(objects.empty());
}

TEST_F(SceneOperationsTest, RenamePairsSwapNamesThroughOneDoneList)
{
    const struct {
        const char* name;
        const char* afterSwap;
    } nodes[] = {{"A", "B"}, {"B", "A"}, {"", ""}, {"C", "C"}, {"整体衣柜1", "整体衣柜2"}};
    std::vector<irr::scene::ISceneNode*> made;
    for (const auto& n : nodes) {
        made.push_back(Cube(NodeKindModel, {0, 0, 0}));
        quvavr::SetNodeText(made.back(), "Qv2dName", n.name);
    }
    CComposeGroup& first = AddComposition("整体衣柜", "整体衣柜1");
    CComposeGroup& second = AddComposition("整体衣柜", "整体衣柜2");
    CComposeGroup& plain = AddComposition("整体衣柜", "A");

    // The list is shared by all the calls below. Without it, A to B followed by B to A would take
    // the first node back to A, and both nodes would end as A.
    RenameDoneList done;
    // The pair with an empty old name must not reach the unnamed node, which stays empty rather
    // than becoming X.
    for (const auto& [from, to] : {std::pair("A", "B"), std::pair("B", "A"), std::pair("", "X"),
                                   std::pair("整体衣柜1", "整体衣柜2"), std::pair("整体衣柜2", "整体衣柜1")})
        RenameQv2dName(*context, from, to, done);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(nodes[i].name);
        EXPECT_EQ(quvavr::GetNodeText(made[i], "Qv2dName"), nodes[i].afterSwap);
    }
    EXPECT_EQ(first.Qv2dName, "整体衣柜2");
    EXPECT_EQ(second.Qv2dName, "整体衣柜1");
    EXPECT_EQ(plain.Qv2dName, "A") << "compositions follow only wardrobe names";
    EXPECT_EQ(done.compositions.size(), 2u);
}

TEST_F(SceneOperationsTest, LinkPictureGivesEverythingBackButTheSelection)
{
    BuildPlan();
    CComposeGroup& wardrobe = AddComposition();
    CGuiGroup& body = AddGroup(wardrobe, "柜体");
    AddPart(body, "左侧板", 18, 600, 2400);
    ASSERT_EQ(Realiser().RealiseComposition(wardrobe, false), 1);
    irr::scene::ISceneNode* bar = Cube(NodeKindCabinetBar, {1, 1, 1});
    irr::scene::ISceneNode* chair = Cube(NodeKindModel, {2, 0, 2});
    // Values unlike a fresh material's, so that putting back defaults instead of the saved
    // materials would fail the comparison.
    quvavr::NodeMaterials(chair)[0].DiffuseColor = irr::video::SColor(0xFF102030);
    quvavr::NodeMaterials(chair)[0].MaterialName = "胡桃木";
    quvavr::NodeMaterials(bar)[0].Lighting = false;
    irr::scene::ISceneNode* cornice = Cube(NodeKindCrownLine, {0, 26, 0});
    quvavr::SetNodeSimplified(cornice, 1);

    irr::video::ITexture* picture = controller.Engine()->Driver().addTexture({4, 4}, "backdrop");
    controller.session.document.backdropTexture = picture;
    ReplaceSkyBox(controller.session, picture);
    irr::scene::ISceneNode* skyBox = controller.session.document.skyBox;
    ASSERT_NE(skyBox, nullptr);
    controller.session.selection.node = chair;
    quvavr::SetNodeSelected(chair, 1);
    controller.session.viewOptions.mapMode = 1;
    controller.session.options.modelMirrorsEnabled = 1;
    // Off while the cornice's own flag is 1, so the 0 expected at the end shows that the flag
    // follows this switch and is not put back to its earlier value.
    controller.session.options.simplifiedRender = 0;

    // Every model and bar material, in list order, and the flags of the others.
    const auto materials = [&] {
        // The materials are copied by value, so changes made for the picture do not reach the
        // snapshot taken before it.
        std::vector<quvavr::SMaterial> all;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList) {
            const int kind = quvavr::GetNodeKind(node);
            if (kind == NodeKindModel || kind == NodeKindCabinetBar)
                for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
                    all.push_back(material);
        }
        return all;
    };
    const std::vector<quvavr::SMaterial> before = materials();
    ASSERT_GE(before.size(), 2u);

    int frames = 0;
    // The changes last only during the call, so they are checked from inside its frame. The probe
    // holds this test's locals by reference and stays in the scene, so frames may be drawn only
    // while the test body runs.
    FrameProbeNode::AddTo(Scene(), [&] {
        ++frames;
        for (irr::scene::ISceneNode* node : {chair, bar}) {
            EXPECT_TRUE(quvavr::NodeMaterials(node)[0].Wireframe);
            EXPECT_EQ(quvavr::NodeMaterials(node)[0].EmissiveColor, irr::video::SColor(0xFFFFFFFF));
            EXPECT_EQ(quvavr::NodeMaterials(node)[0].MaterialName, "");
        }
        EXPECT_FALSE(skyBox->isVisible());
        EXPECT_EQ(controller.session.document.backdropTexture, nullptr);
        EXPECT_EQ(quvavr::GetNodeSimplified(cornice), 1);
        EXPECT_EQ(controller.session.viewOptions.mapMode, 0);
        EXPECT_EQ(controller.session.options.modelMirrorsEnabled, 0);
    });
    SaveLinkViewPicture(*context, (std::string(files.path().toStdString()) + "/link.jpg"));

    // This also proves that the probe ran; its checks would otherwise pass by never being made.
    EXPECT_EQ(frames, 1);
    const std::vector<quvavr::SMaterial> after = materials();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i], before[i]);
    }
    EXPECT_EQ(controller.session.document.skyBox, skyBox);
    EXPECT_TRUE(skyBox->isVisible());
    EXPECT_EQ(controller.session.document.backdropTexture, picture);
    EXPECT_EQ(quvavr::GetNodeSimplified(cornice), 0) << "the display switch again";
    EXPECT_EQ(controller.session.viewOptions.mapMode, 1);
    EXPECT_EQ(controller.session.options.modelMirrorsEnabled, 1);
    EXPECT_EQ(controller.session.selection.node, nullptr);
    EXPECT_EQ(quvavr::GetNodeSelected(chair), 0);
}

}  // namespace
}  // namespace lib3d::test
