// Dividers and shelf rows of a wardrobe: laid by its build, laid again after its carcass changed.
#include "lib3d/cabinet/realise/WardrobeBoardRows.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"

#include <algorithm>
#include <cmath>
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

// The left face of divider `index` (from 1) of `count` sharing the width into equal bays.
double DividerX(const CComposeGroup& composition, int count, double thickness, int index)
{
    const double cell = (composition.placement.SizeX - (count + 2) * thickness) / (count + 1);
    return index * (cell + thickness);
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

void RelayDividers(CComposeGroup& composition, const RowMargins& m, double thickness)
{
    const std::vector<CGuiGroup*> dividers = ChildrenThat(composition, IsLaidDivider);
    if (dividers.empty())
        return;
    const double step = dividers.front()->placement.PositionX;
    for (std::size_t i = 0; i < dividers.size(); ++i)
        if (std::abs(dividers[i]->placement.PositionX - static_cast<double>(i + 1) * step) > kLaidTolerance)
            return;
    const int count = static_cast<int>(dividers.size());
    for (int i = 0; i < count; ++i) {
        CGuiGroup& divider = *dividers[static_cast<std::size_t>(i)];
        divider.placement.PositionX = DividerX(composition, count, thickness, i + 1);
        divider.placement.PositionY = m.back;
        divider.SetSizeClamped(thickness, DividerHeight(composition, m), RowBoardDepth(divider, composition, m));
    }
}

void RelayShelfRows(CComposeGroup& composition, const RowMargins& m, double thickness)
{
    std::vector<std::vector<CGuiGroup*>> rows;
    for (CGuiGroup* shelf : ChildrenThat(composition, IsLaidShelf)) {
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
    std::vector<std::pair<double, std::vector<SideBoardSpan>>> places;
    for (int i = 0; i < count; ++i) {
        const double z = ShelfRowZ(composition, m, count, thickness, i + 1);
        places.emplace_back(z, composition.SpansBetweenSideBoards(z));
        if (places.back().second.size() != rows[static_cast<std::size_t>(i)].size())
            return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [z, spans] = places[i];
        for (std::size_t j = 0; j < spans.size(); ++j) {
            CGuiGroup& shelf = *rows[i][j];
            ObjectPlacement& p = shelf.placement;
            p.PositionX = spans[j].x;
            p.PositionY = m.back;
            p.PositionZ = z;
            shelf.SetSizeClamped(spans[j].width, thickness, RowBoardDepth(shelf, composition, m));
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
    for (int i = 1; i <= count; ++i) {
        CGuiGroup* divider = composition.AddBoardGroup(
            kRowDivider, kRowDivider, {DividerX(composition, count, thickness, i), m.back, m.bottom + m.drawer},
            {thickness, InnerDepth(composition, m), DividerHeight(composition, m)});
        divider->fz = kDividerBase;
        divider->fsz = kDividerHeight;
    }
}

void AddShelfRows(CComposeGroup& composition, int count, double thickness)
{
    const RowMargins m = RowMarginsOf(composition);
    for (int i = 1; i <= count; ++i)
        (void)composition.AddShelvesBetweenSideBoards(ShelfRowZ(composition, m, count, thickness, i),
                                                      InnerDepth(composition, m), thickness);
}

void RelayBoardRows(CComposeGroup& composition)
{
    const RowMargins m = RowMarginsOf(composition);
    const double thickness = RowVar(composition, "T", 18);
    RelayDividers(composition, m, thickness);
    RelayShelfRows(composition, m, thickness);
}

}  // namespace lib3d
