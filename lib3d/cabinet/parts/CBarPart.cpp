// The profile bar, one axis at a time.
#include "lib3d/cabinet/parts/CBarPart.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/BarSection.h"
#include "lib3d/records/NumberText.h"

#include <string_view>

namespace lib3d {
namespace {

constexpr std::string_view kColumnCasing = "柱包边";

// How a bar of an axis lays its section: the box axes (0 x, 1 y, 2 z) the section's u and v
// run along, the grain orders (plain, turned by 90 degrees, from a section file), whether its
// file is also looked for in the library, and whether u is centred.
struct AxisRule {
    int u;
    int v;
    std::array<int, 3> grain;
    std::array<int, 3> turnedGrain;
    std::array<int, 3> fileGrain;
    bool searchLibrary;
    bool centred;
};

const AxisRule& RuleOf(BarAxis axis)
{
    static constexpr AxisRule kRules[] = {
        {1, 2, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}, true, true},    // hbar
        {0, 2, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}, false, false},  // dbar: its file under the program folder only
        {0, 1, {0, 1, 2}, {1, 0, 2}, {0, 2, 1}, true, false},   // vbar
    };
    return kRules[static_cast<int>(axis)];
}

double SizeAlong(const ObjectPlacement& p, int index)
{
    return index == 0 ? p.SizeX : index == 1 ? p.SizeY : p.SizeZ;
}

double CoordinateAlong(const Vec3d& point, int index)
{
    return index == 0 ? point.x : index == 1 ? point.y : point.z;
}

void SetCoordinate(Vec3d& point, int index, double value)
{
    (index == 0 ? point.x : index == 1 ? point.y : point.z) = value;
}

}  // namespace

CBarPart::CBarPart(BarAxis barAxis, const char* className, int countAxis) : countdir(countAxis), axis(barAxis)
{
    placement.ClassName = className;
}

void CBarPart::CopyBarFields(const CBarPart& other)
{
    sectfile = other.sectfile;
    side = other.side;
    shapecount = other.shapecount;
    countdir = other.countdir;
    shapewidth = other.shapewidth;
    shapedata = other.shapedata;
    Offset = other.Offset;
}

Vec3d CBarPart::GetPivotOffset() const
{
    const AxisRule& rule = RuleOf(axis);
    Vec3d pivot{0.0, 0.0, 0.0};
    if (rule.centred)
        SetCoordinate(pivot, rule.u, SizeAlong(placement, rule.u) / 2);
    return pivot;
}

std::string CBarPart::GetParamString() const
{
    // Only a vbar's text carries its side.
    const std::string sideText = axis == BarAxis::Z ? "&side=" + IntToText(side) : std::string();
    return ShapedPartParamHead(placement.SizeX) + sideText + "&shape=" + GetShapeText() + "&sectfile=" + sectfile;
}

std::array<double, 3> CBarPart::GetGrainSize() const
{
    const AxisRule& rule = RuleOf(axis);
    const std::array<int, 3>& order =
        !sectfile.empty() ? rule.fileGrain : material.rotate == 90.0 ? rule.turnedGrain : rule.grain;
    return {SizeAlong(placement, order[0]), SizeAlong(placement, order[1]), SizeAlong(placement, order[2])};
}

bool CBarPart::IsOnSectionEdge(Vec3d p) const
{
    const AxisRule& rule = RuleOf(axis);
    return sectfile.empty() && !shapedata.empty() &&
           ShapeEdgeHitTest(shapedata, SectionProbe(CoordinateAlong(p, rule.u), CoordinateAlong(p, rule.v)));
}

bool CBarPart::IsInsideSection(Vec3d p) const
{
    const AxisRule& rule = RuleOf(axis);
    return sectfile.empty() && !shapedata.empty() &&
           PointInShape(shapedata, SectionProbe(CoordinateAlong(p, rule.u), CoordinateAlong(p, rule.v)));
}

std::string CBarPart::GetShapeText() const
{
    return lib3d::GetShapeText(shapedata);
}

bool CBarPart::LoadSection(std::vector<Vec3d>& out)
{
    const ObjectPlacement& p = placement;
    if (p.SizeX <= 0.0 || p.SizeY <= 0.0 || p.SizeZ <= 0.0)
        return false;
    const AxisRule& rule = RuleOf(axis);
    const double a = SizeAlong(p, rule.u);
    const double b = SizeAlong(p, rule.v);
    std::vector<Vec3d> raw;
    if (!ReadBarOutline(*this, sectfile, shapedata, a, b, rule.searchLibrary, raw))
        return false;
    RemoveRepeatedPoints(raw);
    if (axis == BarAxis::Z) {
        // Section files are drawn with y down; a column casing keeps its drawing as it stands.
        const bool casing = ParentGoodsType(*this) == kColumnCasing;
        const bool flipY = !casing && shapedata.empty();
        const bool flipX = !casing && side == 1;
        for (Vec3d& point : raw) {
            if (flipY)
                point.y = -point.y;
            if (flipX)
                point.x = -point.x;
        }
    } else if (axis == BarAxis::Y && side == 1) {
        for (Vec3d& point : raw)
            point.x = -point.x;
    }
    const SectionExtent extent = MeasureSection(raw);
    if (extent.width == 0.0 || extent.height == 0.0)
        return false;
    double su = a / extent.width;
    double sv = b / extent.height;
    // Repeats run along u or v; a dbar has none (no pitch).
    const bool repeatsAlongU = countdir == rule.u + 1;
    const bool repeatsAlongV = countdir == rule.v + 1;
    shapecount = 1;
    if (shapewidth > 0.0 && (repeatsAlongU || repeatsAlongV))
        shapecount = SectionRepeatCount(shapewidth, repeatsAlongU ? a : b);
    if (repeatsAlongU)
        su /= shapecount;
    else if (repeatsAlongV)
        sv /= shapecount;
    // An hbar is centred across the depth, so that it turns about its middle.
    const double uOrigin = rule.centred ? extent.min.x + extent.width / 2 : extent.min.x;
    std::vector<Vec3d> section = ScaleSection(raw, extent, uOrigin, su, sv);
    if (shapecount == 1)
        RefineLongSection(section, a, b);
    out.clear();
    out.reserve(section.size());
    for (const Vec3d& point : section) {
        Vec3d placed{0.0, 0.0, 0.0};
        SetCoordinate(placed, rule.u, point.x);
        SetCoordinate(placed, rule.v, point.y);
        out.push_back(placed);
    }
    return true;
}

}  // namespace lib3d
