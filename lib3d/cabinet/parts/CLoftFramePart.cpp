// A swept frame.
#include "lib3d/cabinet/parts/CLoftFramePart.h"

#include "lib3d/cabinet/parts/BarFields.h"
#include "lib3d/cabinet/parts/BarSection.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/records/NumberText.h"

#include <algorithm>

namespace lib3d {
namespace {

// Turns a stored 2D outline into the path a frame's section is swept along, and tells whether the
// last sweep still fits the part. BuildPath fills or rescales pathdata in place, expands its arcs
// and maps the points into the part's mm. SaveBuildState copies the inputs of a sweep and
// BuildStateChanged compares the part with that copy. Because BuildPath can alter pathdata, a
// state saved before it may differ from the part straight afterwards.
ShapeVertex PathCorner(double x, double y)
{
    ShapeVertex vertex;
    vertex.x = x;
    vertex.y = y;
    return vertex;
}

bool SameGeometry(const ShapeVertex& a, const ShapeVertex& b)
{
    return a.x == b.x && a.y == b.y && a.r == b.r;
}

}  // namespace

CLoftFramePart::CLoftFramePart()
{
    placement.ClassName = "loftframe";
}

std::unique_ptr<CCabinetPart> CLoftFramePart::Clone() const
{
    // With buildState copied too, the clone compares itself with the source's last sweep and not
    // with the zero defaults.
    auto copy = CloneBase<CLoftFramePart>();
    copy->sectfile = sectfile;
    copy->sw = sw;
    copy->pathdata = pathdata;
    copy->ClosePath = ClosePath;
    copy->buildState = buildState;
    return copy;
}

Vec3d CLoftFramePart::GetPivotOffset() const
{
    return FootprintCentre(*this);
}

std::string CLoftFramePart::GetParamString() const
{
    std::string text = ShapedPartParamHead(placement.SizeX);
    text += "&sectwidth=" + NumberToText(sw) + "&shape=" + GetPathText();
    // Only an open path writes the key, so a text without it stands for a closed frame.
    if (!ClosePath)
        text += "&ClosePath=0";
    return text + "&sectfile=" + sectfile;
}

std::string CLoftFramePart::GetPathText() const
{
    return GetShapeText(pathdata);
}

bool CLoftFramePart::BuildPath(std::vector<Vec3d>& out)
{
    out.clear();
    const double width = placement.SizeX;
    const double height = placement.SizeZ;
    // The rectangle is stored in the part, so GetPathText gives it from then on and later size
    // changes rescale it like any other outline.
    if (pathdata.empty())
        pathdata = {PathCorner(0, 0), PathCorner(0, height), PathCorner(width, height), PathCorner(width, 0)};
    if (parent)
        StretchShapeToSize(pathdata, width, height, parent->variables);
    else
        ScaleShapeToSize(pathdata, width, height);
    OutlineShape outline;
    (void)ExpandShapeArcs(pathdata, outline);
    std::vector<Vec3d>& points = outline.points;
    RemoveRepeatedPoints(points);
    // The extent is that of the expanded arc points, not of the corners alone, so the curve itself
    // fills the part's width and height.
    const SectionExtent extent = MeasureSection(points);
    // Both extents are divisors below. pathdata keeps its changes even when this answers false.
    if (extent.width == 0.0 || extent.height == 0.0)
        return false;
    const double centre = extent.min.x + extent.width / 2;
    out.reserve(points.size());
    // For a 600 by 800 front rectangle the centre is 300, so corner (0, 0) becomes (-300, 0) and
    // (600, 800) becomes (300, 800).
    for (const Vec3d& p : points)
        out.push_back({(p.x - centre) * width / extent.width, (p.y - extent.min.y) * height / extent.height, 0.0});
    return true;
}

void CLoftFramePart::SaveBuildState()
{
    buildState.ClosePath = ClosePath;
    buildState.SizeX = placement.SizeX;
    buildState.SizeY = placement.SizeY;
    buildState.SizeZ = placement.SizeZ;
    buildState.sw = sw;
    buildState.sectfile = sectfile;
    buildState.pathdata = pathdata;
}

bool CLoftFramePart::BuildStateChanged() const
{
    const LoftFrameBuildState& built = buildState;
    // Doubles are compared exactly, so the smallest change counts. A frame never saved has sw 50
    // against a stored 0 and reads as changed. The four-iterator std::equal also answers false
    // when the point counts differ.
    return sw != built.sw || placement.SizeX != built.SizeX || placement.SizeY != built.SizeY ||
           placement.SizeZ != built.SizeZ || sectfile != built.sectfile ||
           !std::equal(pathdata.begin(), pathdata.end(), built.pathdata.begin(), built.pathdata.end(), SameGeometry) ||
           ClosePath != built.ClosePath;
}

}  // namespace lib3d
