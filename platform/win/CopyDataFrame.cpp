// Encoding and decoding of the copy-data frames.
#include "platform/win/CopyDataFrame.h"

#include "platform/win/DisplayName.h"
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

// The screen ("host:1.0") and the "unix" host name the same server as "host:1" and ":1".
std::string_view ServerOf(std::string_view display)
{
    if (display.starts_with("unix:"))
        display.remove_prefix(4);
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos)
        return display;
    const std::size_t dot = display.find('.', colon);
    if (dot == std::string_view::npos)
        return display;
    const std::string_view screen = display.substr(dot + 1);
    const bool digits = !screen.empty() && std::all_of(screen.begin(), screen.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    return digits ? display.substr(0, dot) : display;
}

// Two servers never share a tag: a kept name always has its ':' (as the only '_'), a hash never.
std::string DisplayTag(std::string_view display)
{
    constexpr std::size_t maxKept = 16;
    const std::string_view server = ServerOf(display);
    const auto safe = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
               || c == ':';
    };
    if (server.size() <= maxKept && server.find(':') != std::string_view::npos
        && std::all_of(server.begin(), server.end(), safe)) {
        std::string tag(server);
        std::replace(tag.begin(), tag.end(), ':', '_');
        return tag;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
    for (const char c : server)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char hex[17];
    const auto written = std::to_chars(std::begin(hex), std::end(hex), hash, 16);
    return "h" + std::string(16 - std::size_t(written.ptr - hex), '0') + std::string(hex, written.ptr);
}

}  // namespace

std::string CopyDataSocketName(WindowHandle handle)
{
    const std::string folder = PrivateSocketFolder();
    if (folder.empty())
        return {};
    return CopyDataSocketName(folder, ::getuid(), CurrentDisplayName(), handle);
}

std::string CopyDataSocketName(std::string_view folder, unsigned uid, std::string_view display, WindowHandle handle)
{
    char digits[16];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), uid);
    return std::string(folder) + "/rolvenk3d-copydata-" + std::string(digits, written.ptr) + "-" +
           DisplayTag(display) + "-" + FormatHandle(handle);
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
