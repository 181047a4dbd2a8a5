// The plan data report (first answer of command 5023): what the plan must learn of the 3D scene.
#pragma once

#include "lib3d/records/RecordText.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace lib3d {

struct SceneSession;

// `IsPlanReportable`: whether a node without a plan name belongs in the plan data: never a piece
// of the room's walls ("walltop" with id -1, "wallbt.3ds", "wallside.3ds"); else models (kind 0),
// doors and windows (4) and replaced product modules (8).
[[nodiscard]] bool IsPlanReportable(const irr::scene::ISceneNode& node);

// `ReportAllQv2Data`: "command=AllQv2Data&!", with node groups "GroupArray=" + their names
// joined by "," + "!", then one "!"-ended record per reported node of nodeList (not structure;
// a plan name or IsPlanReportable; no cabinet part), in list order, a grouped node's ending in
// "&groupid=" + its group's index and, for the group's first node, "&ghead=1"; then the
// compositions, each written to its file under the program folder's "\tempxml\"
// (PlanCompositionRecords).
[[nodiscard]] std::string ReportAllQv2Data(SceneSession& s, std::string_view programFolder);

// The plan names of the pieces ReportAllQv2Data reports by their plan name, in list order, each
// once: the pieces of the plan that the scene holds.
[[nodiscard]] TextList PiecePlanNames(const SceneSession& s);

}  // namespace lib3d
