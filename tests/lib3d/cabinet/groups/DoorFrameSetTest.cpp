// The frame-set file fills the five lists by section, each set with its bars, section depths
// and pulleys; a later read replaces only the sections it holds; look-ups pick the list by
// door and track type and answer the first set of a name.
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DoorFrameSet.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Feeds small hand-written XML files to the frame-set loader and checks the shared lists it fills.
// A test writes a file into a temporary program folder, loads it by path, then reads
// DoorFrameSets() or asks FindDoorFrameSet for an index. Those lists outlive a single test, so
// they are emptied before and after each one. Failures are observed in two ways, by the returned
// bool and by the messages the scripted user interface recorded.
class DoorFrameSetTest : public testing::Test {
protected:
    void SetUp() override { DoorFrameSets() = {}; }
    void TearDown() override { DoorFrameSets() = {}; }

    // Wraps the body in a DoorFrame root and writes it as GBK text, matching the declared GB2312
    // encoding. The returned path comes from DoorFrameSetFilePath(), so the tests also rely on the
    // library file living at the path written here.
    std::string WriteFrameFile(std::string_view body) const
    {
        folder.WriteGbkText("\\定制产品\\柜门\\边框组合.xml",
                            "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<DoorFrame>" + std::string(body) +
                                "</DoorFrame>");
        return DoorFrameSetFilePath();
    }

    // Joins caption and text with a colon, so that one comparison covers the number, order and
    // wording of the messages.
    std::vector<std::string> FrameSetMessages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

// Sets the name only; that is enough for the look-up tests, which put each set straight into the
// list where it is to be found.
DoorFrameSet NamedFrameSet(std::string name)
{
    DoorFrameSet set;
    set.Name = std::move(name);
    return set;
}

// The four bars of a set, with extra attributes on the top and bottom bars.
std::string FrameSetBars(std::string_view top = {}, std::string_view bottom = {})
{
    // Each bar leaves out different attributes, so that each default shows: the upright has no
    // size or thickness, the bottom bar no thickness, the middle bar no size. The middle bar also
    // names a section file that is not written.
    return R"(<VbarS name="竖" xmlfile="\型材\竖框.xml"/>)"
           R"(<HbarT name="上" size="40" thick="18" )" + std::string(top) + R"(/>)"
           R"(<HbarB name="下" size="45" )" + std::string(bottom) + R"(/>)"
           R"(<HbarM name="中" thick="15" xmlfile="\型材\无.xml"/>)";
}

TEST_F(DoorFrameSetTest, ReadsSetsWithBarDefaultsSectionDepthsAndPulleys)
{
    // Two shapes with different depths: the expected depth is the first one's 22.5, not 9. The
    // shape's width of 40 does not become the bar's size, which stays at the default 70.
    folder.WriteBytes("\\型材\\竖框.xml", R"(<section><qvshapes width="40" cdepth="22.5"/><qvshapes cdepth="9"/></section>)");
    // The sliding section holds four FrameGroup elements and a Note, of which two sets survive.
    // The Note, the group with an empty name and the group without a middle bar are passed over.
    const std::string path = WriteFrameFile(
        R"(<SlidingGroup>)"
        R"(<FrameGroup name="甲" LunType="吊轮" LunCode="C1" LunCount="3" LunHeight="35">)" + FrameSetBars({},
        R"(LunType="下轮" LunCode="C2" LunCount="4" LunHeight="20")") + "</FrameGroup>"
        R"(<Note name="乙"/>)"
        R"(<FrameGroup name="">)" + FrameSetBars() + "</FrameGroup>"
        R"(<FrameGroup name="缺中框"><VbarS/><HbarT/><HbarB/></FrameGroup>)"
        R"(<FrameGroup name="甲" LunType="吊轮">)" + FrameSetBars(R"(LunType="上轮" LunCode="T" LunHeight="12")") +
        "</FrameGroup>"
        R"(</SlidingGroup>)"
        R"(<PivotGroup><FrameGroup name="掩" LunType="吊轮" LunCode="X">)" + FrameSetBars(R"(LunType="上轮")",
        R"(LunType="下轮")") + "</FrameGroup></PivotGroup>");

    ASSERT_TRUE(LoadDoorFrameSets(path));
    const DoorFrameSetLists& lists = DoorFrameSets();
    ASSERT_EQ(lists.SlidingGroupList.size(), 2u);
    const DoorFrameSet& first = lists.SlidingGroupList[0];
    EXPECT_EQ(first.Name, "甲");
    EXPECT_EQ((std::array{first.DoorType, first.TrackType}), (std::array{1, 1}));
    EXPECT_EQ(first.VbarS, (FrameBarSpec{"竖", 70, 20, 22.5, "\\型材\\竖框.xml"}));
    EXPECT_EQ(first.HbarT, (FrameBarSpec{"上", 40, 18, 0.0, ""}));
    EXPECT_EQ(first.HbarB, (FrameBarSpec{"下", 45, 20, 0.0, ""}));
    EXPECT_EQ(first.HbarM, (FrameBarSpec{"中", 70, 15, 0.0, "\\型材\\无.xml"}));  // missing section: depth 0
    // The top bar names no pulley: its type is empty, the set's code, count and height stay.
    EXPECT_EQ(first.UpperPulley, (PulleySpec{"", 35.0, "C1", 3}));
    EXPECT_EQ(first.LowerPulley, (PulleySpec{"下轮", 20.0, "C2", 4}));
    const DoorFrameSet& second = lists.SlidingGroupList[1];
    // The top bar's pulley replaces the set's; its missing count keeps what was read before.
    EXPECT_EQ(second.UpperPulley, (PulleySpec{"上轮", 12.0, "T", 2}));
    // The group's own LunType reaches the upper pulley only; with no pulley on the bottom bar the
    // lower one stays at its defaults.
    EXPECT_EQ(second.LowerPulley, PulleySpec{});
    // Both sets named 甲 stay in the list, and the look-up answers the earlier one.
    EXPECT_EQ(FindDoorFrameSet("甲", 1, 1), 0);

    ASSERT_EQ(lists.PivotGroupList.size(), 1u);
    const DoorFrameSet& hinged = lists.PivotGroupList[0];
    EXPECT_EQ((std::array{hinged.DoorType, hinged.TrackType}), (std::array{0, 1}));
    // The hinged group and both its bars carry pulley attributes, yet both pulleys stay at their
    // defaults.
    EXPECT_EQ(hinged.UpperPulley, PulleySpec{});
    EXPECT_EQ(hinged.LowerPulley, PulleySpec{});
    EXPECT_TRUE(lists.SlidingGroup2List.empty());
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DoorFrameSetTest, ALaterReadReplacesOnlyTheSectionsItHolds)
{
    DoorFrameSetLists& lists = DoorFrameSets();
    // Seeds two sliding lists and the hinged one. The file holds only a PivotGroup, so the sliding
    // entries have to survive while the hinged entry gives way to P1 and P2. The section sits one
    // level down, inside Doors, and is still found.
    lists.SlidingGroupList.push_back(NamedFrameSet("旧"));
    lists.SlidingGroupCY2List.push_back(NamedFrameSet("旧2"));
    lists.PivotGroupList.push_back(NamedFrameSet("旧掩"));
    const std::string path = WriteFrameFile(R"(<Doors><PivotGroup><FrameGroup name="P1">)" + FrameSetBars() +
                                            R"(</FrameGroup><FrameGroup name="P2">)" + FrameSetBars() +
                                            "</FrameGroup></PivotGroup></Doors>");
    // The second pass shows that a section is replaced and not appended to: the hinged list stays
    // at two sets instead of growing to four.
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        ASSERT_TRUE(LoadDoorFrameSets(path));
        ASSERT_EQ(lists.PivotGroupList.size(), 2u);
        EXPECT_EQ(lists.PivotGroupList[1].Name, "P2");
        ASSERT_EQ(lists.SlidingGroupList.size(), 1u);
        EXPECT_EQ(lists.SlidingGroupList[0].Name, "旧");
        ASSERT_EQ(lists.SlidingGroupCY2List.size(), 1u);
    }
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DoorFrameSetTest, FindPicksTheListByDoorAndTrackType)
{
    DoorFrameSetLists& lists = DoorFrameSets();
    // B stands at index 1 in one list and 0 in another, so a look-up in the wrong list gives a
    // different index. C appears twice in its list to pin the first match.
    lists.SlidingGroupList = {NamedFrameSet("A"), NamedFrameSet("B")};
    lists.SlidingGroup2List = {NamedFrameSet("B")};
    lists.SlidingGroupCYList = {NamedFrameSet("C"), NamedFrameSet("C")};
    lists.SlidingGroupCY2List = {NamedFrameSet("X"), NamedFrameSet("D")};
    lists.PivotGroupList = {NamedFrameSet("P"), NamedFrameSet("Q")};
    // Door type 1 uses SlidingGroupList for track 1 and SlidingGroup2List for track 2; door type 2
    // uses the two CY lists in the same way; type 0 uses the hinged list. An unknown door or track
    // type, an empty name, a different letter case or a name held only by another list gives -1.
    const struct {
        const char* name;
        int doorType;
        int trackType;
        int index;
    } cases[] = {
        {"B", 1, 1, 1},  {"B", 1, 2, 0},  {"C", 2, 1, 0},  {"D", 2, 2, 1},   {"Q", 0, 1, 1},
        {"Q", 0, 7, 1},  // hinged sets whatever the track says
        {"A", 1, 3, -1}, {"A", 3, 1, -1}, {"", 1, 1, -1}, {"b", 1, 1, -1},  {"P", 1, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.doorType) + "/" + std::to_string(c.trackType));
        EXPECT_EQ(FindDoorFrameSet(c.name, c.doorType, c.trackType), c.index);
    }
}

TEST_F(DoorFrameSetTest, AFailedReadKeepsTheListsAndTellsTheUser)
{
    DoorFrameSets().PivotGroupList.push_back(NamedFrameSet("留"));
    const std::string missing = platform::fs::ProgramPath("\\定制产品\\柜门\\无.xml");
    // Three ways to fail in turn: a file that does not exist, a well-formed one without a
    // DoorFrame element, and one that breaks off before its closing tags. A file that cannot be
    // read is reported with its path on disk, a missing root with the element's name.
    EXPECT_FALSE(LoadDoorFrameSets(missing));
    folder.WriteGbkText("\\a.xml", R"(<?xml version="1.0" encoding="GB2312"?><Frames><PivotGroup/></Frames>)");
    EXPECT_FALSE(LoadDoorFrameSets(platform::fs::ProgramPath("\\a.xml")));
    folder.WriteBytes("\\b.xml", "<DoorFrame><PivotGroup>");
    EXPECT_FALSE(LoadDoorFrameSets(platform::fs::ProgramPath("\\b.xml")));
    EXPECT_EQ(FrameSetMessages(),
              (std::vector<std::string>{"提示:文件加载失败:" + folder.OnDisk("\\定制产品\\柜门\\无.xml").string(),
                                        "提示:没找到DoorFrame", "提示:文件加载失败:" + folder.OnDisk("\\b.xml").string()}));
    ASSERT_EQ(DoorFrameSets().PivotGroupList.size(), 1u);

    // A door's first need loads the library file; a failure leaves it to fail again later.
    EXPECT_FALSE(EnsureDoorFrameSets());
    WriteFrameFile(R"(<SlidingGroup><FrameGroup name="S">)" + FrameSetBars() + "</FrameGroup></SlidingGroup>");
    EXPECT_TRUE(EnsureDoorFrameSets());
    EXPECT_EQ(FindDoorFrameSet("S", 1, 1), 0);
}

}  // namespace
}  // namespace lib3d
