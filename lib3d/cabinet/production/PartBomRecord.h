// The production record of one part in a bill of materials: what it is, its material, its
// finished and cut sizes, edge banding, CNC codes, connectors and drill holes.
#pragma once

#include <pugixml.hpp>

namespace lib3d {

class CCabinetPart;

// Appends the part's Object element to `parent` (its group's SingleGroup). Nothing for an
// invisible part or one with a size below 1 mm. May update the part's LinkCode from its
// section's or model's code file and fill a missing BaseName of the part, its group or its
// composition.
void WritePartBomRecord(pugi::xml_node parent, CCabinetPart& part);

// The price of every priced item of the bill of materials, per square metre or per piece.
inline constexpr int kBomUnitPrice = 100;

// The area (square metres, rounded to the hundredth as the record writes it) that the part's
// record prices it by: its finished size for a board of a body or a loose board, else 0.
[[nodiscard]] double BomPricedArea(const CCabinetPart& part);

}  // namespace lib3d
