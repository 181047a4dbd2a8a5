// Geometry of a part's box: reference point, frames, overlap, fitting into free space, thin
// axis and production sizes.
#include "lib3d/cabinet/parts/CCabinetPart.h"

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/records/TextMatch.h"

#include <algorithm>
#include <cmath>

namespace lib3d {
namespace {

// Works out a part's box: converts points between the part's frame and the world, tests two boxes
// for overlap, stretches a part into the free space around it and finds the axis a board is thin
// along. GetThinAxis steers much of this: it picks the axes FitToSpace may stretch in mode 0 and
// the order in which GetGrainSize and GetBoardSize list the dimensions. AxisFit ties one axis of
// the part to the gap found for it; size, position and both formulas are references, so FitAxis
// writes straight into the part.
struct AxisFit {
    double& size;
    double& position;
    std::string& positionFormula;
    std::string& sizeFormula;
    double low;
    double span;
};

// A formula survives a fit that moves its value by 1 mm or less, unless told to go anyway.
void FitAxis(const AxisFit& axis, bool clearFormulas)
{
    // Both tests need the old values, so they come before the overwrite. Moving from 100 to 100.8
    // keeps the position formula; growing from 500 to 502 drops the size formula.
    if (clearFormulas || std::fabs(axis.position - axis.low) > 1.0)
        axis.positionFormula.clear();
    if (clearFormulas || std::fabs(axis.size - axis.span) > 1.0)
        axis.sizeFormula.clear();
    axis.size = axis.span;
    axis.position = axis.low;
}

}  // namespace

// Zero means the box's own origin is the reference point; kinds with a centred outline override
// this.
Vec3d CCabinetPart::GetPivotOffset() const
{
    return {};
}

Vec3d CCabinetPart::LocalToWorld(const Vec3d& point) const
{
    return PartPointToWorld(*this, point);
}

Vec3d CCabinetPart::WorldToLocal(const Vec3d& point) const
{
    return WorldPointToPart(*this, point);
}

Vec3d CCabinetPart::GetWorldCenter() const
{
    return LocalToWorld({placement.SizeX / 2, placement.SizeY / 2, placement.SizeZ / 2});
}

// The comparisons are strict, so boxes that merely share a face do not count: one ending at x =
// 600 and one starting there are not touching. Parts without a common grandparent answer false.
bool CCabinetPart::IsTouching(const CCabinetPart& other) const
{
    const CGuiGroup* frame = parent ? parent->parent : nullptr;
    if (!frame || !other.parent || other.parent->parent != frame)
        return false;
    // Both boxes in the common grandparent's frame, each axis ordered into min and max.
    auto box = [frame](const CCabinetPart& part) {
        const Vec3d a = frame->WorldToLocal(part.LocalToWorld({}));
        const Vec3d b = frame->WorldToLocal(
            part.LocalToWorld({part.placement.SizeX, part.placement.SizeY, part.placement.SizeZ}));
        return std::array<std::pair<double, double>, 3>{{{std::min(a.x, b.x), std::max(a.x, b.x)},
                                                         {std::min(a.y, b.y), std::max(a.y, b.y)},
                                                         {std::min(a.z, b.z), std::max(a.z, b.z)}}};
    };
    const auto mine = box(*this);
    const auto theirs = box(other);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (!(mine[axis].first < theirs[axis].second && mine[axis].second > theirs[axis].first))
            return false;
    }
    return true;
}

void CCabinetPart::FitToSpace(int mode)
{
    std::vector<double> limits;
    if (ProbeSpace(limits) < 6 || limits.size() < 6)
        return;
    ObjectPlacement& p = placement;
    // The z limits come top first, unlike x and y: limits[0] = 2000 and limits[1] = 100 give a low
    // of 100 and a span of 1900.
    const AxisFit x{p.SizeX, p.PositionX, fx, fsx, limits[2], limits[3] - limits[2]};
    const AxisFit y{p.SizeY, p.PositionY, fy, fsy, limits[4], limits[5] - limits[4]};
    const AxisFit z{p.SizeZ, p.PositionZ, fz, fsz, limits[1], limits[0] - limits[1]};
    const bool canX = x.span > 0 && AlignX != -1;
    const bool canY = y.span > 0 && AlignY != -1;
    const bool canZ = z.span > 0 && AlignZ != -1;
    switch (mode) {
    // Modes 1 to 3 fit a single axis on request and drop its formulas even if the values barely
    // change.
    case 1:
        if (canX)
            FitAxis(x, true);
        return;
    case 2:
        if (canY)
            FitAxis(y, true);
        return;
    case 3:
        if (canZ)
            FitAxis(z, true);
        return;
    case 0:
        break;
    default:
        return;
    }
    // Mode 0 stretches only axes in the board's plane, never its thickness. Depth needs AlignY ==
    // 1 here, whereas width needs only AlignX other than -1.
    switch (GetThinAxis()) {
    case 1:  // standing across the depth: a back or front panel
        if (canX)
            FitAxis(x, false);
        if (canZ && (AlignZ == 1 || Contains(p.ObjectName, "背板")))
            FitAxis(z, false);
        break;
    case 2:  // a side board
        if (canZ)
            FitAxis(z, false);
        if (y.span > 0 && AlignY == 1)
            FitAxis(y, false);
        break;
    case 3:  // a shelf
        if (canX)
            FitAxis(x, false);
        if (y.span > 0 && AlignY == 1)
            FitAxis(y, false);
        break;
    default:
        break;
    }
}

bool CCabinetPart::IsSingleChildBoard() const
{
    const std::string& kind = placement.ClassName;
    // A model counts as a board only with "板" in its name; lofts never do.
    if ((kind == "model" && !Contains(placement.ObjectName, "板")) || kind == "loft" || kind == "loftframe")
        return false;
    return parent && parent->GoodsType != "衣通" && parent->ChildCount() == 1;
}

int CCabinetPart::GetThinAxis() const
{
    const double x = placement.SizeX;
    const double y = placement.SizeY;
    const double z = placement.SizeZ;
    if (z > y && x > y)
        return 1;
    if (z > x && y > x)
        return 2;
    if (x > z && y > z)
        return 3;
    // Reached only when x equals y, as an unequal pair was settled above: an 18 x 18 x 2000
    // upright answers 3, while the same bar lying along x or y answers 0.
    if (z > x && z > y)
        return 3;
    return 0;
}

std::array<double, 3> CCabinetPart::GetGrainSize() const
{
    const double x = placement.SizeX;
    const double y = placement.SizeY;
    const double z = placement.SizeZ;
    std::array<double, 3> size;
    switch (GetThinAxis()) {
    case 1:
        size = {x, z, y};
        break;
    case 3:
        size = {x, y, z};
        break;
    default:  // x thin, or none
        size = {y, z, x};
        break;
    }
    // Swaps the two face dimensions and leaves the thickness last: a shelf of 800 x 400 x 18 gives
    // {800, 400, 18}, or {400, 800, 18} when rotated.
    if (material.rotate == 90.0)
        std::swap(size[0], size[1]);
    return size;
}

// Ignores the material's rotation, and a shelf lists y before x, the reverse of GetGrainSize.
std::array<double, 3> CCabinetPart::GetBoardSize() const
{
    const double x = placement.SizeX;
    const double y = placement.SizeY;
    const double z = placement.SizeZ;
    switch (GetThinAxis()) {
    case 1:
        return {x, z, y};
    case 3:
        return {y, x, z};
    default:
        return {y, z, x};
    }
}

}  // namespace lib3d
