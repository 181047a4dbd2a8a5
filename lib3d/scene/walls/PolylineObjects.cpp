// Downlights and wall panels along polylines.
#include "lib3d/scene/walls/PolylineObjects.h"

#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"

#include <cmath>
#include <numbers>

namespace lib3d {
namespace {

using irr::core::vector3df;

// Places objects along polylines: downlights at the points and between them, and one panel or one
// wall per segment. Panels and walls both go through PolylineSegments, which reduces two
// neighbouring points to a centre, a length and a turn, while the downlight row works on the
// points themselves. Sizes are in scene units, 1 being 100 mm.
constexpr float DownlightWidth = 1.5f;
constexpr float DownlightHeight = 1.0f;
constexpr float PanelThickness = 0.01f;
constexpr std::uint32_t PanelColour = 0xFFFFFF;
constexpr float PolylineWallThickness = 1.0f;

void AddDownlight(SceneBuild& target, const std::string& path, const vector3df& at)
{
    AddModelNode(target, path, at.X, at.Z, at.Y, DownlightWidth, DownlightWidth, DownlightHeight, 0.0f);
}

}  // namespace

std::vector<PolylineSegment> PolylineSegments(std::string_view outline, bool closed, int sideCode)
{
    PointList points = ParsePlanPoints(outline, 0.0f);
    std::vector<PolylineSegment> segments;
    if (points.size() < 2)
        return segments;
    // Repeating the first point lets the loop below make the closing segment like the others: four
    // points give four segments when closed and three when open.
    if (closed)
        points.push_back(points[0]);
    segments.reserve(points.size() - 1);
    for (irr::u32 i = 0; i + 1 < points.size(); ++i) {
        const vector3df& a = points[i];
        const vector3df& b = points[i + 1];
        const double dx = double(b.X) - a.X;
        const double dz = double(b.Z) - a.Z;
        // The sign is reversed because a positive turn about y takes +x towards -z. From (0, 0) to
        // (0, 10) in x-z the angle is -90, or 90 on side 2.
        double angle = -180.0 / std::numbers::pi * std::atan2(dz, dx);
        if (sideCode == 2)
            angle += 180.0;
        segments.push_back({static_cast<float>((double(a.X) + b.X) / 2), static_cast<float>((double(a.Z) + b.Z) / 2),
                            static_cast<float>(std::sqrt(dx * dx + dz * dz)), static_cast<float>(angle)});
    }
    return segments;
}

void AddDownlightRow(SceneBuild& target, const PointList& points, bool closed, float spacing)
{
    const std::string path = platform::fs::ProgramPath("\\media\\筒灯.3ds");
    // The points get their lights first, so the loop over the segments adds inner lights only and
    // a shared corner is not lit twice.
    for (irr::u32 i = 0; i < points.size(); ++i)
        AddDownlight(target, path, points[i]);
    if (points.empty())
        return;
    PointList row = points;
    if (closed)
        row.push_back(points[0]);
    // A spacing of 0 or below would ask for endless lights.
    if (!(spacing > 0.0f))
        return;
    for (irr::u32 i = 0; i + 1 < row.size(); ++i) {
        const vector3df& p = row[i];
        const vector3df along = row[i + 1] - p;
        const double length = along.getLength();
        // Rounding down widens the gaps instead of narrowing them: a length of 10 with spacing 3
        // gives n = 3, a step of 3.33 and lights at 3.33 and 6.67. Two equal points give n = 0 and
        // are skipped before any division by the length.
        const double n = std::floor(length / spacing);
        if (n <= 1.0)
            continue;
        const double step = length / n;
        for (double j = 1.0; j < n; j += 1.0)
            AddDownlight(target, path, p + along * static_cast<float>(j * step / length));
    }
}

void PlacePwallAlongPolyline(SceneBuild& target, std::string_view outline, float baseHeight, float panelHeight,
                             bool closed, int sideCode)
{
    const std::string path = platform::fs::ProgramPath("\\media\\pwall.3ds");
    if (!platform::fs::Exists(path))
        return;
    for (const PolylineSegment& segment : PolylineSegments(outline, closed, sideCode)) {
        irr::scene::ISceneNode* panel = AddModelNode(target, path, segment.centreX, segment.centreZ, baseHeight,
                                                     segment.length, PanelThickness, panelHeight, segment.angle);
        if (panel)
            SetMeshColour(panel, PanelColour);
    }
}

void BuildWallsAlongPolyline(SceneBuild& context, std::string_view outline, const WallParams& wall,
                             bool closed, int sideCode)
{
    for (const PolylineSegment& segment : PolylineSegments(outline, closed, sideCode)) {
        // Each segment starts from a fresh copy, so the holes, band and textures of the caller's
        // wall are repeated on every segment.
        WallParams piece = wall;
        piece.x = segment.centreX;
        piece.z = segment.centreZ;
        piece.length = segment.length;
        piece.rotation = segment.angle;
        piece.thickness = PolylineWallThickness;
        BuildWall(context, std::move(piece), -1);
    }
}

}  // namespace lib3d
