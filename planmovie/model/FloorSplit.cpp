// Cutting a new floor's outline out of the floors under it.
#include "planmovie/model/FloorSplit.h"

#include "planmovie/model/PlanNames.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace planmovie {

namespace {

constexpr double SplitScale = 1000.0;  // Clipper's integers: 0.001 plan units
constexpr double SmallestArea = 1;     // plan units squared: the 3D walk drops smaller rooms

ClipperLib::Path ToPath(const std::vector<PlanPoint>& outline)
{
    ClipperLib::Path path;
    path.reserve(outline.size());
    for (const PlanPoint& p : outline)
        path.push_back({static_cast<ClipperLib::cInt>(std::llround(p.x * SplitScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * SplitScale))});
    return path;
}

std::vector<PlanPoint> ToOutline(const ClipperLib::Path& path)
{
    ClipperLib::Path cleaned;
    ClipperLib::CleanPolygon(path, cleaned);
    std::vector<PlanPoint> outline;
    outline.reserve(cleaned.size());
    for (const ClipperLib::IntPoint& p : cleaned)
        outline.push_back({static_cast<double>(p.X) / SplitScale, static_cast<double>(p.Y) / SplitScale});
    // Clockwise on the plan, as floors are drawn.
    if (SignedArea(outline) < 0)
        std::reverse(outline.begin(), outline.end());
    return outline;
}

double UnitsArea(const ClipperLib::Path& path)
{
    return std::fabs(ClipperLib::Area(path)) / (SplitScale * SplitScale);
}

// The floor's parts outside the cut (and the walls, when given), of some size; nothing when a
// part would have a hole.
std::optional<ClipperLib::Paths> Remaining(const PlanObject& floor, const ClipperLib::Paths& cut,
                                           const ClipperLib::Paths* walls)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToPath(floor.shape.outline), ClipperLib::ptSubject, true);
    clipper.AddPaths(cut, ClipperLib::ptClip, true);
    if (walls)
        clipper.AddPaths(*walls, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    if (!clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return std::nullopt;
    ClipperLib::Paths left;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node; node = node->GetNext()) {
        if (UnitsArea(node->Contour) <= SmallestArea)
            continue;
        if (node->IsHole())
            return std::nullopt;
        left.push_back(node->Contour);
    }
    return left;
}

void SetOutline(PlanObject& floor, const std::vector<PlanPoint>& outline)
{
    floor.record.Set("array", WritePointList(outline));
    floor.record.SetNumber("area", std::round(SignedArea(outline) * 1e4) / 1e4);
    std::string error;
    (void)floor.Refresh(error);  // written from finite numbers
}

}  // namespace

std::size_t CutFloorsUnder(PlanDocument& document, PlanEdit& edit, const std::vector<PlanPoint>& outline)
{
    ClipperLib::Paths cut{ToPath(outline)};
    // All clip paths wound one way: under the non-zero rule opposite windings cancel.
    if (!ClipperLib::Orientation(cut.front()))
        ClipperLib::ReversePath(cut.front());
    ClipperLib::Paths walls;
    for (const PlanObject& object : document.Objects())
        if ((object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall) && object.shape.outline.size() >= 3) {
            walls.push_back(ToPath(object.shape.outline));
            if (!ClipperLib::Orientation(walls.back()))
                ClipperLib::ReversePath(walls.back());
        }
    const PlanRect cutBounds = BoundsOf(outline);
    std::vector<PlanObject> under;
    for (const PlanObject& object : document.Objects())
        if (object.kind == PlanKind::Room && object.shape.holes.empty() && object.shape.outline.size() >= 3
            && object.shape.bounds.left < cutBounds.right && cutBounds.left < object.shape.bounds.right
            && object.shape.bounds.top < cutBounds.bottom && cutBounds.top < object.shape.bounds.bottom)
            under.push_back(object);
    NameSource names(document);
    std::size_t changed = 0;
    for (PlanObject& floor : under) {
        ClipperLib::Clipper clipper;
        clipper.AddPath(ToPath(floor.shape.outline), ClipperLib::ptSubject, true);
        clipper.AddPath(cut.front(), ClipperLib::ptClip, true);
        ClipperLib::Paths common;
        if (!clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            continue;
        double shared = 0;
        for (const auto& path : common)
            shared += UnitsArea(path);
        if (shared <= SmallestArea)
            continue;  // side by side, not under
        // What the walls stand on goes too, so that the strip under the dividing walls does not
        // stay behind as a floor of its own; unless that leaves a ring around a lone wall.
        std::optional<ClipperLib::Paths> left = Remaining(floor, cut, &walls);
        if (!left)
            left = Remaining(floor, cut, nullptr);
        if (!left)
            continue;  // the new floor lies inside this one, clear of its edges: a ring is no floor
        ++changed;
        if (left->empty()) {
            edit.Remove(floor.id);
            continue;
        }
        std::sort(left->begin(), left->end(),
                  [](const ClipperLib::Path& a, const ClipperLib::Path& b) { return UnitsArea(a) > UnitsArea(b); });
        PlanObject kept = floor;
        SetOutline(kept, ToOutline(left->front()));
        edit.Replace(kept);
        for (std::size_t i = 1; i < left->size(); ++i) {
            PlanObject part = floor;
            part.id = 0;
            part.record.Set("name", names.Next("地面"));
            part.record.Remove("qv2dname");
            SetOutline(part, ToOutline((*left)[i]));
            edit.Add(std::move(part));
        }
    }
    return changed;
}

}  // namespace planmovie
