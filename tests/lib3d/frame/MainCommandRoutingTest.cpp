// MainCommand keeps 5000, 5001, the option ids and 5019 for itself and draws no frame for them;
// every other id goes to the scene dispatcher (below 5146) or the cabinet dispatcher (5146 up),
// which draw one frame for an id without a case. Without a 3D window nothing happens.
#include "FrameCounterNode.h"
#include "SceneViewFixture.h"
#include "lib3d/scene/ViewSettings.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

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
        {5002, &Controller().selectionLocked}, {5014, &Controller().dropOption5014},
        {5016, &Controller().dropOption5016},  {5017, &Controller().autoAlign},
        {5054, &Controller().viewOptions.walkThrough},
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
    EXPECT_EQ(Controller().hostChannel.hostNote, "备注 1");
    EXPECT_EQ(Run(5000, "file=\\elements\\objects\\chair.c3d&width=20"), 1);
    EXPECT_EQ(Run(5001, ""), 1);
    EXPECT_EQ(counter->frames, 0);
}

TEST_F(MainCommandRoutingTest, OtherIdsReachTheDispatchersWhichDrawOneFrame)
{
    for (const int id : {-1, 0, 4000, 4111, 5044, 5021, 5105, 5146, 5150, 5200, 5241, 5242, 90000}) {
        SCOPED_TRACE(id);
        const int before = counter->frames;
        EXPECT_EQ(Run(id, "anything"), 1);
        EXPECT_EQ(counter->frames, before + 1);
    }
    // The dispatchers draw nothing while redrawing is off, as every frame does.
    RedrawEnabled = 0;
    EXPECT_EQ(Run(4000, ""), 1);
    EXPECT_EQ(Run(5200, ""), 1);
    RedrawEnabled = 1;
    EXPECT_EQ(counter->frames, 13);
    EXPECT_TRUE(Controller().SceneCommand(4000, ""));
    EXPECT_TRUE(Controller().CabinetCommand(5300, ""));
    EXPECT_EQ(counter->frames, 15);
}

TEST_F(MainCommandRoutingTest, FetchCopiesThePendingTextWithItsZero)
{
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer), 1);
    EXPECT_EQ(buffer[0], '\0');  // nothing posted yet: the empty text

    Controller().hostChannel.hostCommandText = "command=ViewClick";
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

    Controller().hostChannel.hostCommandText = "command=Refresh";
    EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer), 1);
    EXPECT_STREQ(buffer, "command=Refresh");
    munmap(pages, span + page);
}

TEST(MainCommandWithoutWindow, AnswersZeroAndTouchesNothing)
{
    CSceneController controller;  // never got a 3D window
    controller.hostChannel.hostCommandText = "command=Refresh";
    for (const int id : {5000, 5001, 5002, 5019, 4000, 5146}) {
        SCOPED_TRACE(id);
        char buffer[] = "1";
        EXPECT_EQ(RunMainCommand(controller, id, buffer), 0);
        EXPECT_STREQ(buffer, "1");
    }
    EXPECT_EQ(controller.selectionLocked, 0);
    EXPECT_EQ(controller.hostChannel.hostNote, "");
}

}  // namespace
