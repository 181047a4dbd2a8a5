// SO_PEERCRED on Linux Unix-domain sockets.
#include "platform/win/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform::win {

std::optional<uid_t> PeerUid(long long fd)
{
    if (fd < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool PeerIsSameUser(long long fd)
{
    const auto uid = PeerUid(fd);
    return uid && *uid == getuid();
}

}  // namespace platform::win
