// Attribute operations and the shared elements of cabinet templates.
#include "lib3d/cabinet/parts/TemplateXml.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace lib3d {
namespace {

// Material data travels as the Base64 of its GBK bytes; a text that is no UTF-8 goes as it is.
std::string EncodeMatData(const std::string& text)
{
    // When the conversion fails, the text's own bytes are encoded, so the data is still saved.
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(text);
    return Base64EncodeString(gbk.ok() ? gbk.text : text);
}

std::string DecodeMatData(std::string_view base64)
{
    // The mirror of EncodeMatData: bytes that do not convert from GBK are returned as they are,
    // which brings back a text that was saved unconverted.
    std::string bytes = Base64DecodeString(base64);
    platform::text::Converted utf8 = platform::text::GbkToUtf8(bytes);
    return utf8.ok() ? std::move(utf8.text) : bytes;
}

// A limit or formula that is itself a number that is not finite bounds and gives nothing: it is
// saved as none.
std::string_view UnlessNonFinite(std::string_view text)
{
    // The callers still write the attribute, with an empty text, so a reader finds it present but
    // without a bound or formula.
    return IsNonFiniteNumberText(text) ? std::string_view() : text;
}

// Attributes stand in the file in the order of these calls, because a new one is appended at the
// end. Without `everyField` Selects and Type are left out, and ReadVarList later reads them as "".
void AppendVar(pugi::xml_node list, const TemplateVar& var, bool everyField)
{
    pugi::xml_node element = AppendXmlElement(list, "Var");
    SetXmlAttrText(element, "Name", var.Name);
    SetXmlAttrText(element, "NickName", var.NickName);
    SetXmlAttrDouble(element, "Value", var.Value);
    SetXmlAttrText(element, "Max", UnlessNonFinite(var.Max));
    SetXmlAttrText(element, "Min", UnlessNonFinite(var.Min));
    if (everyField) {
        SetXmlAttrText(element, "Selects", var.Selects);
        SetXmlAttrText(element, "Type", var.Type);
    }
    SetXmlAttrText(element, "Exp", UnlessNonFinite(var.Exp));
}

// The node type is tested as well because the sibling walk also meets comments and text. The name
// is case-sensitive.
bool IsVarElement(pugi::xml_node node)
{
    return node.type() == pugi::node_element && std::string_view(node.name()) == "Var";
}

// The walk both list readers share: it finds the list, sizes the vector and hands each `Var` with
// its new variable to `readOne`. A field that `readOne` does not set keeps its default from
// TemplateVar{}.
template <class ReadOne>
void WalkVarList(pugi::xml_node element, TemplateVarList& vars, ReadOne readOne)
{
    vars.clear();
    const pugi::xml_node list = XmlChild(element, "VarList");
    // Counted first: growing the list moves every variable's seven texts.
    std::size_t count = 0;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
        count += IsVarElement(child) ? 1 : 0;
    vars.reserve(count);
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        if (!IsVarElement(child))
            continue;
        // Filled where it stands: a variable is seven texts to move otherwise.
        vars.push_back(TemplateVar{});
        // The reference is taken after push_back, so it names the element where it now stands.
        readOne(child, vars[vars.size() - 1]);
    }
}

// XmlTextOf into a text that exists, keeping its buffer.
void AssignXmlText(std::string& text, const char* value)
{
    // Null stands for a missing attribute and must not reach assign, which needs a real C string.
    if (value)
        text.assign(value);
    else
        text.clear();
}

}  // namespace

std::string XmlText(pugi::xml_node node, std::string_view name)
{
    // The empty start value is the answer for a missing attribute, so the result of the call can
    // be ignored.
    std::string text;
    (void)GetXmlAttr(node, name, text);
    return text;
}

double XmlReal(pugi::xml_node node, std::string_view name)
{
    // As in XmlText, the start value is what a missing attribute yields.
    double value = 0.0;
    (void)GetXmlAttribute(node, name, value);
    return value;
}

void ReadXmlInt(pugi::xml_node node, std::string_view name, std::int32_t& value)
{
    (void)TryGetXmlAttr(node, name, value);
}

pugi::xml_node XmlChild(pugi::xml_node node, std::string_view name)
{
    // pugixml wants a zero-terminated name, which a string_view does not promise, hence the copy.
    return node.child(std::string(name).c_str());
}

void FindXmlAttrs(pugi::xml_node node, std::span<const std::string_view> names, std::span<const char*> found)
{
    assert(found.size() == names.size());
    // Every slot is reset first, so callers may pass an uninitialised array, as the variable list
    // readers do.
    std::fill(found.begin(), found.end(), nullptr);
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        const char* name = attribute.name();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Compared in place: the names are a few bytes, and most differ in the first.
            const std::string_view wanted = names[i];
            // An empty wanted name never matches. The test also keeps wanted[0] from being read
            // when there is no first character.
            if (wanted.empty() || name[0] == '\0' || name[0] != wanted[0])
                continue;
            std::size_t at = 1;
            while (at < wanted.size() && name[at] != '\0' && name[at] == wanted[at])
                ++at;
            // Both names must end together. For the wanted "Name", the attribute "NickName" stops
            // at 1, and "Names" reaches 4 but goes on with "s", so neither matches.
            if (at != wanted.size() || name[at] != '\0')
                continue;
            // The first attribute of a name wins over later duplicates. The pointer leads into the
            // document, so it must be used before the attribute is changed or the document goes
            // away.
            if (found[i] == nullptr)
                found[i] = attribute.value();
            // One attribute fills one slot at most; a name listed twice in `names` would have only
            // its first slot filled.
            break;
        }
    }
}

double XmlRealOf(const char* value)
{
    return value ? ParseRecordNumber(value) : 0.0;
}

void ReadXmlIntOf(const char* value, std::int32_t& target)
{
    // A missing value leaves the target alone, so the caller sets its default beforehand.
    if (value)
        target = platform::text::ParseInt(value);
}

void SetXmlAttrText(pugi::xml_node element, std::string_view name, std::string_view text)
{
    const std::string key(name);
    pugi::xml_attribute attribute = element.attribute(key.c_str());
    // Reusing an existing attribute keeps names unique within the element and leaves its position
    // unchanged.
    if (!attribute)
        attribute = element.append_attribute(key.c_str());
    // pugixml copies the value, so the temporary may end here. A zero character inside the text
    // would cut it short.
    attribute.set_value(std::string(text).c_str());
}

void SetXmlAttrTextUnlessEmpty(pugi::xml_node element, std::string_view name, std::string_view text)
{
    // An empty text does not remove anything: an attribute already there keeps its old value.
    if (!text.empty())
        SetXmlAttrText(element, name, text);
}

void SetXmlAttrInt(pugi::xml_node element, std::string_view name, std::int32_t value)
{
    SetXmlAttrText(element, name, platform::text::FormatInt(value));
}

void SetXmlAttrDouble(pugi::xml_node element, std::string_view name, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    // The shortest form of a double takes far fewer than 64 characters, so the error code needs no
    // test. to_chars writes no closing zero, which is why the length comes from written.ptr;
    // unlike printf it also ignores the locale's decimal sign.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    SetXmlAttrText(element, name, std::string_view(buffer.data(), written.ptr - buffer.data()));
}

void SetXmlAttrFormula(pugi::xml_node element, std::string_view name, std::string_view formula, double value)
{
    // With the value 600, the formula "W-36" is written as typed, while "" and "1e999" both give
    // "600".
    if (formula.empty() || IsNonFiniteNumberText(formula))
        SetXmlAttrDouble(element, name, value);
    else
        SetXmlAttrText(element, name, formula);
}

bool IsNonFiniteNumberText(std::string_view text)
{
    // Spelled out instead of using isspace, so neither the locale nor the bytes of a UTF-8
    // character play a part.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string_view body = text;
    // At most one sign is dropped for the word test; "--inf" is therefore not taken for a number.
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    // Only ASCII letters are lowered, so "NaN" and "INF" match the words below and an exponent "E"
    // passes as "e".
    std::string lower(body);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (lower == "inf" || lower == "infinity" || lower == "nan" || (lower.starts_with("nan(") && lower.ends_with(')')))
        return true;
    // A decimal too large for a double ("1e999").
    const bool decimal = !lower.empty() && std::all_of(lower.begin(), lower.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '+' || c == '-';
    });
    // The whole text has to consist of number characters, so a formula such as "1e999*W" is not
    // taken for a number. The trimmed text with its sign is parsed, and a finite result such as 12
    // answers false.
    return decimal && std::isinf(platform::text::ParseDouble(text));
}

pugi::xml_node AppendXmlElement(pugi::xml_node parent, std::string_view name)
{
    return parent.append_child(std::string(name).c_str());
}

std::string GetDocumentXmlText(const platform::xml::Document& document)
{
    return platform::xml::SaveText(document).text;
}

void ReadVarList(pugi::xml_node element, TemplateVarList& vars)
{
    // The order is tied to the indices of `found` below: a name added or moved here needs the
    // matching change there.
    static constexpr std::string_view kNames[] = {"NickName", "Name", "Value", "Min", "Max", "Selects", "Type", "Exp"};
    WalkVarList(element, vars, [](pugi::xml_node node, TemplateVar& var) {
        // Left uninitialised on purpose, since FindXmlAttrs sets every slot.
        std::array<const char*, std::size(kNames)> found;
        FindXmlAttrs(node, kNames, found);
        AssignXmlText(var.NickName, found[0]);
        AssignXmlText(var.Name, found[1]);
        var.Value = XmlRealOf(found[2]);
        AssignXmlText(var.Min, found[3]);
        AssignXmlText(var.Max, found[4]);
        AssignXmlText(var.Selects, found[5]);
        AssignXmlText(var.Type, found[6]);
        AssignXmlText(var.Exp, found[7]);
    });
}

void ReadVarListAsFormulas(pugi::xml_node element, TemplateVarList& vars)
{
    // `Value` is listed for its text and not for a number: Value="W-36" ends up as the Exp "W-36".
    // The order is tied to the indices of `found`, as in ReadVarList.
    static constexpr std::string_view kNames[] = {"NickName", "Name", "Value", "Min", "Max", "Selects"};
    WalkVarList(element, vars, [](pugi::xml_node node, TemplateVar& var) {
        std::array<const char*, std::size(kNames)> found;
        FindXmlAttrs(node, kNames, found);
        AssignXmlText(var.NickName, found[0]);
        AssignXmlText(var.Name, found[1]);
        AssignXmlText(var.Exp, found[2]);
        AssignXmlText(var.Min, found[3]);
        AssignXmlText(var.Max, found[4]);
        AssignXmlText(var.Selects, found[5]);
    });
}

void WriteVarList(pugi::xml_node parent, const CGuiGroup& group)
{
    // The list element is written even when the group has no variables.
    pugi::xml_node list = AppendXmlElement(parent, "VarList");
    SetXmlAttrText(list, "Name", "参数列表");
    for (const TemplateVar& var : group.variables)
        AppendVar(list, var, true);
}

// Differs from WriteVarList only in the last argument of AppendVar.
void WriteVarListOfFile(pugi::xml_node parent, const CGuiGroup& group)
{
    pugi::xml_node list = AppendXmlElement(parent, "VarList");
    SetXmlAttrText(list, "Name", "参数列表");
    for (const TemplateVar& var : group.variables)
        AppendVar(list, var, false);
}

void WriteVarListWithPlacement(pugi::xml_node parent, const CCabinetPart& part)
{
    pugi::xml_node list = AppendXmlElement(parent, "VarList");
    SetXmlAttrText(list, "Name", "参数列表");
    // This table, `nicks` and `values` are read with the same index, so their six rows must stay
    // in the same order: the fifth row is size_y, "D" and SizeY.
    const std::pair<const char*, const std::string*> rows[] = {
        {"pos_x", &part.fx},  {"pos_y", &part.fy}, {"pos_z", &part.fz},
        {"size_x", &part.fsx}, {"size_y", &part.fsy}, {"size_z", &part.fsz},
    };
    const char* nicks[] = {"pos_x", "pos_y", "pos_z", "W", "D", "H"};
    // Pointers to members, so that one loop can fetch the evaluated number belonging to each
    // formula.
    constexpr double ObjectPlacement::*values[] = {&ObjectPlacement::PositionX, &ObjectPlacement::PositionY,
                                                   &ObjectPlacement::PositionZ, &ObjectPlacement::SizeX,
                                                   &ObjectPlacement::SizeY,     &ObjectPlacement::SizeZ};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        pugi::xml_node var = AppendXmlElement(list, "Var");
        SetXmlAttrText(var, "Name", rows[i].first);
        SetXmlAttrText(var, "NickName", nicks[i]);
        // Only a non-finite number is replaced by the placement's value. An empty formula is
        // written as "", unlike in SetXmlAttrFormula, which would write the number.
        if (IsNonFiniteNumberText(*rows[i].second))
            SetXmlAttrDouble(var, "Value", part.placement.*values[i]);
        else
            SetXmlAttrText(var, "Value", *rows[i].second);
    }
}

void ReadMaterialElement(pugi::xml_node element, PartMaterial& material)
{
    material.matid = XmlText(element, "matid");
    material.imagefile = XmlText(element, "imagefile");
    material.width = XmlReal(element, "width");
    material.height = XmlReal(element, "height");
    material.reflect = XmlReal(element, "reflect");
    material.shininess = XmlReal(element, "shininess");
    material.bumpy = XmlReal(element, "bumpy");
    material.rotate = XmlReal(element, "rotate");
    material.touming = XmlReal(element, "touming");
    material.sortname = XmlText(element, "sortname");
    material.color = XmlText(element, "color");
    // The one field kept when missing. An element from WriteMaterialElement has no such child, so
    // reading it leaves matdata as it was but sets touming to 0 and sortname to "".
    if (const pugi::xml_node data = XmlChild(element, "matdata"))
        material.matdata = DecodeMatData(data.text().get());
}

namespace {

// Writes what both kinds of material element share and returns the element, so the full writer can
// add its child to it.
pugi::xml_node WriteMaterialCommon(pugi::xml_node parent, const PartMaterial& material, bool full)
{
    pugi::xml_node element = AppendXmlElement(parent, "Material");
    SetXmlAttrText(element, "name", material.name);
    SetXmlAttrText(element, "imagefile", material.imagefile);
    // The sizes are saved as whole numbers, so a fraction does not survive saving: 599.5 comes
    // back as 600.
    SetXmlAttrInt(element, "width", RoundHalfUp(material.width));
    SetXmlAttrInt(element, "height", RoundHalfUp(material.height));
    SetXmlAttrDouble(element, "rotate", material.rotate);
    SetXmlAttrText(element, "matid", material.matid);
    SetXmlAttrDouble(element, "reflect", material.reflect);
    SetXmlAttrDouble(element, "shininess", material.shininess);
    SetXmlAttrDouble(element, "bumpy", material.bumpy);
    // `full` is tested in two places to keep the attribute order, with touming before color and
    // sortname after it.
    if (full)
        SetXmlAttrDouble(element, "touming", material.touming);
    SetXmlAttrText(element, "color", material.color);
    if (full)
        SetXmlAttrText(element, "sortname", material.sortname);
    return element;
}

}  // namespace

void WriteMaterialElementFull(pugi::xml_node parent, const PartMaterial& material)
{
    pugi::xml_node element = WriteMaterialCommon(parent, material, true);
    // Set as the child's text and not as an attribute, which is where ReadMaterialElement looks
    // for it.
    AppendXmlElement(element, "matdata").text().set(EncodeMatData(material.matdata).c_str());
}

void WriteMaterialElement(pugi::xml_node parent, const PartMaterial& material)
{
    (void)WriteMaterialCommon(parent, material, false);
}

}  // namespace lib3d
