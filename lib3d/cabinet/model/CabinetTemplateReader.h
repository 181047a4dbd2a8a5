// Reading one `SingleGroup` element of a cabinet template into a group: its header, material,
// variables and parts, each part made by its class.
#pragma once

#include <pugixml.hpp>

namespace lib3d {

class CGuiGroup;

// Fills an existing group (plain, drawer or wine rack) from the element. The group's old parts
// are destroyed first. Parts of an unknown class, bars and loft frames without a section, lofts
// without their section file and models without their file are left out without a message.
// Always true.
bool ReadCabinetTemplate(pugi::xml_node element, CGuiGroup& group);

}  // namespace lib3d
