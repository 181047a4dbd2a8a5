// Who is at the other end of a local socket (SO_PEERCRED), to refuse peers of other users.
#pragma once

#include <optional>
#include <sys/types.h>

namespace platform::win {

// The user id of the process connected to the Unix socket `fd`; nothing when it cannot be read.
[[nodiscard]] std::optional<uid_t> PeerUid(long long fd);

// True only when the peer's user id is known and equals this process's real user id.
[[nodiscard]] bool PeerIsSameUser(long long fd);

}  // namespace platform::win
