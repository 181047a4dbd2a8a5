// Reading the frame-set file into the run-wide lists and finding a set in them.
#include "lib3d/cabinet/groups/DoorFrameSet.h"

#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <map>
#include <optional>
#include <memory>
#include <utility>

namespace lib3d {
namespace {

// Reads the named bar combinations of doors from an XML file into one set of lists shared by the
// whole run, and looks them up by name, door type and track type. A load walks the section table,
// turns each usable FrameGroup into a set and replaces that section's list. Bar depths come from
// separate section files through a cache that lasts for one load. The look-ups never load anything
// themselves, so EnsureDoorFrameSets has to come first. A load that replaces a list makes indexes
// and pointers to its sets stale.
constexpr std::string_view kFrameSetCaption = "提示";

// Ties an element name to the list it fills and to the types stamped on its sets, so one loop can
// serve all lists.
struct Section {
    std::string_view element;
    std::vector<DoorFrameSet> DoorFrameSetLists::*list;
    std::int32_t doorType;
    std::int32_t trackType;
};

// The look-up uses this table too, so a pair of types must stay unique here. The track type of the
// hinged row is only stamped on the sets, as hinged doors are found without it.
constexpr Section kSections[] = {
    {"SlidingGroup", &DoorFrameSetLists::SlidingGroupList, 1, 1},
    {"SlidingGroup2", &DoorFrameSetLists::SlidingGroup2List, 1, 2},
    {"SlidingGroupCY", &DoorFrameSetLists::SlidingGroupCYList, 2, 1},
    {"SlidingGroupCY2", &DoorFrameSetLists::SlidingGroupCY2List, 2, 2},
    {"PivotGroup", &DoorFrameSetLists::PivotGroupList, 0, 1},
};

// Returns null without a message, since a section file that cannot be read only costs a bar its
// depth.
std::unique_ptr<platform::xml::Document> LoadQuietly(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return nullptr;
    platform::xml::LoadResult loaded = platform::xml::LoadFile(*file);
    return loaded.ok() && loaded.document->Root() ? std::move(loaded.document) : nullptr;
}

// The `cdepth` of a section file's first `qvshapes`; 0 for any failure. Sets share their
// sections, so each file is read once per load.
class SectionDepths {
public:
    double Of(const std::string& xmlfile)
    {
        // The entry is made before the file is read, so a failed read is remembered as 0 and not
        // tried again during this load.
        auto [entry, added] = depths.try_emplace(xmlfile, 0.0);
        if (added)
            entry->second = Read(xmlfile);
        return entry->second;
    }

private:
    static double Read(const std::string& xmlfile)
    {
        // A name that StepsOutOfFolder rejects is treated like an empty one: depth 0, and no file
        // is opened.
        if (xmlfile.empty() || StepsOutOfFolder(xmlfile))
            return 0.0;
        const auto document = LoadQuietly(platform::fs::ProgramPath(xmlfile));
        if (!document)
            return 0.0;
        const pugi::xml_node shapes = platform::xml::SelectFirst(document->dom, "//qvshapes").node;
        return shapes ? XmlReal(shapes, "cdepth") : 0.0;
    }

    std::map<std::string, double> depths;
};

void ReadBar(pugi::xml_node element, SectionDepths& depths, FrameBarSpec& bar)
{
    bar.name = XmlText(element, "name");
    bar.xmlfile = XmlText(element, "xmlfile");
    ReadXmlInt(element, "size", bar.size);
    ReadXmlInt(element, "thick", bar.thick);
    // Needs xmlfile, so it has to follow the reads above.
    bar.cdepth = depths.Of(bar.xmlfile);
}

// The pulley of `element` when it names a `LunType`; the type itself is always taken, so an
// element without one leaves the type empty but the gear read before.
void ReadPulley(pugi::xml_node element, PulleySpec& pulley)
{
    pulley.LunType = XmlText(element, "LunType");
    if (!element.attribute("LunType"))
        return;
    pulley.LunCode = XmlText(element, "LunCode");
    ReadXmlInt(element, "LunCount", pulley.LunCount);
    pulley.LunHeight = XmlReal(element, "LunHeight");
}

// None for a set without a name or without one of its four bars.
std::optional<DoorFrameSet> ReadFrameGroup(pugi::xml_node group, const Section& section, SectionDepths& depths)
{
    DoorFrameSet set;
    set.Name = XmlText(group, "name");
    if (set.Name.empty())
        return std::nullopt;
    const std::pair<const char*, FrameBarSpec*> bars[] = {
        {"VbarS", &set.VbarS}, {"HbarT", &set.HbarT}, {"HbarB", &set.HbarB}, {"HbarM", &set.HbarM}};
    pugi::xml_node elements[4];
    // All four bars are looked for before any is read, so an incomplete set opens no section file.
    for (std::size_t i = 0; i < 4; ++i) {
        elements[i] = XmlChild(group, bars[i].first);
        if (!elements[i])
            return std::nullopt;
    }
    set.DoorType = section.doorType;
    set.TrackType = section.trackType;
    for (std::size_t i = 0; i < 4; ++i)
        ReadBar(elements[i], depths, *bars[i].second);
    if (section.doorType != 0) {
        // The group's pulley comes first, so that a LunType on the top bar overrides it. Places 1
        // and 2 are HbarT and HbarB, which ties these calls to the order of the bars table. Hinged
        // sets keep the default pulleys.
        ReadPulley(group, set.UpperPulley);
        ReadPulley(elements[1], set.UpperPulley);
        ReadPulley(elements[2], set.LowerPulley);
    }
    return set;
}

}  // namespace

DoorFrameSetLists& DoorFrameSets()
{
    // Loaded on a door's first need from the program folder.
    static DoorFrameSetLists sets;
    return sets;
}

std::string DoorFrameSetFilePath()
{
    return platform::fs::ProgramPath("\\定制产品\\柜门\\边框组合.xml");
}

bool LoadDoorFrameSets(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    // Stays at its default when the path does not resolve, so that case ends in the same message
    // as a file that does not load.
    platform::xml::LoadResult loaded;
    if (file)
        loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok()) {
        platform::ui::MessageBox("文件加载失败:" + platform::fs::DisplayPath(path), kFrameSetCaption);
        return false;
    }
    const platform::xml::Document& document = *loaded.document;
    if (!document.Root())
        return false;
    // DoorFrame only has to exist; the sections below are searched for in the whole document, not
    // just beneath it.
    if (!platform::xml::SelectFirst(document.dom, "//DoorFrame").node) {
        platform::ui::MessageBox("没找到DoorFrame", kFrameSetCaption);
        return false;
    }
    SectionDepths depths;
    DoorFrameSetLists& lists = DoorFrameSets();
    for (const Section& section : kSections) {
        const pugi::xml_node element =
            platform::xml::SelectFirst(document.dom, "//" + std::string(section.element)).node;
        if (!element)
            continue;
        // Collected apart and moved in at the end. A section that is present but has no usable set
        // therefore empties its list, while an absent section leaves it alone.
        std::vector<DoorFrameSet> sets;
        for (pugi::xml_node group : element.children("FrameGroup")) {
            if (std::optional<DoorFrameSet> set = ReadFrameGroup(group, section, depths))
                sets.push_back(std::move(*set));
        }
        lists.*section.list = std::move(sets);
    }
    return true;
}

const std::vector<DoorFrameSet>* FindDoorFrameSetList(int doorType, int trackType)
{
    if (doorType == 0)
        return &DoorFrameSets().PivotGroupList;
    for (const Section& section : kSections) {
        // Type 2 with track 1 gives SlidingGroupCYList; type 1 with track 3 matches no row and
        // gives null.
        if (section.doorType == doorType && section.trackType == trackType && doorType != 0)
            return &(DoorFrameSets().*section.list);
    }
    return nullptr;
}

int FindDoorFrameSet(std::string_view name, int doorType, int trackType)
{
    const std::vector<DoorFrameSet>* list = FindDoorFrameSetList(doorType, trackType);
    if (name.empty() || !list)
        return -1;
    // Of several sets with the same name, the first in file order is found.
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool EnsureDoorFrameSets()
{
    const DoorFrameSetLists& lists = DoorFrameSets();
    // Only these two lists decide; an empty list of another kind starts no load. The result true
    // means that the lists were there or the file was read, not that a particular set exists.
    if (!lists.SlidingGroupList.empty() && !lists.PivotGroupList.empty())
        return true;
    return LoadDoorFrameSets(DoorFrameSetFilePath());
}

}  // namespace lib3d
