// A placed camera moved against the wall in front of it: its height, its place along the wall,
// its pitch or its heading.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneLineHits.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ICameraSceneNode.h>

#include <cmath>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

using irr::core::vector3df;
namespace text = platform::text;

// `PlaceCameraByWall`: the camera's height (type 0), place along the wall in front of it
// (1 from its first end, 2 from its second), pitch (3) or heading (4) from `value` (scene
// units, or degrees for 3 and 4). False, nothing changed, without a wall within 5 units.
bool PlaceCameraByWall(SceneSession& c, irr::scene::ICameraSceneNode& camera, float value, int type)
{
    const vector3df eye = camera.getPosition();
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(c.document, eye, 5.0f, NodeKindWall);
    if (!wall)
        return false;
    vector3df w0 = wall->getBoundingBox().MinEdge;
    vector3df w1 = wall->getBoundingBox().MaxEdge;
    wall->getAbsoluteTransformation().transformVect(w0);
    wall->getAbsoluteTransformation().transformVect(w1);
    vector3df along(w1.X - w0.X, 0, w1.Z - w0.Z);
    along.normalize();
    const vector3df target = camera.getTarget();
    constexpr double DegreesToRadians = ScenePi / 180.0;
    switch (type) {
    case 0:
        camera.setPosition(vector3df(eye.X, w0.Y + value, eye.Z));
        break;
    case 1: {
        const vector3df place = w0 + along * value;
        camera.setPosition(vector3df(place.X, eye.Y, place.Z));
        break;
    }
    case 2: {
        const vector3df place = w1 - along * value;
        camera.setPosition(vector3df(place.X, eye.Y, place.Z));
        break;
    }
    case 3: {
        const double pitch = value * DegreesToRadians;
        camera.setTarget(vector3df(target.X, static_cast<float>(eye.Y + (target - eye).getLength() * std::sin(pitch)),
                                   target.Z));
        break;
    }
    case 4: {
        vector3df normal = GetFacePlane(wall, 0).Normal;
        normal.normalize();
        const double r = std::hypot(target.X - eye.X, target.Z - eye.Z);
        const double a = value * DegreesToRadians + std::atan2(normal.Z, normal.X);
        camera.setTarget(eye + vector3df(static_cast<float>(r * std::cos(a)), 0, static_cast<float>(r * std::sin(a))));
        break;
    }
    default:
        break;
    }
    return true;
}

CommandEnd RunMoveCamera(SceneSession& c, std::string_view text)
{
    if (!c.engine)
        return CommandEnd::Frame;
    if (irr::scene::ICameraSceneNode* camera = AsCamera(c.selection.node)) {
        const int type = text::ParseInt(GetRecordValue("type", text));
        const std::string dis = GetRecordValue("dis", text);
        const float value = type <= 2 ? static_cast<float>(protocol::MmToScene(text::ParseInt(dis)))
                                      : static_cast<float>(text::ParseDouble(dis));
        static_cast<void>(PlaceCameraByWall(c, *camera, value, type));
    }
    return CommandEnd::Frame;
}

}  // namespace

std::span<const SessionCommandRow> CameraPlacementRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandMoveCamera, Answers<RunMoveCamera>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
