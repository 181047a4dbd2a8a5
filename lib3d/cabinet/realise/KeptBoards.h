// The boards a user placed in a wardrobe kept inside its carcass and clear of its other boards:
// one a change leaves outside or on another board goes back to where the order laid it, or, one
// the order laid nowhere (a copy), to the nearest free place.
#pragma once

#include <string>
#include <vector>

namespace lib3d {

class CComposeGroup;
struct WardrobeInside;

// What became of the boards the user had placed, each kind ("中竖板", "层板") once per list.
struct KeptBoardMoves {
    std::vector<std::string> returned;  // back where the order laid them
    std::vector<std::string> moved;     // to the nearest free place
    std::vector<std::string> removed;   // taken away: no free place was left for them

    [[nodiscard]] bool Empty() const { return returned.empty() && moved.empty() && removed.empty(); }
};

// `KeepDividersFree`: every order divider the user placed (one its slot no longer places, or a
// copy without a slot) lies between the outer sides and clear of the body's partitions and the
// other dividers; one that does not goes back to its slot in its bay (`thickness` thick), or,
// where that is taken or it has no slot, to the nearest free x. The user's boards are judged after
// those still standing as laid, in their order in the composition.
void KeepDividersFree(CComposeGroup& composition, const WardrobeInside& inside, double thickness,
                      KeptBoardMoves& moves);

// `KeepShelvesFree`: likewise every order shelf the user placed lies over the bottom board, under
// the top board and clear of every other board across its width (the body's own shelves, rods,
// top and bottom, the other order shelves, drawers); one that does not goes back to its row's
// height, or to the nearest free height. The caller lays its width again.
void KeepShelvesFree(CComposeGroup& composition, const WardrobeInside& inside, double thickness,
                     KeptBoardMoves& moves);

}  // namespace lib3d
