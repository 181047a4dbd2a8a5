// MainCommand inside the library: the pending host text, and every other id handed to the
// command look-up (`SceneCommand`). Texts are UTF-8.
#pragma once

#include "protocol/HostProtocol.h"

#include <cstddef>

namespace lib3d {

class CSceneController;

// The host's buffer for CommandFetchHostText: the pending text is cut to one byte less, and a
// zero follows.
inline constexpr std::size_t HostTextBufferSize = 64000;

// Runs command `id` on the controller. `buffer` holds the command's text (null counts as empty);
// for CommandFetchHostText it receives the pending host text, cut at a character boundary to fit
// HostTextBufferSize; for CommandSceneRevision the scene's content number in decimal, cut to the
// length of the text it held. Returns 0 and does nothing while the controller has no 3D window; else 1,
// or 0 when the command refused or failed (a save that did not happen, so an unattended host
// such as the automatic backup can tell).
// Exceptions of the command pass to the caller.
[[nodiscard]] int RunMainCommand(CSceneController& controller, int id, char* buffer);

// Copies the pending host text into `buffer` of `size` bytes: at most size - 1 bytes, cut at a
// character boundary, then a zero. Nothing is written when `buffer` is null or `size` is 0 or
// less. Returns the text's full length in bytes, so that a caller can fetch any length.
[[nodiscard]] int CopyHostCommandText(const CSceneController& controller, char* buffer, int size);

}  // namespace lib3d
