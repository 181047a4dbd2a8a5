// The wardrobe and the module the program folder ships load with their cabinets and spaces, and
// the wardrobe survives a save and load.
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "lib3d/cabinet/compose/ComposeTemplateLoader.h"
#include "lib3d/cabinet/compose/ComposeTrimPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace lib3d {
namespace {

class BundledCompositionTest : public testing::Test {
protected:
    void SetUp() override { DoorFrameSets() = {}; }
    void TearDown() override { DoorFrameSets() = {}; }

    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

struct CabinetRow {
    std::string name;
    std::string kind;
    int groupType;
    std::size_t parts;
    friend bool operator==(const CabinetRow&, const CabinetRow&) = default;
};

std::vector<CabinetRow> Rows(const CGuiGroup& group)
{
    std::vector<CabinetRow> rows;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        const CGuiGroup& cabinet = *AsGroup(group.Child(i));
        rows.push_back({cabinet.placement.ObjectName, cabinet.GoodsType, cabinet.GroupType, cabinet.ChildCount()});
    }
    return rows;
}

void PrintTo(const CabinetRow& row, std::ostream* out)
{
    *out << row.name << " " << row.kind << " " << row.groupType << " " << row.parts;
}

TEST_F(BundledCompositionTest, TheWardrobeLoadsWithItsCabinetsAndSpacesAndSurvivesASaveAndLoad)
{
    CComposeGroup wardrobe;
    ASSERT_TRUE(wardrobe.LoadXml(platform::fs::ProgramPath("\\定制产品\\整体衣柜\\两门衣柜.xml")));
    EXPECT_EQ(wardrobe.placement.ObjectName, "两门衣柜");
    EXPECT_EQ(wardrobe.placement.SpareText, "StyleType=1");
    EXPECT_EQ((std::array{wardrobe.placement.SizeX, wardrobe.placement.SizeY, wardrobe.placement.SizeZ}),
              (std::array{1800.0, 600.0, 2400.0}));
    const std::vector<CabinetRow> rows{{"柜体", "柜体", 0, 11},   {"左移门", "移门", 2, 5}, {"右移门", "移门", 2, 5},
                                       {"抽屉", "抽屉", 1, 6},    {"顶角线", "角线", 2, 1}, {"贴脚线", "角线", 2, 1}};
    ASSERT_EQ(Rows(wardrobe), rows);

    // Two spaces; the right one takes the width less the left one and the three side boards.
    ASSERT_EQ(wardrobe.SpaceList.size(), 2u);
    EXPECT_EQ(wardrobe.SpaceList[0].Width, 900);
    EXPECT_EQ(wardrobe.SpaceList[1].Type, 1);
    EXPECT_EQ(wardrobe.SpaceList[1].Width, 1800 - 900 - 3 * 18);

    // The body's boards follow the composition's variables.
    const CGuiGroup& body = *AsGroup(wardrobe.Child(0));
    EXPECT_EQ(body.Child(2)->placement.PositionX, 1782);
    EXPECT_EQ(body.Child(9)->placement.SizeX, 846);
    // The back board at the back, the kick board behind the doors' track space.
    EXPECT_EQ(body.Child(6)->placement.ObjectName, "背板");
    EXPECT_EQ(body.Child(6)->placement.PositionY, 0);
    EXPECT_EQ(body.Child(5)->placement.PositionY, 600 - 50 - 18);

    // The doors run in the track space at the front, the left one in the front track, between
    // the side boards and between the bottom and top boards; each has its frame and the
    // library's set.
    for (const auto& [i, y] : {std::pair{1u, 580.0}, std::pair{2u, 560.0}}) {
        SCOPED_TRACE(i);
        const auto& door = dynamic_cast<const CSlidingDoor&>(*wardrobe.Child(i));
        EXPECT_EQ(door.frameSet.Name, "铝合金边框");
        EXPECT_TRUE(door.LeftVbar && door.RightVbar && door.TopHbar && door.BottomHbar);
        EXPECT_EQ(door.placement.SizeX, (1800 - 2 * 18 + 40) / 2.0);
        EXPECT_EQ(door.placement.PositionY, y);
        EXPECT_EQ(door.placement.PositionZ, 80 + 18);
    }
    EXPECT_EQ(wardrobe.Child(1)->placement.PositionX, 18);
    EXPECT_EQ(wardrobe.Child(2)->placement.PositionX, 880);
    EXPECT_NE(dynamic_cast<const CDrawerUnit*>(wardrobe.Child(3)), nullptr);
    const auto& crown = dynamic_cast<const CLoftPart&>(*AsGroup(wardrobe.Child(4))->Child(0));
    EXPECT_EQ(crown.sectfile, platform::fs::ProgramPath("\\定制产品\\角线\\顶角线.xml"));
    EXPECT_EQ(wardrobe.Child(4)->placement.PositionZ, 2400);

    tests::support::TempFolder saved;
    const std::string copy = (saved.Path() / "两门衣柜.xml").string();
    ASSERT_TRUE(wardrobe.SaveXml(copy));
    CComposeGroup again;
    ASSERT_TRUE(again.LoadXml(copy));
    // A cabinet from its own file comes back held whole.
    std::vector<CabinetRow> reloaded = rows;
    reloaded[3].groupType = 2;
    EXPECT_EQ(Rows(again), reloaded);
    EXPECT_EQ(again.variables, wardrobe.variables);
    for (std::size_t i = 0; i < again.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        const CCabinetPart& original = *wardrobe.Child(i);
        const CCabinetPart& copy = *again.Child(i);
        const ObjectPlacement& before = original.placement;
        const ObjectPlacement& after = copy.placement;
        EXPECT_EQ(typeid(copy), typeid(original));
        EXPECT_EQ((std::array{after.SizeX, after.SizeY, after.SizeZ}),
                  (std::array{before.SizeX, before.SizeY, before.SizeZ}));
        EXPECT_EQ(after.PositionZ, before.PositionZ);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledCompositionTest, AWiderWardrobeResizesItsSpacesBodyAndTrimPaths)
{
    CComposeGroup wardrobe;
    ASSERT_TRUE(wardrobe.LoadXml(platform::fs::ProgramPath("\\定制产品\\整体衣柜\\两门衣柜.xml")));
    auto& crown = dynamic_cast<CLoftPart&>(*AsGroup(wardrobe.Child(4))->Child(0));
    // What the realisation does when it sweeps the section: the path, then the section's size.
    const auto sweep = [&crown](std::vector<Vec3d>& path) {
        ASSERT_TRUE(BuildComposeTrimPath(crown, path));
        crown.sectwidth = crown.placement.SizeY;
        crown.sectheight = crown.placement.SizeZ;
    };
    std::vector<Vec3d> path;
    sweep(path);
    EXPECT_FALSE(ComposeTrimPathChanged(crown));

    wardrobe.SetVarValue("W", 2000);
    wardrobe.EvaluateFormulas();
    EXPECT_EQ(wardrobe.placement.SizeX, 2000);
    EXPECT_EQ(wardrobe.SpaceList[1].Width, 2000 - 900 - 3 * 18);
    const CGuiGroup& body = *AsGroup(wardrobe.Child(0));
    EXPECT_EQ(body.Child(2)->placement.PositionX, 1982);
    EXPECT_EQ(body.Child(9)->placement.SizeX, 1046);

    // The crown runs round the front and both ends of the new outline.
    EXPECT_TRUE(ComposeTrimPathChanged(crown));
    sweep(path);
    const std::vector<Vec3d> expected{{0, 0, 0}, {0, 600, 0}, {2000, 600, 0}, {2000, 0, 0}};
    EXPECT_EQ(path, expected);
    EXPECT_EQ(crown.placement.SizeX, 3200);
    EXPECT_EQ(wardrobe.Child(4)->placement.SizeX, 3200);
    EXPECT_FALSE(ComposeTrimPathChanged(crown));

    tests::support::TempFolder saved;
    const std::string copy = (saved.Path() / "宽衣柜.xml").string();
    ASSERT_TRUE(wardrobe.SaveXml(copy));
    CComposeGroup again;
    ASSERT_TRUE(again.LoadXml(copy));
    EXPECT_EQ(again.placement.SizeX, 2000);
    EXPECT_EQ(again.SpaceList[1].Width, 1046);
    EXPECT_EQ(AsGroup(again.Child(0))->Child(9)->placement.SizeX, 1046);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledCompositionTest, TheModuleLoadsItsLooseCabinets)
{
    std::vector<std::unique_ptr<CGuiGroup>> cabinets;
    double left = -1;
    ASSERT_TRUE(LoadManyGroup(platform::fs::ProgramPath("\\定制产品\\功能件\\模组\\抽屉组.xml"), cabinets, left));
    EXPECT_EQ(left, 0);
    ASSERT_EQ(cabinets.size(), 3u);
    for (const std::size_t i : {0u, 1u}) {
        EXPECT_NE(dynamic_cast<const CDrawerUnit*>(cabinets[i].get()), nullptr);
        EXPECT_EQ(cabinets[i]->placement.SizeX, 864);  // the module's width
    }
    EXPECT_EQ(cabinets[2]->placement.PositionZ, 400);
    EXPECT_EQ(cabinets[2]->Child(0)->placement.SizeX, 864);
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d
