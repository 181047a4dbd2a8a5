// Where this user's local sockets live: a folder nobody else can enter, so another local user
// can neither take a socket's name first nor reach the socket.
#pragma once

#include <string>

namespace platform::win {

// The first private folder of these, made when missing: $XDG_RUNTIME_DIR, "<temp>/rolvenk3d-<uid>",
// "$HOME/.cache/rolvenk3d-<uid>". Private means a real folder (no link) owned by this user that
// nobody else may read, write or enter; an existing folder that is not private (another user made
// it first, or its mode lets others in) is passed over, never changed. Every process of the user
// sees the same answer while the folders stay as they are. Empty when none can be had.
[[nodiscard]] std::string PrivateSocketFolder();

}  // namespace platform::win
