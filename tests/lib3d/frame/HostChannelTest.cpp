// The host event channel seen from a host panel: each post signals the panel synchronously
// (mouse move for events, left-button up for the selection), the panel fetches the text with
// MainCommand 5001 while it handles the signal and may call back in; the text stays until the
// next post. A text longer than the host's buffer arrives cut through 5001 and whole through
// the copy with a size.
#include "SceneViewFixture.h"

#include <cstring>

namespace {

using namespace lib3d;
using Signal = test::FakeHostPanel::Signal;

class HostChannelTest : public test::SceneViewFixture {};

TEST_F(HostChannelTest, SignalsReachThePanelWhichFetchesWhileHandling)
{
    Controller().session.PostHostCommand("command=AllSceneLoaded");
    Controller().session.PostHostSelection("");
    ASSERT_EQ(panel->received.size(), 2u);
    EXPECT_EQ(panel->received[0].type, QEvent::MouseMove);
    EXPECT_EQ(panel->received[0].text, "command=AllSceneLoaded");
    EXPECT_EQ(panel->received[1].type, QEvent::MouseButtonRelease);
    EXPECT_EQ(panel->received[1].text, "");

    // The text stays: fetching twice gives it twice.
    Controller().session.PostHostCommand("command=VemoNum&count=3");
    EXPECT_EQ(Fetch(), "command=VemoNum&count=3");
    EXPECT_EQ(Fetch(), "command=VemoNum&count=3");
}

TEST_F(HostChannelTest, HostCallsBackInsideTheSignal)
{
    // Handling the first text, the host sends a command, and the library posts again before
    // the first send has returned: the second signal nests and replaces the pending text.
    panel->whileHandling = [&](const Signal& signal) {
        if (signal.text != "command=RoomSize&RoomWidth=40")
            return;
        std::string note = "5019 inside";
        EXPECT_EQ(RunMainCommand(Controller(), 5019, note.data()), 1);
        Controller().session.PostHostCommand("command=PhotoFile&FileName=a.jpg");
    };
    Controller().session.PostHostCommand("command=RoomSize&RoomWidth=40");
    ASSERT_EQ(panel->received.size(), 2u);
    EXPECT_EQ(panel->received[1].text, "command=PhotoFile&FileName=a.jpg");
    EXPECT_EQ(Controller().session.hostChannel.hostNote, "5019 inside");
    EXPECT_EQ(Fetch(), "command=PhotoFile&FileName=a.jpg");
}

TEST_F(HostChannelTest, LongTextCutThroughTheFetchAndWholeThroughTheCopyWithASize)
{
    std::string text = "command=AllMatData";
    while (text.size() < 100000)
        text += "!matname=地板" + std::to_string(text.size());
    text.resize(100000, 'x');

    // 5001 inside the signal, into the host's buffer with guard bytes behind it.
    std::string fetched;
    panel->whileHandling = [&](const Signal&) {
        std::string buffer(HostTextBufferSize + 16, '#');
        EXPECT_EQ(RunMainCommand(Controller(), 5001, buffer.data()), 1);
        fetched = buffer.c_str();
        EXPECT_EQ(buffer.substr(HostTextBufferSize), std::string(16, '#'));
    };
    Controller().session.PostHostCommand(text);
    ASSERT_LE(fetched.size(), HostTextBufferSize - 1);
    EXPECT_GE(fetched.size(), HostTextBufferSize - 3);  // cut before a split character only
    EXPECT_EQ(fetched, text.substr(0, fetched.size()));

    // The copy with a size: the length first, then the whole text.
    EXPECT_EQ(CopyHostCommandText(Controller(), nullptr, 0), 100000);
    std::string whole(100001, '#');
    EXPECT_EQ(CopyHostCommandText(Controller(), whole.data(), static_cast<int>(whole.size())), 100000);
    EXPECT_EQ(whole.c_str(), text);
}

TEST_F(HostChannelTest, CutsEndOnWholeCharacters)
{
    // 63,998 ASCII bytes and a three-byte character across the limit: the character is left out.
    Controller().session.hostChannel.hostCommandText = std::string(HostTextBufferSize - 2, 'a') + "中";
    EXPECT_EQ(Fetch().size(), HostTextBufferSize - 2);

    Controller().session.hostChannel.hostCommandText = "中文";
    const struct {
        int size;
        const char* text;
    } cases[] = {{1, ""}, {3, ""}, {4, "中"}, {6, "中"}, {7, "中文"}, {100, "中文"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[101];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(CopyHostCommandText(Controller(), buffer, c.size), 6);
        EXPECT_STREQ(buffer, c.text);
    }
    char untouched[] = "##";
    EXPECT_EQ(CopyHostCommandText(Controller(), untouched, 0), 6);
    EXPECT_EQ(CopyHostCommandText(Controller(), untouched, -5), 6);
    EXPECT_STREQ(untouched, "##");
}

}  // namespace
