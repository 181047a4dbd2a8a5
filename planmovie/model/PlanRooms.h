// Floors: the rooms of the 3D walk (kind "地面"), their list for the host and the plan's total
// floor area (`RoomSumArea`, square metres, on a settings record: one without `name`).
#pragma once

#include "planmovie/model/UndoStack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace planmovie {

struct FloorStyle {
    double ceilingHeight = 2800;          // mm; 0 or less writes an empty `topzpos`: no ceiling
    double base = 0;                      // mm
    std::optional<std::uint32_t> colour;  // Windows value for `col`
};

// A floor under `name` over the outline: `array` (absolute), signed `area`, `zpos`, `topzpos`,
// an empty `rname` and `col` when a colour is given.
[[nodiscard]] PlanObject NewFloorObject(const std::string& name, const std::vector<PlanPoint>& outline,
                                        const FloorStyle& style);

// "rname=<name>&target=<plan name>" per floor, joined by "!".
[[nodiscard]] std::string RoomListText(const PlanDocument& document);

// Writes the total of the floors' areas into the first settings record that has `RoomSumArea`,
// else into a new one.
void UpdateRoomSumArea(PlanDocument& document, PlanEdit& edit);

}  // namespace planmovie
