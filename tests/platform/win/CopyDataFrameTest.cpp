// A receiver reads a frame's header only when it is complete, tells foreign data apart at once
// and refuses a size over the limit before reading the body.
#include "platform/win/CopyDataFrame.h"
#include "platform/win/SocketFolder.h"

#include <gtest/gtest.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace platform::win {
namespace {

using Status = CopyDataHeader::Status;

// The eight bytes of dwData all differ, so a swapped or dropped byte changes the decoded value.
// The appended "body" shows that decoding accepts a buffer that already holds bytes after the
// header.
TEST(CopyDataFrame, HeaderRoundTrip)
{
    const std::string header = EncodeCopyDataHeader(0x0102030405060708ull, 1234);
    ASSERT_EQ(header.size(), CopyDataHeaderBytes);
    const CopyDataHeader decoded = DecodeCopyDataHeader(header + "body");
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.dwData, 0x0102030405060708ull);
    EXPECT_EQ(decoded.cbData, 1234u);
}

TEST(CopyDataFrame, HeaderStates)
{
    const std::string header = EncodeCopyDataHeader(0, 10);
    // The first bytes decide early: "QV" may still become a header and waits, while the single
    // byte "X" is refused without waiting for more. The limit is inclusive: a body of 10 passes
    // with a max of 10 and is too large with 9.
    const struct { std::string received; std::size_t max; Status expected; } cases[] = {
        {"", MaxCopyDataBytes, Status::Incomplete},
        {"QV", MaxCopyDataBytes, Status::Incomplete},
        {header.substr(0, 15), MaxCopyDataBytes, Status::Incomplete},
        {"GET / HTTP/1.1\r\n", MaxCopyDataBytes, Status::NotAFrame},
        {"X", MaxCopyDataBytes, Status::NotAFrame},
        {header, 10, Status::Ok},
        {header, 9, Status::TooLarge},
        {EncodeCopyDataHeader(0, 0xFFFFFFFFu), MaxCopyDataBytes, Status::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        EXPECT_EQ(DecodeCopyDataHeader(c.received, c.max).status, c.expected);
    }
}

TEST(CopyDataFrame, ReplyNeedsAllEightBytes)
{
    // A negative result has its high bytes set, so the sign survives only if the full width is
    // carried. Seven bytes must give nullopt, not a number built from a partial reply.
    const std::string reply = EncodeCopyDataReply(-2);
    ASSERT_EQ(reply.size(), CopyDataReplyBytes);
    EXPECT_EQ(DecodeCopyDataReply(reply), LResult(-2));
    EXPECT_EQ(DecodeCopyDataReply(reply.substr(0, 7)), std::nullopt);
}

TEST(CopyDataFrame, SocketNameCarriesUserDisplayAndHandleInThePrivateFolder)
{
    const std::string folder = PrivateSocketFolder();
    ASSERT_FALSE(folder.empty());
    const std::string name = CopyDataSocketName(23068679);
    // rfind with position 0 matches only at the start, so this is a prefix check.
    EXPECT_EQ(name.rfind(folder + "/rolvenk3d-copydata-" + std::to_string(getuid()) + "-", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with("-23068679")) << name;
    // This overload takes every part as an argument, so the whole name can be compared whatever
    // the environment: the colon of ":1" becomes "_".
    EXPECT_EQ(CopyDataSocketName("/run/user/1000", 1000, ":1", 23068679),
              "/run/user/1000/rolvenk3d-copydata-1000-_1-23068679");
}

// X window ids repeat across servers: one handle on two displays must name two sockets, while
// every spelling of one server names the same.
TEST(CopyDataFrame, SocketNameTellsDisplaysApart)
{
    // Folder, user and handle stay fixed, so only the display can make two names differ.
    const auto nameOn = [](std::string_view display) { return CopyDataSocketName("/f", 1000, display, 2097153); };
    const std::string one = nameOn(":1");
    for (const char* same : {":1.0", "unix:1", "unix:1.0"}) {
        SCOPED_TRACE(same);
        EXPECT_EQ(nameOn(same), one);
    }
    // "host:1" and "host_1" would collide if replacing the colon were all that was done, and the
    // two long names differ only in their last character, which plain truncation would lose.
    const std::vector<std::string> others = {":2", ":10", "localhost:1", "host:1", "host_1", "",
                                             std::string(200, 'x') + ":1", std::string(200, 'x') + ":2",
                                             "evil/../name:1", "h" + std::string(16, '0')};
    // Starting with the name for ":1" compares the others with it too; insert reports false on a
    // repeat.
    std::set<std::string> names = {one};
    for (const std::string& display : others) {
        SCOPED_TRACE(display);
        EXPECT_TRUE(names.insert(nameOn(display)).second) << nameOn(display);
    }
    EXPECT_NE(CopyDataSocketName("/f", 1000, ":1", 1), CopyDataSocketName("/f", 1001, ":1", 1));
}

// Whatever the display is called, the name is one file in the folder and fits a socket address.
TEST(CopyDataFrame, SocketNameStaysAFileNameWithinSunPath)
{
    // The extra byte is for the terminating zero.
    ASSERT_EQ(MaxSocketPathBytes + 1, sizeof(sockaddr_un{}.sun_path));
    const std::string folder = "/tmp/quva-sockets-XXXXXX";
    for (const std::string& display : {std::string(":1"), std::string(500, ':'), std::string("a/b\\c d\n:1.0"),
                                       std::string("\xff\xfe:3")}) {
        SCOPED_TRACE(display);
        // User and handle are both ten digits long here, which leaves the display little room.
        const std::string name = CopyDataSocketName(folder, 4294967294u, display, 0xFFFFFFFFull);
        EXPECT_LE(name.size(), MaxSocketPathBytes) << name;
        const std::string file = name.substr(folder.size() + 1);
        EXPECT_EQ(name.substr(0, folder.size() + 1), folder + "/");
        // The permitted characters leave out the slash, so the file lies directly in the folder.
        EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
                   || c == '.';
        })) << file;
    }
}

}  // namespace
}  // namespace platform::win
