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

// The end of a guide from `from` to `to`: the first other piece in its way, else `to`.
vector3df StopAtFirstPiece(const SceneDocument& document, const irr::scene::ISceneNode& node, const vector3df& from,
                           const vector3df& to)
{
    const std::optional<float> along = FirstPieceAlong(document, node, {from, to});
    return along ? from + (to - from) * *along : to;
}

// The end of a clearance run along the wall from its point on the wall's face: what a piece
// meets moving that way at the depth of its middle, the side face nearest the point.
vector3df StopRunAtFirstPiece(const SceneDocument& document, const irr::scene::ISceneNode& node,
                              const NodeWallProbes& probes, const vector3df& point, const vector3df& end)
{
    const vector3df& left = probes[NodeSide::Left].facePoint;
    const vector3df& right = probes[NodeSide::Right].facePoint;
    const vector3df offFace = (left.getDistanceFromSQ(point) <= right.getDistanceFromSQ(point) ? left : right) - point;
    const std::optional<float> along = FirstPieceAlong(document, node, {point + offFace, end + offFace});
    return along ? point + (end - point) * *along : end;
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
    const NodeWallMeasure measure = MeasureNodeWalls(document, node);
    static constexpr const char* Prefixes[] = {"F:", "B:", "L:", "R:"};
    for (const SideWall& wall : measure.walls) {
        const vector3df& face = measure.probes[wall.side].facePoint;
        const vector3df end = StopAtFirstPiece(document, node, face, wall.hit.point);
        const position2di endPoint = sheet.ScreenPoint(end);
        sheet.AddLine(sheet.ScreenPoint(face), endPoint, face, end, Prefixes[static_cast<int>(wall.side)],
                      DimensionSheet::IsVisible(endPoint));
    }
    if (!measure.along)
        return;
    SideClearances along = *measure.along;
    along.leftEnd = StopRunAtFirstPiece(document, node, measure.probes, along.leftPoint, along.leftEnd);
    along.rightEnd = StopRunAtFirstPiece(document, node, measure.probes, along.rightPoint, along.rightEnd);
    DrawNodeSideClearances(sheet, along);
}

void DrawNodeSideClearances(DimensionSheet& sheet, const SideClearances& clearances)
{
    for (const auto& [end, point, prefix] : {std::tuple{clearances.leftEnd, clearances.leftPoint, "L:"},
                                             std::tuple{clearances.rightEnd, clearances.rightPoint, "R:"}}) {
        const position2di endPoint = sheet.ScreenPoint(end);
        sheet.AddLine(endPoint, sheet.ScreenPoint(point), end, point, prefix, DimensionSheet::IsVisible(endPoint));
    }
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
