// A trim line.
#include "lib3d/cabinet/parts/CLoftPart.h"

#include "lib3d/cabinet/parts/BarSection.h"
#include "lib3d/records/NumberText.h"

namespace lib3d {
// Holds a trim line's section and the path it was last given, and derives its length from the
// remembered points. The parameter text carries that length, so it shows 0 until the path has two
// points.
CLoftPart::CLoftPart()
{
    placement.ClassName = "loft";
}

std::unique_ptr<CCabinetPart> CLoftPart::Clone() const
{
    auto copy = CloneBase<CLoftPart>();
    copy->sectfile = sectfile;
    copy->PosType = PosType;
    copy->PathType = PathType;
    copy->Side = Side;
    copy->sectwidth = sectwidth;
    copy->sectheight = sectheight;
    copy->CareZhu = CareZhu;
    copy->PathPoints = PathPoints;
    copy->PathSectFile = PathSectFile;
    return copy;
}

std::string CLoftPart::GetParamString() const
{
    return ShapedPartParamHead(GetPathLength()) + "&sectwidth=" + NumberToText(sectwidth) + "&sectfile=" + sectfile;
}

Vec3d CLoftPart::GetPivotOffset() const
{
    // The reference point lies at the part's full height, not on its base as FootprintCentre puts
    // it.
    return {0.0, 0.0, placement.SizeZ};
}

double CLoftPart::GetPathLength() const
{
    // This also keeps back() and front() below from being called on an empty list.
    if (PathPoints.size() < 2)
        return 0.0;
    double length = 0.0;
    for (std::size_t i = 1; i < PathPoints.size(); ++i)
        length += PointDistance(PathPoints[i - 1], PathPoints[i]);
    // The closing side is not stored as a point: (0, 0), (300, 0), (300, 400) measure 700 open and
    // 1200 closed.
    if (PathType == 3)
        length += PointDistance(PathPoints.back(), PathPoints.front());
    return length;
}

}  // namespace lib3d
