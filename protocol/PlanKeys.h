// Keys of plan records that all three programs read or write by name.
#pragma once

#include <string_view>

namespace protocol::keys {

// The thickness of a wall (or of a drawn line or pipe) in plan units of 20 mm: the plan editor
// writes it, the 3D library builds the wall with it, the design program's wall dialog shows it.
inline constexpr std::string_view Thick = "thick";

// An object's name in the plan, by which the 3D library's nodes and the plan's objects know each
// other.
inline constexpr std::string_view PlanName = "qv2dname";

// A scene node's identity in the 3D library, for a node the plan does not name.
inline constexpr std::string_view NodeId = "NodeID";

// A product record (protocol/NestedRecord.h: PackProductRecord) carried in an object's record.
inline constexpr std::string_view Info = "info";

}  // namespace protocol::keys
