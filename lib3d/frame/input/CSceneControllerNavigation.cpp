// The scene controller's view navigation: the step operations of the arrow keys, walking with
// the main camera (stopped by walls, following floors), orbiting and panning the top camera,
// and the wheel.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/LinePicks.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/mesh/HitTests.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/KeyState.h"

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

// Moves the cameras for arrow-key steps, view drags and the wheel. StepView, ViewDragStep and
// WheelTurned each look at which camera is active: the main camera walks, the top camera pans when
// it looks straight down and orbits or closes in on its target otherwise. WalkStep computes a new
// position and target first, tests them against walls and models, and only then applies them. The
// person figure, where there is one, is kept at the main camera's target. View drags take their
// pixel steps from MouseMoved and read drag.dragX and drag.dragY as the previous cursor position.
constexpr double Pi = 3.14159;

// A zero vector comes back unchanged, so a camera standing on its own target gives a zero
// direction.
irr::core::vector3df Unit(irr::core::vector3df v)
{
    if (v.getLengthSQ() > 0.0f)
        v.normalize();
    return v;
}

void TurnPersonFigure(irr::scene::ISceneNode* figure, const irr::core::vector3df& position,
                      const irr::core::vector3df& target, double extra)
{
    if (!figure)
        return;
    figure->setPosition({target.X, 0, target.Z});
    // The angle about Y is 0 when the look goes along +Z and 90 along +X; extra turns the figure
    // from there.
    const double angle = std::atan2(target.X - position.X, target.Z - position.Z) * 180.0 / Pi + extra;
    figure->setRotation({0, static_cast<float>(angle), 0});
}

// The height of a floor: the bottom of its world box (a floor is flat).
float FloorLevel(const irr::scene::ISceneNode& floor)
{
    return WorldBox(floor).MinEdge.Y;
}

void ChangeFieldOfView(irr::scene::ICameraSceneNode& camera, float wheel)
{
    // One degree per wheel unit: 45 degrees and a wheel of 1 give 44, a narrower and so closer
    // view. A step that would reach 0 or 180 degrees is ignored.
    const double degrees = camera.getFOV() * 180.0 / Pi - wheel;
    if (degrees > 0.0 && degrees < 180.0)
        camera.setFOV(static_cast<float>(degrees * Pi / 180.0));
}

// The overview camera goes a share of its distance towards its target a notch (away from it
// backwards, no farther than `farthest` unless it stood farther already), so that a few notches
// bring a whole flat up close.
void DollyTowardsTarget(irr::scene::ICameraSceneNode& camera, float wheel, float farthest)
{
    constexpr float ShareKeptPerNotch = 0.85f;
    constexpr float NearestDistance = 5.0f;  // scene units: half a metre
    const irr::core::vector3df target = camera.getTarget();
    const irr::core::vector3df away = camera.getPosition() - target;
    const float distance = away.getLength();
    if (distance <= 0.0f)
        return;
    // From a distance of 100, one notch forward gives 85 and one back about 118, unless farthest
    // is smaller. Taking the larger of distance and farthest keeps a camera that already stands
    // beyond the limit from being pulled in by a backward notch.
    const float wanted =
        std::max(std::min(distance * std::pow(ShareKeptPerNotch, wheel), std::max(distance, farthest)), NearestDistance);
    camera.setPosition(target + away * (wanted / distance));
    camera.setTarget(target);
}

}  // namespace

// step indexes the four-entry tables below unchecked, so it must be 0 to 3: the first pair moves
// along the view, the second sideways. The map under the cursor takes the step before the active
// camera does.
void CSceneController::StepView(int step)
{
    if (!engine)
        return;
    irr::scene::ICameraSceneNode* active = engine->Scene().getActiveCamera();
    if (session.document.mapCamera && CursorInMap(cursorInView)) {
        // The map shows the plan as drawn (its y down the picture, its x to the right): the
        // steps move its view the way the plan's are moved.
        const float by = 0.01f * mapWidth;
        const irr::core::vector3df moves[] = {{0, 0, by}, {0, 0, -by}, {by, 0, 0}, {-by, 0, 0}};
        MoveCamera(*session.document.mapCamera, moves[step]);
        return;
    }
    if (!active)
        return;
    const irr::core::vector3df n = Unit(active->getTarget() - active->getPosition());
    if (active == session.document.mainCamera) {
        // The look direction turned a quarter in the horizontal plane; it shortens as the camera
        // looks more steeply up or down.
        const irr::core::vector3df side(-n.Z, 0, n.X);
        const irr::core::vector3df moves[] = {n, -n, side * 0.2f, -side * 0.2f};
        MoveCamera(*active, moves[step]);
        const double turns[] = {180.0, 0.0, -90.0, 90.0};
        // Reads the camera after the move, so the figure lands at the new target and turns to suit
        // the step taken.
        TurnPersonFigure(session.document.personFigure, active->getPosition(), active->getTarget(), turns[step]);
        return;
    }
    if (active != session.document.topCamera)
        return;
    const float s = ViewScale;
    // Looking straight down leaves no horizontal direction to move along, so the steps follow the
    // world axes instead.
    if (LooksStraightDown(*active)) {
        const irr::core::vector3df moves[] = {{0, 0, s}, {0, 0, -s}, {s, 0, 0}, {-s, 0, 0}};
        MoveCamera(*active, moves[step]);
    } else {
        const irr::core::vector3df h(n.X, 0, n.Z);
        const irr::core::vector3df side(-n.Z, 0, n.X);
        const irr::core::vector3df moves[] = {-h * s, h * s, side * s, -side * s};
        MoveCamera(*active, moves[step]);
    }
    if (session.document.sceneMode == 3)
        static_cast<void>(SceneCommand(protocol::CommandCameraReport, {}));
}

void CSceneController::ViewDragStep(irr::core::position2di cursor, int a, int b)
{
    if (!engine || session.settings.sceneType == 4)
        return;
    irr::scene::ICameraSceneNode* active = engine->Scene().getActiveCamera();
    if (!active)
        return;
    if (active == session.document.mainCamera) {
        // Over the map the cursor does not steer the walk.
        if (!CursorInMap(cursor))
            WalkStep(a, b);
        return;
    }
    if (active != session.document.topCamera)
        return;
    const irr::core::vector3df p = active->getPosition();
    const irr::core::vector3df t = active->getTarget();
    if (LooksStraightDown(*active)) {
        // Panning: the scene follows the cursor.
        const std::optional<irr::core::line3df> before = CursorRay({drag.dragX, drag.dragY});
        const std::optional<irr::core::line3df> now = CursorRay(cursor);
        // The camera goes against the cursor's way, which makes the scene appear to go with it.
        if (before && now)
            MoveCamera(*active, before->start - now->start);
        return;
    }
    const irr::core::vector3df d = p - t;
    const double pitch = std::atan2(d.Y, std::sqrt(d.X * d.X + d.Z * d.Z)) * 180.0 / Pi + 0.1 * b;
    const double yaw = 90.0 - std::atan2(d.X, d.Z) * 180.0 / Pi - 0.1 * a;
    if (pitch == 90.0)
        return;
    // The height stays fixed and the horizontal radius follows the pitch. A camera 10 above and 10
    // away from its target has a pitch of 45; b = 100 makes it 55 and the radius about 7, so the
    // camera swings in closer. A pitch of exactly 90 is turned away above, before the tangent.
    const double r = std::fabs(d.Y) / std::tan(pitch * Pi / 180.0);
    active->setPosition({static_cast<float>(t.X + r * std::cos(yaw * Pi / 180.0)), p.Y,
                         static_cast<float>(t.Z + r * std::sin(yaw * Pi / 180.0))});
    active->updateAbsolutePosition();
}

// Turns by a and either walks or tilts by b, with 0.01 radian per pixel for turning and tilting.
void CSceneController::WalkStep(int a, int b)
{
    const irr::core::vector3df p = session.document.mainCamera->getPosition();
    const irr::core::vector3df t = session.document.mainCamera->getTarget();
    const irr::core::vector3df n = Unit(t - p);
    const float dist = (t - p).getLength();
    const double yaw = std::atan2(n.Z, n.X);
    // Uses the full distance as the base and not the horizontal one; the tilt below multiplies by
    // the same distance, so b = 0 gives back the target's height exactly.
    const double pitch = std::atan2(t.Y - p.Y, dist);
    quvavr::KeyState& keys = quvavr::GetKeyState();
    // Once set, the tilt mode lasts until the left button is released, even if the key is let go
    // earlier. A main camera without a name tilts in any case.
    if (keys.GetAsyncKeyState(quvavr::VK_RBUTTON) == 0x8001 || keys.GetAsyncKeyState(quvavr::VK_LMENU) == 0x8001
        || session.document.mainCamera->getName()[0] == '\0')
        session.viewOptions.orbitTiltMode = 1;
    irr::core::vector3df newPosition = p;
    irr::core::vector3df newTarget = t;
    if (session.viewOptions.orbitTiltMode == 1)
        newTarget.Y = static_cast<float>(p.Y + std::tan(pitch - 0.01 * b) * dist);
    else
        newPosition = p - n * (0.1f * b);  // the cursor going up walks forward
    newTarget.X = static_cast<float>(newPosition.X + std::cos(yaw - 0.01 * a) * dist);
    newTarget.Z = static_cast<float>(newPosition.Z + std::sin(yaw - 0.01 * a) * dist);
    // Going backwards, the probe still points ahead, so it is kept short; otherwise a wall in
    // front would stop the user from backing away from it.
    const float probeLength = b > 0 ? 0.1f : WalkProbe;
    const irr::core::line3df probe(newPosition, newPosition + Unit(newTarget - newPosition) * probeLength);

    irr::scene::ISceneNode* oldFloor = session.FindFloorUnderPoint(p);
    irr::scene::ISceneNode* newFloor = session.FindFloorUnderPoint(newPosition);
    if (drag.eyeHeight == 0.0f)
        drag.eyeHeight = p.Y;
    // The eye's height above the floor is refreshed while there is a floor below and otherwise
    // keeps its last value, so it survives a gap between floors.
    if (oldFloor)
        drag.eyeHeight = p.Y - FloorLevel(*oldFloor);
    if (newFloor && newFloor != oldFloor) {
        const float level = FloorLevel(*newFloor) + drag.eyeHeight;
        // The target rises with the eye, so the slope of the look is kept; this must come before
        // newPosition.Y is overwritten. With the eye at 16 over a floor at 0, a new floor at 2
        // lifts both by 2.
        newTarget.Y += level - newPosition.Y;
        newPosition.Y = level;
    }
    // The figure is tested where it stands now, as it moves only further down. A blocked step is
    // dropped whole, the turn included.
    const bool blocked = (!session.viewOptions.walkThrough && PickWall(session, probe))
                         || (session.document.personFigure && session.viewOptions.personVisible && FindModelOverlappingNode(session, *session.document.personFigure, 1.0f));
    if (!blocked) {
        session.document.mainCamera->setPosition(newPosition);
        session.document.mainCamera->setTarget(newTarget);
        session.document.mainCamera->updateAbsolutePosition();
    }
    if (session.document.personFigure) {
        const irr::core::vector3df position = session.document.mainCamera->getPosition();
        const irr::core::vector3df target = session.document.mainCamera->getTarget();
        session.document.personFigure->setPosition({target.X, 0, target.Z});
        const double direction = std::atan2(static_cast<double>(b), static_cast<double>(a));
        // A drag mostly to the right leaves the figure's facing alone: a = 10, b = 2 gives about
        // 0.2 radian, while a = 2, b = -10 gives about -1.4 and turns it.
        if (direction < -Pi / 4 || direction > Pi / 4) {
            const double heading = std::atan2(target.X - position.X, target.Z - position.Z) * 180.0 / Pi;
            const double angle = heading + (b < 0 ? 180.0 : 0.0);
            session.document.personFigure->setRotation({0, static_cast<float>(angle), 0});
        }
    }
}

void CSceneController::WheelTurned(irr::core::position2di cursor, float wheel)
{
    if (!engine)
        return;
    irr::scene::ICameraSceneNode* active = engine->Scene().getActiveCamera();
    if (CursorInMap(cursor)) {
        static_cast<void>(SceneCommand(wheel > 0 ? protocol::CommandZoomIn : protocol::CommandZoomOut, {}));
        return;
    }
    if (!active)
        return;
    if (active == session.document.topCamera) {
        if (LooksStraightDown(*active))
            static_cast<void>(SceneCommand(wheel > 0 ? protocol::CommandZoomIn : protocol::CommandZoomOut, {}));
        else
            DollyTowardsTarget(*active, wheel, FarthestViewDistance(*active, GetNodesBoundingBox(session.document.nodeList)));
    } else if (active == session.document.mainCamera) {
        // Left Shift changes the field of view; without it the wheel moves the view up or down.
        if (quvavr::GetKeyState().IsDown(quvavr::VK_LSHIFT))
            ChangeFieldOfView(*active, wheel);
        else if (wheel > 0)
            MoveViewUp(session);
        else
            MoveViewDown(session);
    } else if (active == session.document.auxCamera) {
        // The new scale takes effect when the parallel view is set up again. One notch in and one
        // out give 0.99 of the old scale, not quite the same view.
        ViewScale *= wheel > 0 ? 0.9f : 1.1f;
        static_cast<void>(SceneCommand(protocol::CommandParallelView, {}));
    }
}

}  // namespace lib3d
