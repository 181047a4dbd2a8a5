// The production settings file: edge settings, excluded panels, the connector rule sets and
// the hole data that change the hole kinds and their offsets.
#include "lib3d/cabinet/production/ProductionSettingsFile.h"

#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/cabinet/parts/HoleRecord.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <optional>
#include <string>
#include <string_view>

namespace lib3d {
namespace {

constexpr std::string_view kSettingsBackPanelName = "背板";
constexpr std::string_view kSettingsDrawerBottomName = "抽底";
// Back panels and drawer bottoms at least this thick take their connectors from a file like
// other boards; thinner ones are grooved in.
constexpr double kSettingsFileGrooveThickLimit = 18.0;

// Only the two names below are known; other Var entries are passed over. A name given twice takes
// its last entry, and one not given keeps the thickness and code set before.
void ReadSettingsEdgeThick(pugi::xml_node element, ProductionSettings& settings)
{
    for (const pugi::xml_node var : platform::xml::ChildElements(element, "Var")) {
        const std::string name = XmlText(var, "name");
        if (name == "薄边") {
            settings.ThinEdgeThickness = XmlReal(var, "value");
            settings.ThinEdgeCode = XmlText(var, "code");
        } else if (name == "厚边") {
            settings.ThickEdgeThickness = XmlReal(var, "value");
            settings.ThickEdgeCode = XmlText(var, "code");
        }
    }
}

// The element's entries replace the former list rather than add to it, so an element without
// usable entries leaves the list empty. An entry needs both a panel type and a value.
void ReadSettingsSpecialEdges(pugi::xml_node element, ProductionSettings& settings)
{
    settings.SpecialEdges.clear();
    for (const pugi::xml_node set : platform::xml::ChildElements(element, "EdgeSet")) {
        SpecialEdge edge{XmlText(set, "PanelType"), XmlText(set, "value")};
        if (!edge.PanelType.empty() && !edge.Value.empty())
            settings.SpecialEdges.push_back(std::move(edge));
    }
}

// Replaces the whole list, as for the special edges, and drops entries without a name.
// SelectLineSets gives no rule sets to a board that FindExcludedPanel finds excluded.
void ReadSettingsExPanels(pugi::xml_node element, ProductionSettings& settings)
{
    settings.ExPanels.clear();
    for (const pugi::xml_node panel : platform::xml::ChildElements(element, "PanelType")) {
        std::string name = XmlText(panel, "name");
        if (!name.empty())
            settings.ExPanels.push_back(std::move(name));
    }
}

// The line-rule file that a link names, below the program's linerule folder. A name that would
// leave that folder ("..\x", an absolute path) is refused like a missing file, so a settings
// file cannot make the library read files elsewhere.
std::optional<std::string> FindSettingsLineRuleFile(std::string_view fileName)
{
    const std::string folder = platform::fs::ProgramPath("\\定制产品\\linerule\\");
    const auto joined = platform::fs::Join(folder, fileName);
    if (!joined)
        return std::nullopt;
    const std::string path = joined->string();
    // A folder exists too, so it is ruled out separately: only a file can hold line rules.
    if (!platform::fs::Exists(path) || platform::fs::IsFolder(path))
        return std::nullopt;
    return path;
}

// A link whose file is refused or not found adds no set at all, so it leaves no trace in LineSets.
void AddSettingsFileRuleSet(const std::string& panelName, pugi::xml_node link, ProductionSettings& settings)
{
    const auto path = FindSettingsLineRuleFile(XmlText(link, "file"));
    if (!path)
        return;
    // The path goes into the set first because LoadLineRuleFile is given nothing but the set; the
    // rules start empty for it to fill.
    LineRuleSet set{panelName, XmlText(link, "name"), *path, {}};
    LoadLineRuleFile(set);
    settings.LineSets.push_back(std::move(set));
}

// The groove rule keeps its thickness range, extra width, edge distance and depth in the fields
// a position rule uses for other things.
void AddSettingsGrooveRuleSet(const std::string& panelName, pugi::xml_node panel, pugi::xml_node link,
                              ProductionSettings& settings)
{
    // HardwarePassesBoardFilter reads the range from the set's first rule, with Lower excluded and
    // Upper included: thick0 3 and thick 9 admit boards of 4 to 9 whole millimetres. The set has
    // no file path, since its one rule is built here.
    LineRule rule;
    rule.Lower = XmlReal(panel, "thick0");
    rule.Upper = XmlReal(panel, "thick");
    rule.Last = XmlReal(link, "delta");
    rule.First = XmlReal(link, "mindis");
    rule.Module = XmlReal(link, "depth");
    rule.FirstHasPlus = 1;
    settings.LineSets.push_back(LineRuleSet{panelName, XmlText(link, "name"), {}, {rule}});
}

// Where a hole's offset goes: the kind's own copy only, or a setting as well.
enum class SettingsOffsetUse { None, KindOnly, Setting };

// Ties a connector name and hole name in the file to the hole kind they change. `setting` points
// to a member of ProductionSettings and is null unless offsetUse is Setting, so it may be followed
// only in that case.
struct SettingsHoleRow {
    std::string_view link;
    std::string_view hole;
    HoleKind kind;
    SettingsOffsetUse offsetUse;
    double ProductionSettings::*setting;
};

// Both names form the key: "大柄孔" stands under two connectors and means Cam under one and TwinCam
// under the other. A new row marked Setting must name its member.
constexpr SettingsHoleRow kSettingsHoleRows[] = {
    {"三合一", "连杆水平孔", HoleKind::Rod, SettingsOffsetUse::Setting, &ProductionSettings::RodOffset},
    {"三合一", "大柄孔", HoleKind::Cam, SettingsOffsetUse::Setting, &ProductionSettings::CamOffset},
    {"三合一", "胶粒孔", HoleKind::Insert, SettingsOffsetUse::None, nullptr},
    {"木榫", "水平孔", HoleKind::DowelEdge, SettingsOffsetUse::KindOnly, nullptr},
    {"木榫", "垂直孔", HoleKind::DowelFace, SettingsOffsetUse::None, nullptr},
    {"层板托", "活层孔", HoleKind::ShelfPin, SettingsOffsetUse::Setting, &ProductionSettings::ShelfPinOffset},
    {"门铰", "门铰孔", HoleKind::HingeCup, SettingsOffsetUse::Setting, &ProductionSettings::HingeOffset},
    {"二合一", "大柄孔", HoleKind::TwinCam, SettingsOffsetUse::KindOnly, nullptr},
    {"二合一", "系统孔", HoleKind::System, SettingsOffsetUse::None, nullptr},
};

// Compares whole names exactly. Null means the pair is not in the table, and the caller then
// ignores the hole.
const SettingsHoleRow* FindSettingsHoleRow(std::string_view link, std::string_view hole)
{
    for (const SettingsHoleRow& row : kSettingsHoleRows) {
        if (row.link == link && row.hole == hole)
            return &row;
    }
    return nullptr;
}

void ReadSettingsHole(std::string_view linkName, pugi::xml_node hole, ProductionSettings& settings)
{
    std::string name;
    double diameter = 0.0;
    double depth = 0.0;
    // Name, diameter and depth are all required, and they are checked before anything is written,
    // so an incomplete hole leaves its kind as it was.
    if (!GetXmlAttr(hole, "name", name) || !GetXmlAttribute(hole, "diam", diameter) ||
        !GetXmlAttribute(hole, "depth", depth))
        return;
    const SettingsHoleRow* row = FindSettingsHoleRow(linkName, name);
    if (row == nullptr)
        return;
    // A reference to the kind's own record: the new sizes change the kind itself, not a copy.
    HoleRecord& kind = HoleKindRecord(row->kind);
    kind.Diameter = diameter;
    kind.Depth = depth;
    // Starts at 0, the value the kind's copy gets without the attribute. A cam hole with offset 24
    // sets both CamOffset and KindOffset to 24; without an offset, CamOffset stays and KindOffset
    // becomes 0.
    double offset = 0.0;
    const bool hasOffset = GetXmlAttribute(hole, "offset", offset);
    // A setting takes a given offset and keeps its value otherwise; the kind's own copy
    // always becomes the attribute's value, 0 when it is missing.
    if (row->offsetUse == SettingsOffsetUse::Setting && hasOffset)
        settings.*(row->setting) = offset;
    if (row->offsetUse != SettingsOffsetUse::None)
        kind.KindOffset = offset;
}

}  // namespace

// Merges a settings file into the shared production settings. Only the line rules are reset up
// front; any other setting whose element is absent keeps its earlier value.
void LoadBomSet(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return;
    // `loaded` owns the document, and the nodes used below are only handles into it, so it has to
    // live until the loop ends.
    const platform::xml::LoadResult loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok())
        return;
    const pugi::xml_node bomSet = platform::xml::SelectFirst(loaded.document->dom, "//BomSet").node;
    // Every failure returns before the first change, so a file that cannot be found, read or
    // recognised leaves the former settings, line rules included, in force.
    if (!bomSet)
        return;

    ProductionSettings& settings = Production();
    // A file without LineSet leaves no line rules: no hardware is generated then.
    settings.LineSets.clear();
    // Elements are handled in file order, and unknown names are skipped.
    for (const pugi::xml_node child : platform::xml::ChildElements(bomSet)) {
        const std::string_view name = child.name();
        if (name == "EdgeThick")
            ReadSettingsEdgeThick(child, settings);
        else if (name == "SpecailEdge")
            ReadSettingsSpecialEdges(child, settings);
        else if (name == "ExPanels")
            ReadSettingsExPanels(child, settings);
        else if (name == "CareDoor")
            ReadXmlInt(child, "value", settings.CareDoor);
        else if (name == "CareDrawer")
            ReadXmlInt(child, "value", settings.CareDrawer);
        else if (name == "SameEdge")
            ReadXmlInt(child, "value", settings.SameEdge);
        else if (name == "ThreeZpos")
            settings.ThreeZpos = XmlReal(child, "value");
        else if (name == "LineSet")
            LoadLineSet(child);
        else if (name == "HoleData")
            LoadHoleData(child);
    }
}

// The connector list is replaced as a whole, but hole kinds and offsets are only overwritten where
// a listed hole names them; the others keep their values.
void LoadHoleData(pugi::xml_node node)
{
    ProductionSettings& settings = Production();
    settings.LinkTypes.clear();
    for (const pugi::xml_node link : platform::xml::ChildElements(node, "LinkType")) {
        LinkTypeInfo info{XmlText(link, "name"), XmlText(link, "Number"), XmlText(link, "Specs"),
                          XmlText(link, "Brand")};
        // Copied before `info` is moved into the list, because the holes below still need the
        // name.
        const std::string linkName = info.Name;
        settings.LinkTypes.push_back(std::move(info));
        for (const pugi::xml_node hole : platform::xml::ChildElements(link, "Hole"))
            ReadSettingsHole(linkName, hole, settings);
    }
}

// Appends without clearing: LoadBomSet empties LineSets once, so several LineSet elements add up,
// and a direct call adds to the sets already there.
void LoadLineSet(pugi::xml_node node)
{
    ProductionSettings& settings = Production();
    // File order is kept and has an effect: when no panel type equals a board's name,
    // SelectLineSets takes the first type that occurs in it, and the sets are later applied in
    // this order.
    for (const pugi::xml_node panel : platform::xml::ChildElements(node, "PanelType")) {
        const std::string panelName = XmlText(panel, "name");
        const bool groovedKind = panelName == kSettingsBackPanelName || panelName == kSettingsDrawerBottomName;
        double thick = 0.0;
        // The thickness is looked up only for back panels and drawer bottoms. One of these without
        // the attribute gets no rule sets, since neither branch below can be chosen for it.
        const bool hasThick = groovedKind && GetXmlAttribute(panel, "thick", thick);
        for (const pugi::xml_node link : platform::xml::ChildElements(panel, "LinkType")) {
            // Other boards take each connector from its line-rule file, but a groove entry is
            // skipped for them.
            if (!groovedKind) {
                if (XmlText(link, "name") != kGrooveName)
                    AddSettingsFileRuleSet(panelName, link, settings);
            } else if (hasThick) {
                // The limit itself belongs to the file side: thick 18 loads the linked file, while
                // thick 9 builds a groove rule from the attributes of the panel and link.
                if (thick >= kSettingsFileGrooveThickLimit)
                    AddSettingsFileRuleSet(panelName, link, settings);
                else
                    AddSettingsGrooveRuleSet(panelName, panel, link, settings);
            }
        }
    }
}

}  // namespace lib3d
