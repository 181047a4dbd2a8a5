// Part materials onto nodes and back: transparency and shininess types, the curtain's lace
// pictures, finished goods, glass in hinged doors, the grain's turn and a texture scale of 0.
#include "CabinetTrees.h"

#include "lib3d/scene/NodeGroups.h"
#include "platform/fs/Files.h"
#include "quvavr/NodeFields.h"
#include "tests/quvavr/TestMeshes.h"

namespace lib3d::test {
namespace {

// Puts materials on part nodes through the realiser, or reads them back, and compares the node's
// slots with the part's own material. PartWithSlots wires a hand-made part into its node group,
// the document's list and the cabinet list, so that a call given only a node can still reach the
// part. Slot refers to the node's live material, so the tests use it both to prepare a state and
// to check one. Each test runs BuildPlan before it adds a part.
class MaterialsTest : public CabinetTreeTest {
protected:
    // A part of a listed cabinet in a composition of the kind whose node has `slotCount` slots.
    template <class Part = CPanelPart>
    Part& PartWithSlots(std::string_view compositionKind, std::string_view groupKind, irr::u32 slotCount)
    {
        CGuiGroup& group = AddGroup(AddComposition(compositionKind), "柜", groupKind);
        Part& part = AddPart<Part>(group, "板");
        auto mesh = quvavr::test::MakeBoxMesh(Scene(), {0, 0, 0}, {1, 1, 1}, slotCount);
        part.sceneNode = quvavr::AddMeshNode(Scene(), mesh.get(), nullptr, 0);
        auto nodeGroup = NewNodeGroup("柜");
        nodeGroup->nodes.push_back(part.sceneNode);
        // The plain pointer has to be taken before the move in the next line, which leaves the
        // local pointer empty; the document's list then owns the node group.
        group.nodeGroup = nodeGroup.get();
        controller.session.document.nodeGroupList.push_back(std::move(nodeGroup));
        Lists().cabinetGroups.push_back(&group);
        return part;
    }

    static quvavr::SMaterial& Slot(CCabinetPart& part, std::size_t index)
    {
        return quvavr::NodeMaterials(part.sceneNode)[index];
    }
};

TEST_F(MaterialsTest, TransparencyAndShininessChooseTheType)
{
    BuildPlan();
    // Transparency wins over shininess: 128.7 gives type 15 even with a shininess of 250. Without
    // transparency the limit is 200 itself, so 199.9 stays at type 0. The alpha drops the
    // fraction, 128.7 to 128, and stops at 255 for 300.
    const struct {
        double touming;
        double shininess;
        int type;
        unsigned alpha;
    } rows[] = {{128.7, 10, 15, 128}, {128.7, 250, 15, 128}, {0, 200, 11, 0}, {0, 199.9, 0, 0}, {300, 0, 15, 255}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.touming) + " " + std::to_string(row.shininess));
        CPanelPart& board = PartWithSlots("整体衣柜", "柜体", 1);
        PartMaterial material;
        material.touming = row.touming;
        material.shininess = row.shininess;
        Realiser().ApplyPartMaterial(board.sceneNode, material, false, -1);
        EXPECT_EQ(Slot(board, 0).MaterialType, row.type);
        EXPECT_EQ(Slot(board, 0).DiffuseColor.getAlpha(), row.alpha);
        // The part keeps the number as given, 300 for the last row, although the slot's alpha was
        // held to 255.
        EXPECT_EQ(board.material.touming, row.touming);
    }
}

TEST_F(MaterialsTest, ALacePictureOfACurtainGoesOnlyOnABandSlot)
{
    BuildPlan();
    // An uncompressed 2 x 2 picture of 32 bits.
    const std::string picture = files.path().toStdString() + "/lace.TGA";
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 32;
    tga[17] = 8;
    // Four pixels of 4 bytes each are the 16 bytes that follow the 18 byte header.
    tga += std::string(16, '\x7f');
    ASSERT_TRUE(platform::fs::WriteFile(picture, tga));
    PartMaterial lace;
    lace.name = "花边";
    lace.matid = "M-7";
    lace.imagefile = picture;

    CPanelPart& curtain = PartWithSlots("窗帘", "帘", 3);
    const PartMaterial before = curtain.material;
    // Slot 0 is refused with a message and nothing is applied, while slot 2 of the same node is
    // accepted below.
    Realiser().ApplyPartMaterial(curtain.sceneNode, lace, false, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"软件提示:花边只能允许放到边带位置。"});
    EXPECT_EQ(Slot(curtain, 0).MaterialType, 0);

    Realiser().ApplyPartMaterial(curtain.sceneNode, lace, false, 2);
    EXPECT_EQ(Slot(curtain, 2).MaterialType, quvavr::EMT_TRANSPARENT_TEXTURE);
    // The slot is named by the matid when there is one; the sofa in the next test is given only a
    // name and gets that instead.
    EXPECT_EQ(Slot(curtain, 2).MaterialName, "M-7");
    EXPECT_EQ(Slot(curtain, 1).MaterialName, "");
    // The lace belongs to one slot, so the part's own material must not change with it.
    EXPECT_EQ(curtain.material, before);
}

TEST_F(MaterialsTest, AFinishedProductsModelKeepsItsFurtherSlots)
{
    BuildPlan();
    CModelPart& sofa = PartWithSlots<CModelPart>("成品家具", "柜体", 3);
    const PartMaterial before = sofa.material;
    PartMaterial fabric;
    fabric.name = "布";
    fabric.shininess = 250;
    // Only slot 0 takes the fabric, and the part's own material stays as it was, unlike that of
    // the board in the first test.
    Realiser().ApplyModelPartMaterial(sofa, fabric, false);
    EXPECT_EQ(Slot(sofa, 0).MaterialName, "布");
    EXPECT_EQ(Slot(sofa, 1).MaterialName, "");
    EXPECT_EQ(Slot(sofa, 2).MaterialName, "");
    EXPECT_EQ(sofa.material, before);
}

TEST_F(MaterialsTest, GlassOfAHingedDoorStaysAndThePartLearnsItsTransparency)
{
    BuildPlan();
    CPanelPart& glass = PartWithSlots("整体衣柜", "掩门", 1);
    Slot(glass, 0).MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
    Slot(glass, 0).DiffuseColor.setAlpha(100);
    glass.material.shininess = 250;
    // Here the value runs from node to part: the slot's alpha of 100 becomes the part's touming,
    // and the part's shininess of 250 does not reach the slot.
    Realiser().ApplyGroupMaterial(*glass.parent, false);
    EXPECT_EQ(glass.material.touming, 100);
    EXPECT_EQ(Slot(glass, 0).Shininess, 0.0f);
}

TEST_F(MaterialsTest, ReadingBackSwapsTheSizesOfATurnedGrainAndKeepsThemForAScaleOfZero)
{
    BuildPlan();
    // A size is the picture's size divided by the scale: 600 / 0.5 = 1200 and 600 / 0.25 = 2400.
    // At 90 degrees the two change places, but 89.99 does not count as turned. A scale of 0 cannot
    // divide, so that width keeps its old 777 while the height is still worked out.
    const struct {
        float rotate;
        float scaleU;
        float scaleV;
        double width;
        double height;
    } rows[] = {{0, 0.5f, 0.25f, 1200, 2400}, {90, 0.5f, 0.25f, 2400, 1200}, {89.99f, 0.5f, 0.25f, 1200, 2400},
                {0, 0, 0.25f, 777, 2400}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotate);
        CPanelPart& board = PartWithSlots("整体衣柜", "柜体", 1);
        // No row works out to 777 or 888, so a size that was kept cannot be mistaken for one that
        // was read.
        board.material.width = 777;
        board.material.height = 888;
        quvavr::SMaterial& slot = Slot(board, 0);
        slot.TextureRotation = row.rotate;
        slot.PictureWidth = 600;
        slot.PictureHeight = 600;
        slot.TextureScaleU = row.scaleU;
        slot.TextureScaleV = row.scaleV;
        Realiser().SyncPartMaterialsFromNodes(*board.parent);
        EXPECT_DOUBLE_EQ(board.material.width, row.width);
        EXPECT_DOUBLE_EQ(board.material.height, row.height);
        EXPECT_FALSE(board.material.matdata.empty());
    }
}

TEST_F(MaterialsTest, AMaterialNameIsCutOnACharacterBoundary)
{
    BuildPlan();
    CPanelPart& board = PartWithSlots("整体衣柜", "柜体", 1);
    PartMaterial material;
    material.name = "ab";
    for (int i = 0; i < 80; ++i)
        material.name += "板";  // two GBK bytes each: the 63rd would take bytes 127 and 128
    Realiser().ApplyPartMaterial(board.sceneNode, material, false, -1);
    std::string expected = "ab";
    // The prefix and 62 characters fill 2 + 62 * 2 = 126 bytes; the next character would end at
    // byte 128 and is left out whole.
    for (int i = 0; i < 62; ++i)
        expected += "板";
    EXPECT_EQ(Slot(board, 0).MaterialName, expected);
}

}  // namespace
}  // namespace lib3d::test
