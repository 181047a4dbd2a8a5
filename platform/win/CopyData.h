// Copy-data messages (WM_COPYDATA) to a window of this or another process of the same user:
// the material-laying editor hands its result to the main window this way.
#pragma once

#include "platform/win/Messages.h"
#include "platform/win/WindowHandle.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::win {

struct CopyDataResult {
    bool delivered = false;  // the receiver took the message and answered
    LResult result = 0;      // its answer
    std::string error;       // why the message was not delivered
};

// Gets dwData and exactly cbData bytes (no terminating zero is added; the bytes are passed as
// sent, in whatever encoding the two ends agree on); returns the result that the sender receives.
using CopyDataHandler = std::function<LResult(std::uint64_t dwData, std::string_view bytes)>;

// Sends `bytes` to the window `target` and waits for its result, like SendMessage(WM_COPYDATA).
// A receiver of this process created on the calling thread is called directly (re-entrantly);
// otherwise the message goes through the receiver's local socket, and the call waits at most
// `timeout` without running the caller's event loop. More than MaxCopyDataBytes is refused.
[[nodiscard]] CopyDataResult SendCopyData(WindowHandle target, std::uint64_t dwData, std::string_view bytes,
                                          std::chrono::milliseconds timeout = std::chrono::seconds(60));

// What one receiver takes at a time from its socket: open connections, and the bytes that the
// frames of the open connections announce (each frame counts from its header on).
inline constexpr std::size_t MaxCopyDataConnections = 16;
inline constexpr std::size_t MaxCopyDataHeldBytes = 64u * 1024u * 1024u;

// Receives the copy-data messages for one window for its lifetime: directly from senders on its
// own thread, and on a local socket in the user's private socket folder (SocketFolder.h) from
// other threads and processes. Peers of another user, foreign frames, frames over
// MaxCopyDataBytes and connections or frames over the limits above are refused.
// The handler runs on the thread that created the receiver, which must run a Qt event loop for
// the socket. One receiver per handle: a second one for the same handle receives nothing.
class CopyDataReceiver {
public:
    CopyDataReceiver(WindowHandle handle, CopyDataHandler handler);
    ~CopyDataReceiver();
    CopyDataReceiver(const CopyDataReceiver&) = delete;
    CopyDataReceiver& operator=(const CopyDataReceiver&) = delete;

    // False when the socket could not be opened; then only senders of this thread reach it.
    [[nodiscard]] bool IsListening() const;
    // Why it is not listening; empty while it is.
    [[nodiscard]] const std::string& ListenError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace platform::win
