// A receiver reads a frame's header only when it is complete, tells foreign data apart at once
// and refuses a size over the limit before reading the body.
#include "platform/win/CopyDataFrame.h"
#include "platform/win/SocketFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform::win {
namespace {

using Status = CopyDataHeader::Status;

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
    const std::string reply = EncodeCopyDataReply(-2);
    ASSERT_EQ(reply.size(), CopyDataReplyBytes);
    EXPECT_EQ(DecodeCopyDataReply(reply), LResult(-2));
    EXPECT_EQ(DecodeCopyDataReply(reply.substr(0, 7)), std::nullopt);
}

TEST(CopyDataFrame, SocketNameCarriesUserAndHandleInThePrivateFolder)
{
    const std::string folder = PrivateSocketFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(CopyDataSocketName(23068679),
              folder + "/rolvenk3d-copydata-" + std::to_string(getuid()) + "-23068679");
}

}  // namespace
}  // namespace platform::win
