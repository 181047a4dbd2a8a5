// A profile bar along y ("dbar"): its length is the depth, its section in the x-z plane.
#include "lib3d/cabinet/model/CDbarPart.h"

#include "lib3d/cabinet/model/BarFields.h"
#include "lib3d/cabinet/model/BarSection.h"

namespace lib3d {

// Turns a bar's section, from a file or from its inline outline, into points fitted to SizeX by
// SizeZ. A section file takes precedence: the inline outline is then neither read nor rescaled,
// and both hit tests answer false. LoadSection fits the inline outline in place, so the hit tests
// and the shape text reflect its latest run.
CDbarPart::CDbarPart()
{
    placement.ClassName = "dbar";
}

std::unique_ptr<CCabinetPart> CDbarPart::Clone() const
{
    auto copy = CloneBase<CDbarPart>();
    copy->sectfile = sectfile;
    copy->side = side;
    copy->shapedata = shapedata;
    copy->Offset = Offset;
    return copy;
}

std::string CDbarPart::GetParamString() const
{
    return ShapedPartParamHead(placement.SizeX) + "&shape=" + GetShapeText() + "&sectfile=" + sectfile;
}

// The length, SizeY, comes second with a section file and last without one. A bar of 40 by 600 by
// 20 gives {20, 600, 40} with a file, {40, 20, 600} inline and {20, 40, 600} inline with a
// rotation of exactly 90.
std::array<double, 3> CDbarPart::GetGrainSize() const
{
    const ObjectPlacement& p = placement;
    if (!sectfile.empty())
        return {p.SizeZ, p.SizeY, p.SizeX};
    if (material.rotate == 90.0)
        return {p.SizeZ, p.SizeX, p.SizeY};
    return {p.SizeX, p.SizeZ, p.SizeY};
}

bool CDbarPart::IsOnSectionEdge(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && ShapeEdgeHitTest(shapedata, SectionProbe(p.x, p.z));
}

bool CDbarPart::IsInsideSection(Vec3d p) const
{
    return sectfile.empty() && !shapedata.empty() && PointInShape(shapedata, SectionProbe(p.x, p.z));
}

std::string CDbarPart::GetShapeText() const
{
    return lib3d::GetShapeText(shapedata);
}

bool CDbarPart::LoadSection(std::vector<Vec3d>& out)
{
    const ObjectPlacement& p = placement;
    if (p.SizeX <= 0.0 || p.SizeY <= 0.0 || p.SizeZ <= 0.0)
        return false;
    const double a = p.SizeX;
    const double b = p.SizeZ;
    std::vector<Vec3d> raw;
    // A dbar's file is looked up under the program folder only.
    if (!ReadBarOutline(*this, sectfile, shapedata, a, b, false, raw))
        return false;
    RemoveRepeatedPoints(raw);
    // Mirror before measuring: negating x moves the minimum, which ScaleSection then subtracts so
    // that u starts at 0 again.
    if (side == 1) {
        for (Vec3d& point : raw)
            point.x = -point.x;
    }
    const SectionExtent extent = MeasureSection(raw);
    // A flat outline stops here, before its zero extent becomes a divisor.
    if (extent.width == 0.0 || extent.height == 0.0)
        return false;
    std::vector<Vec3d> section = ScaleSection(raw, extent, extent.min.x, a / extent.width, b / extent.height);
    RefineLongSection(section, a, b);
    out.clear();
    out.reserve(section.size());
    for (const Vec3d& point : section)
        out.push_back({point.x, 0.0, point.y});
    return true;
}

}  // namespace lib3d
