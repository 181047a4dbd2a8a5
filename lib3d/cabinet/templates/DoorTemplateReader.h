// Reading the `SingleGroup` element of a door template into a sliding or hinged door: the
// cabinet reading of header, material, variables and parts, with each part filed under its
// role in the door's frame and the door's frame set taken from the library's lists.
#pragma once

#include <pugixml.hpp>

namespace lib3d {

class CSlidingDoor;
class CPivotDoor;

// Fills a new door; the template path, when the loader stored one, names a door without
// `TempleName`. The door's old parts are destroyed. Only panels, bars, depth bars, loft frames
// and models are kept; bars and loft frames without a section and models without their file are
// left out without a message. A set named by `FrameGroup` is looked up for the door's
// `DoorType` and `TrackType`; when none is found the door keeps its own. Nothing is evaluated.
// Always true.
bool ReadSlidingDoorTemplate(pugi::xml_node element, CSlidingDoor& door);

// The same for a hinged door: no `DoorType` or `TrackType` (its sets are the hinged ones), an
// `OpenDir` that, when missing, is 1 for "右开" in the name or template name; a "拉手" model is
// the handle.
bool ReadPivotDoorTemplate(pugi::xml_node element, CPivotDoor& door);

}  // namespace lib3d
