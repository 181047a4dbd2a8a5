// Bays of cabinet groups: the free space between the boards above, below, left and right of a
// group or point inside its composition, a group fitted into its bay by the rule of its kind, a
// board set at a distance from a side of its bay, and the group's distances to its bay.
#pragma once

#include <vector3d.h>

#include <string>
#include <vector>

namespace lib3d {

class CGuiGroup;
class CabinetRealiser;

// The four values of a bay (`BayExtents`), mm in the composition's frame, in this order; also
// the sides that `GroupBayDistance` measures to.
enum BayEdge : int { BayTop, BayBottom, BayLeft, BayRight, BayEdgeCount };

// The sides `SetBoardOffsetInBay` measures from (the host's `type` values).
enum BoardOffsetSide : int { OffsetFromBottom = 1, OffsetFromTop = 2, OffsetFromLeft = 3, OffsetFromRight = 4 };

// `GetGroupBay`: the bay around the group, narrowed by a drawer or other several-part group
// standing straight above or below it. False (the bay untouched) without a parent, for trims
// ("角线", "柱头", kinds with "包边") and when the probes find no bay.
[[nodiscard]] bool GetGroupBay(CabinetRealiser& realiser, const CGuiGroup& group, std::vector<double>& bay);

// `GetPointBay`: the same around a scene point of the composition, no group ignored.
[[nodiscard]] bool GetPointBay(CabinetRealiser& realiser, const CGuiGroup& composition,
                               const irr::core::vector3df& point, std::vector<double>& bay);

// `GroupBayDistance`: scene units (mm x 0.01) from the group to that side of its bay; -1 for
// another side or without a bay.
[[nodiscard]] double GroupBayDistance(CabinetRealiser& realiser, const CGuiGroup& group, int side);

// `GroupBayPositionText`: "left=..&right=..&up=..&down=..&width=..&length=.." in whole mm (the
// group's straight distances to its bay, its width and height); "" without a parent or bay.
[[nodiscard]] std::string GroupBayPositionText(CabinetRealiser& realiser, const CGuiGroup& group);

// `FitGroupToBay`: an open door is closed first (even when no bay is found); then the group is
// resized and moved into its bay by its kind's rule and its nodes follow. False without a parent
// or bay, true otherwise, also when the rule leaves the group as it was.
bool FitGroupToBay(CabinetRealiser& realiser, CGuiGroup& group);

// `SetBoardOffsetInBay`: the board moves to `distance` mm from a side of its bay (any other side
// moves nothing) and the parts it holds (beside a "中竖板", on or under a "中横板" or "层板")
// are fitted again. False without a parent or bay.
bool SetBoardOffsetInBay(CabinetRealiser& realiser, CGuiGroup& group, double distance, int side);

}  // namespace lib3d
