// Dividers and shelf rows of a wardrobe: laid by its order, laid again after its carcass changed.
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/TemplateBoardCuts.h"
#include "lib3d/cabinet/realise/WardrobeBoxes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

// How many of `count` dividers `thickness` thick go into each bay: one by one each into the bay
// whose cells are widest then (the leftmost of equal ones), so that the cells come as equal as
// the bays let them.
std::vector<int> DividersPerBay(const std::vector<SideBoardSpan>& bays, int count, double thickness)
{
    std::vector<int> held(bays.size(), 0);
    const auto cell = [&](std::size_t bay) { return (bays[bay].width - held[bay] * thickness) / (held[bay] + 1); };
    for (int i = 0; i < count; ++i) {
        std::size_t widest = 0;
        for (std::size_t bay = 1; bay < bays.size(); ++bay)
            if (cell(bay) > cell(widest) + kLaidTolerance)
                widest = bay;
        ++held[widest];
    }
    return held;
}

double DividerBase(const WardrobeInside& in)
{
    return in.bottom + in.drawer;
}

double DividerHeight(const WardrobeInside& in)
{
    return in.top - DividerBase(in);
}

double InnerDepth(const WardrobeInside& in)
{
    return in.front - in.back;
}

// A board behind inset leaves keeps the depth its formula gives.
double RowBoardDepth(const CGuiGroup& board, const WardrobeInside& in)
{
    return board.fsy.empty() ? InnerDepth(in) : board.placement.SizeY;
}

// The board group's size, and its board at the group's origin: the width pass of a composition's
// variables (UpdateWidths) sets a board at the middle of its width, where it would stand half
// in its neighbour.
void SizeBoard(CGuiGroup& board, double width, double height, double depth)
{
    board.SetSizeClamped(width, height, depth);
    board.Child(0)->placement.PositionX = 0;
}

// The children that pass the test, from bottom to top and left to right.
template <typename Test>
std::vector<CGuiGroup*> ChildrenThat(const CComposeGroup& composition, Test test)
{
    std::vector<CGuiGroup*> found;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        if (CGuiGroup* group = AsGroup(composition.Child(i)); group && test(*group))
            found.push_back(group);
    std::ranges::sort(found, {},
                      [](const CGuiGroup* g) { return std::pair(g->placement.PositionZ, g->placement.PositionX); });
    return found;
}

void Mark(CGuiGroup& board, int bay, int index, int count, double along)
{
    board.orderSlot = OrderedBoardSlot{bay, index, count, along, board.placement.PositionY};
}

// Whether a formula of the body or of a cabinet other than the order's boards names the variable.
bool ReadOutsideTheOrder(const CComposeGroup& composition, std::string_view nick)
{
    const auto names = [nick](const std::string& formula) {
        for (std::size_t at = formula.find(nick); at != std::string::npos; at = formula.find(nick, at + 1)) {
            const auto letter = [&formula](std::size_t i) {
                const auto c = static_cast<unsigned char>(formula[i]);
                return std::isalnum(c) || c == '_' || c >= 0x80;
            };
            const std::size_t end = at + nick.size();
            if ((at == 0 || !letter(at - 1)) && (end >= formula.size() || !letter(end)))
                return true;
        }
        return false;
    };
    const auto formulas = [&names](const CCabinetPart& part) {
        return std::ranges::any_of(CCabinetPart::kPlacementFormulas,
                                   [&](const std::string CCabinetPart::*f) { return names(part.*f); });
    };
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        const CGuiGroup* group = AsGroup(composition.Child(i));
        if (!group || IsOrderDivider(*group) || IsOrderShelf(*group))
            continue;
        if (formulas(*group))
            return true;
        std::vector<CCabinetPart*> parts;
        group->CollectParts(parts, "");
        if (std::ranges::any_of(parts, [&](const CCabinetPart* part) { return formulas(*part); }))
            return true;
    }
    return false;
}

// The margins the order gave a template without them (DB, TB) follow the boards they measure,
// so that the dividers' formulas lay them over the bottom and under the top board; a template's
// own variables stay its own.
void KeepOrderMarginsInStep(CComposeGroup& composition, const WardrobeInside& in)
{
    const std::pair<std::string_view, double> margins[] = {{"DB", in.bottom},
                                                           {"TB", composition.placement.SizeZ - in.top}};
    for (const auto& [nick, value] : margins) {
        double held = 0;
        if (composition.GetVarValue(nick, held) && held != value && !ReadOutsideTheOrder(composition, nick))
            composition.SetVarValue(nick, value);
    }
}

// Files saved before the boards kept their slots: a row of dividers at equal steps from the
// left side is the order's, as it was always taken to be; each is in the bay it stands in, or
// the nearest.
void MarkDividersOfOlderFiles(const CComposeGroup& composition, double thickness)
{
    const std::vector<CGuiGroup*> dividers =
        ChildrenThat(composition, [](const CGuiGroup& g) { return !g.orderSlot && IsOrderDivider(g); });
    if (dividers.empty())
        return;
    const double step = dividers.front()->placement.PositionX;
    for (std::size_t i = 0; i < dividers.size(); ++i)
        if (std::abs(dividers[i]->placement.PositionX - static_cast<double>(i + 1) * step) > kLaidTolerance)
            return;
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    std::vector<std::vector<CGuiGroup*>> inBay(bays.size());
    for (CGuiGroup* divider : dividers) {
        const double middle = divider->placement.PositionX + divider->placement.SizeX / 2;
        const auto distance = [middle](const SideBoardSpan& bay) {
            return std::max({0.0, bay.x - middle, middle - (bay.x + bay.width)});
        };
        inBay[static_cast<std::size_t>(std::ranges::min_element(bays, {}, distance) - bays.begin())].push_back(divider);
    }
    for (std::size_t bay = 0; bay < bays.size(); ++bay) {
        std::ranges::sort(inBay[bay], {}, [](const CGuiGroup* g) { return g->placement.PositionX; });
        const int count = static_cast<int>(inBay[bay].size());
        for (int i = 0; i < count; ++i) {
            CGuiGroup& divider = *inBay[bay][static_cast<std::size_t>(i)];
            Mark(divider, static_cast<int>(bay), i + 1, count, divider.placement.PositionX);
        }
    }
}

// Likewise shelf rows at equal gaps over the bottom margin those files laid them over: DB and DH.
void MarkShelvesOfOlderFiles(const CComposeGroup& composition)
{
    std::vector<std::vector<CGuiGroup*>> rows;
    for (CGuiGroup* shelf :
         ChildrenThat(composition, [](const CGuiGroup& g) { return !g.orderSlot && IsOrderShelf(g); })) {
        const double z = shelf->placement.PositionZ;
        if (rows.empty() || std::abs(z - rows.back().front()->placement.PositionZ) > kLaidTolerance)
            rows.emplace_back();
        rows.back().push_back(shelf);
    }
    if (rows.empty())
        return;
    const ObjectPlacement& first = rows.front().front()->placement;
    const double base = GroupVarOr(composition, "DB", 18) + GroupVarOr(composition, "DH", 0);
    const double gap = first.PositionZ - base;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double laid = base + static_cast<double>(i + 1) * gap + static_cast<double>(i) * first.SizeZ;
        if (gap <= 0 || std::abs(rows[i].front()->placement.PositionZ - laid) > kLaidTolerance)
            return;
    }
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i)
        for (CGuiGroup* shelf : rows[static_cast<std::size_t>(i)])
            Mark(*shelf, 0, i + 1, count, shelf->placement.PositionZ);
}

// A divider of the order still standing as laid goes to its slot in its bay of the template as
// it is now; one the user placed stays. Either stands over the bottom board and under the top
// one, and takes the board thickness and inner depth.
void RelayDividers(const CComposeGroup& composition, const WardrobeInside& in, double thickness)
{
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    for (CGuiGroup* divider :
         ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot && IsOrderDivider(g); })) {
        ObjectPlacement& p = divider->placement;
        OrderedBoardSlot& slot = *divider->orderSlot;
        const auto bay = static_cast<std::size_t>(slot.bay);
        if (bay < bays.size() && StandsAsLaid(*divider)) {
            p.PositionX = DividerX(bays[bay], slot.index, slot.count, thickness);
            p.PositionY = in.back;
            slot.along = p.PositionX;
            slot.back = p.PositionY;
        }
        SizeBoard(*divider, thickness, DividerHeight(in), RowBoardDepth(*divider, in));
        p.PositionZ = DividerBase(in);
    }
}

// A shelf of the order still standing as laid goes to its row's height for the new size and
// thickness; one the user placed keeps its height and depth.
void RelayShelfHeights(const CComposeGroup& composition, const WardrobeInside& in, double thickness)
{
    for (CGuiGroup* shelf :
         ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot && IsOrderShelf(g); })) {
        if (!StandsAsLaid(*shelf))
            continue;
        ObjectPlacement& p = shelf->placement;
        OrderedBoardSlot& slot = *shelf->orderSlot;
        p.PositionZ = ShelfRowZ(in, slot.count, thickness, slot.index);
        p.PositionY = in.back;
        slot.along = p.PositionZ;
        slot.back = p.PositionY;
    }
}

// Each shelf to the span it overlaps most, one shelf to a span, the largest overlaps first; a shelf
// left over goes to the nearest span left; none for one that finds no span left.
std::vector<std::optional<SideBoardSpan>> MatchToSpans(const std::vector<CGuiGroup*>& shelves,
                                                       const std::vector<SideBoardSpan>& spans)
{
    struct Overlap {
        double length;
        std::size_t shelf, span;
    };
    std::vector<Overlap> overlaps;
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        const ObjectPlacement& p = shelves[i]->placement;
        for (std::size_t j = 0; j < spans.size(); ++j) {
            const double middle = p.PositionX + p.SizeX / 2;
            const double length = std::min(p.PositionX + p.SizeX, spans[j].x + spans[j].width) -
                                  std::max(p.PositionX, spans[j].x);
            // Apart, the nearer span comes first: its "overlap" is the less negative.
            overlaps.push_back(
                {length > 0 ? length : -std::abs(middle - (spans[j].x + spans[j].width / 2)), i, j});
        }
    }
    std::ranges::stable_sort(overlaps, std::ranges::greater{}, &Overlap::length);
    std::vector<std::optional<SideBoardSpan>> matched(shelves.size());
    std::vector<bool> taken(spans.size(), false);
    for (const Overlap& o : overlaps) {
        if (matched[o.shelf] || taken[o.span])
            continue;
        matched[o.shelf] = spans[o.span];
        taken[o.span] = true;
    }
    return matched;
}

// Every shelf of the order fills the span between the uprights at its height, within the outer
// sides, so that none runs through a board, and takes the board thickness; one more than the spans
// at its height (its divider gone) is taken away, for it would lie on the other; the user is told
// of one the user had placed.
void FillSpans(CComposeGroup& composition, const WardrobeInside& in, double thickness, KeptBoardMoves& moves)
{
    std::vector<std::pair<double, std::vector<CGuiGroup*>>> heights;
    for (CGuiGroup* shelf :
         ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot && IsOrderShelf(g); })) {
        const double z = shelf->placement.PositionZ;
        const auto at = std::ranges::find_if(
            heights, [&](const auto& height) { return std::abs(height.first - z) <= kLaidTolerance; });
        if (at == heights.end())
            heights.push_back({z, {shelf}});
        else
            at->second.push_back(shelf);
    }
    std::vector<CGuiGroup*> spare;
    for (const auto& [z, shelves] : heights) {
        // The cells of the room inside at that height: one the user put where the top board now
        // lies is measured under it, not where the uprights end and one span runs across.
        const double across = std::clamp(z + thickness / 2, in.bottom + kLaidTolerance, in.top - kLaidTolerance);
        std::vector<SideBoardSpan> spans;
        for (const SideBoardSpan& span : composition.SpansBetweenSideBoards(across))
            if (span.x >= in.left - kLaidTolerance && span.x + span.width <= in.right + kLaidTolerance)
                spans.push_back(span);
        const std::vector<std::optional<SideBoardSpan>> matched = MatchToSpans(shelves, spans);
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            CGuiGroup& shelf = *shelves[i];
            if (!matched[i]) {
                spare.push_back(&shelf);
                continue;
            }
            shelf.placement.PositionX = matched[i]->x;
            SizeBoard(shelf, matched[i]->width, thickness, RowBoardDepth(shelf, in));
        }
    }
    for (CGuiGroup* shelf : spare) {
        if (!StandsAsLaid(*shelf) && std::ranges::find(moves.removed, kOrderShelfKind) == moves.removed.end())
            moves.removed.emplace_back(kOrderShelfKind);
        composition.DeleteChild(shelf);
    }
}

}  // namespace

void AddDividerRow(CComposeGroup& composition, int count, double thickness)
{
    const WardrobeInside in = InsideOf(composition);
    // The dividers' formulas name these margins: a template without them gets them as its boards
    // stand, or the formulas would fail and leave the dividers at their first height, standing out
    // over the top of a wardrobe made lower.
    const std::pair<const char*, double> margins[] = {
        {"DB", in.bottom}, {"DH", in.drawer}, {"TB", composition.placement.SizeZ - in.top}};
    for (const auto& [nick, value] : margins) {
        double held = 0;
        if (!composition.GetVarValue(nick, held))
            composition.SetVarValue(nick, value);
    }
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    const std::vector<int> perBay = DividersPerBay(bays, count, thickness);
    for (std::size_t bay = 0; bay < bays.size(); ++bay) {
        for (int i = 1; i <= perBay[bay]; ++i) {
            const double x = DividerX(bays[bay], i, perBay[bay], thickness);
            CGuiGroup* divider = composition.AddBoardGroup(kOrderDividerKind, kOrderDividerKind, {x, in.back, DividerBase(in)},
                                                           {thickness, InnerDepth(in), DividerHeight(in)});
            divider->fz = kDividerBaseFormula;
            divider->fsz = kDividerHeightFormula;
            Mark(*divider, static_cast<int>(bay), i, perBay[bay], x);
        }
    }
}

void AddShelfRows(CComposeGroup& composition, int count, double thickness)
{
    const WardrobeInside in = InsideOf(composition);
    for (int i = 1; i <= count; ++i) {
        const double z = ShelfRowZ(in, count, thickness, i);
        const auto added =
            static_cast<std::size_t>(composition.AddShelvesBetweenSideBoards(z, InnerDepth(in), thickness));
        // The row's shelves are the children it appended, in front of the back board.
        for (std::size_t k = composition.ChildCount() - added; k < composition.ChildCount(); ++k) {
            CGuiGroup& shelf = *AsGroup(composition.Child(k));
            shelf.placement.PositionY = in.back;
            Mark(shelf, 0, i, count, z);
        }
    }
}

KeptBoardMoves RelayBoardRows(CComposeGroup& composition)
{
    const double thickness = GroupVarOr(composition, "T", 18);
    const WardrobeInside in = InsideOf(composition);
    KeepOrderMarginsInStep(composition, in);
    // A wardrobe that holds no board with a slot may come from a file saved before boards kept
    // them; in any other, a board without one is the user's.
    if (ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot.has_value(); }).empty()) {
        MarkDividersOfOlderFiles(composition, thickness);
        MarkShelvesOfOlderFiles(composition);
    }
    KeptBoardMoves moves;
    // The shelves take the spans between the dividers where these stand now.
    RelayDividers(composition, in, thickness);
    KeepDividersFree(composition, in, thickness, moves);
    RelayShelfHeights(composition, in, thickness);
    // A shelf the user placed is judged once it has its span at the new size.
    FillSpans(composition, in, thickness, moves);
    KeepShelvesFree(composition, in, thickness, moves);
    FillSpans(composition, in, thickness, moves);
    FitTemplateBoards(composition);
    return moves;
}

}  // namespace lib3d
