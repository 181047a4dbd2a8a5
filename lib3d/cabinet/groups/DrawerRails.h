// Drawer rails: the record a drawer runs on and the run-wide catalogue of three-section and
// bottom-mount rails the rail choice searches, read from the library's fittings file or made
// from built-in lengths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// One drawer rail, copied by value. Lengths in mm.
struct DrawerRail {
    std::string name = "三节导轨";
    std::int32_t type = 1;  // 1 three-section rail, 2 bottom-mount rail
    double length = 400.0;  // the box is this long plus the drawer's MD
    double width = 13.5;    // room the rail takes on each side of the box
    std::string code1;
    std::string code2;

    friend bool operator==(const DrawerRail&, const DrawerRail&) = default;
};

// In catalogue order; both lists empty until first needed.
struct DrawerRailCatalogue {
    std::vector<DrawerRail> ThreeSectionRails;  // type 1
    std::vector<DrawerRail> BottomMountRails;   // type 2
    DrawerRail CurrentDrawerRail;               // the rail last chosen for a drawer
};

// The run-wide catalogue, read from the program folder.
[[nodiscard]] DrawerRailCatalogue& DrawerRails();

// "<program folder>\定制产品\配件选项.xml".
[[nodiscard]] std::string DrawerRailFilePath();

// Reads the first `DrawerTrack` section of the fittings file (full path): both lists are
// emptied, then each `Parts` child becomes a rail, type 1 for the type text "三节导轨" and 2
// for any other. False, the lists unchanged, when the file does not load (the user is told
// "文件加载失败:" and the path) or holds no `DrawerTrack` ("没找到DrawerTrack").
[[nodiscard]] bool LoadDrawerTracks(std::string_view path);

// When either list is empty: reads the fittings file if it exists, then fills a list still
// empty with the built-in rails of 250 to 450 mm.
void LoadDrawerRailCatalogue();

// Index of the last rail of the list, searching from its end, not longer than `length`; -1
// when there is none.
[[nodiscard]] int FindThreeSectionRailIndex(double length);
[[nodiscard]] int FindBottomRailIndex(double length);

}  // namespace lib3d
