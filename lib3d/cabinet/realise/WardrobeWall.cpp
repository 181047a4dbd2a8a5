// The wall face a wardrobe stands against, from any piece of the wall the user picked.
#include "lib3d/cabinet/realise/WardrobeWall.h"

#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/WallFaces.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

using irr::core::vector3df;

// How far in front of a face a room's floor is looked for.
constexpr float kRoomProbe = static_cast<float>(protocol::MmToScene(50.0));

float HorizontalDistance(const WallFace& face, const vector3df& point)
{
    const irr::core::vector2df p(point.X, point.Z);
    const irr::core::line2df foot(face.a.X, face.a.Z, face.b.X, face.b.Z);
    const irr::core::vector2df nearest = foot.start == foot.end ? foot.start : foot.getClosestPoint(p);
    return nearest.getDistanceFrom(p);
}

// The face nearest the point on the plan, of those whose foot is not above it; the lowest of
// equally near ones (a wall with a band is several faces one over the other).
const WallFace* NearestFace(const std::vector<WallFace>& faces, const vector3df& point)
{
    const WallFace* nearest = nullptr;
    float best = kThickestWall;
    for (const WallFace& face : faces) {
        if (face.foot > point.Y + kRoomProbe)
            continue;
        const float distance = HorizontalDistance(face, point);
        const bool tie = nearest && std::abs(distance - best) < 0.01f;
        if ((tie && face.foot < nearest->foot) || (!tie && distance < best)) {
            nearest = &face;
            best = std::min(best, distance);
        }
    }
    return nearest;
}

// Whether `other` is the far face of `face`'s wall: looking the other way, behind `face` within
// a wall's thickness, beside it along the wall and at the same foot.
bool IsAcross(const WallFace& face, const WallFace& other)
{
    if (face.normal.dotProduct(other.normal) > -0.9f || std::abs(face.foot - other.foot) > kRoomProbe)
        return false;
    const float behind = (other.Middle() - face.Middle()).dotProduct(face.normal);
    if (behind > -0.001f || behind < -kThickestWall)
        return false;
    vector3df along = face.b - face.a;
    along.Y = 0.0f;
    const float length = along.getLength();
    if (length == 0.0f)
        return false;
    along /= length;
    const float s = (other.a - face.a).dotProduct(along);
    const float t = (other.b - face.a).dotProduct(along);
    return std::max(s, t) > 0.0f && std::min(s, t) < length;
}

}  // namespace

bool IsWallPiece(const irr::scene::ISceneNode& node)
{
    if (quvavr::GetNodeKind(&node) == NodeKindWall)
        return true;
    const std::string_view name = node.getName();
    return name.starts_with("walltop") || ContainsAny(name, {"wallside.3ds", "wallbt.3ds"});
}

irr::scene::ISceneNode* WardrobeWallFace(CabinetRealiser& realiser, irr::scene::ISceneNode& picked)
{
    if (!IsWallPiece(picked))
        return nullptr;
    SceneBuild build = realiser.Host().MakeBuild();
    const std::vector<WallFace> faces = WallFaces(build.document);
    const WallFace* start = FindFace(faces, picked);
    if (!start) {
        const Selection& selected = build.services.Selected();
        start = NearestFace(faces, selected.clicked == &picked ? selected.clickPoint : NodeBoxCentre(picked));
    }
    if (!start)
        return quvavr::GetNodeKind(&picked) == NodeKindWall ? &picked : nullptr;

    const irr::scene::ICameraSceneNode* camera = build.scene.getActiveCamera();
    const auto score = [&](const WallFace& face) {
        vector3df probe = face.Middle() + face.normal * kRoomProbe;
        probe.Y = face.foot + kRoomProbe;
        const bool room = build.services.FindFloorUnderPoint(probe) != nullptr;
        const bool seen = camera && (camera->getAbsolutePosition() - face.Middle()).dotProduct(face.normal) > 0.0f;
        return (room ? 4 : 0) + (seen ? 2 : 0) + (&face == start ? 1 : 0);
    };
    const WallFace* chosen = start;
    int best = score(*start);
    float nearest = kThickestWall;
    for (const WallFace& face : faces) {
        if (&face == start || !IsAcross(*start, face))
            continue;
        const int value = score(face);
        const float distance = -(face.Middle() - start->Middle()).dotProduct(start->normal);
        if (value > best || (value == best && chosen != start && distance < nearest)) {
            chosen = &face;
            best = value;
            nearest = distance;
        }
    }
    return chosen->node;
}

}  // namespace lib3d
