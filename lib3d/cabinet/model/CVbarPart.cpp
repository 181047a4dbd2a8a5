// A profile bar along z ("vbar"): its length is the height, its section in the x-y plane.
#include "lib3d/cabinet/model/CVbarPart.h"

#include "lib3d/cabinet/model/BarFields.h"
#include "lib3d/cabinet/model/BarSection.h"
#include "lib3d/records/NumberText.h"

#include <string_view>

namespace lib3d {
namespace {

// Turns a bar's section, from a file or from its inline outline, into points fitted to SizeX by
// SizeY, optionally narrowed so that several copies fill one of those sizes. The goods type of the
// parent group matters: under a column casing neither axis is flipped. LoadSection settles
// shapecount and rescales the inline outline in place, and the hit tests and texts read what it
// left.
constexpr std::string_view kColumnCasing = "柱包边";

}  // namespace

CVbarPart::CVbarPart()
{
    placement.ClassName = "vbar";
}

std::unique_ptr<CCabinetPart> CVbarPart::Clone() const
{
    auto copy = CloneBase<CVbarPart>();
    copy->sectfile = sectfile;
    copy->side = side;
    copy->shapecount = shapecount;
    copy->countdir = countdir;
    copy->shapewidth = shapewidth;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

std::string CVbarPart::GetParamString() const
{
    return ShapedPartParamHead(placement.SizeX) + "&side=" + IntToText(side) + "&shape=" + GetShapeText() +
           "&sectfile=" + sectfile;
}

// The length, SizeZ, comes second with a section file and last without one. An inline bar of 40 by
// 20 by 700 gives {40, 20, 700}, or {20, 40, 700} at a rotation of exactly 90; with a file it
// gives {40, 700, 20} whatever the rotation.
std::array<double, 3> CVbarPart::GetGrainSize() const
{
    const ObjectPlacement& p = placement;
    if (!sectfile.empty())
        return {p.SizeX, p.SizeZ, p.SizeY};
    if (material.rotate == 90.0)
        return {p.SizeY, p.SizeX, p.SizeZ};
    return {p.SizeX, p.SizeY, p.SizeZ};
}

bool CVbarPart::IsOnSectionEdge(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && ShapeEdgeHitTest(shapedata, SectionProbe(p.x, p.y));
}

bool CVbarPart::IsInsideSection(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && PointInShape(shapedata, SectionProbe(p.x, p.y));
}

std::string CVbarPart::GetShapeText() const
{
    return lib3d::GetShapeText(shapedata);
}

bool CVbarPart::LoadSection(std::vector<Vec3d>& out)
{
    const ObjectPlacement& p = placement;
    if (p.SizeX <= 0.0 || p.SizeY <= 0.0 || p.SizeZ <= 0.0)
        return false;
    const double a = p.SizeX;
    const double b = p.SizeY;
    std::vector<Vec3d> raw;
    if (!ReadBarOutline(*this, sectfile, shapedata, a, b, true, raw))
        return false;
    RemoveRepeatedPoints(raw);
    // Section files are drawn with y down; a column casing keeps its drawing as it stands.
    const bool casing = ParentGoodsType(*this) == kColumnCasing;
    const bool flipY = !casing && shapedata.empty();
    const bool flipX = !casing && side == 1;
    // Flips come before the measuring because they move the minimum corner. An x range of 0 to 30
    // becomes -30 to 0, and ScaleSection subtracts the new minimum of -30 to bring it back to 0 to
    // 30.
    for (Vec3d& point : raw) {
        if (flipY)
            point.y = -point.y;
        if (flipX)
            point.x = -point.x;
    }
    const SectionExtent extent = MeasureSection(raw);
    if (extent.width == 0.0 || extent.height == 0.0)
        return false;
    double s1 = a / extent.width;
    double s2 = b / extent.height;
    // Repeats run along x or y only; other directions, or no pitch, reset shapecount to 1, so a
    // value set beforehand does not survive.
    if (shapewidth <= 0.0)
        shapecount = 1;
    else if (countdir == 1 || countdir == 2)
        shapecount = SectionRepeatCount(shapewidth, countdir == 1 ? p.SizeX : p.SizeY);
    else
        shapecount = 1;
    // One copy takes its share of the size: a width of 90 with a pitch of 30 gives 3 copies, each
    // scaled to 30.
    if (countdir == 1)
        s1 /= shapecount;
    else if (countdir == 2)
        s2 /= shapecount;
    // Assigned only after the last failure exit, so a false return leaves the caller's points
    // alone.
    out = ScaleSection(raw, extent, extent.min.x, s1, s2);
    // Skipped for repeats, since a and b describe the whole bar and not one copy.
    if (shapecount == 1)
        RefineLongSection(out, a, b);
    return true;
}

}  // namespace lib3d
