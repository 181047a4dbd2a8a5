// Reading one `SingleGroup` element of a cabinet template into a group: its header, material,
// variables and parts, each part made by its class.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;

// The group being read and its library look-ups of this reading: a template names the same
// section or model for many parts, and each look-up probes several folders.
class TemplatePartReading {
public:
    explicit TemplatePartReading(const CGuiGroup& group) : group(group) {}

    const CGuiGroup& group;
    // A model named as a column ("柱") without its own material takes the group's; doors
    // keep the model defaults.
    bool columnsTakeGroupMaterial = true;

    const std::string& SectionPath(const std::string& file);
    const std::string& ModelPath(const std::string& file);

private:
    std::unordered_map<std::string, std::string> sections;
    std::unordered_map<std::string, std::string> models;
};

// The part of the `Object` element's class with its class attributes; null for a class not
// listed and for a part that cannot stand without a missing file.
[[nodiscard]] std::unique_ptr<CCabinetPart> BuildTemplatePart(pugi::xml_node object, TemplatePartReading& reading);

// What every kept part reads: rotations, alignment, flags and its formula `Var`s.
void ReadTemplatePartCommon(pugi::xml_node object, CCabinetPart& part);

// Destroys the group's parts (not only their pointers).
void DestroyTemplateParts(CGuiGroup& group);

// Fills an existing group (plain, drawer or wine rack) from the element. The group's old parts
// are destroyed first. Parts of an unknown class, bars and loft frames without a section, lofts
// without their section file and models without their file are left out without a message.
// Always true.
bool ReadCabinetTemplate(pugi::xml_node element, CGuiGroup& group);

}  // namespace lib3d
