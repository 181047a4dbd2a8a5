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

}  // namespace lib3d
