// The wire form of a copy-data message between processes: the local socket's name and the
// frames that carry the message and the receiver's result.
#pragma once

#include "platform/win/Messages.h"
#include "platform/win/WindowHandle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::win {

// The largest cbData a receiver takes; larger messages are refused on both ends.
inline constexpr std::size_t MaxCopyDataBytes = 16u * 1024u * 1024u;

// Message frame: "QVCD", dwData (8 bytes), cbData (4 bytes), then exactly cbData bytes.
// Reply frame: the receiver's result (8 bytes). Integers little-endian.
inline constexpr std::size_t CopyDataHeaderBytes = 16;
inline constexpr std::size_t CopyDataReplyBytes = 8;

// The most bytes of a local socket's path (sun_path less its terminating zero).
inline constexpr std::size_t MaxSocketPathBytes = 107;

// "<folder>/rolvenk3d-copydata-<uid>-<display>-<handle>": the local socket of the window with
// that handle on this process's display (DisplayName.h), in this user's private socket folder
// (SocketFolder.h). Empty when the user has no such folder.
[[nodiscard]] std::string CopyDataSocketName(WindowHandle handle);
// The same from given parts. One X server's names ("unix:1.0", ":1") give one <display>: its
// characters, ':' as '_', when that is short and safe in a file name, else "h" and a hash of it.
[[nodiscard]] std::string CopyDataSocketName(std::string_view folder, unsigned uid, std::string_view display,
                                             WindowHandle handle);

[[nodiscard]] std::string EncodeCopyDataHeader(std::uint64_t dwData, std::uint32_t cbData);

struct CopyDataHeader {
    enum class Status { Incomplete, Ok, NotAFrame, TooLarge };
    Status status = Status::Incomplete;
    std::uint64_t dwData = 0;
    std::uint32_t cbData = 0;
};

// Reads the header at the start of `received`: Incomplete until 16 bytes are there,
// NotAFrame without the magic, TooLarge when cbData exceeds `maxBytes`.
[[nodiscard]] CopyDataHeader DecodeCopyDataHeader(std::string_view received,
                                                  std::size_t maxBytes = MaxCopyDataBytes);

[[nodiscard]] std::string EncodeCopyDataReply(LResult result);
// Nothing until the 8 bytes are there.
[[nodiscard]] std::optional<LResult> DecodeCopyDataReply(std::string_view received);

}  // namespace platform::win
