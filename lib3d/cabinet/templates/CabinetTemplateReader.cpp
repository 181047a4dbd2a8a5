// The `SingleGroup` reader and the part builders of its class table.
#include "lib3d/cabinet/templates/CabinetTemplateReader.h"

#include "lib3d/cabinet/parts/CArcPanelPart.h"
#include "lib3d/cabinet/parts/CCArcPanelPart.h"
#include "lib3d/cabinet/parts/CCornerPanelPart.h"
#include "lib3d/cabinet/parts/CDbarPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CHbarPart.h"
#include "lib3d/cabinet/parts/CLArcPanelPart.h"
#include "lib3d/cabinet/parts/CLoftFramePart.h"
#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace lib3d {
namespace {

constexpr std::string_view kLoftLibraryFolder = "\\定制产品\\";

// Byte by byte in place: the names compared per `Var` are a few bytes, shorter than a library
// call, and most differ in the first.
bool SameName(const char* a, std::string_view b)
{
    for (const char c : b) {
        if (*a != c)
            return false;
        ++a;
    }
    return *a == '\0';
}

// What a part's `Var` sets: one of its six formulas, in the order of the part's fields, the
// grain direction, the turn about z, or nothing.
enum class PartVarName { PosX, PosY, PosZ, SizeX, SizeY, SizeZ, Dir, Angle, Other };

// By the few bytes that tell the names apart: it runs for every `Var` of every part.
PartVarName ClassifyPartVar(const char* name)
{
    std::size_t axisAt = 0;  // where "x", "y" or "z" ends a placement name
    int first = 0;
    if (name[0] == 'p' && name[1] == 'o' && name[2] == 's' && name[3] == '_') {
        axisAt = 4;
        first = static_cast<int>(PartVarName::PosX);
    } else if (name[0] == 's' && name[1] == 'i' && name[2] == 'z' && name[3] == 'e' && name[4] == '_') {
        axisAt = 5;
        first = static_cast<int>(PartVarName::SizeX);
    }
    if (axisAt != 0) {
        const char axis = name[axisAt];
        if ((axis != 'x' && axis != 'y' && axis != 'z') || name[axisAt + 1] != '\0')
            return PartVarName::Other;
        return static_cast<PartVarName>(first + (axis - 'x'));
    }
    if (SameName(name, "dir"))
        return PartVarName::Dir;
    if (SameName(name, "angle"))
        return PartVarName::Angle;
    return PartVarName::Other;
}

// The group's material, then the element's own `Material` over it; then the name and `visible`.
void ReadBoardCommon(pugi::xml_node object, const CGuiGroup& group, CCabinetPart& part)
{
    part.material = group.material;
    if (const pugi::xml_node material = XmlChild(object, "Material"))
        ReadMaterialElement(material, part.material);
    static constexpr std::string_view kNames[] = {"Name", "visible"};
    std::array<const char*, std::size(kNames)> found;
    FindXmlAttrs(object, kNames, found);
    part.placement.ObjectName = XmlTextOf(found[0]);
    ReadXmlIntOf(found[1], part.visible);
}

// A text without letters is the number; any other text (also "") is the dimension's formula.
void ReadNumberOrFormula(pugi::xml_node object, std::string_view name, double& value, std::string& formula)
{
    std::string text = XmlText(object, name);
    if (IsLetterFreeText(text))
        value = XmlReal(object, name);
    else
        formula = std::move(text);
}

// The bar's inline outline, or else its section file found in the library.
template <class Bar>
bool ResolveBarSection(TemplatePartReading& reading, const std::string& shapeText, Bar& bar)
{
    if (!shapeText.empty()) {
        ParseShapeText(shapeText, bar.shapedata);
        return true;
    }
    bar.sectfile = reading.SectionPath(bar.sectfile);
    return !bar.sectfile.empty();
}

std::unique_ptr<CCabinetPart> ReadVbar(pugi::xml_node object, TemplatePartReading& reading)
{
    auto bar = std::make_unique<CVbarPart>();
    ReadBoardCommon(object, reading.group, *bar);
    bar->sectfile = XmlText(object, "sect");
    bar->shapewidth = XmlReal(object, "shapewidth");
    ReadXmlInt(object, "countdir", bar->countdir);
    ReadXmlInt(object, "side", bar->side);
    bar->Offset = XmlReal(object, "Offset");
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    return bar;
}

std::unique_ptr<CCabinetPart> ReadHbar(pugi::xml_node object, TemplatePartReading& reading)
{
    auto bar = std::make_unique<CHbarPart>();
    ReadBoardCommon(object, reading.group, *bar);
    bar->sectfile = XmlText(object, "sect");
    bar->shapewidth = XmlReal(object, "shapewidth");
    ReadXmlInt(object, "countdir", bar->countdir);
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    bar->Offset = XmlReal(object, "Offset");
    return bar;
}

std::unique_ptr<CCabinetPart> ReadDbar(pugi::xml_node object, TemplatePartReading& reading)
{
    auto bar = std::make_unique<CDbarPart>();
    ReadBoardCommon(object, reading.group, *bar);
    bar->sectfile = XmlText(object, "sect");
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    bar->Offset = XmlReal(object, "Offset");
    return bar;
}

std::unique_ptr<CCabinetPart> ReadModel(pugi::xml_node object, TemplatePartReading& reading)
{
    auto model = std::make_unique<CModelPart>();
    model->placement.ObjectName = XmlText(object, "Name");
    if (const pugi::xml_node material = XmlChild(object, "Material"))
        ReadMaterialElement(material, model->material);
    else if (reading.columnsTakeGroupMaterial && Contains(model->placement.ObjectName, "柱"))
        model->material = reading.group.material;  // a column takes the cabinet's finish
    ReadXmlInt(object, "visible", model->visible);
    model->modelfile = reading.ModelPath(XmlText(object, "modelfile"));
    if (model->modelfile.empty())
        return nullptr;
    model->shape = XmlText(object, "shape");
    ReadXmlInt(object, "Flip", model->Flip);
    model->LinkCode = XmlText(object, "LinkCode");
    return model;
}

// The loft's section file as given, under this program folder's library, or by kind "角线".
std::string FindLoftSection(std::string text)
{
    if (text.empty() || StepsOutOfFolder(text))
        return {};
    if (platform::fs::Exists(text))
        return text;
    if (const std::size_t at = text.find(kLoftLibraryFolder); at != std::string::npos && at > 0) {
        text = platform::fs::ProgramPath(std::string_view(text).substr(at));
        if (platform::fs::Exists(text))
            return text;
    }
    return ResolveTemplatePath(text, "角线");
}

std::unique_ptr<CCabinetPart> ReadLoft(pugi::xml_node object, TemplatePartReading& reading)
{
    std::string section = FindLoftSection(XmlText(object, "sectfile"));
    if (section.empty())
        return nullptr;
    auto loft = std::make_unique<CLoftPart>();
    loft->sectfile = std::move(section);
    loft->placement.ObjectName = XmlText(object, "Name");
    ReadXmlInt(object, "visible", loft->visible);
    loft->material = reading.group.material;
    if (const pugi::xml_node material = XmlChild(object, "Material"))
        ReadMaterialElement(material, loft->material);
    ReadXmlInt(object, "PosType", loft->PosType);
    ReadXmlInt(object, "Side", loft->Side);
    ReadXmlInt(object, "PathType", loft->PathType);
    ReadXmlInt(object, "CareZhu", loft->CareZhu);
    return loft;
}

std::unique_ptr<CCabinetPart> ReadLoftFrame(pugi::xml_node object, TemplatePartReading& reading)
{
    auto frame = std::make_unique<CLoftFramePart>();
    ReadBoardCommon(object, reading.group, *frame);
    frame->sectfile = XmlText(object, "sect");
    frame->sw = XmlReal(object, "sw");
    if (const std::string path = XmlText(object, "pathdata"); !path.empty())
        ParseShapeText(path, frame->pathdata);
    if (const std::string closed = XmlText(object, "ClosePath"); !closed.empty()) {
        std::int32_t flag = 0;
        ReadXmlInt(object, "ClosePath", flag);
        frame->ClosePath = flag != 0;
    }
    frame->sectfile = reading.SectionPath(frame->sectfile);
    if (frame->sectfile.empty())
        return nullptr;
    return frame;
}

template <class Panel>
std::unique_ptr<CCabinetPart> ReadSidedPanel(pugi::xml_node object, TemplatePartReading& reading)
{
    auto panel = std::make_unique<Panel>();
    ReadBoardCommon(object, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    return panel;
}

std::unique_ptr<CCabinetPart> ReadLArcPanel(pugi::xml_node object, TemplatePartReading& reading)
{
    auto panel = std::make_unique<CLArcPanelPart>();
    ReadBoardCommon(object, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    ReadNumberOrFormula(object, "lx", panel->lx, panel->lxExp);
    ReadNumberOrFormula(object, "ly", panel->ly, panel->lyExp);
    ReadNumberOrFormula(object, "r1", panel->r1, panel->r1Exp);
    ReadNumberOrFormula(object, "r2", panel->r2, panel->r2Exp);
    ReadNumberOrFormula(object, "r3", panel->r3, panel->r3Exp);
    return panel;
}

std::unique_ptr<CCabinetPart> ReadCornerPanel(pugi::xml_node object, TemplatePartReading& reading)
{
    auto panel = std::make_unique<CCornerPanelPart>();
    ReadBoardCommon(object, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    ReadNumberOrFormula(object, "cwidth", panel->cwidth, panel->cwidthExp);
    ReadNumberOrFormula(object, "cdepth", panel->cdepth, panel->cdepthExp);
    return panel;
}

std::unique_ptr<CCabinetPart> ReadPanel(pugi::xml_node object, TemplatePartReading& reading)
{
    auto panel = std::make_unique<CPanelPart>();
    ReadBoardCommon(object, reading.group, *panel);
    return panel;
}

}  // namespace

std::unique_ptr<CCabinetPart> BuildTemplatePart(pugi::xml_node object, TemplatePartReading& reading)
{
    using Reader = std::unique_ptr<CCabinetPart> (*)(pugi::xml_node, TemplatePartReading&);
    static constexpr std::pair<std::string_view, Reader> kReaders[] = {
        {"panel", ReadPanel},
        {"arcpanel", ReadSidedPanel<CArcPanelPart>},
        {"carcpanel", ReadSidedPanel<CCArcPanelPart>},
        {"larcpanel", ReadLArcPanel},
        {"cornerpanel", ReadCornerPanel},
        {"vbar", ReadVbar},
        {"hbar", ReadHbar},
        {"dbar", ReadDbar},
        {"model", ReadModel},
        {"loft", ReadLoft},
        {"loftframe", ReadLoftFrame},
    };
    const char* className = object.attribute("class").value();
    for (const auto& [name, reader] : kReaders) {
        if (SameName(className, name))
            return reader(object, reading);
    }
    return nullptr;
}

void ReadTemplatePartCommon(pugi::xml_node object, CCabinetPart& part)
{
    static constexpr std::string_view kNames[] = {"ax", "ay", "az", "AlignX", "AlignY", "AlignZ", "keepmat", "pid"};
    std::array<const char*, std::size(kNames)> found;
    FindXmlAttrs(object, kNames, found);
    part.RotationX = XmlRealOf(found[0]);
    part.RotationY = XmlRealOf(found[1]);
    part.placement.RotationZ = XmlRealOf(found[2]);
    ReadXmlIntOf(found[3], part.AlignX);
    ReadXmlIntOf(found[4], part.AlignY);
    ReadXmlIntOf(found[5], part.AlignZ);
    ReadXmlIntOf(found[6], part.keepmat);
    part.pid = XmlTextOf(found[7]);
    std::string* const formulas[] = {&part.fx, &part.fy, &part.fz, &part.fsx, &part.fsy, &part.fsz};
    // One walk over the children and each `Var`'s attributes: a board has six of them.
    for (pugi::xml_node var = object.first_child(); var; var = var.next_sibling()) {
        if (!SameName(var.name(), "Var"))
            continue;
        const char* name = nullptr;
        const char* value = nullptr;
        for (pugi::xml_attribute attribute = var.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const char* key = attribute.name();
            if (name == nullptr && SameName(key, "Name"))
                name = attribute.value();
            else if (value == nullptr && SameName(key, "Value"))
                value = attribute.value();
        }
        const PartVarName kind = ClassifyPartVar(name ? name : "");
        if (kind <= PartVarName::SizeZ) {
            formulas[static_cast<std::size_t>(kind)]->assign(value ? value : "");
        } else if (kind == PartVarName::Dir) {
            if (value && std::string_view(value) == "竖向")
                part.material.rotate = 90.0;
        } else if (kind == PartVarName::Angle) {
            part.placement.RotationZ = XmlRealOf(value);
        }
    }
}

void DestroyTemplateParts(CGuiGroup& group)
{
    while (group.ChildCount() > 0)
        std::unique_ptr<CCabinetPart> doomed = group.RemoveChild(group.Child(group.ChildCount() - 1));
}

const std::string& TemplatePartReading::SectionPath(const std::string& file)
{
    auto [entry, added] = sections.try_emplace(file);
    if (added)
        entry->second = group.GetSectionPath(file);
    return entry->second;
}

const std::string& TemplatePartReading::ModelPath(const std::string& file)
{
    auto [entry, added] = models.try_emplace(file);
    if (added)
        entry->second = group.GetModelPath(file);
    return entry->second;
}

bool ReadCabinetTemplate(pugi::xml_node element, CGuiGroup& group)
{
    static constexpr std::string_view kNames[] = {
        "Name",     "GoodsType", "TempleName", "AlignX",   "AlignZ",   "AlignY",   "MoveType", "AutoRot",
        "BaseMat",  "LinkCode",  "pid",        "Pm2dFile", "Lm2dFile", "Cm2dFile", "desc",     "az",
        "ax",       "ay"};
    std::array<const char*, std::size(kNames)> found;
    FindXmlAttrs(element, kNames, found);
    group.placement.ObjectName = XmlTextOf(found[0]);
    group.GoodsType = XmlTextOf(found[1]);
    group.TempleName = XmlTextOf(found[2]);
    if (group.TempleName.empty() && !group.TemplateFile.empty())
        group.TempleName = GetFileBaseName(group.TemplateFile);
    ReadXmlIntOf(found[3], group.AlignX);
    ReadXmlIntOf(found[4], group.AlignZ);
    ReadXmlIntOf(found[5], group.AlignY);
    ReadXmlIntOf(found[6], group.MoveType);
    ReadXmlIntOf(found[7], group.AutoRot);
    group.BaseMat = XmlTextOf(found[8]);
    group.LinkCode = XmlTextOf(found[9]);
    group.pid = XmlTextOf(found[10]);
    group.Pm2dFile = XmlTextOf(found[11]);
    group.Lm2dFile = XmlTextOf(found[12]);
    group.Cm2dFile = XmlTextOf(found[13]);
    group.placement.SpareText = XmlTextOf(found[14]);
    group.placement.RotationZ = XmlRealOf(found[15]);
    group.RotationX = XmlRealOf(found[16]);
    group.RotationY = XmlRealOf(found[17]);
    if (const pugi::xml_node material = XmlChild(element, "Material"))
        ReadMaterialElement(material, group.material);
    ReadVarList(element, group.variables);
    // The parts of an earlier reading go with their pointers, not only the pointers.
    DestroyTemplateParts(group);
    TemplatePartReading reading(group);
    for (pugi::xml_node object : XmlChild(element, "ObjectList").children("Object")) {
        std::unique_ptr<CCabinetPart> part = BuildTemplatePart(object, reading);
        if (!part)
            continue;
        ReadTemplatePartCommon(object, *part);
        group.AddChild(std::move(part));
    }
    return true;
}

}  // namespace lib3d
