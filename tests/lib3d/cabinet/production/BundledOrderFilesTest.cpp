// The order files of the bundled wardrobe, drilled with the bundled production settings, match
// the files kept beside this test (GoldenFiles.h) and read back as documents.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/production/ProductionSettingsFile.h"
#include "lib3d/cabinet/production/SceneExports.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/FakeCabinetScene.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace lib3d {
namespace {

// Places the bundled two-door wardrobe in a fake scene, runs the bill and project exporters over
// it, then checks each result twice: against its golden file, and by reloading the XML and probing
// a few attributes and nodes. The fixture loads the production settings before a test places its
// wardrobes, because the drilling and fittings expected in the bill come from those rules. It owns
// the wardrobes, while the scene keeps plain pointers to them. The last test covers the opposite
// path, where the target folder does not exist.
void ExpectMatchesGolden(const std::filesystem::path& written, const char* goldenName)
{
    tests::support::ExpectMatchesGolden(written, std::filesystem::path(GOLDEN_FOLDER) / goldenName, PROGRAM_FOLDER);
}

// A failed load is only recorded here, and the result is returned either way, so a caller must
// assert ok() before it touches the document.
platform::xml::LoadResult ReadBack(const std::filesystem::path& path)
{
    platform::xml::LoadResult loaded = platform::xml::LoadFile(path);
    EXPECT_TRUE(loaded.ok()) << path << ": " << loaded.error;
    if (loaded.ok()) {
        EXPECT_EQ(loaded.document->DeclaredEncoding(), "GBK");
    }
    return loaded;
}

// The folders are members, so they are constructed before SetUp asks for a program path.
class BundledOrderFilesTest : public tests::support::CabinetModelTest {
protected:
    void SetUp() override
    {
        // These sets are reached through functions and outlive a single test, so both are emptied
        // before and after each one to keep entries from leaking between tests.
        DoorFrameSets() = {};
        DrawerRails() = {};
        LoadBomSet(platform::fs::ProgramPath("\\定制产品\\bomset.xml"));
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, which would leave the wardrobes
        // until after both folders. Clearing here releases them while the folders still exist.
        compositions.clear();
        DoorFrameSets() = {};
        DrawerRails() = {};
    }

    // The bundled wardrobe at x in room `room`, realised so that its boards find each other.
    CComposeGroup& PlaceWardrobe(double x, const char* room)
    {
        auto wardrobe = scene.Adopted(std::make_unique<CComposeGroup>());
        EXPECT_TRUE(wardrobe->LoadXml(platform::fs::ProgramPath("\\定制产品\\整体衣柜\\两门衣柜.xml")));
        // Position and room are set after LoadXml, so nothing read from the file can replace them,
        // and before AddToScene, so the wardrobe is realised where the test wants it.
        wardrobe->placement.PositionX = x;
        wardrobe->RoomNumber = room;
        EXPECT_TRUE(wardrobe->AddToScene());
        // The raw pointer is taken before the move below empties the local. The object itself
        // stays at the same address, so the pointer and the returned reference survive later
        // growth of the vector.
        scene.compositions.push_back(wardrobe.get());
        compositions.push_back(std::move(wardrobe));
        return *compositions.back();
    }

    std::vector<std::unique_ptr<CComposeGroup>> compositions;
    tests::support::TempFolder out;
    tests::support::BuiltProgramFolder bundled;
};

TEST_F(BundledOrderFilesTest, TheWardrobesBillOfMaterialsIsDrilledAndMatchesItsGoldenFile)
{
    CComposeGroup& wardrobe = PlaceWardrobe(0, "1");
    const std::filesystem::path bom = out.Path() / "bom.xml";
    ASSERT_TRUE(WriteSceneBom(wardrobe, bom.string()));
    ExpectMatchesGolden(bom, "wardrobe_scene_bom.xml");

    const platform::xml::LoadResult loaded = ReadBack(bom);
    ASSERT_TRUE(loaded.ok());
    const pugi::xml_node group = loaded.document->Root().child("ComposeGroup");
    EXPECT_STREQ(group.attribute("ID").value(), "001");
    EXPECT_STREQ(group.attribute("Name").value(), "两门衣柜");
    // The settings' rules gave the carcass its fittings and holes.
    EXPECT_FALSE(loaded.document->dom.select_nodes("//Object/LinkParts/Link").empty());
    EXPECT_FALSE(loaded.document->dom.select_nodes("//Object/DrillData/Drill").empty());
}

TEST_F(BundledOrderFilesTest, TheSceneBillOfTwoWardrobesNumbersThemAndListsTheGoods)
{
    PlaceWardrobe(0, "1");
    PlaceWardrobe(3000, "2");
    const std::filesystem::path path = out.Path() / "scene_bom.xml";
    // Fields are joined by "&", the goods within a field by ",", and the pairs inside one
    // product's info by "$". The first product is therefore A001, two pieces, price 120, size
    // 500*400*450.
    const std::string goods = "gmxh=A001,B002&gmmc=床头柜,窗帘&gmsl=2,1&"
                              "gminfo=PartsPrice=120$pid=7$PSTypeName=家具,PartsPrice=80$PSTypeName=布艺&"
                              "sizeinfo=500*400*450,3000*2700";
    ASSERT_TRUE(ExportSceneBom(scene.state, path.string(), goods, "主卧,次卧", "DD20261214"));
    ExpectMatchesGolden(path, "two_wardrobes_scene_bom.xml");

    const platform::xml::LoadResult loaded = ReadBack(path);
    ASSERT_TRUE(loaded.ok());
    const pugi::xml_node root = loaded.document->Root();
    EXPECT_STREQ(root.attribute("count").value(), "2");
    EXPECT_STREQ(root.attribute("OrderCode").value(), "DD20261214");
    std::vector<std::string> ids;
    // Joining ID and room, as in "001/1", checks numbering, room and document order in one
    // comparison.
    for (const pugi::xml_node group : platform::xml::ChildElements(root, "ComposeGroup"))
        ids.push_back(std::string(group.attribute("ID").value()) + "/" + group.attribute("RoomNumber").value());
    EXPECT_EQ(ids, (std::vector<std::string>{"001/1", "002/2"}));
    EXPECT_EQ(loaded.document->dom.select_nodes("//GoodsList/GoodsData").size(), 2u);
}

TEST_F(BundledOrderFilesTest, TheProjectFileHoldsEachRoomsGoodsAndWardrobes)
{
    PlaceWardrobe(0, "1");
    PlaceWardrobe(3000, "2");
    const std::filesystem::path path = out.Path() / "project.xml";
    // A "!" separates the rooms. The second room has a wall height but no product numbers, so it
    // brings no goods of its own.
    const std::string roomGoods = "gmxh=W01&gmmc=墙纸&gmsl=1200&gminfo=PSTypeName=墙纸&gmwh=2801!"
                                  "gmxh=&gmmc=&gmsl=&gminfo=&gmwh=2800";
    ASSERT_TRUE(ExportProjectXml(scene.state, path.string(), roomGoods, "主卧,次卧", "样板间"));
    ExpectMatchesGolden(path, "two_rooms_project.xml");

    const platform::xml::LoadResult loaded = ReadBack(path);
    ASSERT_TRUE(loaded.ok());
    const pugi::xml_node root = loaded.document->Root();
    EXPECT_STREQ(root.attribute("name").value(), "样板间");
    const std::vector<pugi::xml_node> rooms = platform::xml::ChildElements(root, "Room");
    ASSERT_EQ(rooms.size(), 2u);
    // The first room: the wall paper in two pieces of height, then its wardrobe.
    const pugi::xml_node first = rooms.front();
    // The wall is 2801 high, just past the 2800 that one piece covers in ExportTest.cpp, hence
    // two.
    EXPECT_STREQ(first.child("Product").child("Material").attribute("fcount").value(), "2");
    EXPECT_EQ(loaded.document->dom.select_nodes("//Room/Product[@GoodsType='整体衣柜']").size(), 2u);
}

TEST_F(BundledOrderFilesTest, AnUnwritableTargetGivesFalseAndNoFile)
{
    CComposeGroup& wardrobe = PlaceWardrobe(0, "1");
    const std::filesystem::path missing = out.Path() / "no such folder" / "bom.xml";
    EXPECT_FALSE(WriteSceneBom(wardrobe, missing.string()));
    EXPECT_FALSE(ExportSceneBom(scene.state, missing.string(), "", "主卧", "DD1"));
    EXPECT_FALSE(ExportProjectXml(scene.state, missing.string(), "", "主卧", "样板间"));
    // Checking the parent folder also shows that no exporter created it on the way to failing.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

}  // namespace
}  // namespace lib3d
