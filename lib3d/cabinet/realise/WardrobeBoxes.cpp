// Boxes of a wardrobe's boards in its frame and the room its order lays boards in.
#include "lib3d/cabinet/realise/WardrobeBoxes.h"

#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace lib3d {
namespace {

// Gathers the composition's direct child groups that pass `test`; a child that `AsGroup` gives no
// group for is skipped. The pointers are borrowed from the composition, so they hold only as long
// as those children stay in it.
template <typename Test>
std::vector<CGuiGroup*> SortedChildrenThat(const CComposeGroup& composition, Test test)
{
    std::vector<CGuiGroup*> found;
    for (std::size_t i = 0; i < composition.ChildCount(); ++i)
        if (CGuiGroup* group = AsGroup(composition.Child(i)); group && test(*group))
            found.push_back(group);
    // Heights are compared exactly, and x decides only between equal ones. Boards equal in both
    // come in no set order.
    std::ranges::sort(found, {},
                      [](const CGuiGroup* g) { return std::pair(g->placement.PositionZ, g->placement.PositionX); });
    return found;
}

}  // namespace

double GroupVarOr(const CGuiGroup& group, std::string_view nick, double fallback)
{
    // The result is picked by the lookup's answer, so whatever a failed lookup leaves in `value`
    // does not reach the caller.
    double value = fallback;
    return group.GetVarValue(nick, value) ? value : fallback;
}

FrameBox BoxInComposition(const CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    double x = p.PositionX;
    double y = p.PositionY;
    double z = p.PositionZ;
    // The group's place is added only when the group itself stands in a parent; otherwise the box
    // stays in the group's own frame. A part at x 100 and 400 wide, in a group at x 18, spans 118
    // to 518.
    if (const CGuiGroup* group = part.parent; group && group->parent) {
        x += group->placement.PositionX;
        y += group->placement.PositionY;
        z += group->placement.PositionZ;
    }
    return {x, y, z, x + p.SizeX, y + p.SizeY, z + p.SizeZ};
}

FrameBox BoxOfGroup(const CGuiGroup& group)
{
    const ObjectPlacement& p = group.placement;
    return {p.PositionX, p.PositionY, p.PositionZ, p.PositionX + p.SizeX, p.PositionY + p.SizeY, p.PositionZ + p.SizeZ};
}

bool IsBodyUpright(const CCabinetPart& part)
{
    return part.GetThinAxis() == 2 && Contains(part.placement.ObjectName, "侧板");
}

bool BoxesMeet(const FrameBox& a, const FrameBox& b)
{
    // The overlap on an axis is the nearer end less the farther start, negative for boxes apart.
    // Spans 0 to 18 and 17.95 to 400 overlap by 0.05 and do not meet; with a start at 17 the
    // overlap is 1 and they do.
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > kBoardsMeet &&
           std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > kBoardsMeet &&
           std::min(a.z1, b.z1) - std::max(a.z0, b.z0) > kBoardsMeet;
}

bool IsOrderDivider(const CGuiGroup& group)
{
    // The formulas are compared as text, so an equal formula written another way makes the group
    // no order divider. `DividerX` lays across the width, hence no x formula may be present to
    // move the board again.
    return group.GoodsType == kOrderDividerKind && group.placement.ObjectName == kOrderDividerKind && group.GroupType == 2 &&
           group.fx.empty() && group.fz == kDividerBaseFormula && group.fsz == kDividerHeightFormula &&
           group.IsSingleBoardGroup();
}

// Its depth formula is not looked at: behind inset leaves a board gets one (ApplyDoorInset).
bool IsOrderShelf(const CGuiGroup& group)
{
    return group.GoodsType == kOrderShelfKind && group.placement.ObjectName == kOrderShelfKind && group.GroupType == 2 &&
           group.fx.empty() && group.fz.empty() && group.fsx.empty() && group.fsz.empty() &&
           group.IsSingleBoardGroup();
}

bool StandsAsLaid(const CGuiGroup& board)
{
    if (!board.orderSlot)
        return false;
    const OrderedBoardSlot& slot = *board.orderSlot;
    const ObjectPlacement& p = board.placement;
    // A divider is measured along the width and any other kind by its height. A divider's z is not
    // compared, since its formula moves it with DB and DH.
    const double along = board.GoodsType == kOrderDividerKind ? p.PositionX : p.PositionZ;
    return std::abs(along - slot.along) <= kLaidTolerance && std::abs(p.PositionY - slot.back) <= kLaidTolerance;
}

std::vector<CGuiGroup*> OrderDividers(const CComposeGroup& composition)
{
    return SortedChildrenThat(composition, [](const CGuiGroup& g) { return IsOrderDivider(g); });
}

std::vector<CGuiGroup*> OrderShelves(const CComposeGroup& composition)
{
    return SortedChildrenThat(composition, [](const CGuiGroup& g) { return IsOrderShelf(g); });
}

WardrobeInside InsideOf(const CComposeGroup& composition)
{
    const ObjectPlacement& size = composition.placement;
    const double thickness = GroupVarOr(composition, "T", 18);
    WardrobeInside inside;
    // The variables are margins from the outer faces, turned here into positions: a height of 2400
    // with TB 18 puts the top face at 2382. They stand only until a board found in the body
    // replaces them below.
    inside.bottom = GroupVarOr(composition, "DB", 18);
    inside.top = size.SizeZ - GroupVarOr(composition, "TB", 18);
    inside.back = GroupVarOr(composition, "BD", 18);
    inside.front = size.SizeY - GroupVarOr(composition, "GD", 0);
    inside.drawer = GroupVarOr(composition, "DH", 0);
    const std::vector<BodySideBoard> sides = composition.BodySideBoards();
    // Relies on the side boards coming from left to right: the room starts at the first one's
    // right face and ends at the last one's left face. Partitions between them do not narrow it.
    inside.left = sides.size() >= 2 ? sides.front().Right() : thickness;
    inside.right = sides.size() >= 2 ? sides.back().x : size.SizeX - thickness;
    // The body is taken to be the composition's first child, so the order of the children matters
    // here.
    const CGuiGroup* body = composition.ChildCount() > 0 ? AsGroup(composition.Child(0)) : nullptr;
    if (!body)
        return inside;
    if (const CCabinetPart* bottom = body->FindPartByName("底板"))
        inside.bottom = BoxInComposition(*bottom).z1;
    if (const CCabinetPart* top = body->FindPartByName("顶板"))
        inside.top = BoxInComposition(*top).z0;
    if (const CCabinetPart* back = body->FindPartByName("背板"))
        inside.back = BoxInComposition(*back).y1;
    return inside;
}

std::vector<SideBoardSpan> TemplateBays(const CComposeGroup& composition, double thickness)
{
    const std::vector<BodySideBoard> boards = composition.BodySideBoards();
    std::vector<SideBoardSpan> bays;
    // Each bay runs from one board's right face to the next one's left. Boards at 0 to 18, 600 to
    // 618 and 1182 to 1200 give bays at 18, 582 wide, and at 618, 564 wide.
    for (std::size_t i = 1; i < boards.size(); ++i)
        bays.push_back({boards[i - 1].Right(), boards[i].x - boards[i - 1].Right()});
    if (bays.empty())
        bays.push_back({thickness, composition.placement.SizeX - 2 * thickness});
    return bays;
}

double DividerX(const SideBoardSpan& bay, int index, int count, double thickness)
{
    // Two 18 thick dividers in a bay at 18, 1164 wide, leave cells of (1164 - 36) / 3 = 376, so
    // they start at 394 and 788 and the last cell ends at 1182.
    const double cell = (bay.width - count * thickness) / (count + 1);
    return bay.x + index * cell + (index - 1) * thickness;
}

double ShelfRowZ(const WardrobeInside& inside, int count, double thickness, int index)
{
    const double base = inside.bottom + inside.drawer;
    // With the inner height from 18 to 2382 and no drawer, three 18 thick rows leave gaps of (2364
    // - 54) / 4 = 577.5; the first two lie at 595.5 and 1191.
    const double gap = (inside.top - base - count * thickness) / (count + 1);
    return base + index * gap + (index - 1) * thickness;
}

std::optional<double> NearestFreeStart(double wanted, double size, double low, double high,
                                       std::vector<std::pair<double, double>> taken)
{
    // Boards may touch: a gap as long as the board holds it.
    constexpr double kFit = 1e-6;
    // Sorting by start lets one sweep find the gaps, with `from` as the farthest end passed so
    // far. For size 18, wanted 500, within 18 to 1182, and 490 to 508 and 700 to 718 taken, the
    // gaps offer 472, 508 and 718, and 508 wins.
    std::ranges::sort(taken);
    std::optional<double> best;
    double from = low;
    const auto consider = [&](double gapStart, double gapEnd) {
        if (gapEnd - gapStart + kFit < size)
            return;
        const double start = std::clamp(wanted, gapStart, gapEnd - size);
        // The comparison is strict, so of two equally near starts the lower one stays.
        if (!best || std::abs(start - wanted) < std::abs(*best - wanted))
            best = start;
    };
    for (const auto& [start, end] : taken) {
        // A range ending at or before `from` is already covered, or lies below `low`, and must not
        // pull `from` back.
        if (end <= from)
            continue;
        consider(from, std::min(start, high));
        from = std::max(from, end);
        if (from >= high)
            break;
    }
    // The room after the last range, or the whole of it when nothing is taken. If the sweep
    // reached `high`, no length is left here for a board.
    consider(from, high);
    return best;
}

}  // namespace lib3d
