// The joint table of connector placement and the corner wardrobes' shaped shelves.
#include "lib3d/cabinet/production/HardwarePlacement.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CVbarPart.h"
#include "lib3d/records/TextMatch.h"

#include <cmath>
#include <optional>

namespace lib3d {
namespace {

// Neighbour slots of the corner joins.
constexpr int kAbove = 0;
constexpr int kBelow = 1;
constexpr int kLowX = 2;
constexpr int kHighX = 3;
constexpr int kLowY = 4;
constexpr int kHighY = 5;

// The distance in plan between two outline points; none when the outline is too short.
std::optional<double> PlacementOutlineSpan(const Shape& outline, std::size_t from, std::size_t to)
{
    // Both indices are tested because the callers use fixed point numbers without knowing how many
    // points the outline has.
    if (from >= outline.size() || to >= outline.size())
        return std::nullopt;
    return std::hypot(outline[to].x - outline[from].x, outline[to].y - outline[from].y);
}

// A shaped shelf of a corner composition joins the carcass along its outline, not along its
// box: the lengths of faces 2, 3 and 5 come from the outline's segments.
void PlacementCornerLengths(const CVbarPart& bar, std::string_view composition, std::vector<FaceJoint>& joints)
{
    const Shape& outline = bar.shapedata;
    if (outline.empty())
        return;
    // The outline is not empty here, so the unsigned subtraction cannot wrap.
    const std::size_t last = outline.size() - 1;
    for (FaceJoint& joint : joints) {
        std::optional<double> length;
        // From the last point back to the first, the segment that closes the outline.
        if (joint.face == 2 && Contains(composition, "右转角"))
            length = PlacementOutlineSpan(outline, last, 0);
        if (joint.face == 3 && Contains(composition, "左转角"))
            length = PlacementOutlineSpan(outline, 1, 2);
        if (joint.face == 5 && Contains(composition, "转角")) {
            // Needs at least two points, since last - 1 would wrap when last is 0.
            if (Contains(composition, "左") && last > 0)
                length = PlacementOutlineSpan(outline, last - 1, last);
            // Tested second, so for a name holding both characters this result replaces the one
            // above, even with no length when the outline has fewer than four points.
            if (Contains(composition, "右"))
                length = PlacementOutlineSpan(outline, 2, 3);
        }
        // No matching name or too few points: the joint keeps the box length it came with.
        if (!length)
            continue;
        joint.length = *length;
        // The segment is shorter than the box, so positions are moved to its far end: with SizeX
        // 900 and a segment of 500 the shift is 400, and positions 0 to 500 land on 400 to 900.
        if (joint.face == 5 && Contains(composition, "右转角") && *length < bar.placement.SizeX)
            joint.shift = bar.placement.SizeX - *length;
    }
}

std::vector<FaceJoint> PlacementShelfJoints(const CCabinetPart& board)
{
    const ObjectPlacement& p = board.placement;
    // Round and corner shelves take fittings at the back even when both ends hold them.
    const bool backAlways = Contains(p.ObjectName, "圆弧") || Contains(p.ObjectName, "转角");
    std::vector<FaceJoint> joints(4);
    // The two counted ends come first because the list is worked through in order, and the oneEnd
    // condition on face 4 depends on how many ends have been counted by then.
    joints[0] = {.face = 2, .neighbour = kLowX, .length = p.SizeY, .counted = true, .rods = true};
    joints[1] = {.face = 3, .neighbour = kHighX, .length = p.SizeY, .counted = true, .rods = true, .rotZ = 180};
    joints[2] = {.face = 4,
                 .neighbour = kLowY,
                 .length = p.SizeX,
                 .oneEnd = !backAlways,
                 .depthAsThickness = true,
                 .rotZ = 90};
    joints[3] = {.face = 5, .neighbour = kHighY, .length = p.SizeX, .rotZ = -90};
    const auto* bar = dynamic_cast<const CVbarPart*>(&board);
    // The composition is two levels up, above the cabinet. A board without a cabinet, or whose
    // cabinet has no parent, keeps its box lengths.
    const CGuiGroup* composition = board.parent ? board.parent->parent : nullptr;
    if (bar && composition)
        PlacementCornerLengths(*bar, composition->placement.ObjectName, joints);
    return joints;
}

std::vector<FaceJoint> PlacementSideJoints(const ObjectPlacement& p)
{
    // For a side the counted ends are the boards below and above, listed before the oneEnd joint
    // on face 4 for the same reason as in a shelf. A dowel margin is set only on the joints that
    // run along SizeZ.
    constexpr LinkYRule side = LinkYRule::Side;
    return {
        {.face = 2, .neighbour = kBelow, .length = p.SizeY, .counted = true, .rods = true, .yRule = side, .rotY = -90},
        {.face = 3, .neighbour = kAbove, .length = p.SizeY, .counted = true, .rods = true, .yRule = side, .rotY = 90},
        {.face = 4, .neighbour = kLowY, .length = p.SizeZ, .oneEnd = true, .yRule = side, .dowelMargin = 16, .rotZ = 90},
        {.face = 5, .neighbour = kHighY, .length = p.SizeZ, .yRule = side, .dowelMargin = 16, .rotZ = -90},
    };
}

std::vector<FaceJoint> PlacementPanelJoints(const ObjectPlacement& p)
{
    // No joint here is counted or marked oneEnd, so no edge of a panel is dropped because of what
    // its other edges meet. The dowel margins of the two upright edges differ, 16 at low x and 14
    // at high x.
    constexpr LinkYRule fixed = LinkYRule::Fixed;
    return {
        {.face = 2, .neighbour = kBelow, .length = p.SizeX, .rods = true, .yRule = fixed, .rotY = -90},
        {.face = 3, .neighbour = kAbove, .length = p.SizeX, .rods = true, .yRule = fixed, .rotY = 90},
        {.face = 4, .neighbour = kLowX, .length = p.SizeZ, .rods = true, .yRule = fixed, .dowelMargin = 16},
        {.face = 5, .neighbour = kHighX, .length = p.SizeZ, .rods = true, .yRule = fixed, .dowelMargin = 14, .rotZ = 180},
    };
}

}  // namespace

// The list is built anew from the current sizes on each call, so one kept from before a board was
// resized holds the old lengths.
std::vector<FaceJoint> BoardFaceJoints(const CCabinetPart& board)
{
    switch (board.GetThinAxis()) {
    case 3:
        return PlacementShelfJoints(board);
    case 2:
        return PlacementSideJoints(board.placement);
    case 1:
        return PlacementPanelJoints(board.placement);
    // An empty list leaves a caller that loops over the joints with nothing to do, so it needs no
    // separate test.
    default:
        return {};
    }
}

}  // namespace lib3d
