// The templates the program folder ships load with their classes, parts and evaluated sizes and
// survive a save and load; the doors with their roles and frame sets; the handle they fit is a
// real model; the trim profiles make trim groups.
#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/groups/CDrawerUnit.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/cabinet/templates/TrimProfiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "quvavr/IrrPtr.h"
#include "tests/support/CabinetProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

namespace lib3d {
namespace {

// Loads the shipped templates through LoadSingleGroup or CreateTrimGroup and compares the
// resulting groups with fixed numbers and names. Parts are addressed by their index in the group,
// so reordering the objects of a template breaks these tests even when the furniture stays the
// same. Loading a door also fills the shared DoorFrameSets(), which is why the fixture empties
// them around each test. Each test ends by checking that ui recorded nothing, so a load that
// reports a problem fails even if its result looks right.
class BundledTemplatesTest : public testing::Test {
protected:
    // The sets outlive a test, so they are emptied here to make the door test see what its own
    // load brought in.
    void SetUp() override { DoorFrameSets() = {}; }
    void TearDown() override { DoorFrameSets() = {}; }

    platform::ui::ScriptedUi ui;
    tests::support::BuiltProgramFolder bundled;
};

// One size of every part, in list order: width, depth, height.
std::vector<std::array<double, 3>> Sizes(const CGuiGroup& group)
{
    // The order follows the child list, so comparing two results also compares the number of parts
    // and their order.
    std::vector<std::array<double, 3>> sizes;
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        const ObjectPlacement& p = group.Child(i)->placement;
        sizes.push_back({p.SizeX, p.SizeY, p.SizeZ});
    }
    return sizes;
}

TEST_F(BundledTemplatesTest, EachCabinetLoadsWithItsPartsAndSurvivesASaveAndLoad)
{
    // The index in probe counts from 0 in child order; drawer says whether the group must be a
    // CDrawerUnit.
    struct Case {
        const char* file;
        bool drawer;
        std::size_t parts;
        std::array<double, 3> size;            // the group: W, D, H
        std::size_t probe;                     // one part to check
        std::array<double, 3> probeSize;
    };
    // The probe widths fit cabinets with 18 mm sides: 600 - 2 x 18 = 564, 800 - 2 x 18 = 764 and
    // 900 - 2 x 18 = 864. The arc unit has one post, so its shelf is 400 - 18 = 382 wide. The
    // single shelf board is as large as its group.
    const Case cases[] = {
        {"\\定制产品\\功能件\\柜体\\地柜.xml", false, 7, {600, 560, 720}, 6, {564, 551, 18}},
        {"\\定制产品\\功能件\\柜体\\吊柜.xml", false, 6, {800, 350, 700}, 4, {764, 9, 664}},
        {"\\定制产品\\功能件\\柜体\\衣柜柜体.xml", false, 8, {900, 580, 2100}, 7, {864, 25, 15}},
        {"\\定制产品\\功能件\\抽屉\\抽屉.xml", true, 6, {500, 418, 200}, 4, {449, 388, 9}},
        {"\\定制产品\\功能件\\柜体\\弧形开放架.xml", false, 4, {400, 300, 1200}, 2, {382, 300, 18}},
        {"\\定制产品\\功能件\\层板\\层板.xml", false, 1, {800, 540, 18}, 0, {800, 540, 18}},
    };
    tests::support::TempFolder saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(platform::fs::ProgramPath(c.file));
        ASSERT_NE(group, nullptr);
        // The cast must succeed for the drawer and fail for the other templates, so a wrong class
        // is caught in both directions.
        EXPECT_EQ(dynamic_cast<CDrawerUnit*>(group.get()) != nullptr, c.drawer);
        EXPECT_EQ(group->ChildCount(), c.parts);
        // Exact comparison of doubles works here because the expected sizes are whole numbers,
        // which a double holds exactly.
        EXPECT_EQ((std::array{group->placement.SizeX, group->placement.SizeY, group->placement.SizeZ}), c.size);
        // This must stop the test, since the next line uses probe as an index.
        ASSERT_LT(c.probe, group->ChildCount());
        const ObjectPlacement& probe = group->Child(c.probe)->placement;
        EXPECT_EQ((std::array{probe.SizeX, probe.SizeY, probe.SizeZ}), c.probeSize);

        // Every case writes to the same name, so each save has to replace the copy of the case
        // before it.
        const std::string copy = (saved.Path() / "copy.xml").string();
        ASSERT_TRUE(SaveXml(*group, copy));
        const std::unique_ptr<CGuiGroup> again = LoadSingleGroup(copy);
        ASSERT_NE(again, nullptr);
        // Through a reference to a polymorphic class typeid gives the class of the object itself,
        // so a drawer read back as a plain CGuiGroup would fail the comparison.
        const CGuiGroup& read = *again;
        const CGuiGroup& written = *group;
        EXPECT_EQ(typeid(read), typeid(written));
        EXPECT_EQ(again->variables, group->variables);
        EXPECT_EQ(Sizes(*again), Sizes(*group));
        // Names and fsx are compared at equal indexes, so the order of the parts has to survive
        // the save as well.
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            EXPECT_EQ(again->Child(i)->placement.ObjectName, group->Child(i)->placement.ObjectName);
            EXPECT_EQ(again->Child(i)->fsx, group->Child(i)->fsx);
        }
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledTemplatesTest, FittingsComeFromTheLibrary)
{
    const std::unique_ptr<CGuiGroup> wardrobe =
        LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\功能件\\柜体\\衣柜柜体.xml"));
    ASSERT_NE(wardrobe, nullptr);
    // A reference cast throws when the part has another class, which fails the test without a null
    // check. Child 7 is the same part the wardrobe case above probes.
    const auto& rail = dynamic_cast<const CHbarPart&>(*wardrobe->Child(7));
    // The loaded part holds the full path of its section, not the path relative to the program
    // folder.
    EXPECT_EQ(rail.sectfile, platform::fs::ProgramPath("\\定制产品\\型材\\挂衣杆.xml"));

    const std::unique_ptr<CGuiGroup> drawer = LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\功能件\\抽屉\\抽屉.xml"));
    ASSERT_NE(drawer, nullptr);
    const auto& handle = dynamic_cast<const CModelPart&>(*drawer->Child(5));
    EXPECT_EQ(handle.modelfile, platform::fs::ProgramPath("\\定制产品\\模型\\拉手.3ds"));
    EXPECT_EQ(dynamic_cast<const CDrawerUnit&>(*drawer).CoverLeft, 1);

    // The handle loads as a mesh 150 mm long, 10 mm high and 30 mm deep (scene units of 100 mm).
    quvavr::IrrPtr<irr::IrrlichtDevice> device(irr::createDevice(irr::video::EDT_NULL));
    // The null driver opens no window and draws nothing, so the mesh can be loaded on a machine
    // without a display.
    ASSERT_TRUE(device);
    // The mesh belongs to the scene manager's mesh cache. It must not be dropped here and is valid
    // while device lives.
    irr::scene::IAnimatedMesh* mesh = device->getSceneManager()->getMesh(
        irr::io::path((std::string(PROGRAM_FOLDER) + "/定制产品/模型/拉手.3ds").c_str()));
    ASSERT_NE(mesh, nullptr);
    const irr::core::vector3df extent = mesh->getBoundingBox().getExtent();
    // 150 mm / 100 = 1.5 units along X, 10 mm gives 0.1 along Y, which is up, and 30 mm gives 0.3
    // along Z. The tolerance equals 0.01 mm.
    EXPECT_NEAR(extent.X, 1.5F, 1e-4F);
    EXPECT_NEAR(extent.Y, 0.1F, 1e-4F);
    EXPECT_NEAR(extent.Z, 0.3F, 1e-4F);

    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledTemplatesTest, TheArcShelfUnitBuildsItsOutlinesAndSection)
{
    const std::unique_ptr<CGuiGroup> unit =
        LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\功能件\\柜体\\弧形开放架.xml"));
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->ChildCount(), 4u);
    auto& post = dynamic_cast<CVbarPart&>(*unit->Child(0));
    std::vector<Vec3d> section;
    ASSERT_TRUE(post.LoadSection(section));
    // The post's rounded front corner and the split long sides, fitted to 18 x 300.
    EXPECT_GT(section.size(), 4u + 16u);
    // The section must start exactly at the origin, while its far corner may be off by rounding
    // from the fitting.
    EXPECT_EQ(PointsMinCorner(section), (Vec3d{0, 0, 0}));
    const Vec3d far = PointsMaxCorner(section);
    EXPECT_NEAR(far.x, 18, 1e-9);
    EXPECT_NEAR(far.y, 300, 1e-9);
    // Child 0 is the post, so the shelves start at 1.
    for (std::size_t i = 1; i < unit->ChildCount(); ++i) {
        SCOPED_TRACE(i);
        auto& shelf = dynamic_cast<CArcPanelPart&>(*unit->Child(i));
        EXPECT_EQ(shelf.Side, "right");
        // The outline has to be built before its points can be read.
        shelf.BuildOutline();
        ASSERT_EQ(shelf.Outline.size(), 19u);
        // The points lie around the centre of a 382 x 300 shelf: -382 / 2 = -191 and 300 / 2 =
        // 150. The first and last of the 19 points are the two ends of the straight left edge,
        // opposite the side named in Side.
        EXPECT_EQ(shelf.Outline[0], (Vec3d{-191, -150, 0}));
        EXPECT_EQ(shelf.Outline[18], (Vec3d{-191, 150, 0}));
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledTemplatesTest, TheDoorsLoadWithTheirRolesAndFrameSets)
{
    const std::unique_ptr<CGuiGroup> sliding = LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\柜门\\移门\\移门.xml"));
    // The cast gives null both for a failed load and for a group of another class, so one check
    // covers the two.
    auto* door = dynamic_cast<CSlidingDoor*>(sliding.get());
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->LeftVbar && door->RightVbar && door->TopHbar && door->BottomHbar);
    EXPECT_EQ(door->MiddleHbars.size(), 1u);
    EXPECT_EQ(door->PanelParts.size(), 2u);
    EXPECT_EQ(door->frameSet.Name, "铝合金边框");
    EXPECT_EQ(door->frameSet.VbarS.cdepth, 20);  // read from the bar's section
    EXPECT_EQ(door->frameSet.LowerPulley.LunType, "下轮");
    EXPECT_EQ(door->RightVbar->placement.PositionX, 760);
    // Every set's sections are shipped.
    for (const auto* list : {&DoorFrameSets().SlidingGroupList, &DoorFrameSets().SlidingGroup2List,
                             &DoorFrameSets().SlidingGroupCYList, &DoorFrameSets().SlidingGroupCY2List,
                             &DoorFrameSets().PivotGroupList}) {
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(list->empty());
        for (const DoorFrameSet& set : *list) {
            for (const FrameBarSpec* bar : {&set.VbarS, &set.HbarT, &set.HbarB, &set.HbarM}) {
                SCOPED_TRACE(set.Name + " " + bar->xmlfile);
                EXPECT_TRUE(platform::fs::Exists(platform::fs::ProgramPath(bar->xmlfile)));
                EXPECT_GT(bar->cdepth, 0);
            }
        }
    }
    // The figures fit an 800 wide door: with 40 wide uprights the right one stands at 800 - 40 =
    // 760, with 60 wide ones at 800 - 60 = 740, and the top rail between them measures 800 - 2 x
    // 60 = 680.
    ASSERT_TRUE(door->ApplyFrameSet("宽边铝框", "1", "1"));
    EXPECT_EQ(door->RightVbar->placement.PositionX, 740);
    EXPECT_EQ(door->TopHbar->placement.SizeX, 680);

    const std::unique_ptr<CGuiGroup> hinged = LoadSingleGroup(platform::fs::ProgramPath("\\定制产品\\柜门\\掩门\\掩门.xml"));
    auto* pivot = dynamic_cast<CPivotDoor*>(hinged.get());
    ASSERT_NE(pivot, nullptr);
    ASSERT_NE(pivot->Handle, nullptr);
    EXPECT_EQ(pivot->Handle->placement.ObjectName, "拉手");
    // The handle has its own role and is not counted among the panels.
    EXPECT_EQ(pivot->PanelParts.size(), 1u);
    EXPECT_EQ(pivot->frameSet.Name, "标准边框");
    EXPECT_EQ(pivot->frameSet.DoorType, 0);
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(BundledTemplatesTest, TheProfilesMakeTrimGroups)
{
    // Two of the expected names differ from their file names, so a group named after its file
    // would fail.
    const struct {
        const char* file;
        const char* name;
        const char* kind;
        const char* linkCode;
    } cases[] = {
        {"\\定制产品\\角线\\顶角线.xml", "顶角线", "角线", "JX-030"},
        {"\\定制产品\\角线\\踢脚线.xml", "贴脚线", "角线", "TJ-100"},
        {"\\定制产品\\包边\\柱包边.xml", "右包边", "柱包边", "BB-040"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = platform::fs::ProgramPath(c.file);
        const std::unique_ptr<CGuiGroup> group = CreateTrimGroup(path, 0, "");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->placement.ObjectName, c.name);
        EXPECT_EQ(group->GoodsType, c.kind);
        EXPECT_EQ(group->LinkCode, c.linkCode);
        EXPECT_EQ(group->pid, ReadProfileProductId(path));
        // Without this check the comparison above would also pass if both sides came back empty.
        EXPECT_NE(group->pid, "");
    }
    EXPECT_TRUE(ui.Records().empty());
}

}  // namespace
}  // namespace lib3d
