// Colours and pictures put on a node's slots set the colour channels the commands derive from
// them, keep the alpha only where the type is transparent, and leave the node alone for a
// picture that cannot be read.
#include "tests/lib3d/formats/MaterialFormatsFixture.h"

#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/TextureFiles.h"

#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

class MaterialColoursTest : public test::MaterialFormatsFixture {
protected:
    // Slot 0 solid, slot 1 transparent with half opacity.
    quvavr::MeshNode* TwoSlotNode()
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
        node->Materials()[0] = SMaterial{};
        // An alpha unlike that of the other colours, so the tests can see that the ambient colour
        // keeps its own.
        node->Materials()[0].AmbientColor = 0x40000000;
        node->Materials()[1] = SMaterial{};
        node->Materials()[1].MaterialType = quvavr::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        node->Materials()[1].DiffuseColor = 0x80000000;
        return node;
    }
};

TEST_F(MaterialColoursTest, MeshColourSetsEverySlotFromAWindowsColour)
{
    quvavr::MeshNode* node = TwoSlotNode();
    SetMeshColour(node, 0xAA0000FF);  // pure red; the top byte is ignored
    const SMaterial& solid = node->Materials()[0];
    // A Windows colour holds red in its lowest byte and an engine colour holds it in bits 16 to
    // 23, so 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(solid.DiffuseColor.color, 0x00FF0000u);
    // Ambient is a quarter of the diffuse colour, rounded down: 255 / 4 = 63 = 0x3F, under the
    // slot's own alpha 0x40.
    EXPECT_EQ(solid.AmbientColor.color, 0x403F0000u);
    // Emissive is a third: 255 / 3 = 85 = 0x55.
    EXPECT_EQ(solid.EmissiveColor.color, 0xFF550000u);
    EXPECT_EQ(node->Materials()[1].DiffuseColor.color, 0x80FF0000u);
}

TEST_F(MaterialColoursTest, MaterialColourSetsOneSlotFromAnEngineColour)
{
    quvavr::MeshNode* node = TwoSlotNode();
    // The arguments are alpha, red, green, blue. Quarters of 255, 128, 64 are 63, 32, 16 (3F 20
    // 10); thirds, rounded down, are 85, 42, 21 (55 2A 15).
    const irr::video::SColor colour(128, 255, 128, 64);
    SetMaterialColour(node, 1, colour);
    const SMaterial& glass = node->Materials()[1];
    EXPECT_EQ(glass.DiffuseColor.color, 0x80FF8040u);
    EXPECT_EQ(glass.AmbientColor.color, 0xFF3F2010u);
    EXPECT_EQ(glass.EmissiveColor.color, 0xFF552A15u);
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x00FFFFFFu);  // untouched

    SetMaterialColour(node, 0, colour);
    // The colour's alpha of 128 does not reach a solid slot.
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x00FF8040u);
    const SMaterial before = node->Materials()[1];
    // The node has slots 0 and 1 only; an index on either side of them is ignored.
    SetMaterialColour(node, 2, 0xFFFFFFFF);
    SetMaterialColour(node, -1, 0xFFFFFFFF);
    EXPECT_TRUE(node->Materials()[1] == before);
}

TEST_F(MaterialColoursTest, NodeTexturePutsThePictureOnEverySlot)
{
    const std::string tga = test::WriteTga(folder.Path() / "WOOD.TGA");
    quvavr::MeshNode* node = TwoSlotNode();
    node->Materials()[0].Texture1Flag = true;
    // Switched off beforehand, so the check after the call shows that SetNodeTexture itself turns
    // it on.
    engine->Driver().setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, false);
    SetNodeTexture(node, tga);
    EXPECT_TRUE(engine->Driver().getTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT));
    for (const SMaterial& m : node->Materials()) {
        EXPECT_EQ(m.MaterialType, quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL);
        ASSERT_NE(m.Texture1, nullptr);
        // The alpha is masked out because the two slots start with different ones; only the turn
        // to white is common to both.
        EXPECT_EQ(m.DiffuseColor.color & 0x00FFFFFFu, 0x00FFFFFFu);
        EXPECT_FALSE(m.Texture1Flag);
    }

    const std::string jpg = test::WritePicture(folder.Path() / "wood.jpg");
    SetNodeTexture(node, jpg);
    for (const SMaterial& m : node->Materials()) {
        EXPECT_EQ(m.MaterialType, quvavr::EMT_SOLID);
        // Loading the same path again has to give the same texture object, so comparing pointers
        // is enough to tell which picture is on the slot.
        EXPECT_EQ(m.Texture1, LoadTextureFile(engine->Driver(), jpg));
        // Slot 1 had alpha 0x80 until now; it is dropped as the slot turns solid.
        EXPECT_EQ(m.DiffuseColor.color, 0x00FFFFFFu);
    }

    // Not a picture: nothing changes.
    std::ofstream(InFolder("note.jpg")) << "not a picture";
    // A colour that no successful call would leave, since putting on a picture turns the diffuse
    // colour white.
    node->Materials()[0].DiffuseColor = 0x00123456;
    SetNodeTexture(node, InFolder("note.jpg"));
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x00123456u);
    EXPECT_EQ(node->Materials()[0].Texture1, LoadTextureFile(engine->Driver(), jpg));
}

TEST_F(MaterialColoursTest, MaterialTextureTypeFollowsAlphaMaskOrMeshKind)
{
    // Only wood.jpg has a neighbour named with "A_" before its own name; plain.jpg has none, so
    // there the node's name decides the type.
    std::filesystem::create_directory(folder.Path() / "masked");
    const std::string wood = test::WritePicture(folder.Path() / "masked" / "wood.jpg");
    test::WritePicture(folder.Path() / "masked" / "A_wood.jpg");
    const std::string plain = test::WritePicture(folder.Path() / "plain.jpg");

    struct Case {
        const char* name;
        std::string file;
        quvavr::E_MATERIAL_TYPE type;
        bool lighting;
    };
    // The first and last cases share a node name and differ only in the picture, so the mask alone
    // accounts for their different types.
    const Case cases[] = {
        {"chair.c3d", wood, quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL, false},
        {"floor.c2d", plain, quvavr::EMT_LIGHTMAP_ADD, true},
        {".c2d", plain, quvavr::EMT_LIGHTMAP_M4, true},  // ".c2d" at the start does not count
        {"chair.c3d", plain, quvavr::EMT_LIGHTMAP_M4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.file));
        quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
        // The name must be set before the texture, because the type is chosen from it during that
        // call.
        node->setName(c.name);
        node->Materials()[1] = SMaterial{};
        node->Materials()[1].MaterialType = quvavr::EMT_LIGHTMAP_M4;
        // Alpha and colour both differ from the result, so the check can tell them apart: white
        // replaces 102030 in each case, while 0x80 stays only under a transparent type.
        node->Materials()[1].DiffuseColor = 0x80102030;
        node->Materials()[1].Texture1Flag = true;
        // A copy, not a reference, so that it still holds slot 0 as it was before the call on slot
        // 1.
        const SMaterial first = node->Materials()[0];
        SetNodeMaterialTexture(node, 1, c.file);
        const SMaterial& m = node->Materials()[1];
        EXPECT_EQ(m.MaterialType, c.type);
        EXPECT_EQ(m.Lighting, c.lighting);
        EXPECT_EQ(m.Texture1, LoadTextureFile(engine->Driver(), c.file));
        EXPECT_EQ(m.DiffuseColor.color,
                  quvavr::IsTransparentMaterialType(c.type) ? 0x80FFFFFFu : 0x00FFFFFFu);
        EXPECT_FALSE(m.Texture1Flag);
        EXPECT_TRUE(node->Materials()[0] == first);
    }
}

}  // namespace
