// Dimension lines of standing objects and camera markers, and their painting.
#include "lib3d/cabinet/realise/DimensionOverlay.h"

#include "lib3d/mesh/NodeWallProbes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/NodeWallHits.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"

#include <ISceneCollisionManager.h>

#include <optional>
#include <tuple>

namespace lib3d {

namespace {

using irr::core::position2di;
using irr::core::vector3df;

// A camera marker looks for its wall this far around it.
constexpr float CameraWallReach = 5.0f;

std::string LengthLabel(std::string_view prefix, double distance)
{
    return std::string(prefix) + IntToText(SceneToWholeMillimetres(static_cast<float>(distance)));
}

}  // namespace

DimensionSheet::DimensionSheet(irr::scene::ISceneManager& scene, irr::scene::ICameraSceneNode* camera)
    : scene(scene), camera(camera)
{
}

position2di DimensionSheet::ScreenPoint(const vector3df& point) const
{
    irr::scene::ISceneCollisionManager* collision = scene.getSceneCollisionManager();
    if (!camera || !collision)
        return position2di(-1000, -1000);
    return collision->getScreenCoordinatesFrom3DPosition(point, camera);
}

void DimensionSheet::AddLine(position2di from, position2di to, const vector3df& a, const vector3df& b,
                             std::string_view prefix, bool visible)
{
    // The integer half of each sum, toward zero.
    const position2di middle((from.X + to.X) / 2, (from.Y + to.Y) / 2);
    items.push_back({from, to, LengthLabel(prefix, a.getDistanceFrom(b)), middle, visible});
}

const DimensionStyle& OverlayDimensionStyle()
{
    // The system asks for "Times New Roman"; fontconfig gives its serif stand-in.
    static const DimensionStyle style{{"Times New Roman", 10.0f}, irr::video::SColor(0xFFFF0000), 1.0f};
    return style;
}

void PaintDimensions(const DimensionSheet& sheet, quvavr::FrameOverlay& overlay, const DimensionStyle& style)
{
    irr::video::SColor colour = style.colour;
    colour.setAlpha(0xFF);
    for (const DimensionItem& item : sheet.items) {
        if (!item.visible)
            continue;
        overlay.DrawArrowLine(item.from, item.to, style.lineWidth, colour);
        overlay.DrawText(item.labelAt, item.label, style.font, colour);
    }
}

void DrawNodeWallDimensions(DimensionSheet& sheet, const SceneDocument& document, irr::scene::ISceneNode& node)
{
    node.updateAbsolutePosition();
    const NodeWallProbes probes = MakeNodeWallProbes(node);
    const std::pair<NodeSide, const char*> sides[] = {
        {NodeSide::Front, "F:"}, {NodeSide::Back, "B:"}, {NodeSide::Left, "L:"}, {NodeSide::Right, "R:"}};
    for (const auto& [side, prefix] : sides) {
        const std::optional<WallHit> hit = ProbeNodeSide(document, probes, side);
        if (!hit)
            continue;
        const position2di wallPoint = sheet.ScreenPoint(hit->point);
        sheet.AddLine(sheet.ScreenPoint(probes[side].facePoint), wallPoint, probes[side].facePoint, hit->point, prefix,
                      DimensionSheet::IsVisible(wallPoint));
        // Against the front or back wall the sides are measured along it; an off-screen hit
        // still counts here.
        const bool standing = side == NodeSide::Front || side == NodeSide::Back;
        if (standing && StandsAgainst(hit)
            && DrawNodeSideClearances(sheet, document, *hit->wall, probes[NodeSide::Left].facePoint,
                                      probes[NodeSide::Right].facePoint))
            return;
    }
}

bool DrawNodeSideClearances(DimensionSheet& sheet, const SceneDocument& document, const irr::scene::ISceneNode& wall,
                            const vector3df& leftFace, const vector3df& rightFace)
{
    const std::optional<SideClearances> clearances = MeasureRoomSideClearances(document, wall, leftFace, rightFace);
    if (!clearances)
        return false;
    for (const auto& [end, point, prefix] : {std::tuple{clearances->minEnd, clearances->leftPoint, "L:"},
                                             std::tuple{clearances->maxEnd, clearances->rightPoint, "R:"}}) {
        const position2di endPoint = sheet.ScreenPoint(end);
        sheet.AddLine(endPoint, sheet.ScreenPoint(point), end, point, prefix, DimensionSheet::IsVisible(endPoint));
    }
    return true;
}

bool DrawCameraDistances(DimensionSheet& sheet, const SceneDocument& document, const irr::scene::ISceneNode& camera)
{
    const vector3df p = camera.getAbsolutePosition();
    const irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(document, p, CameraWallReach, NodeKindWall);
    if (!wall)
        return false;
    const irr::core::matrix4& toWorld = wall->getAbsoluteTransformation();
    vector3df w1 = wall->getBoundingBox().MinEdge;
    vector3df w2 = wall->getBoundingBox().MaxEdge;
    toWorld.transformVect(w1);
    toWorld.transformVect(w2);
    const vector3df base(p.X, w1.Y, p.Z);
    w1.Y = w2.Y = p.Y;
    const position2di from = sheet.ScreenPoint(p);
    for (const vector3df& end : {w1, w2, base}) {
        const position2di to = sheet.ScreenPoint(end);
        // The number alone, at the screen point of the segment's middle in the scene. Both ends
        // must be on the screen: one behind the camera would send the line across the view.
        DimensionItem item{from, to, LengthLabel("", p.getDistanceFrom(end)), sheet.ScreenPoint((p + end) / 2.0f),
                           DimensionSheet::IsVisible(from) && DimensionSheet::IsVisible(to)};
        sheet.items.push_back(std::move(item));
    }
    return true;
}

}  // namespace lib3d
