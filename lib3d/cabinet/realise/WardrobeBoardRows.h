// The boards a wardrobe's order lays by number across its carcass: dividers ("中竖板") sharing
// the bays its template leaves and rows of shelves ("层板") between the uprights. They hold no
// formulas across the width: each keeps the slot the order gave it (`CGuiGroup::orderSlot`),
// and a later change of the carcass lays again by the same rule those still standing as laid.
#pragma once

#include "lib3d/cabinet/realise/KeptBoards.h"

namespace lib3d {

class CComposeGroup;

// `AddDividerRow`: `count` dividers `thickness` thick in the bays between the side boards of the
// composition's body (with none there, the width inside sides as thick as they), one by one into
// the bay whose cells are widest, the dividers of a bay sharing it into equal cells; over the
// bottom board (and DH) and under the top board, in front of the back board and behind the track
// space GD (WardrobeInside). The dividers' formulas name DB, DH and TB: a composition without them
// gets them as its boards stand. Sized from the evaluated composition.
void AddDividerRow(CComposeGroup& composition, int count, double thickness);

// `AddShelfRows`: `count` rows of shelves `thickness` thick at equal gaps over the inner height
// (from the bottom board and DH to the top board), each row a shelf between every two
// neighbouring uprights at its height.
void AddShelfRows(CComposeGroup& composition, int count, double thickness);

// `RelayBoardRows`, once the composition has been evaluated with changed values. Each divider
// and shelf those two laid is judged by itself: one still standing where the rule last laid it
// goes where the rule lays it at the composition's size and board thickness T (18 without one);
// one found elsewhere was placed by the user and keeps its place (a divider its x and y, a shelf
// its height and y) while it stays inside the carcass and off the other boards (KeepDividersFree,
// KeepShelvesFree: what went elsewhere is answered, for the caller to tell). Every such shelf then
// fills the span between the uprights at its height within the sides, so none runs through a
// board, and a row keeps one shelf to a span. Boards a user added or took away stay as they are.
// Last the template's own boards are cut where the dividers cross them (FitTemplateBoards).
// Boards of files saved before they kept their slots are the order's when they stand as it lays
// them (dividers at equal steps, rows at equal gaps). The margins DB and TB that the order added
// follow the boards they stand on. Only the model changes, nodes of pieces made or taken away
// aside: the caller updates the nodes.
[[nodiscard]] KeptBoardMoves RelayBoardRows(CComposeGroup& composition);

}  // namespace lib3d
