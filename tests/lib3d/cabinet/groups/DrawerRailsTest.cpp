// The fittings file's rail section fills the two rail lists by type; the built-in rails fill
// a list the file leaves empty; the look-up answers the last rail not longer than a length.
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/groups/DrawerRails.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

// Covers the two ways of filling the shared rail catalogue and the search in it. LoadDrawerTracks
// reads one file and reports a failure to the user, while LoadDrawerRailCatalogue reads the
// fittings file if need be, fills any empty list with built-in rails and stays silent. The
// catalogue outlives a single test, so it is reset around each one. The look-up tests skip the
// files and put rails straight into the lists.
class DrawerRailsTest : public testing::Test {
protected:
    void SetUp() override { DrawerRails() = {}; }
    void TearDown() override { DrawerRails() = {}; }

    // Each call overwrites the same fittings file, so a test can change what the next load will
    // find.
    std::string WriteFittings(std::string_view body) const
    {
        folder.WriteGbkText("\\定制产品\\配件选项.xml",
                            "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Fittings>" + std::string(body) +
                                "</Fittings>");
        return DrawerRailFilePath();
    }

    std::vector<std::string> RailMessages() const
    {
        std::vector<std::string> texts;
        for (const platform::ui::UiRecord& record : ui.Records())
            texts.push_back(record.message.caption + ":" + record.message.text);
        return texts;
    }

    TempProgramFolder folder;
    platform::ui::ScriptedUi ui;
};

DrawerRail RailRecord(std::string name, std::int32_t type, double length, double width, std::string code1 = {},
                std::string code2 = {})
{
    return {std::move(name), type, length, width, std::move(code1), std::move(code2)};
}

// Name, type and width are the same for all of them, since the look-up goes by length; the type
// stays 1 even where the rails are put into the bottom-mount list.
std::vector<DrawerRail> RailRecordsOfLengths(std::initializer_list<double> lengths)
{
    std::vector<DrawerRail> rails;
    for (const double length : lengths)
        rails.push_back(RailRecord("r", 1, length, 13.5));
    return rails;
}

TEST_F(DrawerRailsTest, ReadsTheFirstSectionsPartsByType)
{
    // The first DrawerTrack is nested inside Other and still found, while the second one is
    // ignored. The Note is skipped, and a rail without a type goes to the bottom-mount list as
    // type 2 with width 0.
    const std::string path = WriteFittings(
        R"(<Other><DrawerTrack>)"
        R"(<Parts name="三节350" length="350" type="三节导轨" width="13.5" code1="A1" code2="A2"/>)"
        R"(<Note name="不是导轨" length="1"/>)"
        R"(<Parts name="托底300" length="300" type="托底导轨" width="5.5" code1="B1"/>)"
        R"(<Parts name="无类型" length="420"/>)"
        R"(<Parts name="三节500" length="500" type="三节导轨" width="12"/>)"
        R"(</DrawerTrack></Other>)"
        R"(<DrawerTrack><Parts name="第二节" length="1" type="三节导轨"/></DrawerTrack>)");
    // An old rail that must be gone after the load, since the list is replaced and not extended.
    DrawerRails().ThreeSectionRails = RailRecordsOfLengths({250});

    ASSERT_TRUE(LoadDrawerTracks(path));
    const DrawerRailCatalogue& rails = DrawerRails();
    EXPECT_EQ(rails.ThreeSectionRails,
              (std::vector{RailRecord("三节350", 1, 350, 13.5, "A1", "A2"), RailRecord("三节500", 1, 500, 12)}));
    EXPECT_EQ(rails.BottomMountRails,
              (std::vector{RailRecord("托底300", 2, 300, 5.5, "B1"), RailRecord("无类型", 2, 420, 0)}));
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DrawerRailsTest, AFileThatFailsLeavesTheListsAndTellsTheUser)
{
    const std::vector<DrawerRail> kept = RailRecordsOfLengths({300});
    DrawerRails().ThreeSectionRails = kept;

    // Fails because nothing has been written yet. The next file has a rail but no DrawerTrack
    // around it, and the last one breaks off before its closing tags.
    EXPECT_FALSE(LoadDrawerTracks(DrawerRailFilePath()));
    const std::string path = WriteFittings(R"(<Parts name="游离" length="300" type="三节导轨"/>)");
    EXPECT_FALSE(LoadDrawerTracks(path));
    folder.WriteBytes("\\定制产品\\配件选项.xml", "<Fittings><DrawerTrack>");
    EXPECT_FALSE(LoadDrawerTracks(path));

    EXPECT_EQ(DrawerRails().ThreeSectionRails, kept);
    EXPECT_TRUE(DrawerRails().BottomMountRails.empty());
    const std::string shown = folder.OnDisk("\\定制产品\\配件选项.xml").string();
    EXPECT_EQ(RailMessages(), (std::vector<std::string>{"提示:文件加载失败:" + shown, "提示:没找到DrawerTrack",
                                                         "提示:文件加载失败:" + shown}));
}

TEST_F(DrawerRailsTest, BuiltInRailsFillWhatTheFileLeavesEmpty)
{
    // Five rails from 250 to 450 in steps of 50, with the length built into the name, as in
    // 三节导轨250mm, and both codes empty.
    const auto builtIns = [](std::string_view name, std::int32_t type, double width) {
        std::vector<DrawerRail> rails;
        for (const int length : {250, 300, 350, 400, 450})
            rails.push_back(RailRecord(std::string(name) + std::to_string(length) + "mm", type, length, width));
        return rails;
    };

    // Without the file both lists are built in.
    LoadDrawerRailCatalogue();
    EXPECT_EQ(DrawerRails().ThreeSectionRails, builtIns("三节导轨", 1, 13.5));
    EXPECT_EQ(DrawerRails().BottomMountRails, builtIns("托底导轨", 2, 5.5));

    // The file replaces both lists; a kind it lacks is built in.
    WriteFittings(R"(<DrawerTrack><Parts name="长轨" length="550" type="三节导轨" width="13"/></DrawerTrack>)");
    // One empty list is enough to have the file read again. The other list is full of built-in
    // rails at this point, yet the file's single rail replaces them.
    DrawerRails().BottomMountRails.clear();
    LoadDrawerRailCatalogue();
    EXPECT_EQ(DrawerRails().ThreeSectionRails, (std::vector{RailRecord("长轨", 1, 550, 13)}));
    EXPECT_EQ(DrawerRails().BottomMountRails, builtIns("托底导轨", 2, 5.5));

    // Full lists are not read again.
    WriteFittings(R"(<DrawerTrack/>)");
    LoadDrawerRailCatalogue();
    EXPECT_EQ(DrawerRails().ThreeSectionRails.size(), 1u);
    // Holds for the first load as well, where the file was missing: the catalogue falls back on
    // its built-in rails without a message.
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(DrawerRailsTest, FindsTheLastRailNotLongerThanTheLength)
{
    EXPECT_EQ(FindThreeSectionRailIndex(1000), -1);
    // Deliberately out of order, because the answer is the last fitting entry in the list and not
    // the longest. For 522 that is index 4 (450), although the 500 at index 2 fits too; for 400 it
    // is index 3 (350).
    DrawerRails().ThreeSectionRails = RailRecordsOfLengths({250, 300, 500, 350, 450});
    DrawerRails().BottomMountRails = RailRecordsOfLengths({400});
    const struct {
        double length;
        int three;
        int bottom;
    } cases[] = {{249.9, -1, -1}, {250, 0, -1}, {349, 1, -1}, {400, 3, 0}, {522, 4, 0}, {1000, 4, 0}};
    // A rail exactly as long as the limit fits, as 250 and 400 show, and -1 means that none does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(FindThreeSectionRailIndex(c.length), c.three);
        EXPECT_EQ(FindBottomRailIndex(c.length), c.bottom);
    }
}

}  // namespace
}  // namespace lib3d
