// Every template the program folder ships realises in the room: the wardrobe from its plan
// record, and each single cabinet, drawer, rack, frame board and door in a composition of its
// own, laid out as its kind lays itself out, the doors in every frame set the program folder
// lists; each part gets a node of its own, and no box tells of a failure. (A module, "模组",
// is a set of groups for a bay, not a template of its own.)
#include "CabinetTrees.h"

#include "lib3d/cabinet/groups/CFrameBoardGroup.h"
#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "lib3d/cabinet/groups/CWineRack.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "platform/fs/ProgramFolder.h"

namespace lib3d::test {
namespace {

using BundledTemplatesTest = CabinetTreeTest;

std::size_t PartsWithNodes(const CGuiGroup& group, std::size_t* parts)
{
    std::vector<CCabinetPart*> all;
    group.CollectParts(all, "");
    *parts = all.size();
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const CCabinetPart* part) { return part->sceneNode != nullptr; }));
}

TEST_F(BundledTemplatesTest, TheWardrobeRealisesEveryPart)
{
    BuildPlan(tests::support::WardrobeRecord("衣柜1", 1000, 0, 1800));
    ASSERT_EQ(Lists().compositions.size(), 1u);
    std::size_t parts = 0;
    EXPECT_EQ(PartsWithNodes(*Lists().compositions.front(), &parts), parts);
    EXPECT_GT(parts, 20u);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(BundledTemplatesTest, EachSingleTemplateRealisesEveryPartInAComposition)
{
    BuildPlan();
    const char* files[] = {"\\定制产品\\功能件\\柜体\\衣柜柜体.xml", "\\定制产品\\功能件\\柜体\\吊柜.xml",
                           "\\定制产品\\功能件\\柜体\\地柜.xml",     "\\定制产品\\功能件\\柜体\\弧形开放架.xml",
                           "\\定制产品\\功能件\\抽屉\\抽屉.xml",     "\\定制产品\\功能件\\酒格架\\酒格架.xml",
                           "\\定制产品\\功能件\\框式板\\框式板.xml",
                           "\\定制产品\\柜门\\掩门\\掩门.xml",       "\\定制产品\\柜门\\移门\\移门.xml"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(platform::fs::ProgramPath(file));
        ASSERT_NE(loaded, nullptr);
        CComposeGroup& composition = AddComposition();
        CGuiGroup& group = *composition.AddChild(std::move(loaded));
        group.EvaluateFormulas();
        if (auto* board = dynamic_cast<CFrameBoardGroup*>(&group)) {
            ASSERT_TRUE(board->LayoutFrame());
        }
        if (auto* rack = dynamic_cast<CWineRack*>(&group)) {
            rack->RebuildGrid();  // lays out its boards and realises itself
        } else {
            EXPECT_EQ(Realiser().RealiseComposition(composition, false), 1);
        }
        std::size_t parts = 0;
        EXPECT_EQ(PartsWithNodes(group, &parts), parts);
        EXPECT_GT(parts, 0u);
        EXPECT_EQ(Realiser().FindCabinetGroupOfNode(group.nodeGroup ? group.nodeGroup->nodes.front() : nullptr),
                  &group);
    }
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(BundledTemplatesTest, EveryFrameSetOfTheDoorsRealisesEveryPart)
{
    BuildPlan();
    ASSERT_TRUE(EnsureDoorFrameSets());
    struct Case {
        const char* file;
        const std::vector<DoorFrameSet>* sets;
        const char* doorType;
        const char* trackType;
    };
    const DoorFrameSetLists& lists = DoorFrameSets();
    const Case cases[] = {
        {"\\定制产品\\柜门\\移门\\移门.xml", &lists.SlidingGroupList, "1", "1"},
        {"\\定制产品\\柜门\\移门\\移门.xml", &lists.SlidingGroup2List, "1", "2"},
        {"\\定制产品\\柜门\\移门\\移门.xml", &lists.SlidingGroupCYList, "2", "1"},
        {"\\定制产品\\柜门\\移门\\移门.xml", &lists.SlidingGroupCY2List, "2", "2"},
        {"\\定制产品\\柜门\\掩门\\掩门.xml", &lists.PivotGroupList, "0", "1"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.sets->empty()) << c.file;
        std::unique_ptr<CGuiGroup> loaded = LoadSingleGroup(platform::fs::ProgramPath(c.file));
        ASSERT_NE(dynamic_cast<CSlidingDoor*>(loaded.get()), nullptr);
        CComposeGroup& composition = AddComposition();
        auto& door = static_cast<CSlidingDoor&>(*composition.AddChild(std::move(loaded)));
        door.EvaluateFormulas();
        ASSERT_EQ(Realiser().RealiseComposition(composition, false), 1);
        for (const DoorFrameSet& set : *c.sets) {
            SCOPED_TRACE(std::string(c.file) + " " + set.Name);
            ASSERT_TRUE(door.ApplyFrameSet(set.Name, c.doorType, c.trackType));
            EXPECT_EQ(door.FrameGroup, set.Name);
            std::size_t parts = 0;
            EXPECT_EQ(PartsWithNodes(door, &parts), parts);
            EXPECT_GT(parts, 0u);
        }
    }
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

}  // namespace
}  // namespace lib3d::test
