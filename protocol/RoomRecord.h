// The floor record of a room ("地面"), as the plan editor writes it and the 3D library builds the
// floor, its ceiling and the room's name from it.
#pragma once

#include "protocol/RecordRows.h"

#include <optional>
#include <span>
#include <string>

namespace protocol {

struct RoomRecord {
    std::string outline;    // "array": a point list in plan units
    double area = 0;        // square plan units, signed by the outline's winding; |area| <= 1 builds nothing
    double elevation = 0;   // mm
    std::string ceiling;    // the ceiling height in mm as written; "" for a room without ceiling extras
    std::string roomName;   // the room's name, "" until the user gives one
    // The floor's material summary (Base64) that 3D reported and the plan keeps.
    std::optional<std::string> material;

    friend bool operator==(const RoomRecord&, const RoomRecord&) = default;
};

// In the order the plan editor writes a new floor, after its "name".
[[nodiscard]] std::span<const RecordRow<RoomRecord>> RoomRows();

}  // namespace protocol
