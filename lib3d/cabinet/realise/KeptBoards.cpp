// A wardrobe's boards placed by the user, kept inside the carcass and off its other boards.
#include "lib3d/cabinet/realise/KeptBoards.h"

#include "lib3d/cabinet/realise/WardrobeBoxes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace lib3d {
namespace {

// Checks the boards a user has placed against the space already taken and moves or deletes those
// that no longer fit. Dividers are judged as intervals along x, shelves as boxes whose heights
// matter only where they overlap in width and depth. Boards still standing as laid enter the taken
// space first; the placed ones follow in child order, each adding its final place, so an earlier
// board wins over a later one. Both passes hand a misplaced board to one routine that writes its
// new coordinate or deletes it, and notes its kind once.
void Note(std::vector<std::string>& kinds, std::string_view kind)
{
    if (std::ranges::find(kinds, kind) == kinds.end())
        kinds.emplace_back(kind);
}

// Where a board of the user goes when it may not stay: the wanted place, else the free place
// nearest it. None: there is no room; the board is taken away.
void Settle(CComposeGroup& composition, CGuiGroup& board, double& along, double wanted, bool ordered,
            std::optional<double> free, KeptBoardMoves& moves)
{
    // The kind is noted before the deletion, and the early return keeps `along`, a reference into
    // the board's placement, from being written afterwards.
    if (!free) {
        Note(moves.removed, board.GoodsType);
        composition.DeleteChild(&board);
        return;
    }
    along = *free;
    // A board counts as returned only if it has a usable slot and the free place is the slot's own
    // within the tolerance; a slot board pushed elsewhere counts as moved.
    const bool back = ordered && std::abs(*free - wanted) <= kLaidTolerance;
    // The slot takes over the coordinates the board now has. The callers set PositionY to the
    // inside back before this, so that is the value stored in `back`.
    if (back) {
        board.orderSlot->along = along;
        board.orderSlot->back = board.placement.PositionY;
    }
    Note(back ? moves.returned : moves.moved, board.GoodsType);
}

}  // namespace

void KeepDividersFree(CComposeGroup& composition, const WardrobeInside& inside, double thickness,
                      KeptBoardMoves& moves)
{
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    std::vector<std::pair<double, double>> taken;
    for (const BodySideBoard& side : composition.BodySideBoards())
        taken.emplace_back(side.x, side.Right());
    std::vector<CGuiGroup*> placed;
    for (CGuiGroup* divider : OrderDividers(composition)) {
        const ObjectPlacement& p = divider->placement;
        // Dividers standing as laid claim their width before any placed one is judged, whatever
        // their child order.
        if (StandsAsLaid(*divider))
            taken.emplace_back(p.PositionX, p.PositionX + p.SizeX);
        else
            placed.push_back(divider);
    }
    std::ranges::sort(placed, {}, [&composition](const CGuiGroup* g) { return composition.IndexOfChild(g); });
    for (CGuiGroup* divider : placed) {
        ObjectPlacement& p = divider->placement;
        const double x0 = p.PositionX;
        const double x1 = x0 + p.SizeX;
        const bool within = x0 >= inside.left - kBoardsMeet && x1 <= inside.right + kBoardsMeet;
        // The overlap is the smaller right edge less the larger left edge. Spans 400 to 418 and
        // 410 to 428 share 8; 400 to 418 and 418 to 436 share 0, so touching boards do not
        // collide.
        const bool free = std::ranges::none_of(taken, [&](const std::pair<double, double>& t) {
            return std::min(x1, t.second) - std::max(x0, t.first) > kBoardsMeet;
        });
        // A divider that fits stays exactly where the user put it, even when it has a slot
        // elsewhere.
        if (within && free) {
            taken.emplace_back(x0, x1);
            continue;
        }
        const OrderedBoardSlot* slot = divider->orderSlot ? &*divider->orderSlot : nullptr;
        // The bay is checked against the bays as they are now: a slot pointing past the last one
        // is ignored, and the search starts from the divider's current x.
        const bool ordered = slot && static_cast<std::size_t>(slot->bay) < bays.size();
        const double wanted =
            ordered ? DividerX(bays[static_cast<std::size_t>(slot->bay)], slot->index, slot->count, thickness) : x0;
        if (ordered)
            p.PositionY = inside.back;
        const std::optional<double> at = NearestFreeStart(wanted, p.SizeX, inside.left, inside.right, taken);
        Settle(composition, *divider, p.PositionX, wanted, ordered, at, moves);
        // The divider may be gone after settling. Its size is read only when a place was found,
        // the case in which it was kept.
        if (at)
            taken.emplace_back(*at, *at + p.SizeX);
    }
}

void KeepShelvesFree(CComposeGroup& composition, const WardrobeInside& inside, double thickness,
                     KeptBoardMoves& moves)
{
    // Every board lying across the room inside, the body's uprights and back aside; the template's
    // own (`ownBoards` of them) come first: they give way to a shelf that goes back to its row.
    std::vector<FrameBox> flat;
    // The body is looked for only as the composition's first child; if that is not a group, no
    // body boards are counted.
    if (const CGuiGroup* body = composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr) {
        for (std::size_t i = 0; i < body->ChildCount(); ++i) {
            const CCabinetPart& part = *body->Child(i);
            // One that gave way to the order's shelves may come back whole: it counts as it is laid.
            if (!AsGroup(&part) && !IsBodyUpright(part) && part.placement.ObjectName != "背板")
                flat.push_back(BoxInComposition(part));
        }
    }
    // Entries before this index are the body's own boards; drawers and order shelves come after
    // it. The row test below relies on that split.
    const std::size_t ownBoards = flat.size();
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        if (const CGuiGroup* group = AsGroup(composition.Child(i)); group && group->GoodsType == "抽屉")
            flat.push_back(BoxOfGroup(*group));
    std::vector<CGuiGroup*> placed;
    for (CGuiGroup* shelf : OrderShelves(composition)) {
        if (StandsAsLaid(*shelf))
            flat.push_back(BoxOfGroup(*shelf));
        else
            placed.push_back(shelf);
    }
    std::ranges::sort(placed, {}, [&composition](const CGuiGroup* g) { return composition.IndexOfChild(g); });
    for (CGuiGroup* shelf : placed) {
        ObjectPlacement& p = shelf->placement;
        const FrameBox box = BoxOfGroup(*shelf);
        const bool within = p.PositionZ >= inside.bottom - kBoardsMeet && box.z1 <= inside.top + kBoardsMeet &&
                             box.x0 >= inside.left - kBoardsMeet && box.x1 <= inside.right + kBoardsMeet;
        // A shelf in free space is compared with everything, the body's boards included.
        const bool free = std::ranges::none_of(flat, [&](const FrameBox& other) { return BoxesMeet(box, other); });
        if (within && free) {
            flat.push_back(box);
            continue;
        }
        // The heights taken across this shelf's width and depth.
        std::vector<std::pair<double, double>> taken;
        for (const FrameBox& other : flat) {
            // A board overlapping in width alone, or in depth alone, blocks no height for this
            // shelf.
            const bool across = std::min(box.x1, other.x1) - std::max(box.x0, other.x0) > kBoardsMeet &&
                                std::min(box.y1, other.y1) - std::max(box.y0, other.y0) > kBoardsMeet;
            if (across)
                taken.emplace_back(other.z0, other.z1);
        }
        const OrderedBoardSlot* slot = shelf->orderSlot ? &*shelf->orderSlot : nullptr;
        const bool ordered = slot != nullptr;
        const double wanted = ordered ? ShelfRowZ(inside, slot->count, thickness, slot->index) : p.PositionZ;
        std::optional<double> at;
        if (ordered) {
            p.PositionY = inside.back;
            FrameBox row = box;
            row.z0 = wanted;
            row.z1 = wanted + (box.z1 - box.z0);
            // The test skips the first `ownBoards` boxes. With five body boards and two drawers it
            // starts at the first drawer, so a body board at the row's height does not stop the
            // shelf from returning.
            const bool rowFree = std::ranges::none_of(flat.begin() + static_cast<std::ptrdiff_t>(ownBoards), flat.end(),
                                                      [&](const FrameBox& other) { return BoxesMeet(row, other); });
            if (rowFree)
                at = wanted;
        }
        // The search for another height uses `taken`, which does include the body's boards: they
        // yield only to a shelf returning to its row.
        if (!at)
            at = NearestFreeStart(wanted, p.SizeZ, inside.bottom, inside.top, taken);
        Settle(composition, *shelf, p.PositionZ, wanted, ordered, at, moves);
        if (at) {
            // The settled box is built from the copy taken before settling, and later shelves are
            // tested against it.
            FrameBox settled = box;
            settled.z0 = *at;
            settled.z1 = *at + (box.z1 - box.z0);
            flat.push_back(settled);
        }
    }
}

}  // namespace lib3d
