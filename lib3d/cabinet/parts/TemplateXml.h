// The attribute operations through which cabinet templates are read and written, and the
// readers and writers of the elements every template shares: variable lists and materials.
// Texts are UTF-8 in the DOM and in the model; files are transcoded when loaded and saved.
#pragma once

#include "lib3d/cabinet/parts/PartMaterial.h"
#include "lib3d/formula/TemplateVar.h"

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::xml {
struct Document;
}

namespace lib3d {

class CCabinetPart;
class CGuiGroup;

// ---- Reading. A missing text reads as "", a missing real as 0, a missing integer leaves its
// target; numbers are the leading part of the text as C atof and atol read it.
[[nodiscard]] std::string XmlText(pugi::xml_node node, std::string_view name);
[[nodiscard]] double XmlReal(pugi::xml_node node, std::string_view name);
void ReadXmlInt(pugi::xml_node node, std::string_view name, std::int32_t& value);
// The first child element of that name; empty when there is none.
[[nodiscard]] pugi::xml_node XmlChild(pugi::xml_node node, std::string_view name);
// One pass over the element's attributes for a reader's table of names (`found` as long as
// `names`): `found[i]` becomes the value of the first attribute named `names[i]`, null where
// there is none. A reader that takes several attributes of every part walks them once instead
// of once per name.
void FindXmlAttrs(pugi::xml_node node, std::span<const std::string_view> names, std::span<const char*> found);
// What XmlText, XmlReal and ReadXmlInt make of a value FindXmlAttrs found (null: missing).
[[nodiscard]] inline std::string XmlTextOf(const char* value) { return value ? std::string(value) : std::string(); }
[[nodiscard]] double XmlRealOf(const char* value);
void ReadXmlIntOf(const char* value, std::int32_t& target);

// ---- Writing. A second set of a name replaces its value where the attribute stands.
void SetXmlAttrText(pugi::xml_node element, std::string_view name, std::string_view text);
// Only a non-empty text is written.
void SetXmlAttrTextUnlessEmpty(pugi::xml_node element, std::string_view name, std::string_view text);
void SetXmlAttrInt(pugi::xml_node element, std::string_view name, std::int32_t value);
// The shortest text that reads back as the same double ("600", "17.5"). Not-a-number and the
// infinities, which the readers take as 0, are written "0": no save holds "nan" or "inf".
void SetXmlAttrDouble(pugi::xml_node element, std::string_view name, double value);
// A formula in a number's place: the text as typed, or the value when there is none or when the
// text is itself a number that is not finite, which evaluates to nothing and keeps the value.
void SetXmlAttrFormula(pugi::xml_node element, std::string_view name, std::string_view formula, double value);
// Whether the whole text (blanks around it allowed) is one number that is not finite: "nan",
// "-inf", "Infinity", "1e999".
[[nodiscard]] bool IsNonFiniteNumberText(std::string_view text);
// Appends an element of that name and answers it.
pugi::xml_node AppendXmlElement(pugi::xml_node parent, std::string_view name);
// The whole document as the text a file of it holds (UTF-8).
[[nodiscard]] std::string GetDocumentXmlText(const platform::xml::Document& document);

// ---- Variable lists.
// Empties the list, then one variable per `Var` child of the element's first `VarList`, in
// document order; other children are skipped. No `VarList`: the list stays empty.
void ReadVarList(pugi::xml_node element, TemplateVarList& vars);
// The same walk, each `Value` text taken as the variable's Exp; Exp, Type and Value not read.
void ReadVarListAsFormulas(pugi::xml_node element, TemplateVarList& vars);
// Every field of each variable, `Exp` written even when empty.
void WriteVarList(pugi::xml_node parent, const CGuiGroup& group);
// As a whole-cabinet file holds them: without Selects and Type.
void WriteVarListOfFile(pugi::xml_node parent, const CGuiGroup& group);
// The part's six placement formulas as texts, size ones under the symbols W, D and H.
void WriteVarListWithPlacement(pugi::xml_node parent, const CCabinetPart& part);

// ---- Materials. A present element sets every field it names (missing reals 0, missing
// texts ""); only a missing `matdata` child leaves the material data. `name` is not read.
void ReadMaterialElement(pugi::xml_node element, PartMaterial& material);
// A part's material: every field, texture sizes rounded half up, `matdata` always written.
void WriteMaterialElementFull(pugi::xml_node parent, const PartMaterial& material);
// A group's material: without transparency, sort name and material data.
void WriteMaterialElement(pugi::xml_node parent, const PartMaterial& material);

}  // namespace lib3d
