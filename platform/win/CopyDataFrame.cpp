// Encoding and decoding of the copy-data frames.
#include "platform/win/CopyDataFrame.h"

#include "platform/win/SocketFolder.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace platform::win {
namespace {

constexpr std::string_view magic = "QVCD";

void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::uint64_t ReadLittleEndian(std::string_view in, std::size_t offset, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[offset + i])) << (8 * i);
    return value;
}

}  // namespace

std::string CopyDataSocketName(WindowHandle handle)
{
    const std::string folder = PrivateSocketFolder();
    if (folder.empty())
        return {};
    char uid[16];
    const auto written = std::to_chars(std::begin(uid), std::end(uid), getuid());
    return folder + "/rolvenk3d-copydata-" + std::string(uid, written.ptr) + "-" + FormatHandle(handle);
}

std::string EncodeCopyDataHeader(std::uint64_t dwData, std::uint32_t cbData)
{
    std::string header(magic);
    AppendLittleEndian(header, dwData, 8);
    AppendLittleEndian(header, cbData, 4);
    return header;
}

CopyDataHeader DecodeCopyDataHeader(std::string_view received, std::size_t maxBytes)
{
    CopyDataHeader header;
    // A foreign peer is told apart as soon as its first bytes differ from the magic.
    const std::size_t prefix = std::min(received.size(), magic.size());
    if (received.substr(0, prefix) != magic.substr(0, prefix)) {
        header.status = CopyDataHeader::Status::NotAFrame;
        return header;
    }
    if (received.size() < CopyDataHeaderBytes)
        return header;
    header.dwData = ReadLittleEndian(received, 4, 8);
    header.cbData = static_cast<std::uint32_t>(ReadLittleEndian(received, 12, 4));
    header.status = header.cbData > maxBytes ? CopyDataHeader::Status::TooLarge : CopyDataHeader::Status::Ok;
    return header;
}

std::string EncodeCopyDataReply(LResult result)
{
    std::string reply;
    AppendLittleEndian(reply, static_cast<std::uint64_t>(result), 8);
    return reply;
}

std::optional<LResult> DecodeCopyDataReply(std::string_view received)
{
    if (received.size() < CopyDataReplyBytes)
        return std::nullopt;
    return static_cast<LResult>(ReadLittleEndian(received, 0, 8));
}

}  // namespace platform::win
