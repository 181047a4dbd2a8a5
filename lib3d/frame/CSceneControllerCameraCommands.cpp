// The cameras the user places: a camera standing on a picked face, a target camera facing the
// selection from a wall, the camera list for the host, looking through a camera, selecting by
// handle, and moving a placed camera against the wall in front of it.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "lib3d/mesh/HitTests.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

// Declared ahead because `RunMoveCamera` calls it before its definition at the end.
bool PlaceCameraByWall(CSceneController& c, irr::scene::ICameraSceneNode& camera, float value, int type);

}  // namespace

namespace {

using irr::core::vector3df;
namespace text = platform::text;
namespace ui = platform::ui;

// What a camera record asks for; nothing when its sizes give no view angle or aspect.
struct CameraRequest {
    // The view angle in radians, as `setFOV` takes it.
    float fov = 0;
    // Width over height: 1920 by 1080 gives about 1.78.
    float aspect = 0;
    std::string name;
};

// The sizes are tested as "not greater than zero", which also turns away a NaN. The name isn't
// tested: an empty one is accepted, and the camera then counts as unnamed in the camera list and
// in `TargetCameraCommand`.
std::optional<CameraRequest> ReadCameraRequest(std::string_view record)
{
    const double width = ParseRecordNumber(GetRecordValue("Width", record));
    const double height = ParseRecordNumber(GetRecordValue("Height", record));
    const double focal = ParseRecordNumber(GetRecordValue("Focal", record));
    // A camera without a picture height or focal length has no angle, one without a width no
    // aspect: the engine would divide by zero.
    if (!(width > 0 && height > 0 && focal > 0))
        return std::nullopt;
    return CameraRequest{static_cast<float>(2 * std::atan2(height, focal)), static_cast<float>(width / height),
                         GetRecordValue("CameraName", record)};
}

void Refuse(const char* message)
{
    static_cast<void>(ui::MessageBox(message, "软件提示", ui::Buttons::Ok, ui::Icon::Information));
}

// A camera of the user at the place, set up from the record (its whole text as its Info); the
// view stays with the camera active before.
irr::scene::ICameraSceneNode* MakeUserCamera(irr::scene::ISceneManager& scene, const CameraRequest& request,
                                             const vector3df& position, const vector3df& target,
                                             std::string_view record)
{
    // Making a camera can change the scene's active one, so the former is remembered here and put
    // back once the new camera is set up. Callers that want to look through the new camera must
    // activate it themselves.
    irr::scene::ICameraSceneNode* kept = scene.getActiveCamera();
    irr::scene::ICameraSceneNode* camera = CreateCameraNode(scene, position, target);
    camera->setFOV(request.fov);
    camera->setAspectRatio(request.aspect);
    camera->setFarValue(100000.0f);
    camera->setName(request.name.c_str());
    quvavr::SetNodeText(camera, "Info", record);
    scene.setActiveCamera(kept);
    return camera;
}

// The engine type makes the cast valid, and the node kind narrows it to cameras marked as such.
// Null or any other node gives null, so callers can pass the selection unchecked.
irr::scene::ICameraSceneNode* AsCamera(irr::scene::ISceneNode* node)
{
    return node && node->getType() == irr::scene::ESNT_CAMERA && quvavr::GetNodeKind(node) == NodeKindCamera
               ? static_cast<irr::scene::ICameraSceneNode*>(node)
               : nullptr;
}

std::string CameraListText(CSceneController& c, bool namedOnly);
CommandEnd TargetCameraCommand(CSceneController& c, std::string_view text);

// The selected camera becomes the main and the active camera, and no longer the selection.
void LookThroughSelection(CSceneController& c)
{
    // With no camera selected, nothing changes and no frame is drawn here.
    irr::scene::ICameraSceneNode* camera = AsCamera(c.selection);
    if (!camera)
        return;
    c.document.mainCamera = camera;
    c.Engine()->Scene().setActiveCamera(camera);
    // The mark is removed while the node is still at hand; `selection` is then emptied so that the
    // camera being looked through isn't also the selected object.
    quvavr::SetNodeSelected(camera, 0);
    c.selection = nullptr;
    c.RenderFrame();
}

// 5095 to 5099 and 5108: the cameras the user places, the camera list, selection by handle.
CommandEnd RunPlaceCamera(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.Engine()->Scene();
    // The record is read before the pick, so unusable sizes end the command with the scene and
    // selection untouched.
    const std::optional<CameraRequest> request = ReadCameraRequest(text);
    if (!request)
        return CommandEnd::Frame;
    vector3df hit;
    irr::scene::ISceneNode* picked = c.PickNodeAtCursor(c.cursorInView, nullptr, &hit);
    vector3df normal;
    if (!picked || !c.CursorFaceNormalOnNode(c.cursorInView, *picked, normal))
        return CommandEnd::Frame;
    normal.normalize();
    // The camera stands at the hit point and looks straight away from the face. With a hit at (2,
    // 1, 0) and a normal of (0, 0, 1) the target is (2, 1, 50), or (2, 1, 300) when `SpaceType` is
    // 1. The new camera becomes the selection, but the view doesn't switch to it.
    c.SetSelectedNode(MakeUserCamera(scene, *request, hit, hit + normal * (SpaceType == 1 ? 300.0f : 50.0f), text));
    return CommandEnd::Frame;
}

// The text is a node handle or empty. An empty text, a zero handle or one that names no camera of
// the scene falls back to the present selection, which `LookThroughSelection` uses if it is a
// camera.
CommandEnd RunLookThrough(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.Engine()->Scene();
    if (!text.empty()) {
        const quvavr::NodeHandle handle{static_cast<std::uint32_t>(text::ParseInt(text))};
        irr::scene::ISceneNode* found = handle ? c.Engine()->Extras().Nodes().FindByIdNoOops(handle) : nullptr;
        // A handle can name any node, so the find counts only if it is among the cameras under the
        // root.
        if (found && Listed(CollectCameraNodes(*scene.getRootSceneNode()), found)) {
            if (c.selection)
                quvavr::SetNodeSelected(c.selection, 0);
            c.selection = found;
        }
    }
    LookThroughSelection(c);
    return CommandEnd::Frame;
}

CommandEnd RunCameraList(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    c.PostHostCommand(CameraListText(c, text == "1"));
    return CommandEnd::NoFrame;
}

// Accepts a node of the document's list or a camera under the root; any other handle leaves the
// selection as it is. Selecting a camera here doesn't look through it, unlike `RunLookThrough`.
CommandEnd RunSelectByHandle(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.Engine()->Scene();
    if (!text.empty()) {
        const quvavr::NodeHandle handle{static_cast<std::uint32_t>(text::ParseInt(text))};
        irr::scene::ISceneNode* found = handle ? c.Engine()->Extras().Nodes().FindByIdNoOops(handle) : nullptr;
        if (found && (Listed(c.document.nodeList, found) || Listed(CollectCameraNodes(*scene.getRootSceneNode()), found)))
            c.SetSelectedNode(found);
    }
    return CommandEnd::Frame;
}

CommandEnd RunTargetCamera(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    return TargetCameraCommand(c, text);
}

CommandEnd RunMoveCamera(CSceneController& c, std::string_view text)
{
    if (!c.Engine())
        return CommandEnd::Frame;
    if (irr::scene::ICameraSceneNode* camera = AsCamera(c.selection)) {
        const int type = text::ParseInt(GetRecordValue("type", text));
        const std::string dis = GetRecordValue("dis", text);
        // For types 0 to 2 `dis` is a whole number of hundredths of a scene unit, so "250" becomes
        // 2.5. For the angles it is read as decimal degrees and not scaled.
        const float value = type <= 2 ? static_cast<float>(text::ParseInt(dis) * 0.01)
                                      : static_cast<float>(text::ParseDouble(dis));
        static_cast<void>(PlaceCameraByWall(c, *camera, value, type));
    }
    return CommandEnd::Frame;
}

// Scene command 5097: "command=CameraData&!" and one record per camera in scene order
// (`namedOnly`: the cameras with a name), joined by "!".
std::string CameraListText(CSceneController& c, bool namedOnly)
{
    // The head already ends in "!", so the first record follows it directly and only later ones
    // add a separator: two records give "&!A!B". Without cameras the text ends at "&!".
    std::string list = HostEventText(HostEvent::CameraData) + "&!";
    bool first = true;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*c.Engine()->Scene().getRootSceneNode())) {
        irr::scene::ICameraSceneNode* camera = AsCamera(node);
        if (!camera || (namedOnly && camera->getName()[0] == '\0'))
            continue;
        std::string record = BuildCameraRecord(c.document, *camera);
        std::array<float, 3> distances{};
        std::array<float, 3> angles{};
        // Distances go out in whole hundredths of a unit: 1.234 is sent as 123. The middle angle
        // isn't sent; `RotXY` and `RotZ` come from the first and third.
        if (c.MeasureWallDistances(camera, 5.0f, distances, angles)) {
            record += "&LeftDis=" + text::FormatInt(RoundHalfUp(distances[0] * 100.0))
                      + "&RightDis=" + text::FormatInt(RoundHalfUp(distances[1] * 100.0))
                      + "&FloorDis=" + text::FormatInt(RoundHalfUp(distances[2] * 100.0))
                      + "&RotXY=" + text::FormatInt(RoundHalfUp(angles[0]))
                      + "&RotZ=" + text::FormatInt(RoundHalfUp(angles[2]));
        } else {
            // When the measuring fails, the height over Y = 0 stands in for the floor distance,
            // cut off instead of rounded, and the wall distances and angles are left out.
            record += "&FloorDis=" + text::FormatInt(static_cast<int>(camera->getPosition().Y * 100.0f));
        }
        record += "&NodeID=" + c.HandleText(camera);
        if (camera == c.selection)
            record += "&Selected=1";
        if (!first)
            list += "!";
        list += record;
        first = false;
    }
    return list;
}

// Scene command 5099: a camera on the wall behind the selection looking at it.
CommandEnd TargetCameraCommand(CSceneController& c, std::string_view text)
{
    irr::scene::ISceneManager& scene = c.Engine()->Scene();
    // One selected node or a group of them will do; the single selection is preferred below when
    // both are there.
    if (!c.selection && c.document.selectedNodes.empty()) {
        Refuse("请先选择目标物体！");
        return CommandEnd::Refused;
    }
    if (AsCamera(c.selection)) {
        Refuse("请先选择三维目标物体！");
        return CommandEnd::Refused;
    }
    // The active camera's position decides which wall is searched, and one with a name is turned
    // away. An unnamed one passes.
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    if (active && active->getName()[0] != '\0') {
        Refuse("请先切换到系统相机视图！");
        return CommandEnd::Refused;
    }
    irr::core::aabbox3df box;
    if (c.selection) {
        box = c.selection->getTransformedBoundingBox();
    } else {
        box = c.document.selectedNodes.front()->getTransformedBoundingBox();
        for (irr::scene::ISceneNode* node : c.document.selectedNodes)
            box.addInternalBox(node->getTransformedBoundingBox());
    }
    const vector3df centre = box.getCenter();
    // The diagonal of the box round the listed nodes sets how far the wall searches reach, so it
    // grows with the scene.
    const float length = GetNodesBoundingBox(c.document.nodeList).getExtent().getLength();
    // The search runs from the target's centre towards the active camera, so the wall found lies
    // on the viewer's side. Without an active camera the direction is zero and the line shrinks to
    // a point.
    vector3df toward = (active ? active->getPosition() : centre) - centre;
    toward.normalize();
    vector3df wallPoint;
    irr::scene::ISceneNode* wall = PickWallAlongLine(c.document, irr::core::line3df(centre, centre + toward * length), &wallPoint);
    if (!wall) {
        Refuse("未找到目标墙面！");
        return CommandEnd::Refused;
    }
    vector3df inward = -GetFacePlane(wall, 0).Normal;
    inward.normalize();
    vector3df position = wallPoint;
    vector3df across;
    // A second line leaves the centre square to the wall, to put the camera directly opposite the
    // target. It gives X and Z, while the height stays from the first hit. With the centre at (0,
    // 1, 0), a first hit at (3, 1.5, 4) and a second at (0, 1, 4), the camera stands at (0, 1.5,
    // 4). If the second line meets another wall or none, the first hit is used.
    if (PickWallAlongLine(c.document, irr::core::line3df(centre, centre + inward * length), &across) == wall)
        position = vector3df(across.X, wallPoint.Y, across.Z);

    const std::optional<CameraRequest> request = ReadCameraRequest(text);
    // Read only after the wall is found; bad sizes end the command without a camera and without a
    // message.
    if (!request)
        return CommandEnd::Frame;
    irr::scene::ICameraSceneNode* camera = MakeUserCamera(scene, *request, position, centre, text);
    // Selected before the question is asked, so after a "no" the new camera stays selected and the
    // view is unchanged.
    c.SetSelectedNode(camera);
    if (ui::MessageBox("目标摄像机已经生成，是否切换到目标摄像机视图", "软件提示", ui::Buttons::YesNo,
                       ui::Icon::Question)
        == ui::Answer::Yes) {
        // The same steps as in `LookThroughSelection`: the camera becomes main and active, then
        // loses its mark and the selection.
        c.document.mainCamera = camera;
        scene.setActiveCamera(camera);
        quvavr::SetNodeSelected(camera, 0);
        c.selection = nullptr;
        c.RenderFrame();
    }
    return CommandEnd::Frame;
}

// `PlaceCameraByWall`: the camera's height (type 0), place along the wall in front of it
// (1 from its first end, 2 from its second), pitch (3) or heading (4) from `value` (scene
// units, or degrees for 3 and 4). False, nothing changed, without a wall within 5 units.
bool PlaceCameraByWall(CSceneController& c, irr::scene::ICameraSceneNode& camera, float value, int type)
{
    const vector3df eye = camera.getPosition();
    irr::scene::ISceneNode* wall = FindNearestNodeAlongRay(c.document, eye, 5.0f, NodeKindWall);
    if (!wall)
        return false;
    // Opposite corners of the wall's own box, carried into the scene, serve as its two ends. The
    // box must be transformed corner by corner, because a box realigned to the scene axes would
    // lose the ends of a slanted wall.
    vector3df w0 = wall->getBoundingBox().MinEdge;
    vector3df w1 = wall->getBoundingBox().MaxEdge;
    wall->getAbsoluteTransformation().transformVect(w0);
    wall->getAbsoluteTransformation().transformVect(w1);
    // Height is left out, so the direction runs level even though the two corners lie at different
    // heights.
    vector3df along(w1.X - w0.X, 0, w1.Z - w0.Z);
    along.normalize();
    const vector3df target = camera.getTarget();
    constexpr double DegreesToRadians = ScenePi / 180.0;
    switch (type) {
    case 0:
        // The height counts from the first corner and not from zero: a corner at 0.5 and a value
        // of 1.5 put the camera at Y = 2. The target isn't moved, so the camera goes on looking at
        // the same point.
        camera.setPosition(vector3df(eye.X, w0.Y + value, eye.Z));
        break;
    case 1: {
        // For a wall from X = 0 to X = 4, a value of 1 gives X = 1 here and X = 3 for type 2,
        // which measures back from the other end. X and Z both come from the wall's line, so the
        // camera moves onto that line; only its height is kept.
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
        // Only the target's height changes. With the eye at 1.5, the target 4 away and a value of
        // 30, it becomes 1.5 + 4 * 0.5 = 3.5.
        camera.setTarget(vector3df(target.X, static_cast<float>(eye.Y + (target - eye).getLength() * std::sin(pitch)),
                                   target.Z));
        break;
    }
    case 4: {
        vector3df normal = GetFacePlane(wall, 0).Normal;
        normal.normalize();
        const double r = std::hypot(target.X - eye.X, target.Z - eye.Z);
        // The angle is counted from the wall's normal, so 0 looks along it. With the normal along
        // X, a level distance of 4 and a value of 90, the target lies 4 from the eye along Z. It
        // is set at eye height, so an earlier pitch is lost.
        const double a = value * DegreesToRadians + std::atan2(normal.Z, normal.X);
        camera.setTarget(eye + vector3df(static_cast<float>(r * std::cos(a)), 0, static_cast<float>(r * std::sin(a))));
        break;
    }
    default:
        // An unknown type moves nothing, yet the result is still true because a wall was found.
        break;
    }
    return true;
}

}  // namespace

std::span<const SceneCommandRow> CameraCommandRows()
{
    // Static storage keeps the rows alive after the return; the span only points at them.
    static constexpr SceneCommandRow rows[] = {
        {CommandPlaceCamera, Answers<RunPlaceCamera>, CommandEnd::Frame},
        {CommandLookThrough, Answers<RunLookThrough>, CommandEnd::Frame},
        {CommandCameraList, Answers<RunCameraList>, CommandEnd::Frame},
        {CommandSelectByHandle, Answers<RunSelectByHandle>, CommandEnd::Frame},
        {CommandTargetCamera, Answers<RunTargetCamera>, CommandEnd::Frame},
        {CommandMoveCamera, Answers<RunMoveCamera>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
