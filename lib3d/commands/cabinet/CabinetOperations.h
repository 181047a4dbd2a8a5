// Small operations on whole cabinets that the cabinet commands share: moving a composition,
// whether a node touches a cabinet, and placing a column edging against a picked board.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"
#include "lib3d/scene/SceneCoordinates.h"

#include <ISceneNode.h>

#include <optional>
#include <string_view>

namespace lib3d {

class CComposeGroup;
class CGuiGroup;

// `MoveComposition`: each text not empty is a whole number of mm (its leading digits with an
// optional sign; 0 when it has none). On a wall, x is the distance from the wall's start corner
// (`AlignGroupToWall`, to the millimetre) and z the height; y is not used. Standing free, x, y
// and z set the plan position. The part nodes follow, and the free models standing inside the
// composition move with it by exactly the composition's move.
void MoveComposition(CabinetCommandContext& c, CComposeGroup& composition, std::string_view x, std::string_view y,
                     std::string_view z);

// `NodeTouchesGroup`: whether the node's world box meets the world box of a part node of the
// group (`CollectNodeRefs`); boxes that only share a face or an edge touch.
[[nodiscard]] bool NodeTouchesGroup(const irr::scene::ISceneNode& node, const CGuiGroup& group);

// `PlaceColumnEdging`: the new trim `trim` (kind "柱包边", held by the caller, in no child list)
// placed against the picked group's part whose node was picked (mm of the parent's frame).
// Dropped on an edging, it takes the old one's place, size and formulas and the old one is
// deleted. On a side board of a "柜体" at most 36 mm wide the user is asked "是否加外侧板？" (on
// "左侧板" only when the trim is more than 10 mm wider than the board, on "右侧板" whenever it
// stands inside the composition), and Yes adds an outer copy of the board. The trim is never
// appended: its parent is set to the group it belongs in (the picked group's parent), and the
// caller appends it there once. Nothing happens when the node is no part's.
void PlaceColumnEdging(CabinetCommandContext& c, CGuiGroup& trim, CGuiGroup& picked, irr::scene::ISceneNode* node);

// `name` "上柱头" or "下柱头" of 5159: a cap of the text's model on the picked column edging ("柱包边"),
// on its half of the composition, in front of the edging: an upper one at the composition's
// height (`fz` "H"), a lower one at the edging's foot. False when the pick is no edging, the
// half has that cap already or the model file is missing.
bool AddColumnCap(CabinetCommandContext& c, const CabinetPick& pick, std::string_view text);

// Where a square column makes a composition `width` wide give way: its centre `x` mm from the
// composition's left within half its width plus 5 mm of an end gives that side (0 left, 1 right)
// and the width it takes there; none elsewhere.
struct ColumnRoom {
    int side = 0;
    double width = 0.0;
};
[[nodiscard]] std::optional<ColumnRoom> ColumnRoomAtEnd(double x, double columnWidth, double width);

// The component-wise sum of two points or offsets (mm).
[[nodiscard]] inline Vec3d AddVec3d(const Vec3d& a, const Vec3d& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline void ZeroVec3d(Vec3d& v)
{
    v = {};
}

}  // namespace lib3d
