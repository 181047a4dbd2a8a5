// Colours of the selection, of the slot under the cursor and of parts by name, the grey of new
// walls, catalogue materials on surfaces with their undo, and compositions of material pictures.
#include "MaterialScene.h"

#include "lib3d/records/GlobalState.h"
#include "lib3d/records/PathText.h"

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::video::SColor;

// Commands are sent by number with their text through Run, or through FramesOf where the resulting
// frame count matters too. The tests then read the material slots, the node's Info, the last
// message and the undo entries. Entries made by a command are taken back with CommandUndo, so both
// sides of the entry format are exercised together.
class ColourCommandsTest : public test::MaterialScene {};

TEST_F(ColourCommandsTest, SelectionColourFromTheText)
{
    struct Case {
        int value;
        SColor diffuse;
        SColor emissive;
    };
    // ColorValue holds red in its lowest byte, so 0x30609F means red 9F, green 60, blue 30.
    // Emissive and ambient get a third of each component, rounded down: 255 gives 85, 1 gives 0,
    // and 9F, 60, 30 give 35, 20, 10 in hex. The diffuse alpha of 0x80 is kept, while the emissive
    // alpha is 0.
    for (const Case& c : {Case{255, SColor(0x80, 255, 0, 0), SColor(0, 85, 0, 0)},
                          Case{1, SColor(0x80, 1, 0, 0), SColor(0, 0, 0, 0)},
                          Case{0x30609F, SColor(0x80, 0x9F, 0x60, 0x30), SColor(0, 0x35, 0x20, 0x10)}}) {
        SCOPED_TRACE(c.value);
        quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            material.DiffuseColor = SColor(0x80, 1, 2, 3);
        controller.SetSelectedNode(node);
        EXPECT_EQ(FramesOf(CommandColour, "ColorValue=" + std::to_string(c.value) + "&CheckClear=0"), 1);
        // The node is selected as a whole, so both of its slots must take the colour.
        for (std::size_t slot : {0u, 1u}) {
            EXPECT_EQ(Slot(node, slot).DiffuseColor, c.diffuse);
            EXPECT_EQ(Slot(node, slot).EmissiveColor, c.emissive);
            EXPECT_EQ(Slot(node, slot).AmbientColor, c.emissive);
        }
    }
}

TEST_F(ColourCommandsTest, SelectionColourWithCheckClearUpdatesTheInfoKeys)
{
    const std::string picture = WritePicture("maps/a.jpg");
    quvavr::MeshNode* node = AddNamedModel("box.3ds");
    Slot(node).Texture1 = Texture(picture);
    quvavr::SetNodeText(node, "Info", "PartsName=x&ColorName=old&Other=1");
    controller.SetSelectedNode(node);

    EXPECT_TRUE(Run(CommandColour, "ColorValue=255&CheckClear=2&ColorName=red"));  // not "1": textures and Info stay
    EXPECT_NE(Slot(node).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "PartsName=x&ColorName=old&Other=1");

    // Keys already in Info are changed where they stand and missing ones are added at the end:
    // ColorName keeps its place between PartsName and Other, then ColorNumber and ColorValue
    // follow.
    EXPECT_TRUE(Run(CommandColour, "ColorValue=255&CheckClear=1&ColorName=red&ColorNumber=R1"));
    EXPECT_EQ(Slot(node).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "PartsName=x&ColorName=red&Other=1&ColorNumber=R1&ColorValue=255");

    // With a PartsNumber in the text the old Info is not merged but replaced by the whole command
    // text, CheckClear included.
    EXPECT_TRUE(Run(CommandColour, "ColorValue=7&CheckClear=1&PartsNumber=P9"));
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "ColorValue=7&CheckClear=1&PartsNumber=P9");

    // With nothing selected the command still asks for one frame and tells the user to select an
    // object first.
    controller.SetSelectedNode(nullptr);
    EXPECT_EQ(FramesOf(CommandColour, "ColorValue=1"), 1);
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择操作对象。");
}

TEST_F(ColourCommandsTest, SelectionColourFromTheDialog)
{
    quvavr::MeshNode* first = AddNamedModel("a.3ds");
    quvavr::MeshNode* second = AddNamedModel("b.3ds");
    Slot(first).DiffuseColor = SColor(0, 10, 20, 30);
    controller.document.selectedNodes = {first, second};
    scripted.AnswerColorDialog({0, 0, 255});
    // Without a text the command asks through the colour dialog, so the scripted answer has to be
    // in place before it runs. One answer colours both selected nodes.
    EXPECT_TRUE(Run(CommandColour));
    ASSERT_FALSE(scripted.Records().empty());
    // The dialog opens with the first node's colour. 10, 20, 30 is 0x1E140A here because red is in
    // the lowest byte.
    EXPECT_EQ(scripted.Records().back().color.color.ToColorRef(), 0x1E140Au);
    for (quvavr::MeshNode* node : {first, second})
        EXPECT_EQ(Slot(node).DiffuseColor.color & 0xFFFFFFu, 0x0000FFu);

    quvavr::MeshNode* band = AddNamedModel("band");
    quvavr::SetNodeKind(band, NodeKindLightBand);
    // The list is emptied so that the band alone is the target and the two models are left out.
    controller.document.selectedNodes.clear();
    controller.SetSelectedNode(band);
    scripted.AnswerColorDialog({0x11, 0x22, 0x33});
    EXPECT_TRUE(Run(CommandColour));
    // A light band takes the chosen colour into its emissive colour in full, not as a third.
    EXPECT_EQ(Slot(band).EmissiveColor.color, 0x00112233u);
}

TEST_F(ColourCommandsTest, PartsColourByNamePrefix)
{
    quvavr::MeshNode* panel = AddNamedModel("门板");
    quvavr::MeshNode* frame = AddNamedModel("门框");
    quvavr::MeshNode* cabinet = AddNamedModel("柜门");
    Slot(frame).MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(0x9FFFFFFFu);
    for (quvavr::MeshNode* node : {panel, frame, cabinet})
        Slot(node).Texture1 = Texture(WritePicture("maps/d.jpg"));
    // Parts are found by the start of their name, without a selection. The first two names begin
    // with the given character; the third only ends with it and must keep its picture.
    EXPECT_EQ(FramesOf(CommandPartsColour, "ReplaceParts=门&ColorValue=255"), 1);
    EXPECT_EQ(Slot(panel).Texture1, nullptr);
    EXPECT_TRUE(Slot(panel).ColorOnly);
    EXPECT_EQ(Slot(panel).DiffuseColor.color & 0xFFFFFFu, 0xFF0000u);
    // The frame started with another material type and ends differently from the panel: it becomes
    // EMT_LIGHTMAP_ADD, with the full colour in both diffuse and emissive and alpha 0.
    EXPECT_EQ(Slot(frame).MaterialType, quvavr::EMT_LIGHTMAP_ADD);
    EXPECT_EQ(Slot(frame).EmissiveColor.color, 0x00FF0000u);
    EXPECT_EQ(Slot(frame).DiffuseColor.color, 0x00FF0000u);
    EXPECT_NE(Slot(cabinet).Texture1, nullptr);
    EXPECT_FALSE(Slot(cabinet).ColorOnly);
}

TEST_F(ColourCommandsTest, WallGreyIsForWallsBuiltLater)
{
    // WallLightColour is global and outlives this test, so it is put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early.
    const std::uint32_t saved = WallLightColour;
    quvavr::MeshNode* wall = AddWall(0);
    Slot(wall).EmissiveColor = SColor(0x00808080);
    // The single number is used for all three components: 64 is 0x40, giving 0x404040. The
    // existing wall keeps its 0x808080, and no frame is asked for.
    EXPECT_EQ(FramesOf(CommandWallEmissive, "64"), 0);
    EXPECT_EQ(WallLightColour, 0x404040u);
    EXPECT_EQ(Slot(wall).EmissiveColor.color, 0x00808080u);
    WallLightColour = saved;
}

TEST_F(ColourCommandsTest, SlotColourUnderTheCursorIsUndone)
{
    const std::string picture = WritePicture("maps/wood.jpg");
    quvavr::MeshNode* node = AddNamedModel("box.3ds");
    Slot(node).Texture1 = Texture(picture);
    Slot(node).DiffuseColor = SColor(0, 1, 2, 3);
    // 16777215 is white. Here ambient and emissive get half of each component, 255 to 7F, unlike
    // the third used for a selection. Without CheckClear the picture stays and is mixed with the
    // colour.
    EXPECT_EQ(FramesOf(CommandSlotColour, "ColorValue=16777215"), 1);
    EXPECT_TRUE(Slot(node).ColorMix);
    EXPECT_NE(Slot(node).Texture1, nullptr);
    EXPECT_EQ(Slot(node).AmbientColor.color & 0xFFFFFFu, 0x7F7F7Fu);
    EXPECT_EQ(Slot(node).EmissiveColor.color, 0xFF7F7F7Fu);
    ASSERT_EQ(controller.undo.texts.size(), 1u);
    // The entry records the slot before the change: the diffuse colour 1, 2, 3 is 0x010203, or
    // 66051, and the picture's path is in lower case. A model's entry has no info field.
    EXPECT_EQ(controller.undo.texts.back(), "command=WebMat&handle=" + IdOf(node) + "&filename=box.3ds&meshn=0&mapfile="
                                                + LowerAscii(picture) + "&color=66051");

    EXPECT_TRUE(Run(CommandSlotColour, "ColorValue=255&CheckClear=1"));
    EXPECT_EQ(Slot(node).Texture1, nullptr);
    // Only the second colour is taken back. Its entry names the picture that CheckClear removed,
    // so the texture is found again by path.
    EXPECT_TRUE(Run(CommandUndo));
    EXPECT_EQ(PictureOf(node), LowerAscii(picture));
    EXPECT_EQ(Slot(node).DiffuseColor.color & 0xFFFFFFu, 0xFFFFFFu);  // the white the first colour left
}

TEST_F(ColourCommandsTest, WebMaterialOnASurfaceIsUndoneWithItsInfo)
{
    quvavr::MeshNode* model = AddNamedModel("box.3ds");
    controller.SetSelectedNode(model);
    // The command is for walls and floors; a selected model gets the message and no material.
    EXPECT_EQ(FramesOf(CommandWebSurfaceMaterial, "x.jpg!a=1"), 1);
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择墙地面。");

    quvavr::MeshNode* wall = AddWall(0);
    quvavr::SetNodeText(wall, "Info", "PartsName=old&x=1");
    Slot(wall).DiffuseColor = irr::video::SColor(0x00FFFFFF);
    controller.SetSelectedNode(wall);
    const std::string tile = WritePicture("maps/tile.jpg");
    // The text before "!" is the picture and the text after it becomes the new Info as a whole, so
    // the old x=1 is gone until undo.
    EXPECT_EQ(FramesOf(CommandWebSurfaceMaterial, tile + "!PartsName=tile&PartsSpecs=400*100"), 1);
    EXPECT_EQ(PictureOf(wall), LowerAscii(tile));
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsName=tile&PartsSpecs=400*100");
    EXPECT_FLOAT_EQ(Slot(wall).TextureScaleV, 3.0f);  // 3 m of wall over 100 mm tiles
    // The wall has no name and had no picture, so filename and mapfile are empty. Its old Info is
    // stored with "," for "&", which keeps it one value of the entry.
    EXPECT_EQ(controller.undo.texts.back(), "command=WebMat&handle=" + IdOf(wall)
                                                + "&filename=&meshn=0&mapfile=&color=16777215&info=PartsName=old,x=1");
    EXPECT_TRUE(Run(CommandUndo));
    EXPECT_EQ(Slot(wall).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsName=old&x=1");
}

TEST_F(ColourCommandsTest, ComposedMaterialPictureKeepsOneKeyPerSlot)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    controller.SetSelectedNode(node);
    const std::string picture = WritePicture("webbase/materials/P1.jpg");
    WritePicture("webbase/materials/P2.jpg");
    // MatID counts from 0 and the node has slots 0 and 1. The command is still accepted but must
    // not write a key for a slot that does not exist.
    EXPECT_TRUE(Run(CommandComposeProduct, "PartsNumber=P1&SubType=2&MatID=2&TouMingDu=0"));  // no slot 2
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "");

    Slot(node).MaterialType = quvavr::EMT_TRANSPARENT_ADD_COLOR;
    // TouMingDu=0 gives a solid slot in white with alpha 0, and PingHuaDu goes into Shininess.
    EXPECT_TRUE(Run(CommandComposeProduct, "PartsNumber=P1&SubType=5&MatID=1&TouMingDu=0&PingHuaDu=9"));
    EXPECT_EQ(Slot(node, 1).MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(Slot(node, 1).DiffuseColor.color, 0x00FFFFFFu);
    EXPECT_FLOAT_EQ(Slot(node, 1).Shininess, 9);
    EXPECT_NE(Slot(node, 1).Texture1, nullptr);
    // A TouMingDu above 0 switches the slot to the transparent type and becomes the diffuse alpha,
    // here 80.
    EXPECT_TRUE(Run(CommandComposeProduct, "PartsNumber=P2&SubType=2&MatID=1&TouMingDu=80"));
    EXPECT_EQ(Slot(node, 1).MaterialType, quvavr::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(Slot(node, 1).DiffuseColor.getAlpha(), 80u);
    // The key carries the slot number, so the second picture for slot 1 leaves one key and not
    // two. The leading "&" is there because Info was empty before.
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "&PartsCompose1=P2.jpg");

    // A catalogue number cannot lead the picture out of the materials folder.
    WritePicture("outside.jpg");
    // The file this number points to does exist, two folders above the materials, so the missing
    // texture does not come from a missing file.
    EXPECT_TRUE(Run(CommandComposeProduct, "PartsNumber=../../outside&SubType=2&MatID=0"));
    EXPECT_EQ(Slot(node, 0).Texture1, nullptr);

    quvavr::SetNodeText(node, "Info", "PartsNumber=P7&x=1");
    // The question to the host carries only the PartsNumber out of the Info, not the other keys.
    EXPECT_TRUE(Run(CommandAskComposition));
    EXPECT_EQ(LastEvent(), "command=PartsCompose&PartsNumber=P7");
    static_cast<void>(picture);
}

}  // namespace
