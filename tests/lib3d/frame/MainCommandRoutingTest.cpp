// MainCommand keeps 5000, 5001, the option ids and 5019 for itself and draws no frame for them;
// every other id goes to the look-up over the command tables, which draws one frame for an id no
// row lists. Without a 3D window nothing happens.
#include "FrameCounterNode.h"
#include "SceneViewFixture.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/SceneCabinetCommands.h"
#include "lib3d/scene/ViewSettings.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace lib3d;

class MainCommandRoutingTest : public test::SceneViewFixture {
protected:
    void SetUp() override
    {
        SceneViewFixture::SetUp();
        counter = test::FrameCounterNode::AddTo(Controller().Engine()->Scene());
    }

    // Runs the command with its text in a writable buffer; returns MainCommand's result.
    int Run(int id, const std::string& text)
    {
        std::string buffer = text;
        return RunMainCommand(Controller(), id, buffer.data());
    }

    test::FrameCounterNode* counter = nullptr;
};

TEST_F(MainCommandRoutingTest, OptionIdsTakeWhetherTheTextIsANonZeroNumber)
{
    const struct {
        int id;
        std::uint8_t* option;
    } options[] = {
        {5002, &Controller().session.options.selectionLocked}, {5014, &Controller().session.options.dropOption5014},
        {5016, &Controller().session.options.dropOption5016},  {5017, &Controller().session.options.autoAlign},
        {5054, &Controller().session.viewOptions.walkThrough},
    };
    const struct {
        const char* text;
        std::uint8_t value;
    } texts[] = {{"2", 1}, {"abc", 0}, {" -3x", 1}, {"", 0}, {"0", 0}, {"1", 1}};
    for (const auto& option : options) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::to_string(option.id) + " \"" + text.text + "\"");
            *option.option = text.value ? 0 : 1;
            EXPECT_EQ(Run(option.id, text.text), 1);
            EXPECT_EQ(*option.option, text.value);
        }
    }
    EXPECT_EQ(counter->frames, 0);
}

TEST_F(MainCommandRoutingTest, KeptIdsDrawNoFrame)
{
    EXPECT_EQ(Run(5019, "备注 1"), 1);
    EXPECT_EQ(Controller().session.hostChannel.hostNote, "备注 1");
    EXPECT_EQ(Run(5000, "file=\\elements\\objects\\chair.c3d&width=20"), 1);
    EXPECT_EQ(Run(5001, ""), 1);
    EXPECT_EQ(counter->frames, 0);
}

TEST_F(MainCommandRoutingTest, OtherIdsReachTheDispatchersWhichDrawOneFrame)
{
    for (const int id : {-1, 0, 4000, 4111, 5044, 5021, 5105, 5150, 5154, 5227, 5236, 5242, 90000}) {
        SCOPED_TRACE(id);
        const int before = counter->frames;
        EXPECT_EQ(Run(id, "anything"), 1);
        EXPECT_EQ(counter->frames, before + 1);
    }
    // The dispatchers draw nothing while redrawing is off, as every frame does.
    RedrawEnabled = 0;
    EXPECT_EQ(Run(4000, ""), 1);
    EXPECT_EQ(Run(5150, ""), 1);
    RedrawEnabled = 1;
    EXPECT_EQ(counter->frames, 13);
    EXPECT_TRUE(Controller().SceneCommand(4000, ""));
    EXPECT_TRUE(Controller().SceneCommand(5300, ""));
    EXPECT_EQ(counter->frames, 15);
}

TEST_F(MainCommandRoutingTest, FetchCopiesThePendingTextWithItsZero)
{
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer), 1);
    EXPECT_EQ(buffer[0], '\0');  // nothing posted yet: the empty text

    Controller().session.hostChannel.hostCommandText = "command=ViewClick";
    std::string large(HostTextBufferSize, '#');
    EXPECT_EQ(RunMainCommand(Controller(), 5001, large.data()), 1);
    EXPECT_STREQ(large.c_str(), "command=ViewClick");
    EXPECT_EQ(large[18], '#');  // nothing written past the zero
    EXPECT_EQ(RunMainCommand(Controller(), 5001, nullptr), 1);
}

TEST_F(MainCommandRoutingTest, FetchNeverReadsTheHostsBuffer)
{
    // The host's buffer as it comes: no zero anywhere, and an unreadable page right behind it.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t span = (HostTextBufferSize + page - 1) / page * page;
    void* pages = mmap(nullptr, span + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + span, page, PROT_NONE), 0);
    char* buffer = static_cast<char*>(pages) + span - HostTextBufferSize;
    std::memset(buffer, '#', HostTextBufferSize);

    Controller().session.hostChannel.hostCommandText = "command=Refresh";
    EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer), 1);
    EXPECT_STREQ(buffer, "command=Refresh");
    munmap(pages, span + page);
}

// Every id of the command tables, on an empty scene with nothing selected, with an empty text
// and with a hostile one: malformed records, numbers out of range, paths that lead nowhere.
// Each answers 1, but those listed here, and none crashes.
TEST_F(MainCommandRoutingTest, EveryTableIdAnswersAsDocumented)
{
    const std::string hostile =
        "&&==!!&width=-1e309&height=nan&length=99999999999999999999&NodeID=-2147483649&type=-7&dis=%n%s"
        "&file=..\\..\\不存在\\..\\x.3ds&info=PartsNumber=..\\..&path=\\\\?\\Z:\\不存在\\a\\b.qv3d"
        "&color=0xFFFFFFFFF&ReplaceParts=&xpos=1e39&" + std::string(3000, '!') + "\xff\xfe";
    // The refusals and failures: id -> {answer to "", answer to the hostile text}.
    const std::map<int, std::pair<int, int>> answers = {
        // Refused without a selection (the outline, the replacement, the 2D name, the scale
        // file, the camera at the selection); the map corner answers 0 whatever the text.
        {5006, {0, 0}}, {5008, {0, 0}}, {5009, {0, 0}}, {5039, {0, 0}}, {5099, {0, 0}}, {5135, {0, 0}},
        // The cabinet side without a cabinet; a composition's parameters and a curtain need a
        // node id.
        {5142, {0, 0}}, {5143, {0, 0}}, {5145, {0, 0}}, {5144, {0, 0}},
        // Saves to a path that leads nowhere fail (an empty path saves nothing but 5092's);
        // the render does not start.
        {4216, {1, 0}}, {5061, {1, 0}}, {5092, {0, 0}}, {5139, {1, 0}}, {5161, {1, 0}}, {5166, {1, 0}},
        {4215, {1, 0}},
        // The cabinet commands: no selected group or composition; no listed node; no option
        // without NodeID and Param; the correction's question unanswered.
        {5207, {0, 0}}, {5213, {0, 0}}, {5214, {0, 0}}, {5216, {0, 0}}, {5225, {0, 0}}, {5226, {0, 0}},
        {5239, {0, 0}},
        // Group values, materials and dividers: no group's node; plan names without "!".
        {5208, {0, 0}}, {5232, {0, 0}}, {5240, {0, 0}}, {5192, {0, 1}},
        // Doors, handles and materials: no node of a door, group or composition; nothing picked.
        {5147, {0, 0}}, {5148, {0, 0}}, {5149, {0, 0}}, {5155, {0, 0}}, {5158, {0, 0}}, {5159, {0, 0}},
        // The camera put in front of a node and a node's mark: no listed node.
        {5198, {0, 0}}, {5199, {0, 0}},
        // Mouldings: no listed node named, no selected node.
        {5219, {0, 0}}, {5223, {0, 0}},
        // Drawers and curtains: no drawer's node named, no curtain body selected.
        {5228, {0, 0}}, {5241, {0, 0}},
        // Part editing: no part's node named or picked.
        {5201, {0, 0}}, {5202, {0, 0}}, {5204, {0, 0}}, {5211, {0, 0}}, {5212, {0, 0}}, {5218, {0, 0}},
        {5224, {0, 0}}, {5238, {0, 0}},
        // Group and part values: no group's node.
        {5146, {0, 0}}, {5151, {0, 0}}, {5200, {0, 0}},
        // Drops at the cursor and trims: nothing picked, no composition named.
        {5157, {0, 0}}, {5160, {0, 0}}, {5174, {0, 0}}, {5175, {0, 0}}, {5180, {0, 0}}, {5185, {0, 0}},
        {5196, {0, 0}},
        // Panelling, ceilings, sections, columns and lintels: nothing picked or selected.
        {5209, {0, 0}}, {5210, {0, 0}}, {5215, {0, 0}}, {5217, {0, 0}}, {5221, {0, 0}}, {5237, {0, 0}},
        // Saving, exports, replacing and order files: no selected cabinet or composition; the
        // models' own materials of the selection refused without one, a file's read.
        {5152, {0, 0}}, {5153, {0, 0}}, {5182, {0, 0}}, {5194, {0, 0}}, {5222, {0, 0}}, {5230, {0, 0}},
        {5233, {0, 0}}, {5234, {0, 1}}, {5235, {0, 0}},
    };
    std::vector<int> ids;
    for (const std::span<const SessionCommandRow> table : SessionCommandTables())
        for (const SessionCommandRow& row : table)
            ids.push_back(row.id);
    // The cabinet side's scene rows, looked up after the scene's tables.
    for (const SessionCommandRow& row : SceneCabinetCommandRows())
        ids.push_back(row.id);
    for (const std::span<const CabinetCommandRow> table : CabinetCommandTables())
        for (const CabinetCommandRow& row : table)
            ids.push_back(row.id);
    // The whole cabinet range and the first id past it, rows or not.
    for (int id = protocol::CommandFirstCabinet; id <= protocol::CommandLastCabinet + 1; ++id) {
        if (std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    }
    std::set<int> seen;
    for (const int id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(seen.insert(id).second) << "listed twice";
        const auto documented = answers.find(id);
        const std::pair<int, int> expected = documented == answers.end() ? std::pair(1, 1) : documented->second;
        EXPECT_EQ(Run(id, ""), expected.first) << "empty";
        EXPECT_EQ(Run(id, hostile), expected.second) << "hostile";
        ASSERT_TRUE(Controller().GetEngineWindow() != nullptr);
    }
    EXPECT_GT(seen.size(), 240u);
}

TEST(MainCommandWithoutWindow, AnswersZeroAndTouchesNothing)
{
    CSceneController controller;  // never got a 3D window
    controller.session.hostChannel.hostCommandText = "command=Refresh";
    for (const int id : {5000, 5001, 5002, 5019, 4000, 5146}) {
        SCOPED_TRACE(id);
        char buffer[] = "1";
        EXPECT_EQ(RunMainCommand(controller, id, buffer), 0);
        EXPECT_STREQ(buffer, "1");
    }
    EXPECT_EQ(controller.session.options.selectionLocked, 0);
    EXPECT_EQ(controller.session.hostChannel.hostNote, "");
}

}  // namespace
