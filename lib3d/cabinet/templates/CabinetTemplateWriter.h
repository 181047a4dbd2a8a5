// Writing cabinets as template XML: the `SingleGroup` element of a group and the `Object`
// element of a part, as whole-cabinet files and composition documents hold them. The group's
// own file is written by SaveXml. Writing changes neither the group nor its parts.
#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace lib3d {

class CCabinetPart;
class CComposeGroup;
class CGuiGroup;

// Appends the group as a composition holds it: header with template name, rotations and
// description, kind attributes, every field of its variables and its parts; no material.
void WriteSingleGroupElement(pugi::xml_node parent, const CGuiGroup& group);

// Appends one part: common attributes, its material, its six formulas (or the numbers where a
// formula is empty) and the attributes of its class. A class without its own attributes
// (nested groups included) gets the common ones only, which readers skip.
void WriteObjectElement(pugi::xml_node parent, const CCabinetPart& part);

// Writes a cabinet group as a template file (UTF-8, no declaration) that the template loader
// reads back. False, the old file untouched, when the file cannot be written.
[[nodiscard]] bool SaveXml(const CGuiGroup& group, std::string_view path);
// A composition writes its own document (CComposeGroup::SaveXml), never a cabinet file.
bool SaveXml(const CComposeGroup& composition, std::string_view path) = delete;

}  // namespace lib3d
