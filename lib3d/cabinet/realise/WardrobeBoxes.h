// Where a wardrobe's boards stand in its frame, as boxes, and the room its order lays boards in:
// what keeping its boards inside the carcass and apart from each other works on. Millimetres of
// the composition's frame throughout.
#pragma once

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {

struct FrameBox {
    double x0 = 0, y0 = 0, z0 = 0;
    double x1 = 0, y1 = 0, z1 = 0;
};

// A part's box: its group's place and its own, unturned (a wardrobe's boards are not turned).
[[nodiscard]] FrameBox BoxInComposition(const CCabinetPart& part);
// A group's own place and size.
[[nodiscard]] FrameBox BoxOfGroup(const CGuiGroup& group);
// Whether the boxes meet by more than kBoardsMeet on every axis: boards that touch, as a
// carcass's boards do where they join, do not.
[[nodiscard]] bool BoxesMeet(const FrameBox& a, const FrameBox& b);
inline constexpr double kBoardsMeet = 0.1;

// A side board or partition of a body: thin across the width, named "…侧板".
[[nodiscard]] bool IsBodyUpright(const CCabinetPart& part);

// The kind, and name, of the dividers and shelves a wardrobe's order lays.
inline constexpr std::string_view kOrderDividerKind = "中竖板";
inline constexpr std::string_view kOrderShelfKind = "层板";
// A group's variable `nick`, or `fallback` where it has none.
[[nodiscard]] double GroupVarOr(const CGuiGroup& group, std::string_view nick, double fallback);

// The height formulas of an order's divider: it follows a later height by itself.
inline constexpr std::string_view kDividerBaseFormula = "DB+DH";
inline constexpr std::string_view kDividerHeightFormula = "H-DB-DH-TB";

// A divider ("中竖板") or shelf ("层板") of the kind a wardrobe's order lays: one board in a group
// of its own with no formula across the width (a divider's height follows DB+DH, H-DB-DH-TB; a
// shelf has none). Whether the order laid it or the user copied it, its slot says.
[[nodiscard]] bool IsOrderDivider(const CGuiGroup& group);
[[nodiscard]] bool IsOrderShelf(const CGuiGroup& group);
// A board with a slot still where its order last laid it (its x for a divider, its z for a
// shelf, and its y), within the tolerance of evaluated numbers.
[[nodiscard]] bool StandsAsLaid(const CGuiGroup& board);
inline constexpr double kLaidTolerance = 0.5;
// The composition's order dividers and shelves, by height then left to right.
[[nodiscard]] std::vector<CGuiGroup*> OrderDividers(const CComposeGroup& composition);
[[nodiscard]] std::vector<CGuiGroup*> OrderShelves(const CComposeGroup& composition);

// The room inside the carcass: between the outer side boards, over the bottom board ("底板"),
// under the top board ("顶板"), in front of the back board ("背板") as they now stand; where the
// body has none of these, the variables DB, TB and BD (18 each without them). `drawer` is DH and
// `gap` GD (0 without them): the order's boards stand over the one and behind the other.
struct WardrobeInside {
    double left = 0, right = 0;
    double bottom = 0, top = 0;  // the faces, not the margins
    double back = 0, front = 0;
    double drawer = 0;
};
[[nodiscard]] WardrobeInside InsideOf(const CComposeGroup& composition);

// The bays the template leaves: between neighbouring side boards of its body; a body without two
// of them leaves the width inside sides `thickness` thick.
[[nodiscard]] std::vector<SideBoardSpan> TemplateBays(const CComposeGroup& composition, double thickness);
// The left face of divider `index` (from 1) of the `count` sharing the bay into equal cells.
[[nodiscard]] double DividerX(const SideBoardSpan& bay, int index, int count, double thickness);
// The underside of shelf row `index` (from 1) of `count` at equal gaps over the inner height.
[[nodiscard]] double ShelfRowZ(const WardrobeInside& inside, int count, double thickness, int index);

// The start nearest `wanted` of a board `size` long that lies within [low, high] and clear of
// every `taken` range (start, end); none when there is no such room.
[[nodiscard]] std::optional<double> NearestFreeStart(double wanted, double size, double low, double high,
                                                     std::vector<std::pair<double, double>> taken);

}  // namespace lib3d
