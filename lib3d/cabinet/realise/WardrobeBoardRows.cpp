// Dividers and shelf rows of a wardrobe: laid by its order, laid again after its carcass changed.
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {
namespace {

constexpr std::string_view kRowDivider = "中竖板";
constexpr std::string_view kRowShelf = "层板";
// A divider's height formulas: it follows a later height by itself.
constexpr std::string_view kDividerBase = "DB+DH";
constexpr std::string_view kDividerHeight = "H-DB-DH-TB";
// Places are evaluated numbers: a board this close (mm) to where the rule puts it stands there.
constexpr double kLaidTolerance = 0.5;

double RowVar(const CGuiGroup& group, std::string_view nick, double fallback)
{
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

// The variables the dividers and shelves stand between: back, bottom, top, drawer and gap.
struct RowMargins {
    double back, bottom, top, drawer, gap;
};
RowMargins RowMarginsOf(const CComposeGroup& composition)
{
    return {RowVar(composition, "BD", 18), RowVar(composition, "DB", 18), RowVar(composition, "TB", 18),
            RowVar(composition, "DH", 0), RowVar(composition, "GD", 0)};
}

// The bays the template leaves: between neighbouring side boards of its body; a body without
// two of them leaves the width inside sides `thickness` thick.
std::vector<SideBoardSpan> TemplateBays(const CComposeGroup& composition, double thickness)
{
    const std::vector<BodySideBoard> boards = composition.BodySideBoards();
    std::vector<SideBoardSpan> bays;
    for (std::size_t i = 1; i < boards.size(); ++i)
        bays.push_back({boards[i - 1].Right(), boards[i].x - boards[i - 1].Right()});
    if (bays.empty())
        bays.push_back({thickness, composition.placement.SizeX - 2 * thickness});
    return bays;
}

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

// The left face of divider `index` (from 1) of the `count` sharing the bay into equal cells.
double DividerX(const SideBoardSpan& bay, int index, int count, double thickness)
{
    const double cell = (bay.width - count * thickness) / (count + 1);
    return bay.x + index * cell + (index - 1) * thickness;
}

double DividerHeight(const CComposeGroup& composition, const RowMargins& m)
{
    return composition.placement.SizeZ - m.bottom - m.drawer - m.top;
}

double InnerDepth(const CComposeGroup& composition, const RowMargins& m)
{
    return composition.placement.SizeY - m.back - m.gap;
}

// The underside of shelf row `index` (from 1) of `count` at equal gaps over the inner height.
double ShelfRowZ(const CComposeGroup& composition, const RowMargins& m, int count, double thickness, int index)
{
    const double base = m.bottom + m.drawer;
    const double gap = (composition.placement.SizeZ - m.top - base - count * thickness) / (count + 1);
    return base + index * gap + (index - 1) * thickness;
}

// A board behind inset leaves keeps the depth its formula gives.
double RowBoardDepth(const CGuiGroup& board, const CComposeGroup& composition, const RowMargins& m)
{
    return board.fsy.empty() ? InnerDepth(composition, m) : board.placement.SizeY;
}

bool IsLaidDivider(const CGuiGroup& group)
{
    return group.GoodsType == kRowDivider && group.placement.ObjectName == kRowDivider && group.GroupType == 2 &&
           group.fx.empty() && group.fz == kDividerBase && group.fsz == kDividerHeight && group.IsSingleBoardGroup();
}

// Its depth formula is not looked at: behind inset leaves a board gets one (ApplyDoorInset).
bool IsLaidShelf(const CGuiGroup& group)
{
    return group.GoodsType == kRowShelf && group.placement.ObjectName == kRowShelf && group.GroupType == 2 &&
           group.fx.empty() && group.fz.empty() && group.fsx.empty() && group.fsz.empty() &&
           group.IsSingleBoardGroup();
}

// The board group's size, and its board at the group's origin: the width pass of a composition's
// variables (UpdateWidths) sets a board at the middle of its width, where it would stand half
// in its neighbour.
void SizeBoard(CGuiGroup& board, double width, double height, double depth)
{
    board.SetSizeClamped(width, height, depth);
    board.Child(0)->placement.PositionX = 0;
}

// A board of the order still where its rule last laid it: `along` is its x or z.
bool StandsAsLaid(const CGuiGroup& board, double along)
{
    const OrderedBoardSlot& slot = *board.orderSlot;
    return std::abs(along - slot.along) <= kLaidTolerance &&
           std::abs(board.placement.PositionY - slot.back) <= kLaidTolerance;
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

// Files saved before the boards kept their slots: a row of dividers at equal steps from the
// left side is the order's, as it was always taken to be; each is in the bay it stands in, or
// the nearest.
void MarkDividersOfOlderFiles(const CComposeGroup& composition, double thickness)
{
    const std::vector<CGuiGroup*> dividers =
        ChildrenThat(composition, [](const CGuiGroup& g) { return !g.orderSlot && IsLaidDivider(g); });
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

// Likewise shelf rows at equal gaps over the bottom margin.
void MarkShelvesOfOlderFiles(const CComposeGroup& composition, const RowMargins& m)
{
    std::vector<std::vector<CGuiGroup*>> rows;
    for (CGuiGroup* shelf :
         ChildrenThat(composition, [](const CGuiGroup& g) { return !g.orderSlot && IsLaidShelf(g); })) {
        const double z = shelf->placement.PositionZ;
        if (rows.empty() || std::abs(z - rows.back().front()->placement.PositionZ) > kLaidTolerance)
            rows.emplace_back();
        rows.back().push_back(shelf);
    }
    if (rows.empty())
        return;
    const ObjectPlacement& first = rows.front().front()->placement;
    const double base = m.bottom + m.drawer;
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
// it is now; one the user placed stays. Either takes the board thickness and inner depth.
void RelayDividers(const CComposeGroup& composition, const RowMargins& m, double thickness)
{
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    for (CGuiGroup* divider :
         ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot && IsLaidDivider(g); })) {
        ObjectPlacement& p = divider->placement;
        OrderedBoardSlot& slot = *divider->orderSlot;
        const auto bay = static_cast<std::size_t>(slot.bay);
        if (bay < bays.size() && StandsAsLaid(*divider, p.PositionX)) {
            p.PositionX = DividerX(bays[bay], slot.index, slot.count, thickness);
            p.PositionY = m.back;
            slot.along = p.PositionX;
            slot.back = p.PositionY;
        }
        SizeBoard(*divider, thickness, DividerHeight(composition, m), RowBoardDepth(*divider, composition, m));
    }
}

// Each shelf to the span it overlaps most, one shelf to a span, the largest overlaps first;
// answers the span of each shelf, or none for one over no span left.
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
            const double length = std::min(p.PositionX + p.SizeX, spans[j].x + spans[j].width) -
                                  std::max(p.PositionX, spans[j].x);
            if (length > 0)
                overlaps.push_back({length, i, j});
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

// A shelf of the order still standing as laid goes to its row's height for the new size; one
// the user placed keeps its height and depth. Either fills the span between the uprights at its
// height, so that no shelf runs through a board, and takes the board thickness; one left without
// a span keeps its width.
void RelayShelves(const CComposeGroup& composition, const RowMargins& m, double thickness)
{
    // The shelves by the height they are to stand at.
    std::vector<std::pair<double, std::vector<CGuiGroup*>>> heights;
    for (CGuiGroup* shelf :
         ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot && IsLaidShelf(g); })) {
        ObjectPlacement& p = shelf->placement;
        if (StandsAsLaid(*shelf, p.PositionZ)) {
            OrderedBoardSlot& slot = *shelf->orderSlot;
            p.PositionZ = ShelfRowZ(composition, m, slot.count, thickness, slot.index);
            p.PositionY = m.back;
            slot.along = p.PositionZ;
            slot.back = p.PositionY;
        }
        const auto at = std::ranges::find_if(
            heights, [&](const auto& height) { return std::abs(height.first - p.PositionZ) <= kLaidTolerance; });
        if (at == heights.end())
            heights.push_back({p.PositionZ, {shelf}});
        else
            at->second.push_back(shelf);
    }
    for (const auto& [z, shelves] : heights) {
        const std::vector<std::optional<SideBoardSpan>> spans =
            MatchToSpans(shelves, composition.SpansBetweenSideBoards(z));
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            CGuiGroup& shelf = *shelves[i];
            if (spans[i])
                shelf.placement.PositionX = spans[i]->x;
            const double width = spans[i] ? spans[i]->width : shelf.placement.SizeX;
            SizeBoard(shelf, width, thickness, RowBoardDepth(shelf, composition, m));
        }
    }
}

}  // namespace

void AddDividerRow(CComposeGroup& composition, int count, double thickness)
{
    const RowMargins m = RowMarginsOf(composition);
    // The dividers' formulas name these margins: a template without them gets them with the values
    // read, or the formulas would fail and leave the dividers at their first height, standing out
    // over the top of a wardrobe made lower.
    for (const auto& [nick, value] : {std::pair{"DB", m.bottom}, {"DH", m.drawer}, {"TB", m.top}}) {
        double held = 0;
        if (!composition.GetVarValue(nick, held))
            composition.SetVarValue(nick, value);
    }
    const std::vector<SideBoardSpan> bays = TemplateBays(composition, thickness);
    const std::vector<int> perBay = DividersPerBay(bays, count, thickness);
    for (std::size_t bay = 0; bay < bays.size(); ++bay) {
        for (int i = 1; i <= perBay[bay]; ++i) {
            const double x = DividerX(bays[bay], i, perBay[bay], thickness);
            CGuiGroup* divider =
                composition.AddBoardGroup(kRowDivider, kRowDivider, {x, m.back, m.bottom + m.drawer},
                                          {thickness, InnerDepth(composition, m), DividerHeight(composition, m)});
            divider->fz = kDividerBase;
            divider->fsz = kDividerHeight;
            Mark(*divider, static_cast<int>(bay), i, perBay[bay], x);
        }
    }
}

void AddShelfRows(CComposeGroup& composition, int count, double thickness)
{
    const RowMargins m = RowMarginsOf(composition);
    for (int i = 1; i <= count; ++i) {
        const double z = ShelfRowZ(composition, m, count, thickness, i);
        const auto added = static_cast<std::size_t>(
            composition.AddShelvesBetweenSideBoards(z, InnerDepth(composition, m), thickness));
        // The row's shelves are the children it appended.
        for (std::size_t k = composition.ChildCount() - added; k < composition.ChildCount(); ++k)
            Mark(*AsGroup(composition.Child(k)), 0, i, count, z);
    }
}

void RelayBoardRows(CComposeGroup& composition)
{
    const RowMargins m = RowMarginsOf(composition);
    const double thickness = RowVar(composition, "T", 18);
    // A wardrobe that holds no board with a slot may come from a file saved before boards kept
    // them; in any other, a board without one is the user's.
    if (ChildrenThat(composition, [](const CGuiGroup& g) { return g.orderSlot.has_value(); }).empty()) {
        MarkDividersOfOlderFiles(composition, thickness);
        MarkShelvesOfOlderFiles(composition, m);
    }
    // The shelves take the spans between the dividers where these stand now.
    RelayDividers(composition, m, thickness);
    RelayShelves(composition, m, thickness);
}

}  // namespace lib3d
