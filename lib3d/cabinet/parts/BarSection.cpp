// Section outlines of the profile bars.
#include "lib3d/cabinet/parts/BarSection.h"

#include "lib3d/cabinet/parts/CCabinetPart.h"
#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/scene/ShapeXml.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

namespace lib3d {
namespace {

// Finds, reads and shapes the section outlines of profile bars. ReadBarOutline gets raw points
// from a file or from the inline shape; callers then drop repeats, flip if needed, measure, scale
// and refine, in that order, because the scale factors come from the measured extent. Points lie
// in the x-y plane throughout, and an outline is closed implicitly from its last point to its
// first.
constexpr std::string_view kSectionLibraryFolder = "\\定制产品\\";

Vec3d Midpoint(const Vec3d& p, const Vec3d& q)
{
    return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2};
}

// Appends p and the midpoints of p-q, in order, halving until no piece is longer than
// maxLength (the same points as halving the edge in place again and again).
void AppendSplitEdge(const Vec3d& p, const Vec3d& q, double maxLength, std::vector<Vec3d>& out)
{
    // With a limit of 40, an edge of 100 is cut into 50s and then into 25s. The limit must be
    // above zero for the halving to end.
    if (PointDistance(p, q) > maxLength) {
        const Vec3d middle = Midpoint(p, q);
        AppendSplitEdge(p, middle, maxLength, out);
        AppendSplitEdge(middle, q, maxLength, out);
        return;
    }
    // The end point q is left out because the next edge starts with it.
    out.push_back(p);
}

// Agrees with exact equality of the points, as the set requires; the differing factors help keep
// points with swapped coordinates in separate buckets.
struct PointHash {
    std::size_t operator()(const Vec3d& p) const
    {
        const std::hash<double> h;
        return h(p.x) ^ (h(p.y) * 31) ^ (h(p.z) * 961);
    }
};

}  // namespace

double PointDistance(const Vec3d& p, const Vec3d& q)
{
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
}

// Empty for a part without a parent.
std::string ParentGoodsType(const CCabinetPart& part)
{
    return part.parent ? part.parent->GoodsType : std::string();
}

std::string FindSectionFile(const CCabinetPart& bar, std::string_view sectfile, bool searchLibrary)
{
    // Names come from templates and downloads: none may lead out of the folders searched.
    if (StepsOutOfFolder(sectfile))
        return {};
    // Without the library search the path is returned unchecked, so a missing file only shows when
    // it is read.
    std::string path = IsWholePath(sectfile) ? std::string(sectfile) : platform::fs::ProgramPath(sectfile);
    if (!searchLibrary || platform::fs::Exists(path))
        return path;
    // A path from another folder is cut at the library folder and tried under the program folder,
    // keeping everything from that folder name on. If this fails too, the rebased path is the one
    // passed to ResolveTemplatePath below.
    if (const std::size_t at = path.find(kSectionLibraryFolder); at != std::string::npos && at > 0) {
        path = platform::fs::ProgramPath(std::string_view(path).substr(at));
        if (platform::fs::Exists(path))
            return path;
    }
    std::string kind = ParentGoodsType(bar);
    // Bars in these three kinds of group share one folder of sections, so the kind is replaced
    // before the last look-up.
    if (kind == "移门" || kind == "掩门" || kind == "见光板")
        kind = "型材";
    return ResolveTemplatePath(path, kind);
}

bool ReadBarOutline(CCabinetPart& bar, std::string_view sectfile, Shape& shapedata, double a, double b,
                    bool searchLibrary, std::vector<Vec3d>& raw)
{
    OutlineShape outline;
    if (!sectfile.empty()) {
        const std::string path = FindSectionFile(bar, sectfile, searchLibrary);
        // A failed file is reported to the user, while a missing inline outline below fails
        // silently. In both cases raw stays as it was.
        if (path.empty() || !ReadShapeXml(path, outline)) {
            platform::ui::MessageBox(platform::fs::DisplayPath(path) + "截面获取失败", "软件提示");
            return false;
        }
    } else {
        if (shapedata.empty())
            return false;
        // The parent's variables are needed to stretch the shape; a bar without a parent is simply
        // scaled. Both work on the caller's shapedata, so the fitted shape stays in the bar.
        if (bar.parent)
            StretchShapeToSize(shapedata, a, b, bar.parent->variables);
        else
            ScaleShapeToSize(shapedata, a, b);
        (void)ExpandShapeArcs(shapedata, outline);
    }
    raw = std::move(outline.points);
    return true;
}

// Keeps the first of exactly equal points, in order. A closing point that repeats the start goes
// too, which suits the implicit closing edge.
void RemoveRepeatedPoints(std::vector<Vec3d>& points)
{
    std::unordered_set<Vec3d, PointHash> seen;
    seen.reserve(points.size());
    std::vector<Vec3d> kept;
    kept.reserve(points.size());
    for (const Vec3d& p : points) {
        if (seen.insert(p).second)
            kept.push_back(p);
    }
    points = std::move(kept);
}

void SplitLongEdges(std::vector<Vec3d>& points, double maxLength)
{
    if (points.empty())
        return;
    std::vector<Vec3d> out;
    out.reserve(points.size() * 2);
    // The modulo makes the last edge run back to the first point, so the closing edge is split as
    // well.
    for (std::size_t i = 0; i < points.size(); ++i)
        AppendSplitEdge(points[i], points[(i + 1) % points.size()], maxLength, out);
    points = std::move(out);
}

SectionExtent MeasureSection(const std::vector<Vec3d>& raw)
{
    const Vec3d low = PointsMinCorner(raw);
    const Vec3d high = PointsMaxCorner(raw);
    return {low, high.x - low.x, high.y - low.y};
}

// Rounds to the nearest whole count, and a pitch not below the run gives 1. A run of 100 gives 3
// copies at a pitch of 30 or 40, but 1 at a pitch of 80.
int SectionRepeatCount(double pitch, double run)
{
    if (pitch <= 0.0 || !(pitch < run))
        return 1;
    return static_cast<int>(std::floor(run / pitch + 0.5));
}

// The caller picks where u is zero, the left edge or the middle, while v starts at the lowest
// point. For x from 10 to 30 and su 2, an origin of 10 gives 0 to 40 and an origin of 20 gives -20
// to 20.
std::vector<Vec3d> ScaleSection(const std::vector<Vec3d>& raw, const SectionExtent& extent, double uOrigin, double su,
                                double sv)
{
    std::vector<Vec3d> out;
    out.reserve(raw.size());
    for (const Vec3d& p : raw)
        out.push_back({(p.x - uOrigin) * su, (p.y - extent.min.y) * sv, 0.0});
    return out;
}

// Both sizes must be above zero, which the callers check first. At 200 by 20 the ratio is 10, so
// edges are halved until none exceeds 40; a ratio of exactly 3 leaves the points alone.
void RefineLongSection(std::vector<Vec3d>& points, double a, double b)
{
    const double small = std::min(a, b);
    if (std::max(a, b) / small > 3.0)
        SplitLongEdges(points, 2 * small);
}

// Wraps two section coordinates in the vertex type that the shape hit tests take; its other fields
// keep their defaults.
ShapeVertex SectionProbe(double u, double v)
{
    ShapeVertex probe;
    probe.x = u;
    probe.y = v;
    return probe;
}

}  // namespace lib3d
