// The run-wide production settings and the look-ups of their special edges.
#include "lib3d/cabinet/parts/ProductionSettings.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/PathResolve.h"
#include "platform/xml/Document.h"

namespace lib3d {

// Holds the one settings record of the run and searches its lists. The searches scan in list
// order, answer the index of the first match or -1, and find nothing while their list is empty. An
// index from FindSpecialEdge picks the entry that ParseDigitList splits into edge codes, and
// DropExcludedParts relies on FindExcludedPanel. LookupBaseMatName stands apart: it reads an XML
// file on each call and uses none of the settings.
ProductionSettings& Production()
{
    // Read by each production command from the program folder.
    static ProductionSettings settings;
    return settings;
}

int FindSpecialEdge(std::string_view name)
{
    const std::vector<SpecialEdge>& edges = Production().SpecialEdges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // The text may occur anywhere in the name, so a specific entry must stand before a general
        // one that it contains.
        if (Contains(name, edges[i].PanelType))
            return static_cast<int>(i);
    }
    return -1;
}

int ParseDigitList(const SpecialEdge& edge, std::vector<int>& codes)
{
    codes.clear();
    for (const char c : edge.Value)
        codes.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    return static_cast<int>(codes.size());
}

int FindLinkType(std::string_view name)
{
    const std::vector<LinkTypeInfo>& types = Production().LinkTypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int FindExcludedPanel(std::string_view name)
{
    const std::vector<std::string>& panels = Production().ExPanels;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (Contains(name, panels[i]))
            return static_cast<int>(i);
    }
    return -1;
}

void DropExcludedParts(std::vector<CCabinetPart*>& parts)
{
    // The reference lets the null land in the list itself. Entries are blanked, not erased, so the
    // others keep their positions.
    for (CCabinetPart*& part : parts) {
        if (part != nullptr && FindExcludedPanel(part->placement.ObjectName) >= 0)
            part = nullptr;
    }
}

int FindLineRule(const LineRuleSet& set, double x)
{
    for (std::size_t i = 0; i < set.Rules.size(); ++i) {
        // With rules 0 to 300 and 300 to 600, a length of 300 takes the first and 0 takes none.
        if (set.Rules[i].Lower < x && x <= set.Rules[i].Upper)
            return static_cast<int>(i);
    }
    return -1;
}

std::string LookupBaseMatName(std::string_view file, std::string_view code)
{
    const auto path = platform::fs::Resolve(file);
    if (!path)
        return {};
    const platform::xml::LoadResult loaded = platform::xml::LoadFile(*path);
    if (!loaded.ok())
        return {};
    // Without a BaseMat the node is null and has no children, so the loop does not run and the
    // answer is empty.
    const pugi::xml_node baseMat = loaded.document->dom.select_node("//BaseMat").node();
    for (pugi::xml_node type = baseMat.child("MatType"); type; type = type.next_sibling("MatType")) {
        if (XmlText(type, "code") == code)
            return XmlText(type, "name");
    }
    return {};
}

}  // namespace lib3d
