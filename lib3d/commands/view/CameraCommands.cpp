// The cameras the user places: a camera standing on a picked face, a target camera facing the
// selection from a wall, the camera list for the host, looking through a camera, selecting by
// handle, and moving a placed camera against the wall in front of it.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/commands/view/WallDistances.h"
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
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"
#include "lib3d/session/CursorFaceNormal.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

using irr::core::vector3df;
namespace text = platform::text;
namespace ui = platform::ui;

// What a camera record asks for; nothing when its sizes give no view angle or aspect.
struct CameraRequest {
    // The full view angle in radians, as Irrlicht's setFOV takes it.
    float fov = 0;
    // Width over height: a picture 36 wide and 24 high gives 1.5.
    float aspect = 0;
    std::string name;
};

// Reads the sizes as doubles and narrows them only in the result. The check asks that each one be
// above zero rather than looking for bad values, so a NaN is turned away as well as zero and
// negative numbers.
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

// The box has only an OK button, so its answer says nothing and is dropped.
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
    // Read before the new node exists, so the view can be given back to this camera whatever the
    // creation does to the active one.
    irr::scene::ICameraSceneNode* kept = scene.getActiveCamera();
    irr::scene::ICameraSceneNode* camera = CreateCameraNode(scene, position, target);
    camera->setFOV(request.fov);
    camera->setAspectRatio(request.aspect);
    // Irrlicht's default far plane lies at 3000 units; the larger value keeps distant parts of the
    // scene from being clipped.
    camera->setFarValue(100000.0f);
    // The name does more than label the camera: the named-only list leaves out cameras without
    // one, and TargetCameraCommand refuses to run while a named camera is active.
    camera->setName(request.name.c_str());
    quvavr::SetNodeText(camera, "Info", record);
    scene.setActiveCamera(kept);
    return camera;
}

std::string CameraListText(SceneSession& s, bool namedOnly);
CommandEnd TargetCameraCommand(SceneSession& s, std::string_view text);

// The selected camera becomes the main and the active camera, and no longer the selection.
void LookThroughSelection(SceneSession& s)
{
    // Without a camera as the selection nothing changes, neither the view nor the selection.
    irr::scene::ICameraSceneNode* camera = AsCamera(s.selection.node);
    if (!camera)
        return;
    // Both are set because they are used separately: the ceiling view command, for one, works on
    // mainCamera and not on the scene's active camera.
    s.document.mainCamera = camera;
    s.engine->Scene().setActiveCamera(camera);
    quvavr::SetNodeSelected(camera, 0);
    s.selection.node = nullptr;
}

// 5095 to 5099 and 5108: the cameras the user places, the camera list, selection by handle.
CommandEnd RunPlaceCamera(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    // Read before the picking, so a record with unusable sizes ends the command before anything is
    // created.
    const std::optional<CameraRequest> request = ReadCameraRequest(text);
    if (!request)
        return CommandEnd::Frame;
    vector3df hit;
    // Gives both the node under the cursor and the point hit on it; that point becomes the
    // camera's position. A cursor over no node, or a face without a normal, ends the command with
    // the scene unchanged.
    irr::scene::ISceneNode* picked = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &hit);
    vector3df normal;
    if (!picked || !CursorFaceNormalOnNode(*s.window, s.window->CursorInView(), *picked, normal))
        return CommandEnd::Frame;
    // Unit length is needed here, since the factor in the next step is meant as a distance in
    // scene units.
    normal.normalize();
    // The camera stands on the face and looks straight away from it. A hit at (10, 0, 0) with
    // normal (0, 0, -1) gives the target (10, 0, -50), or (10, 0, -300) when SpaceType is 1. The
    // new camera becomes the selection, while the view stays where it was.
    s.SetSelectedNode(MakeUserCamera(scene, *request, hit, hit + normal * (SpaceType == 1 ? 300.0f : 50.0f), text));
    return CommandEnd::Frame;
}

CommandEnd RunLookThrough(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    // An empty text means the camera already selected. A handle that finds no camera leaves the
    // selection alone, so the command then goes on with the current selection too.
    if (!text.empty()) {
        const quvavr::NodeHandle handle{static_cast<std::uint32_t>(text::ParseInt(text))};
        irr::scene::ISceneNode* found = handle ? s.engine->Extras().Nodes().FindByIdNoOops(handle) : nullptr;
        if (found && Listed(CollectCameraNodes(*scene.getRootSceneNode()), found)) {
            // The selection is overwritten directly below, so the old node's mark has to be
            // cleared here or it would go on showing as selected. The found camera gets no mark,
            // as LookThroughSelection ends the selection at once.
            if (s.selection.node)
                quvavr::SetNodeSelected(s.selection.node, 0);
            s.selection.node = found;
        }
    }
    LookThroughSelection(s);
    return CommandEnd::Frame;
}

CommandEnd RunCameraList(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    // Only the exact text "1" limits the list to named cameras; any other text, an empty one
    // included, lists them all.
    s.PostHostCommand(CameraListText(s, text == "1"));
    return CommandEnd::NoFrame;
}

CommandEnd RunSelectByHandle(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    if (!text.empty()) {
        const quvavr::NodeHandle handle{static_cast<std::uint32_t>(text::ParseInt(text))};
        irr::scene::ISceneNode* found = handle ? s.engine->Extras().Nodes().FindByIdNoOops(handle) : nullptr;
        // Handles of nodes that are neither listed models nor cameras are ignored and the
        // selection stays. A camera is only selected here; the view does not move to it.
        if (found && (Listed(s.document.nodeList, found) || Listed(CollectCameraNodes(*scene.getRootSceneNode()), found)))
            s.SetSelectedNode(found);
    }
    return CommandEnd::Frame;
}

CommandEnd RunTargetCamera(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    return TargetCameraCommand(s, text);
}

// Scene command 5097: "command=CameraData&!" and one record per camera in scene order
// (`namedOnly`: the cameras with a name), joined by "!".
std::string CameraListText(SceneSession& s, bool namedOnly)
{
    std::string list = protocol::HostEventText(protocol::HostEvent::CameraData) + "&!";
    // The heading already ends in "&!", so a separator goes only before the second and later
    // records: two records A and B give "&!A!B".
    bool first = true;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*s.engine->Scene().getRootSceneNode())) {
        irr::scene::ICameraSceneNode* camera = AsCamera(node);
        if (!camera || (namedOnly && camera->getName()[0] == '\0'))
            continue;
        std::string record = BuildCameraRecord(s.document, *camera);
        std::array<float, 3> distances{};
        std::array<float, 3> angles{};
        // With a wall measured, the three distances go out as whole millimetres and the angles as
        // whole degrees; angles[1] is not sent.
        if (MeasureWallDistances(s, camera, 5.0f, distances, angles)) {
            record += "&LeftDis=" + text::FormatInt(RoundHalfUp(protocol::SceneToMm<double>(distances[0])))
                      + "&RightDis=" + text::FormatInt(RoundHalfUp(protocol::SceneToMm<double>(distances[1])))
                      + "&FloorDis=" + text::FormatInt(RoundHalfUp(protocol::SceneToMm<double>(distances[2])))
                      + "&RotXY=" + text::FormatInt(RoundHalfUp(angles[0]))
                      + "&RotZ=" + text::FormatInt(RoundHalfUp(angles[2]));
        } else {
            // Without a wall the camera's own Y stands in for the floor distance, cut towards zero
            // instead of rounded, and the side distances and angles are absent from the record.
            record += "&FloorDis=" + text::FormatInt(static_cast<int>(protocol::SceneToMm(camera->getPosition().Y)));
        }
        record += "&NodeID=" + s.HandleText(camera);
        // The key appears only on the selected camera; the others carry no "Selected=0".
        if (camera == s.selection.node)
            record += "&Selected=1";
        if (!first)
            list += "!";
        list += record;
        first = false;
    }
    return list;
}

// Scene command 5099: a camera on the wall behind the selection looking at it.
CommandEnd TargetCameraCommand(SceneSession& s, std::string_view text)
{
    irr::scene::ISceneManager& scene = s.engine->Scene();
    // The refusals come before any change, so a refused command leaves the scene and the selection
    // as they were.
    if (!s.selection.node && s.selection.nodes.empty()) {
        Refuse("请先选择目标物体！");
        return CommandEnd::Refused;
    }
    if (AsCamera(s.selection.node)) {
        Refuse("请先选择三维目标物体！");
        return CommandEnd::Refused;
    }
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    // A name marks a camera placed by the user. The active camera's position gives the search
    // direction below, so the view must first be back on an unnamed one.
    if (active && active->getName()[0] != '\0') {
        Refuse("请先切换到系统相机视图！");
        return CommandEnd::Refused;
    }
    irr::core::aabbox3df box;
    if (s.selection.node) {
        box = s.selection.node->getTransformedBoundingBox();
    } else {
        // Starts from the first node's box because a default Irrlicht box already spans -1 to 1 on
        // each axis and would pull the origin into the result. The check at the top ensures that
        // the list has a first node.
        box = s.selection.nodes.front()->getTransformedBoundingBox();
        for (irr::scene::ISceneNode* node : s.selection.nodes)
            box.addInternalBox(node->getTransformedBoundingBox());
    }
    const vector3df centre = box.getCenter();
    // The diagonal of the box round all listed nodes: a line of this length that starts inside the
    // box reaches its surface in every direction.
    const float length = GetNodesBoundingBox(s.document.nodeList).getExtent().getLength();
    // Points from the selection to the viewer, so the wall is sought on the viewer's side. Without
    // an active camera the difference is zero, which Irrlicht's normalize leaves as it is, and the
    // line has no length.
    vector3df toward = (active ? active->getPosition() : centre) - centre;
    toward.normalize();
    vector3df wallPoint;
    irr::scene::ISceneNode* wall = PickWallAlongLine(s.document, irr::core::line3df(centre, centre + toward * length), &wallPoint);
    if (!wall) {
        Refuse("未找到目标墙面！");
        return CommandEnd::Refused;
    }
    vector3df inward = -GetFacePlane(wall, 0).Normal;
    inward.normalize();
    vector3df position = wallPoint;
    vector3df across;
    // Tries to stand squarely opposite the selection. With the centre at (0, 10, 0), a first hit
    // at (40, 12, 100) and a straight hit at (0, 10, 100), the camera goes to (0, 12, 100): X and
    // Z from the straight line, height from the first. If that line meets another wall or none,
    // the first hit stays.
    if (PickWallAlongLine(s.document, irr::core::line3df(centre, centre + inward * length), &across) == wall)
        position = vector3df(across.X, wallPoint.Y, across.Z);

    const std::optional<CameraRequest> request = ReadCameraRequest(text);
    if (!request)
        return CommandEnd::Frame;
    irr::scene::ICameraSceneNode* camera = MakeUserCamera(scene, *request, position, centre, text);
    // Selected before the question, so that the answer No leaves the new camera as the selection.
    s.SetSelectedNode(camera);
    if (ui::MessageBox("目标摄像机已经生成，是否切换到目标摄像机视图", "软件提示", ui::Buttons::YesNo,
                       ui::Icon::Question)
        == ui::Answer::Yes) {
        // The same steps as in LookThroughSelection: main and active camera, then no longer
        // selected.
        s.document.mainCamera = camera;
        scene.setActiveCamera(camera);
        quvavr::SetNodeSelected(camera, 0);
        s.selection.node = nullptr;
    }
    return CommandEnd::Frame;
}

}  // namespace

std::span<const SessionCommandRow> CameraCommandRows()
{
    // Static, because the returned span only points at the rows and they must outlive the call.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandPlaceCamera, Answers<RunPlaceCamera>, CommandEnd::Frame},
        {protocol::CommandLookThrough, Answers<RunLookThrough>, CommandEnd::Frame},
        {protocol::CommandCameraList, Answers<RunCameraList>, CommandEnd::Frame},
        {protocol::CommandSelectByHandle, Answers<RunSelectByHandle>, CommandEnd::Frame},
        {protocol::CommandTargetCamera, Answers<RunTargetCamera>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
