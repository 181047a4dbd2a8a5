// The boards a wardrobe's build lays by number across its carcass: dividers ("中竖板") into
// equal bays and rows of shelves ("层板") between the uprights. They hold no formulas across
// the width, so a later change of the carcass lays them again by the same rule.
#pragma once

namespace lib3d {

class CComposeGroup;

// `AddDividerRow`: `count` dividers `thickness` thick sharing the width inside the side boards
// (as thick as they) into equal bays, from the bottom margin to the top margin (variables DB, DH
// and TB; a composition without them gets them, 18, 0 and 18), in front of the back (BD, 18) and
// behind the track space (GD, 0). Sized from the evaluated composition.
void AddDividerRow(CComposeGroup& composition, int count, double thickness);

// `AddShelfRows`: `count` rows of shelves `thickness` thick at equal gaps over the inner height,
// each row a shelf between every two neighbouring uprights at its height.
void AddShelfRows(CComposeGroup& composition, int count, double thickness);

// `RelayBoardRows`, once the composition has been evaluated with changed values: the dividers
// and shelf rows those two laid, while they still stand as laid (the dividers at equal steps, the
// rows at equal gaps, each with a shelf in every bay of its height), are laid again by the same
// rule at the composition's size and board thickness T (18 without one). Boards a user moved,
// added or took away stay as they are. Only the model changes: the caller updates the nodes.
void RelayBoardRows(CComposeGroup& composition);

}  // namespace lib3d
