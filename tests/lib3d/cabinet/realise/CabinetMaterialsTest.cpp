// The host's material requests on cabinets: scene command 5145 changes one leaf of the door of
// the node it names and nothing else, refusing anything it cannot place; part materials keep
// what the text leaves out; the grey level reaches cabinet boards only.
#include "CabinetHostFixture.h"

#include "lib3d/cabinet/realise/CabinetMaterials.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "protocol/HostProtocol.h"
#include "quvavr/NodeFields.h"

namespace lib3d::test {
namespace {

using CabinetMaterialsTest = CabinetHostTest;

// Every part's material, in tree order.
std::vector<PartMaterial> Materials(const CGuiGroup& group)
{
    // The materials are copied by value, so a snapshot taken before a request stays as it was.
    // With the same tree order on both calls, two snapshots can be compared part by part.
    std::vector<CCabinetPart*> parts;
    group.CollectParts(parts, "");
    std::vector<PartMaterial> materials;
    for (const CCabinetPart* part : parts)
        materials.push_back(part->material);
    return materials;
}

// The request names the node of the first leaf but the index of the last. The node serves to find
// the door, and PanelID alone picks the leaf that changes.
TEST_F(CabinetMaterialsTest, DoorLeafTakesTheCatalogueMaterial)
{
    BuildWardrobe();
    CSlidingDoor* door = FindDoor(Wardrobe());
    ASSERT_NE(door, nullptr);
    CCabinetPart& leaf = *door->PanelParts.back();
    const std::string id = std::to_string(IdOf(door->PanelParts.front()->sceneNode));
    const std::string file = Picture("oak.png", Qt::darkYellow);
    // Leaf indices start at 0, so a door with two leaves gives "1" here.
    const std::string panel = std::to_string(door->PanelParts.size() - 1);

    ASSERT_TRUE(controller.SceneCommand(protocol::CommandDoorPanelMaterial,
                                        "NodeID=" + id + "&MatFile=" + file + "&PanelID=" + panel +
                                            "&MatWidth=600.5&MatHeight=1200&FanSheXiShu=0.3&PSTypeName=木纹&PartsName=橡木"));
    EXPECT_EQ(leaf.material.imagefile, file);
    EXPECT_EQ(leaf.material.width, 600.0);  // read as an integer
    EXPECT_EQ(leaf.material.height, 1200.0);
    EXPECT_EQ(leaf.material.reflect, 0.3);
    EXPECT_EQ(leaf.material.sortname, "木纹");
    EXPECT_EQ(leaf.material.name, "橡木");
    // The part's fields are only half of the result: the leaf's scene node must also have its
    // texture set.
    const auto leafSlots = quvavr::NodeMaterials(leaf.sceneNode);
    ASSERT_FALSE(leafSlots.empty());
    EXPECT_NE(leafSlots[0].Texture1, nullptr);

    // An empty number keeps the old value; an absent text key empties its field.
    ASSERT_TRUE(controller.SceneCommand(protocol::CommandDoorPanelMaterial,
                                        "NodeID=" + id + "&MatFile=" + file + "&PanelID=" + panel +
                                            "&MatWidth=300&MatHeight=300&FanSheXiShu=&PSTypeName=木纹"));
    EXPECT_EQ(leaf.material.reflect, 0.3);
    EXPECT_EQ(leaf.material.width, 300.0);
    EXPECT_EQ(leaf.material.name, "");
}

// Each case spoils one thing and keeps the rest valid, so a refusal can be put down to that one
// thing.
TEST_F(CabinetMaterialsTest, RequestsThatNameNoLeafChangeNothing)
{
    BuildWardrobe();
    CSlidingDoor* door = FindDoor(Wardrobe());
    ASSERT_NE(door, nullptr);
    CCabinetPart* body = FindPart(Wardrobe(), "左侧板");
    ASSERT_NE(body, nullptr);
    const std::string leafId = std::to_string(IdOf(door->PanelParts.front()->sceneNode));
    const std::string bodyId = std::to_string(IdOf(body->sceneNode));
    const std::string file = "&MatFile=" + Picture("oak.png", Qt::darkYellow);
    // Used as an index, the leaf count is one past the last valid leaf.
    const std::string count = std::to_string(door->PanelParts.size());
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"leaf index equal to the leaf count", "NodeID=" + leafId + file + "&PanelID=" + count},
        {"negative leaf index", "NodeID=" + leafId + file + "&PanelID=-1"},
        {"no picture", "NodeID=" + leafId + "&MatFile=&PanelID=0"},
        {"a node of the wardrobe's body", "NodeID=" + bodyId + file + "&PanelID=0"},
        {"an id no node has", "NodeID=987654" + file + "&PanelID=0"},
        {"an id that is no number", "NodeID=0x10" + file + "&PanelID=0"},
        {"no id", file + "&PanelID=0"},
    };
    // The snapshot covers the whole wardrobe and not just the door, so a request that landed on a
    // wrong part would show as well.
    const std::vector<PartMaterial> before = Materials(Wardrobe());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The added width and name would change a material if a refused request were partly
        // applied.
        EXPECT_FALSE(controller.SceneCommand(protocol::CommandDoorPanelMaterial, c.text + "&MatWidth=100&PartsName=x"));
        EXPECT_EQ(Materials(Wardrobe()), before);
    }
}

// The three ways a field can keep or lose its value meet here: an empty number, a field without a
// key in the text, and an absent text key.
TEST_F(CabinetMaterialsTest, PartMaterialTakesFileAndSizeAndKeepsWhatTheTextLeavesOut)
{
    BuildWardrobe();
    CCabinetPart* part = FindPart(Wardrobe(), "左侧板");
    ASSERT_NE(part, nullptr);
    // Marker values set beforehand: `bumpy` meets an empty AoTuDu, and `matid` has no key in the
    // text. Both have to survive.
    part->material.bumpy = 2.5;
    part->material.matid = "M1";
    const std::string file = Picture("walnut.png", Qt::darkRed);
    // The size comes as number arguments and not through the text, so 800.5 keeps its fraction,
    // unlike the width in the door command.
    SetPartMaterialFromText(Realiser(), *part, file, 800.5, 1200, "AoTuDu=&TouMingDu=0.5&PartsName=胡桃木");
    EXPECT_EQ(part->material.imagefile, file);
    EXPECT_EQ(part->material.width, 800.5);
    EXPECT_EQ(part->material.height, 1200.0);
    EXPECT_EQ(part->material.bumpy, 2.5);
    EXPECT_EQ(part->material.touming, 0.5);
    EXPECT_EQ(part->material.matid, "M1");
    EXPECT_EQ(part->material.name, "胡桃木");
    // PSTypeName is absent and `sortname` ends up empty, whereas `matid`, also without a key here,
    // keeps "M1".
    EXPECT_EQ(part->material.sortname, "");
}

// Three things are watched at each level: the boards, which must change, and the cabinet's other
// nodes and a room wall, which must not.
TEST_F(CabinetMaterialsTest, BrightnessGreysCabinetBoardsOnly)
{
    BuildWardrobe();
    irr::scene::ISceneNode* wall = nullptr;
    for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
        if (quvavr::GetNodeKind(node) == NodeKindWall)
            wall = node;
    ASSERT_NE(wall, nullptr);
    const irr::u32 wallAmbient = quvavr::NodeMaterials(wall)[0].AmbientColor.color;
    std::vector<irr::scene::ISceneNode*> nodes;
    Wardrobe().CollectNodeRefs(nodes);
    std::vector<irr::u32> others;  // bars and sweeps keep theirs
    for (irr::scene::ISceneNode* node : nodes)
        if (quvavr::GetNodeKind(node) != NodeKindCabinetBoard)
            others.push_back(quvavr::NodeMaterials(node)[0].AmbientColor.color);
    // Without at least one such node, the later comparison of `after` with `others` would hold for
    // two empty lists and prove nothing.
    ASSERT_FALSE(others.empty());

    // The level is repeated in red, green and blue under a full alpha: 128 is 0x80, so the colour
    // is 0xFF808080.
    for (const auto& [level, grey] : {std::pair{0, 0xFF000000u}, {255, 0xFFFFFFFFu}, {128, 0xFF808080u}}) {
        SCOPED_TRACE(level);
        // The levels are applied one after another to the same nodes. White after black shows that
        // a level replaces the earlier colour and does not scale it.
        SetCabinetNodeBrightness(Realiser(), level);
        std::vector<irr::u32> after;
        int boards = 0;
        for (irr::scene::ISceneNode* node : nodes) {
            if (quvavr::GetNodeKind(node) != NodeKindCabinetBoard) {
                // Gathered in the same node order as `others`, so the two lists compare entry by
                // entry.
                after.push_back(quvavr::NodeMaterials(node)[0].AmbientColor.color);
                continue;
            }
            ++boards;
            for (const quvavr::SMaterial& slot : quvavr::NodeMaterials(node))
                EXPECT_EQ(slot.AmbientColor.color, grey);
        }
        // Makes sure that the check inside the loop ran on a real number of boards.
        EXPECT_GT(boards, 5);
        EXPECT_EQ(after, others);
        EXPECT_EQ(quvavr::NodeMaterials(wall)[0].AmbientColor.color, wallAmbient);
    }
}

}  // namespace
}  // namespace lib3d::test
