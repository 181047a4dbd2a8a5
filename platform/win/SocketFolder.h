// Where this user's local sockets live: a folder nobody else can enter, so another local user
// can neither take a socket's name first nor reach the socket.
#pragma once

#include <string>

namespace platform::win {

// Names a folder that comes before all others: a test run sets it to a folder of its own so that
// runs side by side (on two displays whose window ids repeat) never meet in one folder.
inline constexpr char SocketFolderVariable[] = "QUVA_SOCKET_FOLDER";

// The first private folder of these, made when missing: $QUVA_SOCKET_FOLDER (never made),
// $XDG_RUNTIME_DIR, "<temp>/rolvenk3d-<uid>", "$HOME/.cache/rolvenk3d-<uid>". Private means a real
// folder (no link) owned by this user that nobody else may read, write or enter; an existing
// folder that is not private (another user made it first, or its mode lets others in) is passed
// over, never changed. Every process of the user sees the same answer while the folders and the
// environment stay as they are. Empty when none can be had.
[[nodiscard]] std::string PrivateSocketFolder();

}  // namespace platform::win
