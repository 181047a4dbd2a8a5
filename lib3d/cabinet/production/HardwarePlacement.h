// The joints along which a board takes the connectors of a rule set: which of its six corner
// joins each face meets, the joint's length, and the conditions and turn of its connectors.
#pragma once

#include <vector>

namespace lib3d {

class CCabinetPart;

// How a connector's Y (across the joint) and its cam side are chosen.
enum class LinkYRule {
    Height,  // turned over when the board's origin stands at ThreeZpos or higher
    Side,    // turned over when the board stands in the right half of its composition
    Fixed,   // RodOffset, cam on face 0
};

struct FaceJoint {
    int face = 0;
    int neighbour = 0;              // index into the six corner joins
    double length = 0.0;            // the length positions are measured along, mm
    double shift = 0.0;             // added to every position, mm
    bool counted = false;           // a neighbour thick enough counts as one end
    bool rods = false;              // skipped where the neighbour already put double-ended rods in
    bool oneEnd = false;            // only while fewer than two ends were counted
    bool depthAsThickness = false;  // the neighbour's size y is tested instead of its thickness
    LinkYRule yRule = LinkYRule::Height;
    double dowelMargin = 0.0;  // not 0: a dowel on a cam fitting moves 32 along, within sz - margin
    double rotY = 0.0;
    double rotZ = 0.0;
};

// The board's joints by its thin axis, in the order connectors are made; none without one.
// A shaped shelf (a vbar) of a corner composition measures some joints along its outline.
[[nodiscard]] std::vector<FaceJoint> BoardFaceJoints(const CCabinetPart& board);

}  // namespace lib3d
