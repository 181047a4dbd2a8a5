// Door frame sets: the named bar combinations (side, top, bottom and middle bars with their
// sections) and pulley gear that doors are framed with, read from the library's frame-set file
// into five run-wide lists, one per door kind and track.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// One bar of a set. Lengths in mm; `xmlfile` is under the program folder ("\定制产品\型材\x.xml").
struct FrameBarSpec {
    std::string name;
    std::int32_t size = 70;   // face width
    std::int32_t thick = 20;
    double cdepth = 0.0;      // depth of the section, from the section file
    std::string xmlfile;

    friend bool operator==(const FrameBarSpec&, const FrameBarSpec&) = default;
};

struct PulleySpec {
    std::string LunType;
    double LunHeight = 0.0;  // mm
    std::string LunCode;
    std::int32_t LunCount = 2;

    friend bool operator==(const PulleySpec&, const PulleySpec&) = default;
};

// Copied by value into doors and lists.
struct DoorFrameSet {
    std::string Name;
    FrameBarSpec VbarS;  // both side bars
    FrameBarSpec HbarT;
    FrameBarSpec HbarB;
    FrameBarSpec HbarM;
    PulleySpec UpperPulley;
    PulleySpec LowerPulley;
    std::int32_t DoorType = 1;   // 0 hinged, 1 sliding, 2 sliding of the second kind
    std::int32_t TrackType = 1;  // 1 or 2

    friend bool operator==(const DoorFrameSet&, const DoorFrameSet&) = default;
};

// The five lists in file order: `SlidingGroupList` (door type 1, track 1), `SlidingGroup2List`
// (1, 2), `SlidingGroupCYList` (2, 1), `SlidingGroupCY2List` (2, 2), `PivotGroupList` (0).
struct DoorFrameSetLists {
    std::vector<DoorFrameSet> SlidingGroupList;
    std::vector<DoorFrameSet> SlidingGroup2List;
    std::vector<DoorFrameSet> SlidingGroupCYList;
    std::vector<DoorFrameSet> SlidingGroupCY2List;
    std::vector<DoorFrameSet> PivotGroupList;
};

// The run-wide lists, read from the program folder.
[[nodiscard]] DoorFrameSetLists& DoorFrameSets();

// "<program folder>\定制产品\柜门\边框组合.xml".
[[nodiscard]] std::string DoorFrameSetFilePath();

// Reads the frame-set file (full path). Each list whose section the file holds is replaced,
// the others stay. False, every list unchanged, when the file does not load (the user is told
// "文件加载失败:" and the path) or has no `DoorFrame` ("没找到DoorFrame"). Sets without a name or
// one of their four bars are skipped; a missing bar section leaves its `cdepth` 0.
[[nodiscard]] bool LoadDoorFrameSets(std::string_view path);

// The list for a door and track type: door type 0 takes `PivotGroupList` whatever the track;
// null for any other pair than (1 or 2, 1 or 2).
[[nodiscard]] const std::vector<DoorFrameSet>* FindDoorFrameSetList(int doorType, int trackType);

// Index of the first set named exactly `name` in that list; -1 when none, for an empty name
// and for a pair that chooses no list.
[[nodiscard]] int FindDoorFrameSet(std::string_view name, int doorType, int trackType);

// Loads the lists from the library file when the first sliding or the hinged list is empty.
// False when that load fails.
[[nodiscard]] bool EnsureDoorFrameSets();

}  // namespace lib3d
