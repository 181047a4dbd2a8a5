// A profile bar along x ("hbar"): its length is the width, its section in the y-z plane.
#include "lib3d/cabinet/model/CHbarPart.h"

#include "lib3d/cabinet/model/BarFields.h"
#include "lib3d/cabinet/model/BarSection.h"

namespace lib3d {

// Turns a bar's section, from a file or from its inline outline, into points fitted to SizeY by
// SizeZ, optionally narrowed so that several copies fill one of those sizes. LoadSection settles
// shapecount and rescales the inline outline in place; the hit tests and the shape text then read
// that outline, which holds one unrepeated section.
CHbarPart::CHbarPart()
{
    placement.ClassName = "hbar";
}

std::unique_ptr<CCabinetPart> CHbarPart::Clone() const
{
    auto copy = CloneBase<CHbarPart>();
    copy->sectfile = sectfile;
    copy->shapecount = shapecount;
    copy->countdir = countdir;
    copy->shapewidth = shapewidth;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

// Half the depth, because LoadSection centres its points on y = 0.
Vec3d CHbarPart::GetPivotOffset() const
{
    return {0.0, placement.SizeY / 2, 0.0};
}

std::string CHbarPart::GetParamString() const
{
    return ShapedPartParamHead(placement.SizeX) + "&shape=" + GetShapeText() + "&sectfile=" + sectfile;
}

// The length, SizeX, comes second with a section file and last without one. Only an inline bar
// heeds the rotation, which swaps the first two values: {SizeY, SizeZ, SizeX} becomes {SizeZ,
// SizeY, SizeX}.
std::array<double, 3> CHbarPart::GetGrainSize() const
{
    const ObjectPlacement& p = placement;
    if (!sectfile.empty())
        return {p.SizeZ, p.SizeX, p.SizeY};
    if (material.rotate == 90.0)
        return {p.SizeZ, p.SizeY, p.SizeX};
    return {p.SizeY, p.SizeZ, p.SizeX};
}

bool CHbarPart::IsOnSectionEdge(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && ShapeEdgeHitTest(shapedata, SectionProbe(p.y, p.z));
}

bool CHbarPart::IsInsideSection(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && PointInShape(shapedata, SectionProbe(p.y, p.z));
}

std::string CHbarPart::GetShapeText() const
{
    return lib3d::GetShapeText(shapedata);
}

bool CHbarPart::LoadSection(std::vector<Vec3d>& out)
{
    const ObjectPlacement& p = placement;
    if (p.SizeX <= 0.0 || p.SizeY <= 0.0 || p.SizeZ <= 0.0)
        return false;
    const double a = p.SizeY;
    const double b = p.SizeZ;
    std::vector<Vec3d> raw;
    if (!ReadBarOutline(*this, sectfile, shapedata, a, b, true, raw))
        return false;
    RemoveRepeatedPoints(raw);
    const SectionExtent extent = MeasureSection(raw);
    if (extent.width == 0.0 || extent.height == 0.0)
        return false;
    double s1 = a / extent.width;
    double s2 = b / extent.height;
    // Repeats run only across the section, along y or z; a countdir of 1, the bar's own length,
    // gives a single section.
    if (shapewidth <= 0.0)
        shapecount = 1;
    else if (countdir == 2 || countdir == 3)
        shapecount = SectionRepeatCount(shapewidth, countdir == 2 ? p.SizeY : p.SizeZ);
    else
        shapecount = 1;
    // Shrinks the section so that the copies together fill the size exactly: a depth of 100 with a
    // pitch of 30 gives 3 copies, each 33.3 wide.
    if (countdir == 2)
        s1 /= shapecount;
    else if (countdir == 3)
        s2 /= shapecount;
    // Centred across the depth, so that the bar turns about its middle.
    std::vector<Vec3d> section = ScaleSection(raw, extent, extent.min.x + extent.width / 2, s1, s2);
    // The refinement judges the full a by b proportions, which a repeated copy no longer has.
    if (shapecount == 1)
        RefineLongSection(section, a, b);
    out.clear();
    out.reserve(section.size());
    for (const Vec3d& point : section)
        out.push_back({0.0, point.x, point.y});
    return true;
}

}  // namespace lib3d
