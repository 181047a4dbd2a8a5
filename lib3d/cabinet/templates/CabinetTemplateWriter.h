// Writing cabinets as template XML: the `SingleGroup` element of a group and the `Object`
// element of a part, as whole-cabinet files and composition documents hold them. The group's
// own file writer is CGuiGroup::SaveXml. Writing changes neither the group nor its parts.
#pragma once

#include <pugixml.hpp>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;

// Appends the group as a composition holds it: header with template name, rotations and
// description, kind attributes, every field of its variables and its parts; no material.
void WriteSingleGroupElement(pugi::xml_node parent, const CGuiGroup& group);

// Appends one part: common attributes, its material, its six formulas (or the numbers where a
// formula is empty) and the attributes of its class. A class without its own attributes
// (nested groups included) gets the common ones only, which readers skip.
void WriteObjectElement(pugi::xml_node parent, const CCabinetPart& part);

}  // namespace lib3d
