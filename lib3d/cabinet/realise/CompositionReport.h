// The compositions in the plan data report: each written as a composition file that the plan
// keeps, so that the next plan-to-3D build rebuilds the wardrobe as it was edited in 3D.
#pragma once

#include "lib3d/cabinet/realise/CabinetRealiser.h"

#include <string>
#include <string_view>

namespace lib3d {

// The file a composition is written to for the plan: `programFolder` + "\tempxml\" + its plan
// name + ".xml", or, without a plan name (or with one that is no plain file name), its id + "-"
// + a millisecond count + ".xml", counted on past a file that already exists.
[[nodiscard]] std::string PlanCompositionFile(const CComposeGroup& composition, std::string_view programFolder);

// One "!"-ended record per listed composition: "NodeType=ComposeGroup", "NodeID", "qv2dname"
// (when set), "guiname", "TempleName", the plan's size and placement ("width" and "length" in
// 20 mm units, "height" in mm, "xpos", "ypos", "zpos", "rot"), "WallNodeID" (0 when free) and
// "XmlFile". Each composition's parts take over their nodes' materials first and the
// composition is written (UTF-8) under "\tempxml\", made when missing. A composition that cannot
// be written is left out of the text, stays in the scene, and the user is told.
[[nodiscard]] std::string PlanCompositionRecords(CabinetRealiser& realiser, std::string_view programFolder);

}  // namespace lib3d
