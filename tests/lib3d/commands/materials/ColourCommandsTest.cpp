// Colours of the selection, of the slot under the cursor and of parts by name, the grey of new
// walls, catalogue materials on surfaces with their undo, compositions of material pictures and
// part models, and downloaded models taking the places of their placeholders.
#include "MaterialScene.h"

#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"

#include <IImageLoader.h>

#include <QImage>

#include <filesystem>
#include <stdexcept>

namespace {

using namespace lib3d;
namespace ui = platform::ui;
using irr::video::SColor;

// Runs the colour, material and composition commands on box models and walls and reads back what
// they leave: slot colours and textures, the Info text, undo texts, messages and the selection. A
// test usually prepares a node, selects it and sends a command through Run or FramesOf, the latter
// also checking the frame count. Colours arrive as Windows colour numbers with red in the low
// byte, while SColor has red above green and blue, so expected values often look reversed. The
// undo tests depend on command order, since the undo command takes back the latest change.
class ColourCommandsTest : public test::MaterialScene {};

// An image loader that fails with an exception for pictures named "boom".
class ThrowingImageLoader : public irr::video::IImageLoader {
public:
    bool isALoadableFileExtension(const irr::io::path& filename) const override
    {
        // Matches "boom" anywhere in the path, at its very start too, as find gives -1 when there
        // is no match.
        return filename.find("boom") >= 0;
    }
    // Refusing by content keeps this loader away from pictures that do not have the name.
    bool isALoadableFileFormat(irr::io::IReadFile*) const override { return false; }
    irr::video::IImage* loadImage(irr::io::IReadFile* file) const override
    {
        // The engine drops the file it opened only when the loader returns: balance it before
        // unwinding past that drop, or every run leaks the file.
        file->drop();
        // Leaves through the engine's texture loading into the command that asked for the picture.
        throw std::runtime_error("unreadable");
    }
};

TEST_F(ColourCommandsTest, SelectionColourFromTheText)
{
    struct Case {
        int value;
        SColor diffuse;
        SColor emissive;
    };
    // Red is the low byte of the value, and the emissive and ambient colours are a third of each
    // channel, rounded down: 255 gives 85, 1 gives 0, and 0x9F, 0x60, 0x30 give 0x35, 0x20, 0x10.
    for (const Case& c : {Case{255, SColor(0x80, 255, 0, 0), SColor(0, 85, 0, 0)},
                          Case{1, SColor(0x80, 1, 0, 0), SColor(0, 0, 0, 0)},
                          Case{0x30609F, SColor(0x80, 0x9F, 0x60, 0x30), SColor(0, 0x35, 0x20, 0x10)}}) {
        SCOPED_TRACE(c.value);
        quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
        // An alpha of 0x80 shows that the command replaces only red, green and blue in the diffuse
        // colour.
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node))
            material.DiffuseColor = SColor(0x80, 1, 2, 3);
        controller.session.SetSelectedNode(node);
        EXPECT_EQ(FramesOf(protocol::CommandColour, "ColorValue=" + std::to_string(c.value) + "&CheckClear=0"), 1);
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
    controller.session.SetSelectedNode(node);

    EXPECT_TRUE(Run(protocol::CommandColour, "ColorValue=255&CheckClear=2&ColorName=red"));  // not "1": textures and Info stay
    EXPECT_NE(Slot(node).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "PartsName=x&ColorName=old&Other=1");

    // With CheckClear=1 the picture goes and Info is merged: ColorName changes in its place, the
    // missing ColorNumber and ColorValue are appended, and unrelated keys stay.
    EXPECT_TRUE(Run(protocol::CommandColour, "ColorValue=255&CheckClear=1&ColorName=red&ColorNumber=R1"));
    EXPECT_EQ(Slot(node).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "PartsName=x&ColorName=red&Other=1&ColorNumber=R1&ColorValue=255");

    // A PartsNumber in the command changes the rule: the whole command text replaces Info, so the
    // earlier PartsName and Other are lost.
    EXPECT_TRUE(Run(protocol::CommandColour, "ColorValue=7&CheckClear=1&PartsNumber=P9"));
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "ColorValue=7&CheckClear=1&PartsNumber=P9");

    // With nothing selected the command asks for a selection and still draws its one frame.
    controller.session.SetSelectedNode(nullptr);
    EXPECT_EQ(FramesOf(protocol::CommandColour, "ColorValue=1"), 1);
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择操作对象。");
}

TEST_F(ColourCommandsTest, SelectionColourFromTheDialog)
{
    quvavr::MeshNode* first = AddNamedModel("a.3ds");
    quvavr::MeshNode* second = AddNamedModel("b.3ds");
    Slot(first).DiffuseColor = SColor(0, 10, 20, 30);
    controller.session.selection.nodes = {first, second};
    scripted.AnswerColorDialog({0, 0, 255});
    EXPECT_TRUE(Run(protocol::CommandColour));
    ASSERT_FALSE(scripted.Records().empty());
    // The dialog starts from the first node's colour: 10, 20, 30 is 0x0A, 0x14, 0x1E, with blue in
    // the high byte of the Windows colour.
    EXPECT_EQ(scripted.Records().back().color.color.ToColorRef(), 0x1E140Au);
    // The mask drops alpha, leaving the picked blue, which both selected nodes must have.
    for (quvavr::MeshNode* node : {first, second})
        EXPECT_EQ(Slot(node).DiffuseColor.color & 0xFFFFFFu, 0x0000FFu);

    quvavr::MeshNode* band = AddNamedModel("band");
    quvavr::SetNodeKind(band, NodeKindLightBand);
    // Emptied so that the two models of the first half do not stay in the selection beside the
    // band.
    controller.session.selection.nodes.clear();
    controller.session.SetSelectedNode(band);
    scripted.AnswerColorDialog({0x11, 0x22, 0x33});
    EXPECT_TRUE(Run(protocol::CommandColour));
    // A light band takes the picked colour in full as its emissive colour, not the third that an
    // ordinary model gets.
    EXPECT_EQ(Slot(band).EmissiveColor.color, 0x00112233u);
}

// The dialog opens at the colour the surface shows: a plain one's, or the mean of its picture
// tinted by the colour under it (a laid or catalogue picture sits on white); a picture whose file
// is gone leaves the colour under it.
TEST_F(ColourCommandsTest, TheDialogOpensAtTheColourTheSurfaceShows)
{
    // Half dark red, half dark blue: a mean that neither half has.
    QImage halves(8, 4, QImage::Format_RGB32);
    halves.fill(qRgb(0, 0, 100));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            halves.setPixel(x, y, qRgb(200, 0, 0));
    // A BMP stores these pixels without loss, so the mean is exact: red 200 and blue 100, each
    // over half the area, give 100, 0, 50.
    const std::string picture = Folder() + "/maps/halves.bmp";
    std::filesystem::create_directories(Folder() + "/maps");
    ASSERT_TRUE(halves.save(QString::fromStdString(picture)));
    const std::string gone = WritePicture("maps/gone.bmp");
    const struct {
        const char* name;
        SColor diffuse;
        std::string picture;
        // The mean 100, 0, 50 is 0x320064. A green tint of 128 changes nothing because the mean
        // has no green. A red tint of 128 gives 100 * 128 / 255, about 50 or 0x32, and a blue tint
        // of 0 removes the blue.
        std::uint32_t opened;  // a Windows colour: red in the low byte
    } cases[] = {
        {"a plain colour", SColor(0, 10, 20, 30), "", 0x1E140Au},
        {"a picture on white", SColor(0, 255, 255, 255), picture, 0x320064u},
        {"a picture tinted", SColor(0, 255, 128, 255), picture, 0x320064u},
        {"a picture tinted red", SColor(0, 128, 255, 0), picture, 0x000032u},
        {"a picture whose file is gone", SColor(0, 255, 255, 255), gone, 0xFFFFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quvavr::MeshNode* wall = AddWall(0);
        Slot(wall).DiffuseColor = c.diffuse;
        if (!c.picture.empty())
            Slot(wall).Texture1 = Texture(c.picture);
        // Removed only after the texture was loaded from it, so the slot still has a picture but
        // its file can no longer be read.
        if (c.picture == gone)
            std::filesystem::remove(gone);
        controller.session.selection.nodes.clear();
        controller.session.SetSelectedNode(wall);
        // Cleared for each case, so that the last record can only come from this case's dialog.
        scripted.ClearRecords();
        // Cancelling is enough here, as the test looks only at the colour the dialog opened with.
        scripted.CancelColorDialog();
        EXPECT_TRUE(Run(protocol::CommandColour));
        ASSERT_FALSE(scripted.Records().empty());
        EXPECT_EQ(scripted.Records().back().color.color.ToColorRef(), c.opened);
    }
}

TEST_F(ColourCommandsTest, PartsColourByNamePrefix)
{
    // The command matches the start of a name: "门" picks the first two nodes but not "柜门", where
    // it stands at the end.
    quvavr::MeshNode* panel = AddNamedModel("门板");
    quvavr::MeshNode* frame = AddNamedModel("门框");
    quvavr::MeshNode* cabinet = AddNamedModel("柜门");
    // This material type leads to a different result from the panel's: the slot ends as
    // EMT_LIGHTMAP_ADD, with the full colour and zero alpha in both the emissive and the diffuse
    // colour.
    Slot(frame).MaterialType = static_cast<quvavr::E_MATERIAL_TYPE>(0x9FFFFFFFu);
    // All three get a picture, so the one left on the cabinet shows that it was not touched.
    for (quvavr::MeshNode* node : {panel, frame, cabinet})
        Slot(node).Texture1 = Texture(WritePicture("maps/d.jpg"));
    EXPECT_EQ(FramesOf(protocol::CommandPartsColour, "ReplaceParts=门&ColorValue=255"), 1);
    EXPECT_EQ(Slot(panel).Texture1, nullptr);
    EXPECT_TRUE(Slot(panel).ColorOnly);
    EXPECT_EQ(Slot(panel).DiffuseColor.color & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(Slot(frame).MaterialType, quvavr::EMT_LIGHTMAP_ADD);
    EXPECT_EQ(Slot(frame).EmissiveColor.color, 0x00FF0000u);
    EXPECT_EQ(Slot(frame).DiffuseColor.color, 0x00FF0000u);
    EXPECT_NE(Slot(cabinet).Texture1, nullptr);
    EXPECT_FALSE(Slot(cabinet).ColorOnly);
}

TEST_F(ColourCommandsTest, WallGreyIsForWallsBuiltLater)
{
    // The wall grey is a global that outlives this test, so it is put back at the end for the
    // tests that follow.
    const std::uint32_t saved = WallLightColour;
    quvavr::MeshNode* wall = AddWall(0);
    Slot(wall).EmissiveColor = SColor(0x00808080);
    // No frame is expected, because nothing already in the scene changes.
    EXPECT_EQ(FramesOf(protocol::CommandWallEmissive, "64"), 0);
    // The one number fills all three channels: 64 is 0x40, giving 0x404040.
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
    // No node is selected here; the command finds its slot under the cursor. For white, the
    // ambient and emissive channels become half, 255 / 2 = 127 or 0x7F, and the picture stays
    // because CheckClear is not given.
    EXPECT_EQ(FramesOf(protocol::CommandSlotColour, "ColorValue=16777215"), 1);
    EXPECT_TRUE(Slot(node).ColorMix);
    EXPECT_NE(Slot(node).Texture1, nullptr);
    EXPECT_EQ(Slot(node).AmbientColor.color & 0xFFFFFFu, 0x7F7F7Fu);
    EXPECT_EQ(Slot(node).EmissiveColor.color, 0xFF7F7F7Fu);
    ASSERT_EQ(controller.session.undo.texts.size(), 1u);
    // The undo text holds what the slot had before. Its colour is written with red in the high
    // byte, unlike ColorValue: 1, 2, 3 is 1 * 65536 + 2 * 256 + 3 = 66051.
    EXPECT_EQ(controller.session.undo.texts.back(), "command=WebMat&handle=" + IdOf(node) + "&filename=box.3ds&meshn=0&mapfile="
                                                + picture + "&color=66051");

    // This second change removes the picture and adds its own undo step, which the next command
    // takes back alone.
    EXPECT_TRUE(Run(protocol::CommandSlotColour, "ColorValue=255&CheckClear=1"));
    EXPECT_EQ(Slot(node).Texture1, nullptr);
    EXPECT_TRUE(Run(protocol::CommandUndo));
    EXPECT_EQ(PictureOf(node), picture);
    EXPECT_EQ(Slot(node).DiffuseColor.color & 0xFFFFFFu, 0xFFFFFFu);  // the white the first colour left
}

TEST_F(ColourCommandsTest, WebMaterialOnASurfaceIsUndoneWithItsInfo)
{
    quvavr::MeshNode* model = AddNamedModel("box.3ds");
    // A plain model is not a wall or floor, so the command only asks for one, yet still draws its
    // frame.
    controller.session.SetSelectedNode(model);
    EXPECT_EQ(FramesOf(protocol::CommandWebSurfaceMaterial, "x.jpg!a=1"), 1);
    EXPECT_EQ(LastMessage(), "请先用右键或名称选择功能选择墙地面。");

    quvavr::MeshNode* wall = AddWall(0);
    quvavr::SetNodeText(wall, "Info", "PartsName=old&x=1");
    // White makes the expected undo colour 16777215, which is 0xFFFFFF.
    Slot(wall).DiffuseColor = irr::video::SColor(0x00FFFFFF);
    controller.session.SetSelectedNode(wall);
    const std::string tile = WritePicture("maps/tile.jpg");
    // The text before "!" is the picture and the text after it becomes the surface's whole Info,
    // so the old x=1 disappears.
    EXPECT_EQ(FramesOf(protocol::CommandWebSurfaceMaterial, tile + "!PartsName=tile&PartsSpecs=400*100"), 1);
    EXPECT_EQ(PictureOf(wall), tile);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsName=tile&PartsSpecs=400*100");
    EXPECT_FLOAT_EQ(Slot(wall).TextureScaleV, 3.0f);  // 3 m of wall over 100 mm tiles
    // The old Info sits inside a text that itself separates fields with "&", so its own separators
    // are written as commas and turned back on undo. The empty mapfile records that there was no
    // picture, which is why undo clears the texture.
    EXPECT_EQ(controller.session.undo.texts.back(), "command=WebMat&handle=" + IdOf(wall)
                                                + "&filename=&meshn=0&mapfile=&color=16777215&info=PartsName=old,x=1");
    EXPECT_TRUE(Run(protocol::CommandUndo));
    EXPECT_EQ(Slot(wall).Texture1, nullptr);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsName=old&x=1");
}

TEST_F(ColourCommandsTest, ComposedMaterialPictureKeepsOneKeyPerSlot)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    controller.session.SetSelectedNode(node);
    const std::string picture = WritePicture("webbase/materials/P1.jpg");
    WritePicture("webbase/materials/P2.jpg");
    // The node has slots 0 and 1 only, so MatID=2 must leave Info empty.
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=P1&SubType=2&MatID=2&TouMingDu=0"));  // no slot 2
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "");

    Slot(node).MaterialType = quvavr::EMT_TRANSPARENT_ADD_COLOR;
    // TouMingDu=0 makes the slot solid with a white diffuse colour, and PingHuaDu goes into
    // Shininess.
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=P1&SubType=5&MatID=1&TouMingDu=0&PingHuaDu=9"));
    EXPECT_EQ(Slot(node, 1).MaterialType, quvavr::EMT_SOLID);
    EXPECT_EQ(Slot(node, 1).DiffuseColor.color, 0x00FFFFFFu);
    EXPECT_FLOAT_EQ(Slot(node, 1).Shininess, 9);
    EXPECT_NE(Slot(node, 1).Texture1, nullptr);
    // A nonzero TouMingDu switches the slot to the transparent type and becomes the alpha of its
    // diffuse colour, here 80.
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=P2&SubType=2&MatID=1&TouMingDu=80"));
    EXPECT_EQ(Slot(node, 1).MaterialType, quvavr::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(Slot(node, 1).DiffuseColor.getAlpha(), 80u);
    // The key ends in the slot number, so P2 overwrites the entry for P1 in slot 1. The leading
    // "&" comes from appending to an empty Info.
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "&PartsCompose1=P2.jpg");

    // A catalogue number cannot lead the picture out of the materials folder.
    WritePicture("outside.jpg");
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=../../outside&SubType=2&MatID=0"));
    EXPECT_EQ(Slot(node, 0).Texture1, nullptr);

    quvavr::SetNodeText(node, "Info", "PartsNumber=P7&x=1");
    EXPECT_TRUE(Run(protocol::CommandAskComposition));
    // The event carries only the catalogue number; the other Info key is left out.
    EXPECT_EQ(LastEvent(), "command=PartsCompose&PartsNumber=P7");
    static_cast<void>(picture);
}

TEST_F(ColourCommandsTest, DownloadedModelTakesThePlaceOfEveryWaitingPlaceholder)
{
    // The file's folder, extension and letter case all differ from those in the record; only the
    // name "sofa" ties the two together.
    const std::string model = WriteBoxModel("downloads/Sofa.3ds");
    // The product record a placeholder keeps, its light record behind it.
    const std::string record = "name=sofa&file=c:\\dl\\sofa.c3d&width=5&length=4&zheight=80&rot=90&qv2dname=S1"
                               "&nodetype=8&flip=1&info=PartsName=沙发,PartsNumber=P9";
    const std::string light = "!name=light&parent=0&xpos=0&ypos=0&zpos=50&Radius=300&color=4294967295";
    // IconNumber becomes the placeholder's node id, by which the chair's is found later.
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, record + "&xpos=10&ypos=20&zpos=0&IconNumber=71" + light));
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, record + "&xpos=-10&ypos=20&zpos=0&IconNumber=72"));
    EXPECT_TRUE(Run(protocol::CommandCreatePlaceholder, "file=c:\\dl\\chair.c3d&xpos=0&ypos=0&zpos=0&IconNumber=73"));
    irr::scene::ISceneNode& root = *Scene().getRootSceneNode();
    ASSERT_EQ(CollectDownloadPlaceholders(root, "SOFA").size(), 2u);
    // Counted before the download, so this is also the index at which the first new model will be
    // found.
    const std::size_t listed = controller.session.document.nodeList.size();
    const std::size_t lights = controller.session.document.lights.size();

    // A model that cannot be loaded leaves the placeholders standing.
    EXPECT_TRUE(Run(protocol::CommandDownloadedMaterial, Folder() + "/downloads/sofa.x"));
    EXPECT_EQ(CollectDownloadPlaceholders(root, "sofa").size(), 2u);
    EXPECT_EQ(controller.session.document.nodeList.size(), listed);

    EXPECT_EQ(FramesOf(protocol::CommandDownloadedMaterial, model), 1);
    EXPECT_TRUE(CollectDownloadPlaceholders(root, "sofa").empty());
    EXPECT_NE(FindRootChildById(root, 73), nullptr);  // waits for another file
    ASSERT_EQ(controller.session.document.nodeList.size(), listed + 2);
    irr::scene::ISceneNode* first = controller.session.document.nodeList[listed];
    // A plan unit is 20 mm and a scene unit 100 mm, with X negated: 10, 20 becomes -2, 4.
    EXPECT_TRUE(first->getAbsolutePosition().equals({-2, 0, 4}, 1e-4f));  // the placeholder's bottom centre
    EXPECT_TRUE(controller.session.document.nodeList[listed + 1]->getAbsolutePosition().equals({2, 0, 4}, 1e-4f));
    // Width and length are plan units of 20 mm, 5 giving 100 and 4 giving 80, while zheight is
    // already in millimetres.
    EXPECT_TRUE(GetNodeSize(*first).equals({100, 80, 80}, 1e-3f));
    // The record's rot=90 appears as 270 on the node.
    EXPECT_FLOAT_EQ(first->getRotation().Y, 270);
    // The record separates its info fields with commas; the node's Info has them with "&" again.
    EXPECT_EQ(quvavr::GetNodeText(first, "Info"), "PartsName=沙发&PartsNumber=P9");
    EXPECT_EQ(quvavr::GetNodeText(first, "PartsName"), "沙发");
    EXPECT_EQ(quvavr::GetNodeText(first, "Qv2dName"), "S1");
    EXPECT_EQ(quvavr::GetNodeKind(first), 8);
    EXPECT_EQ(quvavr::GetNodeFlip(first), 1);
    // Only the first placeholder's record carried a light.
    ASSERT_EQ(controller.session.document.lights.size(), lights + 1);
    // The light hangs under the new model, so it moves with it.
    EXPECT_EQ(controller.session.document.lights[lights].node->getParent(), first);
}

TEST_F(ColourCommandsTest, WebMaterialFailingHalfWayStillEndsWithItsFrame)
{
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    const quvavr::IrrPtr<ThrowingImageLoader> loader(new ThrowingImageLoader);
    // Registered before the command runs, because the picture is first loaded inside it.
    driver.addExternalImageLoader(loader.get());
    quvavr::MeshNode* wall = AddWall(0);
    quvavr::SetNodeText(wall, "Info", "PartsName=old");
    controller.session.SetSelectedNode(wall);
    // A proper picture is written, so the failure comes from the loader and not from the file.
    const std::string picture = WritePicture("maps/boom.jpg");
    bool result = false;
    // The exception must not escape the command: it still reports true and draws its one frame.
    EXPECT_EQ(FramesOf(protocol::CommandWebSurfaceMaterial, picture + "!PartsName=tile&PartsSpecs=400*100", &result), 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(quvavr::GetNodeText(wall, "Info"), "PartsName=old");
    // The failure comes before anything is recorded, so no undo step is left for a change that
    // never took place.
    EXPECT_TRUE(controller.session.undo.texts.empty());
}

TEST_F(ColourCommandsTest, ComposedPartModelReplacesTheSelection)
{
    quvavr::MeshNode* node = AddNamedModel("C:\\models\\cabinet.3ds", 2);
    // Both slots start with the same name, so the checks below can tell the replaced slot from the
    // kept one.
    node->Materials()[0].MaterialName = "腿";
    node->Materials()[1].MaterialName = "腿";
    controller.session.SetSelectedNode(node);
    WriteBoxModel("webbase/materials/models/h1.3ds", {-1, 0, -1}, {1, 1, 1});
    irr::scene::ISceneNode& root = *Scene().getRootSceneNode();
    // Taken with the old node in place. A successful composition removes one child and adds one,
    // so the count must be the same at the end.
    const std::size_t children = root.getChildren().size();

    // No such model, and no such slot: nothing changes and no part stays behind.
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=h9&SubType=4&MatID=1&Width=20&Length=30&Height=40"));
    EXPECT_TRUE(Run(protocol::CommandComposeProduct, "PartsNumber=h1&SubType=0&MatID=2&Width=20&Length=30&Height=40"));
    EXPECT_EQ(controller.session.selection.node, node);
    EXPECT_EQ(root.getChildren().size(), children);

    EXPECT_EQ(FramesOf(protocol::CommandComposeProduct, "PartsNumber=h1&SubType=4&MatID=1&Width=20&Length=30&Height=40"), 1);
    irr::scene::ISceneNode* composed = controller.session.selection.node;
    ASSERT_NE(composed, nullptr);
    EXPECT_NE(composed, node);
    EXPECT_FALSE(Listed(controller.session.document.nodeList, node));
    EXPECT_TRUE(Listed(controller.session.document.nodeList, composed));
    EXPECT_EQ(quvavr::GetNodeSelected(composed), 1);
    // The entry holds the model's file name, then width, length and height in that order.
    EXPECT_EQ(quvavr::GetNodeText(composed, "Info"), "&PartsCompose1=h1.3ds:20*30*40");
    // The slot the part took is named after it; the other keeps the target's own name.
    const auto materials = quvavr::NodeMaterials(composed);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].MaterialName, "腿");
    EXPECT_TRUE(materials[1].MaterialName.starts_with("h1")) << materials[1].MaterialName;
    // The part has the record's size: width 20, height 40, length 30 mm.
    irr::core::aabbox3df box = NodeMesh(composed)->getMeshBuffer(1)->getBoundingBox();
    EXPECT_TRUE((box.getExtent() * composed->getScale()).equals({0.2f, 0.4f, 0.3f}, 1e-4f));
    EXPECT_EQ(root.getChildren().size(), children);  // the loaded part and the old node are gone
}

}  // namespace
