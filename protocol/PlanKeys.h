// Keys of plan records that all three programs read or write by name.
#pragma once

#include <string_view>

namespace protocol::keys {

// The thickness of a wall (or of a drawn line or pipe) in plan units of 20 mm: the plan editor
// writes it, the 3D library builds the wall with it, the design program's wall dialog shows it.
inline constexpr std::string_view Thick = "thick";

}  // namespace protocol::keys
