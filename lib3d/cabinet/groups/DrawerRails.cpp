// The drawer-rail catalogue: the fittings file's rail section, the built-in rails and the
// look-up by length.
#include "lib3d/cabinet/groups/DrawerRails.h"

#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/NumberText.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <array>

namespace lib3d {
namespace {

// Keeps the drawer rails of the run in two lists, one per type, and finds a rail by the length
// available. LoadDrawerRailCatalogue fills them, from the fittings file where it can and from
// built-in lengths where a list is still empty. The index look-ups only search, so it has to run
// before them. An index counts in the list as it stands and loses its meaning when the file is
// read again.
constexpr std::string_view kRailCaption = "提示";
constexpr std::array<int, 5> kBuiltInRailLengths = {250, 300, 350, 400, 450};

// Adds the lengths in ascending order, which the search from the end relies on to find the longest
// fit.
void AddBuiltInDrawerRails(std::vector<DrawerRail>& rails, std::string_view name, std::int32_t type, double width)
{
    for (const int length : kBuiltInRailLengths) {
        DrawerRail rail;
        rail.name = std::string(name) + IntToText(length) + "mm";
        rail.type = type;
        rail.length = length;
        rail.width = width;
        rails.push_back(std::move(rail));
    }
}

int FindDrawerRailNotLongerThan(const std::vector<DrawerRail>& rails, double length)
{
    // Takes the first fit from the end and does not compare lengths, so the order of the list
    // decides. With the built-in rails, 420 gives index 3 (400 mm) and 240 gives -1. In a list of
    // 250, 450, 300, a length of 460 gives the 300.
    for (std::size_t i = rails.size(); i-- > 0;) {
        if (rails[i].length <= length)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

DrawerRailCatalogue& DrawerRails()
{
    // Filled on a drawer's first need, from the program folder.
    static DrawerRailCatalogue rails;
    return rails;
}

std::string DrawerRailFilePath()
{
    return platform::fs::ProgramPath("\\定制产品\\配件选项.xml");
}

bool LoadDrawerTracks(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded;
    if (file)
        loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok()) {
        platform::ui::MessageBox("文件加载失败:" + platform::fs::DisplayPath(path), kRailCaption);
        return false;
    }
    if (!loaded.document->Root())
        return false;
    const pugi::xml_node section = platform::xml::SelectFirst(loaded.document->dom, "//DrawerTrack").node;
    if (!section) {
        platform::ui::MessageBox("没找到DrawerTrack", kRailCaption);
        return false;
    }
    DrawerRailCatalogue& catalogue = DrawerRails();
    // Cleared only after every check has passed, so a failed load keeps the old rails.
    // CurrentDrawerRail is not touched.
    catalogue.ThreeSectionRails.clear();
    catalogue.BottomMountRails.clear();
    for (const pugi::xml_node parts : section.children("Parts")) {
        DrawerRail rail;
        rail.name = XmlText(parts, "name");
        rail.length = XmlReal(parts, "length");
        rail.type = XmlText(parts, "type") == "三节导轨" ? 1 : 2;
        rail.width = XmlReal(parts, "width");
        rail.code1 = XmlText(parts, "code1");
        rail.code2 = XmlText(parts, "code2");
        (rail.type == 1 ? catalogue.ThreeSectionRails : catalogue.BottomMountRails).push_back(std::move(rail));
    }
    return true;
}

void LoadDrawerRailCatalogue()
{
    DrawerRailCatalogue& catalogue = DrawerRails();
    // One empty list is enough to read the file again, and that read replaces the other list as
    // well.
    if (catalogue.ThreeSectionRails.empty() || catalogue.BottomMountRails.empty()) {
        const std::string path = DrawerRailFilePath();
        // Tested first because LoadDrawerTracks would show a message for a missing file, while
        // here the built-in rails simply take over.
        if (platform::fs::Resolve(path))
            (void)LoadDrawerTracks(path);
    }
    // Each list falls back on its own, so rails from the file can stand beside built-in ones of
    // the other type.
    if (catalogue.ThreeSectionRails.empty())
        AddBuiltInDrawerRails(catalogue.ThreeSectionRails, "三节导轨", 1, 13.5);
    if (catalogue.BottomMountRails.empty())
        AddBuiltInDrawerRails(catalogue.BottomMountRails, "托底导轨", 2, 5.5);
}

int FindThreeSectionRailIndex(double length)
{
    return FindDrawerRailNotLongerThan(DrawerRails().ThreeSectionRails, length);
}

int FindBottomRailIndex(double length)
{
    return FindDrawerRailNotLongerThan(DrawerRails().BottomMountRails, length);
}

}  // namespace lib3d
