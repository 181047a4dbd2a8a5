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

// Turns a `SingleGroup` element into a filled group: the header, material and variables come
// first, then each `Object` is scanned once into a PartElement, built by the reader its `class`
// selects and completed by ReadPartCommon. A reader that returns null drops its part and the
// reading goes on. The group's material has to be read before the parts, because boards and lofts
// start from it. One TemplatePartReading spans the whole loop, so a section or model name shared
// by several parts is looked up once.
constexpr std::string_view kLoftLibraryFolder = "\\定制产品\\";

// Byte by byte in place: the names compared per `Var` are a few bytes, shorter than a library
// call, and most differ in the first.
bool SameName(const char* a, std::string_view b)
{
    // A shorter `a` ends the loop at its terminator, which differs from the character of `b`, so
    // nothing past its end is read. This needs a `b` without a zero byte inside.
    for (const char c : b) {
        if (*a != c)
            return false;
        ++a;
    }
    // Rejects a longer text that merely starts with `b`: "panels" passes the loop for "panel" and
    // fails here.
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
    // The && chain stops at the first mismatch, the terminator included, so a name shorter than
    // the prefix is not read past its end.
    if (name[0] == 'p' && name[1] == 'o' && name[2] == 's' && name[3] == '_') {
        axisAt = 4;
        first = static_cast<int>(PartVarName::PosX);
    } else if (name[0] == 's' && name[1] == 'i' && name[2] == 'z' && name[3] == 'e' && name[4] == '_') {
        axisAt = 5;
        first = static_cast<int>(PartVarName::SizeX);
    }
    if (axisAt != 0) {
        const char axis = name[axisAt];
        // The character after the axis is read only once the axis is known to be a letter, so
        // "pos_" alone stops at its terminator. "pos_x1" is refused by the last test and sets
        // nothing.
        if ((axis != 'x' && axis != 'y' && axis != 'z') || name[axisAt + 1] != '\0')
            return PartVarName::Other;
        // Needs the enum to list x, y, z in this order within both triples. "size_y" starts from
        // SizeX, which is 3, and adds 'y' - 'x' = 1, giving 4, SizeY.
        return static_cast<PartVarName>(first + (axis - 'x'));
    }
    if (SameName(name, "dir"))
        return PartVarName::Dir;
    if (SameName(name, "angle"))
        return PartVarName::Angle;
    return PartVarName::Other;
}

// The attributes of an `Object` element that its class reader and the common reading take.
constexpr std::string_view kPartAttrs[] = {"class",  "Name",   "visible", "ax",  "ay",      "az",
                                           "AlignX", "AlignY", "AlignZ",  "keepmat", "pid", "CutPiece"};
// Positions in kPartAttrs, named inside a struct: unity builds share one namespace between files.
struct PartAttr {
    // The order must follow kPartAttrs entry by entry: Keepmat is 9 because "keepmat" stands at
    // index 9 there. A name added to one list has to go to the same place in the other.
    enum : std::size_t { Class, Name, Visible, Ax, Ay, Az, AlignX, AlignY, AlignZ, Keepmat, Pid, CutPiece };
};

// An `Object` element as the readers take it, found in one walk over its attributes and one
// over its children: a board is a dozen nodes, and each reader walking them again cost more
// than building the part.
struct PartElement {
    // Keeps pointers into the text of the pugixml document instead of copies, so it must not
    // outlive the document or be used after the element's attributes have been changed.
    explicit PartElement(pugi::xml_node object);

    pugi::xml_node node;
    std::array<const char*, std::size(kPartAttrs)> attrs;  // by PartAttr; null where missing
    pugi::xml_node material;                               // the first `Material` child
    // What the `Var` children set, the last of a name winning: the six placement formulas (""
    // for a `Var` without Value, null for none), whether a grain direction says "竖向", and
    // the turn about z.
    std::array<const char*, CCabinetPart::kPlacementFormulas.size()> formulas{};
    bool vertical = false;
    // Kept apart from `angle` because an "angle" `Var` without Value still counts as a turn:
    // `turned` is then true while `angle` is null.
    bool turned = false;
    const char* angle = nullptr;
};

PartElement::PartElement(pugi::xml_node object) : node(object)
{
    FindXmlAttrs(object, kPartAttrs, attrs);
    for (pugi::xml_node child = object.first_child(); child; child = child.next_sibling()) {
        const char* childName = child.name();
        if (!SameName(childName, "Var")) {
            if (!material && SameName(childName, "Material"))
                material = child;
            continue;
        }
        const char* name = nullptr;
        const char* value = nullptr;
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute; attribute = attribute.next_attribute()) {
            const char* key = attribute.name();
            // Within one `Var` the first attribute of a name wins, the opposite of the rule
            // between `Var` siblings, where the last one does.
            if (name == nullptr && SameName(key, "Name"))
                name = attribute.value();
            else if (value == nullptr && SameName(key, "Value"))
                value = attribute.value();
        }
        // A `Var` without a Name is classified as "", which matches no known name and is ignored.
        const PartVarName kind = ClassifyPartVar(name ? name : "");
        // Rests on the six placement names being the first enumerators, 0 to 5, so that the kind
        // is also the index into `formulas`: "pos_z" goes to slot 2.
        if (kind <= PartVarName::SizeZ) {
            formulas[static_cast<std::size_t>(kind)] = value ? value : "";
        } else if (kind == PartVarName::Dir) {
            // Once set it stays set: a later "dir" with another value does not take the vertical
            // grain back, unlike the formulas, where the later `Var` replaces the earlier.
            vertical = vertical || (value && std::string_view(value) == "竖向");
        } else if (kind == PartVarName::Angle) {
            turned = true;
            angle = value;
        }
    }
}

// The group's material, then the element's own `Material` over it; then the name, `visible`
// and the piece a wardrobe's order cut it into.
void ReadBoardCommon(const PartElement& object, const CGuiGroup& group, CCabinetPart& part)
{
    // The copy has to come first; after the part's own element it would overwrite what that
    // element set.
    part.material = group.material;
    if (object.material)
        ReadMaterialElement(object.material, part.material);
    part.placement.ObjectName = XmlTextOf(object.attrs[PartAttr::Name]);
    ReadXmlIntOf(object.attrs[PartAttr::Visible], part.visible);
    ReadXmlIntOf(object.attrs[PartAttr::CutPiece], part.cutPiece);
}

// A text without letters is the number; any other text (also "") is the dimension's formula.
void ReadNumberOrFormula(pugi::xml_node object, std::string_view name, double& value, std::string& formula)
{
    // "600" sets the number and leaves the formula alone. "L-18" is moved into the formula, and
    // the number keeps the value the part was created with.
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
    // An inline outline wins and spares the library look-up; `sectfile` then stays as the template
    // wrote it.
    if (!shapeText.empty()) {
        ParseShapeText(shapeText, bar.shapedata);
        return true;
    }
    // The look-up is keyed by its own copy of the name, so overwriting the string passed in leaves
    // the cache entry intact. An empty result makes the caller drop the bar.
    bar.sectfile = reading.SectionPath(bar.sectfile);
    return !bar.sectfile.empty();
}

std::unique_ptr<CCabinetPart> ReadVbar(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto bar = std::make_unique<CVbarPart>();
    ReadBoardCommon(element, reading.group, *bar);
    // Has to be set before ResolveBarSection, which takes it as the look-up key and replaces it
    // with the path found.
    bar->sectfile = XmlText(object, "sect");
    bar->shapewidth = XmlReal(object, "shapewidth");
    ReadXmlInt(object, "countdir", bar->countdir);
    ReadXmlInt(object, "side", bar->side);
    bar->Offset = XmlReal(object, "Offset");
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    return bar;
}

std::unique_ptr<CCabinetPart> ReadHbar(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto bar = std::make_unique<CHbarPart>();
    ReadBoardCommon(element, reading.group, *bar);
    bar->sectfile = XmlText(object, "sect");
    bar->shapewidth = XmlReal(object, "shapewidth");
    ReadXmlInt(object, "countdir", bar->countdir);
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    bar->Offset = XmlReal(object, "Offset");
    return bar;
}

std::unique_ptr<CCabinetPart> ReadDbar(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto bar = std::make_unique<CDbarPart>();
    ReadBoardCommon(element, reading.group, *bar);
    bar->sectfile = XmlText(object, "sect");
    if (!ResolveBarSection(reading, XmlText(object, "shapedata"), *bar))
        return nullptr;
    bar->Offset = XmlReal(object, "Offset");
    return bar;
}

std::unique_ptr<CCabinetPart> ReadModel(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    // ReadBoardCommon is not used because it would give the group's material to any model. Here a
    // model without its own `Material` keeps its defaults unless it counts as a column.
    auto model = std::make_unique<CModelPart>();
    // Read before the material, since the column test below looks at this name.
    model->placement.ObjectName = XmlTextOf(element.attrs[PartAttr::Name]);
    if (element.material)
        ReadMaterialElement(element.material, model->material);
    else if (reading.columnsTakeGroupMaterial && Contains(model->placement.ObjectName, "柱"))
        model->material = reading.group.material;  // a column takes the cabinet's finish
    ReadXmlIntOf(element.attrs[PartAttr::Visible], model->visible);
    model->modelfile = reading.ModelPath(XmlText(object, "modelfile"));
    // A model whose file is not found is given up here, and the caller skips it like an unknown
    // class.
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
    // Stands before the first file probe, so a refused text is not looked for on disk at all.
    if (text.empty() || StepsOutOfFolder(text))
        return {};
    if (platform::fs::Exists(text))
        return text;
    // Moves a path from another installation to this one: in "D:\old\定制产品\a.dat" the folder is
    // found at 6, and "\定制产品\a.dat" is put under the program folder. At position 0 there is no
    // foreign prefix to cut, and the text goes straight to the last look-up.
    if (const std::size_t at = text.find(kLoftLibraryFolder); at != std::string::npos && at > 0) {
        text = platform::fs::ProgramPath(std::string_view(text).substr(at));
        if (platform::fs::Exists(text))
            return text;
    }
    // After a failed rewrite above, `text` holds the program folder path and no longer the one
    // from the template.
    return ResolveTemplatePath(text, "角线");
}

std::unique_ptr<CCabinetPart> ReadLoft(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    // Looked up before the loft is created, since a loft without its section is dropped. This goes
    // past the caches of `reading`, so lofts sharing a section probe the disk again.
    std::string section = FindLoftSection(XmlText(object, "sectfile"));
    if (section.empty())
        return nullptr;
    auto loft = std::make_unique<CLoftPart>();
    loft->sectfile = std::move(section);
    loft->placement.ObjectName = XmlTextOf(element.attrs[PartAttr::Name]);
    ReadXmlIntOf(element.attrs[PartAttr::Visible], loft->visible);
    // Same order as in ReadBoardCommon: the group's material first, then the loft's own over it.
    loft->material = reading.group.material;
    if (element.material)
        ReadMaterialElement(element.material, loft->material);
    ReadXmlInt(object, "PosType", loft->PosType);
    ReadXmlInt(object, "Side", loft->Side);
    ReadXmlInt(object, "PathType", loft->PathType);
    ReadXmlInt(object, "CareZhu", loft->CareZhu);
    return loft;
}

std::unique_ptr<CCabinetPart> ReadLoftFrame(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto frame = std::make_unique<CLoftFramePart>();
    ReadBoardCommon(element, reading.group, *frame);
    frame->sectfile = XmlText(object, "sect");
    frame->sw = XmlReal(object, "sw");
    if (const std::string path = XmlText(object, "pathdata"); !path.empty())
        ParseShapeText(path, frame->pathdata);
    // A missing or empty `ClosePath` leaves the part's default. Other text is read as an integer
    // over a starting 0, and any nonzero result closes the path.
    if (const std::string closed = XmlText(object, "ClosePath"); !closed.empty()) {
        std::int32_t flag = 0;
        ReadXmlInt(object, "ClosePath", flag);
        frame->ClosePath = flag != 0;
    }
    // Unlike the bars, a loft frame has no inline substitute for its section: `pathdata` does not
    // replace it, and without a section found the frame is dropped.
    frame->sectfile = reading.SectionPath(frame->sectfile);
    if (frame->sectfile.empty())
        return nullptr;
    return frame;
}

// For panels that read nothing beyond the board attributes but `Side`. Panel needs a `Side` text
// and must derive from CCabinetPart.
template <class Panel>
std::unique_ptr<CCabinetPart> ReadSidedPanel(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto panel = std::make_unique<Panel>();
    ReadBoardCommon(element, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    return panel;
}

std::unique_ptr<CCabinetPart> ReadLArcPanel(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto panel = std::make_unique<CLArcPanelPart>();
    ReadBoardCommon(element, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    // The choice between number and formula is made per dimension, so one panel may have lx="600"
    // in `lx` and r1="W/2" in `r1Exp`.
    ReadNumberOrFormula(object, "lx", panel->lx, panel->lxExp);
    ReadNumberOrFormula(object, "ly", panel->ly, panel->lyExp);
    ReadNumberOrFormula(object, "r1", panel->r1, panel->r1Exp);
    ReadNumberOrFormula(object, "r2", panel->r2, panel->r2Exp);
    ReadNumberOrFormula(object, "r3", panel->r3, panel->r3Exp);
    return panel;
}

std::unique_ptr<CCabinetPart> ReadCornerPanel(const PartElement& element, TemplatePartReading& reading)
{
    const pugi::xml_node object = element.node;
    auto panel = std::make_unique<CCornerPanelPart>();
    ReadBoardCommon(element, reading.group, *panel);
    panel->Side = XmlText(object, "Side");
    ReadNumberOrFormula(object, "cwidth", panel->cwidth, panel->cwidthExp);
    ReadNumberOrFormula(object, "cdepth", panel->cdepth, panel->cdepthExp);
    return panel;
}

std::unique_ptr<CCabinetPart> ReadPanel(const PartElement& element, TemplatePartReading& reading)
{
    auto panel = std::make_unique<CPanelPart>();
    ReadBoardCommon(element, reading.group, *panel);
    return panel;
}

std::unique_ptr<CCabinetPart> BuildPart(const PartElement& element, TemplatePartReading& reading)
{
    using Reader = std::unique_ptr<CCabinetPart> (*)(const PartElement&, TemplatePartReading&);
    // Names match exactly, including case, and have to agree with those WriteClassAttributes
    // tests; a new class needs an entry here and a branch there.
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
    // SameName cannot take null, so a missing class becomes "", which matches no entry and yields
    // a null part.
    const char* className = element.attrs[PartAttr::Class] ? element.attrs[PartAttr::Class] : "";
    for (const auto& [name, reader] : kReaders) {
        if (SameName(className, name))
            return reader(element, reading);
    }
    return nullptr;
}

void ReadPartCommon(const PartElement& element, CCabinetPart& part)
{
    const auto& found = element.attrs;
    part.RotationX = XmlRealOf(found[PartAttr::Ax]);
    part.RotationY = XmlRealOf(found[PartAttr::Ay]);
    // Provisional: an "angle" `Var` replaces it at the end of this method.
    part.placement.RotationZ = XmlRealOf(found[PartAttr::Az]);
    ReadXmlIntOf(found[PartAttr::AlignX], part.AlignX);
    ReadXmlIntOf(found[PartAttr::AlignY], part.AlignY);
    ReadXmlIntOf(found[PartAttr::AlignZ], part.AlignZ);
    ReadXmlIntOf(found[PartAttr::Keepmat], part.keepmat);
    part.pid = XmlTextOf(found[PartAttr::Pid]);
    // Slot i is used both for the scanned text and for the part's field, so PartVarName and
    // kPlacementFormulas must keep the same order. Null leaves the part's formula as it is, while
    // "" clears it.
    for (std::size_t i = 0; i < element.formulas.size(); ++i) {
        if (element.formulas[i])
            (part.*CCabinetPart::kPlacementFormulas[i]).assign(element.formulas[i]);
    }
    // Has to follow the class reader, which fills the material; a vertical grain then overrides
    // the rotation read from there.
    if (element.vertical)
        part.material.rotate = 90.0;
    // Last, so that it wins over `az`: with az="0" and an "angle" of "90" the part is turned by
    // 90.
    if (element.turned)
        part.placement.RotationZ = XmlRealOf(element.angle);
}

}  // namespace

std::unique_ptr<CCabinetPart> BuildTemplatePart(pugi::xml_node object, TemplatePartReading& reading)
{
    // The temporary scan lives until the end of this full expression, long enough for the reader
    // that takes it by reference.
    return BuildPart(PartElement(object), reading);
}

void ReadTemplatePartCommon(pugi::xml_node object, CCabinetPart& part)
{
    // Walks the element again, as the scan of BuildTemplatePart is gone by now.
    // ReadCabinetTemplate avoids the second walk by passing one PartElement to both steps.
    ReadPartCommon(PartElement(object), part);
}

void DestroyTemplateParts(CGuiGroup& group)
{
    // RemoveChild hands over ownership, and the part dies with `doomed` at the end of each pass.
    // The loop ends because each removal lowers the child count.
    while (group.ChildCount() > 0)
        std::unique_ptr<CCabinetPart> doomed = group.RemoveChild(group.Child(group.ChildCount() - 1));
}

const std::string& TemplatePartReading::SectionPath(const std::string& file)
{
    // A new name first gets an empty entry, then the result. A look-up that found nothing stays
    // cached as "", so a missing file is probed once per reading.
    auto [entry, added] = sections.try_emplace(file);
    if (added)
        entry->second = group.GetSectionPath(file);
    // The reference stays valid while further names are added, because an unordered_map does not
    // move its elements on a rehash.
    return entry->second;
}

const std::string& TemplatePartReading::ModelPath(const std::string& file)
{
    // Kept apart from the sections, since the same name may resolve to different paths as a
    // section and as a model.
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
    // Indexed by position in kNames, where AlignZ stands before AlignY: found[4] is AlignZ and
    // found[5] is AlignY. A name inserted in the middle shifts the numbers below.
    std::array<const char*, std::size(kNames)> found;
    FindXmlAttrs(element, kNames, found);
    group.placement.ObjectName = XmlTextOf(found[0]);
    group.GoodsType = XmlTextOf(found[1]);
    group.TempleName = XmlTextOf(found[2]);
    // The fallback works only if the caller has set `TemplateFile` before this call; otherwise the
    // name stays empty.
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
    // Has to come before the object loop, because the readers copy the group's material into the
    // parts. Without a `Material` child the parts receive whatever material the group already had.
    if (const pugi::xml_node material = XmlChild(element, "Material"))
        ReadMaterialElement(material, group.material);
    ReadVarList(element, group.variables);
    // The parts of an earlier reading go with their pointers, not only the pointers.
    DestroyTemplateParts(group);
    // Made anew for each call, so cached paths do not carry over to another group or a later
    // reading.
    TemplatePartReading reading(group);
    // Without an `ObjectList` the null node gives an empty range, and the group ends up without
    // parts, not with an error.
    for (pugi::xml_node object : XmlChild(element, "ObjectList").children("Object")) {
        const PartElement scanned(object);
        std::unique_ptr<CCabinetPart> part = BuildPart(scanned, reading);
        if (!part)
            continue;
        // Uses the same scan as the builder and runs while the part is still owned here, before it
        // moves into the group.
        ReadPartCommon(scanned, *part);
        group.AddChild(std::move(part));
    }
    return true;
}

}  // namespace lib3d
