// Materials on the room's surfaces (by name prefix, texture mapping, the laying editor's
// picture, the material panel) and the material reports to the host.
#include "MaterialScene.h"

#include "lib3d/commands/materials/NodeTextureSize.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "protocol/ProductBill.h"

#include <IVideoDriver.h>

#include <QtGlobal>

#include <atomic>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

// The tests send material commands as text and then read the slots, the Info record and the texts
// signalled to the host. Fields are joined by "&" and whole elements by "!", while a product
// nested in a field joins its own fields by "$" and is parted from the next by ",". A laying is
// remembered per node and slot in the document's face table, which the product reports read later,
// so those tests lay first and report afterwards. Where FramesOf is used, the number it must
// return is part of the rule under test.
class SurfaceCommandsTest : public test::MaterialScene {};

// The text is picture, record and name prefix. "地面" takes in both floors and leaves the wall
// alone. The record's fourth specs value, 90, becomes the rotation of the plain floor, while the
// one whose name ends in -PRE keeps its 33 and its scale of 7. PingHuaDu is the shininess for
// both.
TEST_F(SurfaceCommandsTest, PrefixMaterialKeepsPreparedSurfacesTiling)
{
    quvavr::MeshNode* floor = AddNamedModel("地面1");
    quvavr::MeshNode* prepared = AddNamedModel("地面2-PRE");
    quvavr::MeshNode* other = AddNamedModel("墙面1");
    Slot(prepared).TextureRotation = 33;
    Slot(prepared).TextureScaleU = 7;
    const std::string picture = WritePicture("maps/floor.jpg");
    const std::string record = "PartsName=地板&TouMingDu=0&PingHuaDu=12&PartsSpecs=600*300*0*90";
    // Without a prefix there is no surface to name: no frame and no picture.
    EXPECT_EQ(FramesOf(protocol::CommandPrefixMaterial, picture + "!" + record), 0);  // two elements: nothing
    EXPECT_EQ(PictureOf(floor), "");

    EXPECT_EQ(FramesOf(protocol::CommandPrefixMaterial, picture + "!" + record + "!地面"), 1);
    for (quvavr::MeshNode* node : {floor, prepared}) {
        EXPECT_EQ(PictureOf(node), picture);
        EXPECT_FLOAT_EQ(Slot(node).Shininess, 12);
        EXPECT_EQ(quvavr::GetNodeText(node, "Info"), record);
    }
    EXPECT_FLOAT_EQ(Slot(floor).TextureRotation, 90);
    EXPECT_FLOAT_EQ(Slot(prepared).TextureRotation, 33);
    EXPECT_FLOAT_EQ(Slot(prepared).TextureScaleU, 7);
    EXPECT_EQ(PictureOf(other), "");
    // The driver must be left creating mip maps after the command has loaded its picture.
    EXPECT_TRUE(controller.Engine()->Driver().getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS));

    // Starts from a lightmap type, so that the change made by the record below can be seen.
    Slot(floor).MaterialType = quvavr::EMT_LIGHTMAP_ADD;
    EXPECT_TRUE(Run(protocol::CommandPrefixMaterial, picture + "!SubType=5&FrontColor=255&BackColor=65280!地面1"));
    EXPECT_EQ(static_cast<std::uint32_t>(Slot(floor).MaterialType), 0x9FFFFFFFu);
    // The record's colours have red in the low byte: 255 is 0x0000FF and becomes 0x00FF0000 in the
    // driver's order. 65280 is 0x00FF00, with green in the middle either way. The alpha byte stays
    // 0.
    EXPECT_EQ(Slot(floor).DiffuseColor.color, 0x00FF0000u);
    EXPECT_EQ(Slot(floor).AmbientColor.color, 0x0000FF00u);
}

// Every wall named by the prefix takes the one picture the text names, looked for once; a
// picture that is not there leaves them without one, and no file is opened under an empty name.
TEST_F(SurfaceCommandsTest, PrefixMaterialOpensNoFileWithoutAName)
{
    // Static, because the handler is a plain function pointer and its lambda may capture nothing;
    // atomic, because Qt may report from any thread.
    static std::atomic<int> emptyNames = 0;
    // Counts Qt's warning about opening a file without a name. Until the old handler is back,
    // other Qt messages are swallowed.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("No file name specified"))
            ++emptyNames;
    });
    std::vector<quvavr::MeshNode*> walls;
    for (const char* name : {"墙1", "墙2", "墙3"})
        walls.push_back(AddNamedModel(name));
    // Three ways to have no picture: the text "0", a path where no file is, and an empty name.
    for (const std::string& missing : {std::string("0"), Folder() + "/maps/none.jpg", std::string("")}) {
        SCOPED_TRACE(missing);
        EXPECT_TRUE(Run(protocol::CommandPrefixMaterial, missing + "!0!墙!255!200!180"));
        for (quvavr::MeshNode* wall : walls)
            EXPECT_EQ(Slot(wall).Texture1, nullptr);
    }
    // Put back before the last check. The loop above uses EXPECT only, so a failure there cannot
    // leave the test early and skip this.
    qInstallMessageHandler(previous);
    EXPECT_EQ(emptyNames, 0);
}

// Offsets are given in the same measure as the picture's size and stored as a share of it: offsetx
// 50 at width 100 is 0.5. The missing offsety counts as 0.
TEST_F(SurfaceCommandsTest, TextureMappingOfTheSelection)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds");
    controller.session.SetSelectedNode(node);
    EXPECT_EQ(FramesOf(protocol::CommandTextureMapping, "width=100&height=200&rot=45&offsetx=50"), 1);
    EXPECT_FLOAT_EQ(Slot(node).TextureRotation, 45);
    EXPECT_FLOAT_EQ(Slot(node).TextureOffsetU, 0.5f);
    EXPECT_FLOAT_EQ(Slot(node).TextureOffsetV, 0);
}

TEST_F(SurfaceCommandsTest, LaidPictureIsReadAgainUnderTheSameName)
{
    quvavr::MeshNode* floor = AddNamedModel("地面", 2);
    quvavr::SetNodeKind(floor, NodeKindFloor);
    quvavr::SetNodeText(floor, "Info", "PartsName=x");
    // A scale left from before, which laying must set back to 1.
    Slot(floor, 1).TextureScaleU = 5;
    const std::string picture = WritePicture("design/face.png", 4, 4);
    const std::string text = "nodeid=" + IdOf(floor) + "&mapfile=" + picture + "&matindex=1&binfile=";
    // Red, green and blue all differ, so any tint left by the floor would show.
    SetMaterialColour(floor, 1, irr::video::SColor(0, 0xb0, 0x80, 0x50));
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, text + "a.bin"));
    // The laid picture shows its own colours, untinted by the floor's.
    EXPECT_EQ(Slot(floor, 1).DiffuseColor.color & 0xFFFFFFu, 0xFFFFFFu);
    // Equal red and blue are enough here: the floor's own colour has 0xb0 against 0x50.
    EXPECT_EQ(Slot(floor, 1).AmbientColor.getRed(), Slot(floor, 1).AmbientColor.getBlue());
    EXPECT_EQ(Slot(floor, 1).EmissiveColor.getRed(), Slot(floor, 1).EmissiveColor.getBlue());
    irr::video::ITexture* first = Slot(floor, 1).Texture1;
    ASSERT_NE(first, nullptr);
    first->grab();  // kept alive, so that a new texture cannot take its address
    // A laid picture is turned by 180 degrees on a floor; the wall further down keeps 0.
    EXPECT_FLOAT_EQ(Slot(floor, 1).TextureRotation, 180);
    EXPECT_FLOAT_EQ(Slot(floor, 1).TextureScaleU, 1);
    // The floor's former product is forgotten once a laying covers it.
    EXPECT_EQ(quvavr::GetNodeText(floor, "Info"), "");

    // The same path with new content: a texture cached by name would still show the 4 x 4 picture.
    WritePicture("design/face.png", 8, 8);
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, text + "b.bin"));
    ASSERT_NE(Slot(floor, 1).Texture1, nullptr);
    EXPECT_NE(Slot(floor, 1).Texture1, first);  // the cached picture was dropped and read again
    // Gives back the reference taken by grab above, once the addresses have been compared.
    first->drop();
    const FaceMaterialEntries& table = controller.session.document.faceMaterialTable;
    // Two layings on one node and slot leave one entry, and the later design file wins.
    ASSERT_EQ(table.entries.size(), 1u);
    EXPECT_EQ(table.entries[0].designFile, "b.bin");
    EXPECT_EQ(table.entries[0].slot, 1);

    // Without matindex the laying goes to slot 0.
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, "nodeid=" + IdOf(floor) + "&mapfile=" + picture + "&binfile=c.bin"));
    EXPECT_EQ(table.entries.size(), 2u);  // slot 0 is a face of its own
    quvavr::MeshNode* wall = AddWall(0);
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, "nodeid=" + IdOf(wall) + "&mapfile=" + picture + "&binfile=w.bin"));
    EXPECT_FLOAT_EQ(Slot(wall).TextureRotation, 0);

    // Deleting the floor forgets both of its faces.
    controller.session.UnregisterNode(floor);
    // Entries go with their node: the floor's two are dropped and the wall's one stays.
    ASSERT_EQ(table.entries.size(), 1u);
    EXPECT_EQ(table.entries[0].designFile, "w.bin");
}

// Regions of one product are summed per surface: PD1001 has 9.5 + 0.5 = 10 and the stone 2.5. The
// wallpaper is no laid product and brings its area of 3 in its own record.
TEST_F(SurfaceCommandsTest, LaidProductsAreCountedLikeTheSurfacesOwnProduct)
{
    quvavr::MeshNode* floor = AddFloor(0, 0, 4);
    AddNamedModel("paper.3ds");
    quvavr::SetNodeText(controller.session.document.nodeList.back(), "Info",
                        "PartsNumber=BZ1&PartsName=壁纸&SubType=2&area=3&PartsPrice=30&SalesName=乙");
    const std::string picture = WritePicture("design/laid.jpg");
    const std::string tile = "PartsID=1$PartsNumber=PD1001$PartsName=米黄抛光砖$PartsSpecs=600*600*10$PartsPrice=85$SubType=2";
    const std::string stone = "PartsID=8$PartsNumber=PD2101$PartsName=爵士白$PartsPrice=420$SubType=2$SalesName=甲";
    const std::string laid = tile + "$area=9.5," + stone + "$area=2.5," + tile + "$area=0.5";
    const std::string text = "comm=ExportImage&mapfile=" + picture + "&binfile=f.pa&nodeid=" + IdOf(floor) + "&matindex=0&";

    // Before any laying the floor's area is no product of its own.
    EXPECT_EQ(GetRecordValue("gmxh", ReportPartsCountByRoom(controller.session.document, "", false)), "BZ1");
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, text + "laid=" + laid + "&"));
    const std::string report = ReportPartsCountByRoom(controller.session.document, "", false);
    // One entry per laid product, the areas of its regions summed, before the next node's own.
    EXPECT_EQ(GetRecordValue("gmxh", report), "PD1001,PD2101,BZ1");
    EXPECT_EQ(GetRecordValue("gmsl", report), "10,2.5,3");
    EXPECT_EQ(GetRecordValue("gmmc", report), "米黄抛光砖,爵士白,壁纸");
    // The entry's details are the first region's text as it came, with that region's 9.5 and not
    // the sum of 10.
    EXPECT_EQ(SplitByDelimiter(GetRecordValue("gminfo", report), ",").front(), tile + "$area=9.5");
    // Filtered by SalesName: the tile has none and the wallpaper belongs to another, so only the
    // stone is left.
    EXPECT_EQ(GetRecordValue("gmxh", ReportPartsCount(controller.session.document, "甲")), "PD2101");

    // Laid again without products (an older editor), the face counts nothing more.
    EXPECT_TRUE(Run(protocol::CommandLaidPicture, text));
    // A laying without the laid field also clears the products remembered from the one before.
    EXPECT_EQ(GetRecordValue("gmxh", ReportPartsCountByRoom(controller.session.document, "", false)), "BZ1");
}

// A tile is listed under the category of the surface it lies on, whichever the product library
// files it under: one laid on a floor and on a wall stands in two items. Other kinds keep theirs.
TEST_F(SurfaceCommandsTest, LaidTilesAreListedUnderTheCategoryOfTheirSurface)
{
    quvavr::MeshNode* floor = AddFloor(0, 0, 4);
    quvavr::MeshNode* wall = AddWall(0);
    const std::string picture = WritePicture("design/laid.jpg");
    const std::string floorTile = "PartsNumber=PD1001$PartsName=米黄抛光砖$PSTypeName=地砖$SubType=2";
    const std::string wallTile = "PartsNumber=PD1101$PartsName=白色釉面砖$PSTypeName=墙砖$SubType=2";
    const std::string stone = "PartsNumber=PD2101$PartsName=爵士白大理石$PSTypeName=大理石$SubType=2";
    // Lays the given products on slot 0 of a surface; the design file's name is the same for both,
    // as the tests look at the products only.
    const auto lay = [&](quvavr::MeshNode* surface, const std::string& laid) {
        return Run(protocol::CommandLaidPicture, "mapfile=" + picture + "&binfile=f.pa&nodeid=" + IdOf(surface) +
                                                     "&matindex=0&laid=" + laid + "&");
    };
    // The wall tile is put on the floor on purpose, to be listed as a floor tile.
    ASSERT_TRUE(lay(floor, floorTile + "$area=9.5," + wallTile + "$area=1"));
    ASSERT_TRUE(lay(wall, floorTile + "$area=4," + stone + "$area=2," + floorTile + "$area=0.5"));
    const std::string report = ReportPartsCountByRoom(controller.session.document, "", false);
    // PD1001 appears twice because the floor and the wall are counted apart; on the wall its
    // regions add up to 4 + 0.5 = 4.5.
    EXPECT_EQ(GetRecordValue("gmxh", report), "PD1001,PD1101,PD1001,PD2101");
    EXPECT_EQ(GetRecordValue("gmsl", report), "9.5,1,4.5,2");
    std::vector<std::string> categories;
    for (const protocol::ProductBillItem& item : protocol::ReadProductBill(report).items)
        categories.push_back(GetRecordValue("PSTypeName", item.info));
    // In the order of the numbers above: both tiles on the floor, then the tile on the wall, and
    // the stone with its own category.
    EXPECT_EQ(categories, (std::vector<std::string>{"地砖", "地砖", "墙砖", "大理石"}));
}

// A laid area that is no finite number, or none a report's quantity can hold, counts nothing:
// the report and the scene saved with it never say "inf" or "nan".
TEST_F(SurfaceCommandsTest, ALaidAreaThatIsNoFiniteNumberCountsNothing)
{
    quvavr::MeshNode* floor = AddFloor(0, 0, 4);
    const std::string picture = WritePicture("design/laid.jpg");
    const std::string tile = "PartsID=1$PartsNumber=PD1001$PartsName=米黄抛光砖$SubType=2";
    const std::string text = "comm=ExportImage&mapfile=" + picture + "&binfile=f.pa&nodeid=" + IdOf(floor) + "&matindex=0&";
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, and 1e400 fits neither. The
    // others are words that number parsers commonly accept.
    for (const char* area : {"1e39", "-1e39", "1e400", "nan", "-nan", "inf", "-inf"}) {
        SCOPED_TRACE(area);
        // The odd area comes with a good one of 2.5 for the same product, so the test shows that
        // only the odd region is left out. Each laying replaces the one before, so nothing adds up
        // over the loop.
        EXPECT_TRUE(Run(protocol::CommandLaidPicture,
                        text + "laid=" + tile + "$area=2.5," + tile + "$area=" + area + "&"));
        const std::string report = ReportPartsCountByRoom(controller.session.document, "", false);
        EXPECT_EQ(GetRecordValue("gmxh", report), "PD1001");
        EXPECT_EQ(GetRecordValue("gmsl", report), "2.5");
    }
}

// The answer decides how far the material goes: No colours the selected wall alone, Yes its
// neighbour in the room too.
TEST_F(SurfaceCommandsTest, PanelMaterialAsksBeforeColouringTheRoomsWalls)
{
    AddFloor(0, -1, 6);
    quvavr::MeshNode* wall = AddWall(0);
    quvavr::MeshNode* neighbour = AddWall(5);
    controller.session.SetSelectedNode(wall);
    const std::string picture = WritePicture("maps/paper.jpg");
    const std::string text = "matid=0&mapfile=" + picture + "!PartsName=paper";

    scripted.AnswerMessageBox(ui::Answer::No);
    EXPECT_EQ(FramesOf(protocol::CommandPanelMaterial, text), 1);
    EXPECT_EQ(LastMessage(), "是否要赋给房间内所有墙面？");
    EXPECT_EQ(PictureOf(wall), picture);
    EXPECT_EQ(PictureOf(neighbour), "");

    scripted.AnswerMessageBox(ui::Answer::Yes);
    EXPECT_TRUE(Run(protocol::CommandPanelMaterial, text));
    EXPECT_EQ(PictureOf(neighbour), picture);
    // Counts both runs together: one wall after No, two after Yes.
    EXPECT_EQ(controller.session.undo.texts.size(), 3u);
}

// On a lightmap slot the gray value picks the type, with the border between 128 and 129: 129 keeps
// the adding type, 128 changes it to the M2 one.
TEST_F(SurfaceCommandsTest, PanelMaterialRecordOnASlot)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    controller.session.SetSelectedNode(node);
    struct Case {
        const char* gray;
        quvavr::E_MATERIAL_TYPE type;
    };
    for (const Case& c : {Case{"129", quvavr::EMT_LIGHTMAP_ADD}, Case{"128", quvavr::EMT_LIGHTMAP_M2}}) {
        // Set again for each case, since the run before may have changed it.
        Slot(node, 1).MaterialType = quvavr::EMT_LIGHTMAP_ADD;
        EXPECT_TRUE(Run(protocol::CommandPanelMaterial, std::string("matid=1&rotate=30&gray=") + c.gray));
        EXPECT_EQ(Slot(node, 1).MaterialType, c.type) << c.gray;
    }
    EXPECT_FLOAT_EQ(Slot(node, 1).TextureRotation, 30);
    Slot(node, 1).MaterialType = quvavr::EMT_SOLID;
    EXPECT_TRUE(Run(protocol::CommandPanelMaterial, "matid=1&gray=10"));
    // A slot that is not a lightmap keeps its type, however low the gray value.
    EXPECT_EQ(Slot(node, 1).MaterialType, quvavr::EMT_SOLID);

    controller.session.SetSelectedNode(nullptr);
    // With nothing selected the command still draws its one frame.
    EXPECT_EQ(FramesOf(protocol::CommandPanelMaterial, "matid=0&rotate=30"), 1);
}

// Goes from an empty scene through a group selection to a single node, because the reports differ:
// the list of names works for a group, but the slot data needs one selected object.
TEST_F(SurfaceCommandsTest, MaterialReports)
{
    EXPECT_EQ(FramesOf(protocol::CommandMaterialList), 1);
    EXPECT_TRUE(hostTexts.empty());
    EXPECT_EQ(FramesOf(protocol::CommandFloorArea), 0);
    EXPECT_EQ(LastEvent(), "command=SendFloorArea&SumArea=0");

    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    Slot(node, 0).MaterialName = "外框";
    // The characters "!", "&" and "$" part the report's fields, so the report must turn those in a
    // name into their full-width forms.
    Slot(node, 1).MaterialName = "玻璃!A&B$";
    const std::string picture = WritePicture("maps/frame.jpg");
    Slot(node, 0).Texture1 = Texture(picture);
    Slot(node, 0).TextureRotation = 90;
    controller.session.selection.nodes = {node};
    EXPECT_EQ(FramesOf(protocol::CommandMaterialList), 1);
    // Slots are numbered from 1 here, although the code counts them from 0.
    EXPECT_EQ(LastEvent(), "command=SendMatList&NameList=1 外框!2 玻璃！A＆B＄");

    EXPECT_EQ(FramesOf(protocol::CommandMaterialData), 0);
    EXPECT_EQ(LastMessage(), "成组物体不能单独换材料，请用拖拽方式换材料。");
    controller.session.selection.nodes.clear();
    scripted.ClearRecords();
    EXPECT_EQ(FramesOf(protocol::CommandMaterialData), 0);
    EXPECT_EQ(LastMessage(), "请先选中物体。");

    controller.session.SetSelectedNode(node);
    EXPECT_EQ(FramesOf(protocol::CommandMaterialData), 0);
    // The sizes come from the same helper, so the check below is about the layout of the report,
    // not about the numbers.
    const auto [w0, h0] = GetNodeTextureSize(node, 0);
    const auto [w1, h1] = GetNodeTextureSize(node, 1);
    // Slot 1 has no picture, and its entry leaves out mapfile instead of sending it empty.
    EXPECT_EQ(LastEvent(), "command=SendMatData&MatdataList=matname=外框$mapfile=" + picture + "$width="
                               + std::to_string(w0) + "$height=" + std::to_string(h0) + "$rotate=90!matname=玻璃！A＆B＄"
                               + "$width=" + std::to_string(w1) + "$height=" + std::to_string(h1) + "$rotate=0");

    quvavr::MeshNode* floor = AddFloor(0, 0, 2);
    static_cast<void>(floor);
    EXPECT_EQ(FramesOf(protocol::CommandFloorArea), 0);
    // Only the start of the text is fixed; the next check asks no more than that the area is not
    // 0.
    EXPECT_EQ(LastEvent().rfind("command=SendFloorArea&SumArea=", 0), 0u);
    EXPECT_NE(LastEvent(), "command=SendFloorArea&SumArea=0");
}

}  // namespace
