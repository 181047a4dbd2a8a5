// The boards a wardrobe's order lays by number across its carcass: dividers ("中竖板") sharing
// the bays its template leaves and rows of shelves ("层板") between the uprights. They hold no
// formulas across the width: each keeps the slot the order gave it (`CGuiGroup::orderSlot`),
// and a later change of the carcass lays again by the same rule those still standing as laid.
#pragma once

namespace lib3d {

class CComposeGroup;

// `AddDividerRow`: `count` dividers `thickness` thick in the bays between the side boards of the
// composition's body (with none there, the width inside sides as thick as they), one by one into
// the bay whose cells are widest, the dividers of a bay sharing it into equal cells; from the
// bottom margin to the top margin (variables DB, DH and TB; a composition without them gets them,
// 18, 0 and 18), in front of the back (BD, 18) and behind the track space (GD, 0). Sized from
// the evaluated composition.
void AddDividerRow(CComposeGroup& composition, int count, double thickness);

// `AddShelfRows`: `count` rows of shelves `thickness` thick at equal gaps over the inner height,
// each row a shelf between every two neighbouring uprights at its height.
void AddShelfRows(CComposeGroup& composition, int count, double thickness);

// `RelayBoardRows`, once the composition has been evaluated with changed values. Each divider
// and shelf those two laid is judged by itself: one still standing where the rule last laid it
// goes where the rule lays it at the composition's size and board thickness T (18 without one);
// one found elsewhere was placed by the user and keeps its place (a divider its x and y, a shelf
// its height and y). Every such shelf then fills the span between the uprights at its height, so
// none runs through a board; boards a user added or took away stay as they are. Boards of files
// saved before they kept their slots are the order's when they stand as it lays them (dividers
// at equal steps, rows at equal gaps). Only the model changes: the caller updates the nodes.
void RelayBoardRows(CComposeGroup& composition);

}  // namespace lib3d
