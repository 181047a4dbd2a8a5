// The inner fittings of a drawer: the dividers of a grid rack and the tubes of a trouser rack,
// spread over the room the rails leave inside the box.
#include "lib3d/cabinet/groups/CDrawerUnit.h"

#include "lib3d/records/TextMatch.h"

#include <cmath>
#include <string_view>

namespace lib3d {
namespace {

// Spreads a drawer's inner fittings evenly over the room left between rails and box walls. Each
// layout collects its parts by name, works out how many the inner size calls for, lets
// FitPartCount delete or clone parts to reach that number, and then writes positions and clears
// the matching formulas. The first part found serves as the pattern for copies and for centring,
// so a layout needs at least one to start from. The rail must be chosen beforehand, because its
// width and type enter the sums.
constexpr double kTrouserTubePitch = 64.0;
constexpr double kDrawerSupportBoardWidth = 80.0;

// Sides and back of the box beside the rails.
constexpr double kDrawerBoxWalls = 36.0;

int DrawerRackPartsNamed(const CGuiGroup& group, std::string_view name, int thinAxis, std::vector<CCabinetPart*>& parts)
{
    parts.clear();
    for (std::size_t i = 0; i < group.ChildCount(); ++i) {
        CCabinetPart* part = group.Child(i);
        // The name must match in full, and the thin axis keeps out a part of the same name that
        // lies another way.
        if (part->placement.ObjectName == name && part->GetThinAxis() == thinAxis)
            parts.push_back(part);
    }
    return static_cast<int>(parts.size());
}

std::size_t GridRackColumnCount(double inner)
{
    // Counts dividers, not cells: 2 dividers make 3 columns. A limit belongs to the smaller count,
    // so 500 gives 2 and 501 gives 3.
    return inner <= 500 ? 2 : inner <= 600 ? 3 : 4;
}

std::size_t GridRackRowCount(double inner)
{
    return inner <= 350 ? 1 : inner <= 700 ? 2 : 3;
}

// Thin along z; a board hidden at width 0 is judged by its other two sizes, so that it can be
// shown again.
bool IsDrawerSupportBoard(const CCabinetPart& part)
{
    if (!Contains(part.placement.ObjectName, "支撑板"))
        return false;
    const ObjectPlacement& p = part.placement;
    return part.GetThinAxis() == 3 || (p.SizeX == 0 && p.SizeZ > 0 && p.SizeZ < p.SizeY);
}

}  // namespace

int CDrawerUnit::CollectWidthDividers(std::vector<CCabinetPart*>& dividers) const
{
    return DrawerRackPartsNamed(*this, "格子架竖隔板", 2, dividers);
}

int CDrawerUnit::CollectDepthDividers(std::vector<CCabinetPart*>& dividers) const
{
    return DrawerRackPartsNamed(*this, "格子架横隔板", 1, dividers);
}

int CDrawerUnit::CollectTubes(std::vector<CCabinetPart*>& tubes) const
{
    tubes.clear();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart* part = Child(i);
        if (part->placement.ObjectName == "钢管" || part->placement.ObjectName == "裤管")
            tubes.push_back(part);
    }
    return static_cast<int>(tubes.size());
}

int CDrawerUnit::ShowSupportBoards(bool show)
{
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        CCabinetPart* part = Child(i);
        // Only the width changes; the board stays a child, so it can be shown again later.
        if (IsDrawerSupportBoard(*part))
            part->placement.SizeX = show ? kDrawerSupportBoardWidth : 0.0;
    }
    return 1;
}

void CDrawerUnit::FitPartCount(std::vector<CCabinetPart*>& parts, std::size_t wanted)
{
    while (parts.size() > wanted) {
        // Surplus goes from the back, which keeps the first part as the pattern; the child is
        // deleted while the list still holds its pointer.
        DeleteChild(parts.back());
        parts.pop_back();
    }
    // An empty list has nothing to clone and is left as it is.
    while (!parts.empty() && parts.size() < wanted) {
        // A copy the scene refuses is gone: stop rather than try again for ever.
        CCabinetPart* added = AddChildToScene(parts.front()->Clone());
        if (!added)
            break;
        parts.push_back(added);
    }
}

bool CDrawerUnit::LayoutGridRack()
{
    if (!IsGridRack())
        return false;
    std::vector<CCabinetPart*> across;
    std::vector<CCabinetPart*> along;
    if (CollectWidthDividers(across) == 0 || CollectDepthDividers(along) == 0)
        return false;
    const ObjectPlacement& p = placement;
    // A width of 564 with rails 13 wide leaves 564 - 26 - 36 = 502, which calls for 3 dividers.
    const double innerWidth = p.SizeX - 2 * Rail.width - kDrawerBoxWalls;
    const double innerDepth = p.SizeY - kDrawerBoxWalls;
    const std::size_t columns = GridRackColumnCount(innerWidth);
    const std::size_t rows = GridRackRowCount(innerDepth);

    FitPartCount(across, columns);
    // Shifts from inner room to drawer and from centre line to edge: with 502 inside 564 and
    // dividers 18 thick, 31 - 9 = 22. The first of 3 then stands at 125.5 + 22 = 147.5. At least
    // one divider is left here, so front() is valid.
    const double offsetX = (p.SizeX - innerWidth) / 2 - across.front()->placement.SizeX / 2;
    for (std::size_t i = 0; i < across.size(); ++i) {
        across[i]->placement.PositionX =
            static_cast<double>(i + 1) * innerWidth / static_cast<double>(columns + 1) + offsetX;
        // A remaining formula would put the old position back at the next evaluation.
        across[i]->fx.clear();
    }
    FitPartCount(along, rows);
    const double offsetY = (p.SizeY - innerDepth) / 2 - along.front()->placement.SizeY / 2;
    for (std::size_t i = 0; i < along.size(); ++i) {
        along[i]->placement.PositionY =
            static_cast<double>(i + 1) * innerDepth / static_cast<double>(rows + 1) + offsetY;
        along[i]->fy.clear();
    }
    return true;
}

bool CDrawerUnit::LayoutTrouserRack()
{
    if (!IsTrouserRack())
        return false;
    std::vector<CCabinetPart*> tubes;
    if (CollectTubes(tubes) == 0)
        return false;
    const double inner = placement.SizeX - 2 * Rail.width - kDrawerBoxWalls;
    const bool bottomMount = Rail.type == 2;
    // A bottom-mount rail gives up 100 more, since the support boards are shown with it.
    const double usable = inner - (bottomMount ? 200.0 : 100.0);
    (void)ShowSupportBoards(bottomMount);
    // An inner width of 502 on a bottom-mount rail leaves 302, so 4 pitches and 5 tubes; on
    // another rail 402 gives 6 pitches and 7 tubes.
    const double pitches = std::trunc(usable / kTrouserTubePitch);
    // Too narrow for one tube: none stays, rather than a negative count.
    if (pitches < 0) {
        FitPartCount(tubes, 0);
        return true;
    }
    FitPartCount(tubes, static_cast<std::size_t>(pitches) + 1);
    // Centres the whole row on the drawer: 4 pitches span 256, so in 564 the first centre line is
    // at 154, less half a tube.
    const double start = (placement.SizeX - kTrouserTubePitch * pitches) / 2 - tubes.front()->placement.SizeX / 2;
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        tubes[i]->placement.PositionX = start + kTrouserTubePitch * static_cast<double>(i);
        tubes[i]->fx.clear();
    }
    return true;
}

}  // namespace lib3d
