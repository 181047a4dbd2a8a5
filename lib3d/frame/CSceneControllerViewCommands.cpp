// The view commands: levelled, top, starting and oblique views, the background, zoom of the
// plan view and of the map inset, motion steps while a view button is held, the parallel view,
// the camera dialog and the size of the 3D window.
#include "lib3d/dialogs/CCameraSettingsDlg.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/mesh/HitTests.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/ModelFileLookup.h"
#include "platform/text/Numbers.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

using irr::core::vector3df;
namespace text = platform::text;

// The camera turned about its target in the horizontal plane, radius and height kept.
void TurnAboutTarget(irr::scene::ICameraSceneNode& camera, double angle)
{
    const vector3df p = camera.getPosition();
    const vector3df t = camera.getTarget();
    // The offset from the target is rotated, not the position itself. With the target at x 0, z 0
    // and the camera at x 10, z 0, a quarter turn gives x 0, z 10, so a positive angle leads from
    // +x towards +z.
    const double dx = p.X - t.X;
    const double dz = p.Z - t.Z;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    camera.setPosition(vector3df(static_cast<float>(t.X + dx * c - dz * s), p.Y, static_cast<float>(t.Z + dx * s + dz * c)));
}

// Declared here because RunViewStep calls it before its definition.
void ViewStep(CSceneController& c, std::string_view text);

// 4109 and 4213 look through a system camera (unnamed, or a room's camera), not a user's.
bool SystemViewCamera(CSceneController& c)
{
    // The engine must exist, as it is dereferenced below without a test; the callers check it
    // first.
    SceneDocument& document = c.session.document;
    if (IsUserNamedCamera(document.mainCamera) && !Listed(document.list3, document.mainCamera)) {
        irr::scene::ISceneNode* spare = FindSpareCameraNode(*c.session.engine->Scene().getRootSceneNode(), document.topCamera);
        // The type is tested before the cast below, since the search returns a plain scene node.
        if (!spare || spare->getType() != irr::scene::ESNT_CAMERA)
            return false;
        // The swap is lasting: later commands that use the main camera get the spare one too.
        // Callers must therefore read document.mainCamera again after this call.
        document.mainCamera = static_cast<irr::scene::ICameraSceneNode*>(spare);
    }
    return document.mainCamera != nullptr;
}

}  // namespace

// Reports the plan camera even when another camera is active. The fields are name=value pairs
// joined by "&", and without a plan camera the text is empty.
std::string CSceneController::CameraReportText() const
{
    const irr::scene::ICameraSceneNode* camera = session.document.topCamera;
    if (!camera)
        return {};
    const vector3df p = camera->getPosition();
    const vector3df t = camera->getTarget();
    return "ViewScale=" + text::FormatG(ViewScale) + "&xcam=" + text::FormatG(p.X) + "&ycam=" + text::FormatG(p.Y)
           + "&zcam=" + text::FormatG(p.Z) + "&xtar=" + text::FormatG(t.X) + "&ytar=" + text::FormatG(t.Y)
           + "&ztar=" + text::FormatG(t.Z) + "&BackColor=" + text::FormatInt(static_cast<std::int32_t>(session.backgroundColour));
}

float CSceneController::ViewAspect() const
{
    // Until the view port has a height, 4:3 stands in and the division by zero is avoided.
    const int height = viewPort.getHeight();
    return height > 0 ? static_cast<float>(viewPort.getWidth()) / static_cast<float>(height) : 4.0f / 3.0f;
}

void CSceneController::SetPlanProjection(irr::scene::ICameraSceneNode& camera) const
{
    // ViewScale 1 shows 100 scene units across, and an 800 by 600 port then shows 75 units in the
    // other direction. ViewScale 2 shows 200 by 150, so a larger scale makes things smaller.
    const float width = 100.0f * ViewScale;
    const int portWidth = viewPort.getWidth();
    const float aspect = portWidth > 0 ? static_cast<float>(viewPort.getHeight()) / static_cast<float>(portWidth) : 0.75f;
    // The last argument tells the engine that the matrix is orthographic.
    camera.setProjectionMatrix(OrthographicProjection(width, width * aspect, 0.0005f), true);
}

namespace {

// 4109, 4110, 4213, 4217, 4218, 4300, 4301, 5011, 5020, 5028, 5060, 5062, 5100.
CommandEnd RunCameraView(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    if (!c.session.document.mainCamera)
        return CommandEnd::Frame;
    // This comes before the levelling below, because it may put another camera in place of the
    // main one.
    if (!SystemViewCamera(c))
        return CommandEnd::Refused;
    {
        // Raising or lowering the target to the eye's height makes the line of sight horizontal:
        // an eye at y 16 with its target at y 10 gets a target at y 16.
        vector3df target = c.session.document.mainCamera->getTarget();
        target.Y = c.session.document.mainCamera->getPosition().Y;
        c.session.document.mainCamera->setTarget(target);
    }
    scene.setActiveCamera(c.session.document.mainCamera);
    c.session.window->RenderFrame();
    return CommandEnd::Frame;
}

CommandEnd RunTopView(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    irr::scene::ICameraSceneNode* top = c.session.document.topCamera;
    if (!top)
        return CommandEnd::Frame;
    // In scene modes 3 and 4, or with no nodes, the camera keeps its target and ViewScale, and
    // only the steps after this block apply.
    if (c.session.document.sceneMode != 3 && c.session.document.sceneMode != 4 && !c.session.document.nodeList.empty()) {
        // The plan view of the whole flat, filling the frame.
        const irr::core::aabbox3df box = GetNodesBoundingBox(c.session.document.nodeList);
        const vector3df centre = box.getCenter();
        top->setTarget(vector3df(centre.X, box.MinEdge.Y, centre.Z));
        // The eye stays at its height if that is at least 10 units above the highest node, else it
        // is raised: with a box top at 28, an eye at 30 goes to 38 and one at 60 stays.
        top->setPosition(vector3df(centre.X, std::max(top->getPosition().Y, box.MaxEdge.Y + 10.0f), centre.Z));
        // ViewScale must be set before SetPlanProjection below, which takes the visible width from
        // it.
        ViewScale = PlanScaleForBox(box, c.ViewAspect());
    }
    {
        // The eye is put straight above the target in every scene mode. This also undoes the
        // sideways shift that RunAxisView gives the same camera.
        const vector3df t = top->getTarget();
        top->setPosition(vector3df(t.X, top->getPosition().Y, t.Z));
    }
    c.SetPlanProjection(*top);
    scene.setActiveCamera(top);
    c.session.window->RenderFrame();
    return CommandEnd::Frame;
}

CommandEnd RunInitialView(CSceneController& c, std::string_view text)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    if (!c.session.document.mainCamera)
        return CommandEnd::Frame;
    if (!SystemViewCamera(c))
        return CommandEnd::Refused;
    const vector3df p = c.session.initialEye;
    const vector3df t = c.session.initialTarget;
    // With the starting eye at z -50 and the target at z 10, d is 60 and behind is 70, the eye
    // mirrored to the far side of the target.
    const float d = std::fabs(t.Z - p.Z);
    const float behind = 2 * t.Z - p.Z;
    // Stays empty for a number without a case; the camera is then left alone and only the frame is
    // drawn.
    std::optional<vector3df> position;
    if (text.empty()) {
        position = p;
        // Only the empty text brings back the starting field of view; the numbered views keep the
        // current one.
        c.session.document.mainCamera->setFOV(c.session.initialFov);
    } else {
        switch (text::ParseInt(text)) {
        // 1 looks from the far side, 2 and 3 shift the starting eye by d to either side in x, and
        // 4 and 5 do the same from the far side. The height is the starting one in each.
        case 1: position = vector3df(p.X, p.Y, behind); break;
        case 2: position = vector3df(p.X - d, p.Y, p.Z); break;
        case 3: position = vector3df(p.X + d, p.Y, p.Z); break;
        case 4: position = vector3df(p.X - d, p.Y, behind); break;
        case 5: position = vector3df(p.X + d, p.Y, behind); break;
        default: break;
        }
    }
    if (position) {
        c.session.document.mainCamera->setPosition(*position);
        c.session.document.mainCamera->setTarget(t);
        scene.setActiveCamera(c.session.document.mainCamera);
    }
    c.session.window->RenderFrame();
    return CommandEnd::Frame;
}

CommandEnd RunAxisView(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    irr::scene::ICameraSceneNode* top = c.session.document.topCamera;
    if (!top)
        return CommandEnd::Frame;
    // Only a camera looking straight down is moved, so one that is already oblique keeps its
    // place.
    if (LooksStraightDown(*top)) {
        const vector3df p = top->getPosition();
        const vector3df t = top->getTarget();
        // The horizontal distance is the drop divided by tan 60 degrees, so the view looks down at
        // 60 degrees. A drop of 173.2 gives 100, split at 45 degrees into about 70.7 in x and in
        // z.
        const double d = std::fabs(t.Y - p.Y) / std::tan(ScenePi / 3);
        top->setPosition(vector3df(static_cast<float>(t.X + d * std::cos(ScenePi / 4)), p.Y,
                                   static_cast<float>(t.Z + d * std::sin(ScenePi / 4))));
    }
    // Setting the same angle again is not idle: it makes the camera rebuild its perspective
    // projection, replacing the orthographic one of the plan view.
    top->setFOV(top->getFOV());
    scene.setActiveCamera(top);
    c.session.window->RenderFrame();
    RedrawEnabled = 1;
    c.session.window->RenderFrame();
    c.session.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunBackground(CSceneController& c, std::string_view text)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    c.SetSceneBackground(text);
    return CommandEnd::Frame;
}

// The plan view, or the map inset under the cursor, zoomed in or out.
template <bool in>
CommandEnd RunZoom(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    irr::scene::ICameraSceneNode* top = c.session.document.topCamera;
    // The inset goes first: with the cursor over it the plan view is not zoomed, and it does not
    // matter which camera is active.
    if (c.CursorInMap(c.session.window->CursorInView())) {
        // A smaller visible area looks larger, so zooming in multiplies by 0.9. The new size is
        // kept even while there is no map camera.
        c.mapWidth *= in ? 0.9f : 1.1f;
        c.mapHeight *= in ? 0.9f : 1.1f;
        if (c.session.document.mapCamera)
            c.session.document.mapCamera->setProjectionMatrix(OrthographicProjection(c.mapWidth, c.mapHeight, 0.00025f), true);
        return CommandEnd::Frame;
    }
    // The plan zoom works only while the plan camera is the active one, so the parallel view's
    // camera is not zoomed here.
    if (!top || scene.getActiveCamera() != top)
        return CommandEnd::Frame;
    ViewScale *= in ? 0.8f : 1.2f;
    // ViewScale drives only the orthographic plan. An oblique camera is zoomed through its field
    // of view, one percent a step, since the plan projection would take its perspective away.
    if (LooksStraightDown(*top))
        c.SetPlanProjection(*top);
    else
        top->setFOV(top->getFOV() * (in ? 0.99f : 1.01f));
    // In scene mode 3 the host is sent the new camera values after each plan zoom.
    if (c.session.document.sceneMode == 3)
        c.session.PostHostCommand(c.CameraReportText());
    return CommandEnd::Frame;
}

CommandEnd RunCameraReport(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    c.session.PostHostCommand(c.CameraReportText());
    return CommandEnd::Frame;
}

CommandEnd RunViewStep(CSceneController& c, std::string_view text)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    ViewStep(c, text);
    return CommandEnd::Frame;
}

CommandEnd RunCameraSettings(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    irr::scene::ICameraSceneNode* top = c.session.document.topCamera;
    // The eye height and angle are the walking camera's: from the overview the dialog
    // leads into the room, as 平视 does, instead of lowering the overview camera outside it.
    // A model shown alone has no room to enter.
    if ((c.session.sceneType == 0 || c.session.sceneType == 1) && top && scene.getActiveCamera() == top && c.session.document.mainCamera
        && c.session.document.sceneMode != 3
        && c.session.document.sceneMode != 4 && SystemViewCamera(c)) {
        // SystemViewCamera stands last in the condition because it can replace the main camera;
        // that must happen only when the view really changes over. The target is then levelled as
        // in RunCameraView.
        vector3df target = c.session.document.mainCamera->getTarget();
        target.Y = c.session.document.mainCamera->getPosition().Y;
        c.session.document.mainCamera->setTarget(target);
        scene.setActiveCamera(c.session.document.mainCamera);
    }
    // Asked for again after the possible switch, so the dialog works on the camera that is now in
    // use.
    if (irr::scene::ICameraSceneNode* active = scene.getActiveCamera()) {
        CCameraSettingsDlg dialog(*active, c.session.window->DialogOwner());
        static_cast<void>(dialog.DoModal());
    }
    c.session.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunViewDragMode(CSceneController& c, std::string_view text)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    c.session.viewOptions.orbitTiltMode = text::ParseInt(text);
    // Mode 0 also levels the main camera's gaze, so a tilt left from another mode does not remain.
    // The active camera is not changed.
    if (c.session.viewOptions.orbitTiltMode == 0 && c.session.document.mainCamera) {
        vector3df target = c.session.document.mainCamera->getTarget();
        target.Y = c.session.document.mainCamera->getPosition().Y;
        c.session.document.mainCamera->setTarget(target);
    }
    return CommandEnd::Frame;
}

CommandEnd RunParallelView(CSceneController& c)
{
    if (!c.session.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = c.session.engine->Scene();
    irr::scene::ICameraSceneNode* eye = c.session.document.mainCamera;
    // Without a main camera the view starts at the origin and looks along +z.
    const vector3df position = eye ? eye->getPosition() : vector3df(0, 0, 0);
    const vector3df target = eye ? eye->getTarget() : vector3df(0, 0, 1);
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    if (!c.session.document.auxCamera) {
        // The camera is made once and then only moved. The last argument asks the engine not to
        // activate it, and the camera active before is set again below; the real switch comes at
        // the end.
        c.session.document.auxCamera = scene.addCameraSceneNode(nullptr, position, target, -1, false);
        if (active)
            scene.setActiveCamera(active);
    } else {
        c.session.document.auxCamera->setPosition(position);
        c.session.document.auxCamera->setTarget(target);
    }
    c.session.document.auxCamera->setUpVector(vector3df(0, 1, 0));
    // The parallel view shares ViewScale with the plan view, so its visible width follows the last
    // plan zoom.
    c.SetPlanProjection(*c.session.document.auxCamera);
    scene.setActiveCamera(c.session.document.auxCamera);
    c.session.window->RenderFrame();
    return CommandEnd::Frame;
}

CommandEnd RunResizeView(CSceneController& c, std::string_view text)
{
    // FollowViewSize uses the engine without a test of its own, so this check has to stay in front
    // of it.
    if (!c.session.engine)
        return CommandEnd::Frame;
    c.FollowViewSize(text);
    return CommandEnd::Frame;
}

// Scene command 5020: one motion step of the view by the code (number rule).
void ViewStep(CSceneController& c, std::string_view text)
{
    irr::scene::ICameraSceneNode* active = c.session.engine->Scene().getActiveCamera();
    const int code = text::ParseInt(text);
    // Negative codes do not move the view: they turn the first listed node by one degree and
    // change its textures.
    if (code < 0) {
        if (c.session.document.nodeList.empty())
            return;
        irr::scene::ISceneNode* node = c.session.document.nodeList.front();
        vector3df rotation = node->getRotation();
        rotation.Y += 1.0f;
        node->setRotation(rotation);
        // The text is used as it came, with its minus sign: "-3" looks for "a-3.jpg" for material
        // 1, "b-3.jpg" for material 2 and so on.
        const std::string name(text);
        const char* prefixes[] = {"a", "b", "c", "d"};
        for (irr::u32 slot = 1; slot <= 4; ++slot) {
            // Material 0 is never touched, and the loop ends at the node's last material: with
            // three materials only 1 and 2 get a texture.
            if (node->getMaterialCount() <= slot)
                break;
            const std::string file = ResolveTextureFile(std::string(prefixes[slot - 1]) + name + ".jpg");
            SetNodeMaterialTexture(node, static_cast<int>(slot), file);
        }
        return;
    }
    // These codes are handled before the test for an active camera; code 0 makes its own test.
    switch (code) {
    case 0:
        if (active) {
            TurnAboutTarget(*active, ScenePi / 180);
            c.session.window->RenderFrame();
        }
        return;
    case 1: c.MoveViewLeft(); return;
    case 2: c.MoveViewUp(); return;
    case 3: c.MoveViewRight(); return;
    case 4: c.MoveViewDown(); return;
    case 14: c.NudgeViewZPlus(); return;
    case 15: c.NudgeViewZMinus(); return;
    default: break;
    }
    if (!active)
        return;
    // The codes come in pairs of opposite sign. 7 and 8 take their step from the view options,
    // while 10 and 11 are a hundred times as large as 5 and 6. A code without a case, such as 9,
    // does nothing.
    switch (code) {
    case 5: c.session.window->OrbitCamera(active, 1, 0.001f); break;
    case 6: c.session.window->OrbitCamera(active, 1, -0.001f); break;
    case 7: c.session.window->OrbitCamera(active, 0, c.session.viewOptions.orbitStep); break;
    case 8: c.session.window->OrbitCamera(active, 0, -c.session.viewOptions.orbitStep); break;
    case 10: c.session.window->OrbitCamera(active, 1, 0.1f); break;
    case 11: c.session.window->OrbitCamera(active, 1, -0.1f); break;
    case 12: c.session.window->OrbitCamera(active, 0, 0.1f); break;
    case 13: c.session.window->OrbitCamera(active, 0, -0.1f); break;
    default: break;
    }
}

}  // namespace

void CSceneController::FollowViewSize(std::string_view text)
{
    const int width = text::ParseInt(GetRecordValue("width", text));
    const int height = text::ParseInt(GetRecordValue("height", text));
    // A window without area has no aspect and no view port: nothing changes.
    if (width <= 0 || height <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    irr::scene::ISceneManager& scene = engine->Scene();
    // The active camera is often one of the other two and then gets the same aspect twice, which
    // changes nothing further.
    for (irr::scene::ICameraSceneNode* camera : {scene.getActiveCamera(), session.document.mainCamera, session.document.topCamera}) {
        if (camera)
            camera->setAspectRatio(aspect);
    }
    if (EngineWindow* window = GetEngineWindow()) {
        window->setGeometry(0, 0, width, height);
        window->update();
    }
    engine->Driver().OnResize(irr::core::dimension2du(static_cast<irr::u32>(width), static_cast<irr::u32>(height)));
    // Read back only after OnResize, so that it has the new size. SetPlanProjection and the
    // inset's box below both depend on it.
    viewPort = engine->Driver().getViewPort();
    // A new aspect gives a camera a perspective projection again: the plan view keeps its own.
    if (irr::scene::ICameraSceneNode* top = session.document.topCamera;
        top && session.document.sceneMode != 4 && LooksStraightDown(*top))
        SetPlanProjection(*top);
    irr::core::recti& box = session.viewOptions.mapBox;
    // Places the inset by the rule of the map corner command, now from the new width, so it stays
    // in its corner when the window grows or shrinks.
    switch (MapCorner) {
    case 0:
        box = irr::core::recti(width - session.viewOptions.mapBoxWidth, viewPort.UpperLeftCorner.Y, width,
                               viewPort.UpperLeftCorner.Y + session.viewOptions.mapBoxHeight);
        break;
    case 1:
        box = irr::core::recti(0, 0, session.viewOptions.mapBoxWidth, session.viewOptions.mapBoxHeight);
        break;
    default:
        box = irr::core::recti(0, 0, 0, 0);
        break;
    }
    // The box is drawn in by one pixel on each side: 600 to 800 becomes 601 to 799.
    box = irr::core::recti(box.UpperLeftCorner.X + 1, box.UpperLeftCorner.Y + 1, box.LowerRightCorner.X - 1,
                           box.LowerRightCorner.Y - 1);
    // Drawn last, once cameras, view port and inset all fit the new size.
    RenderFrame();
}

std::span<const SceneCommandRow> ViewCommandRows()
{
    // Static, because the returned span only points at the rows and they must outlive the call.
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandCameraView, Answers<RunCameraView>, CommandEnd::Frame},
        {protocol::CommandTopView, Answers<RunTopView>, CommandEnd::Frame},
        {protocol::CommandInitialView, Answers<RunInitialView>, CommandEnd::Frame},
        {protocol::CommandAxisView, Answers<RunAxisView>, CommandEnd::Frame},
        {protocol::CommandBackground, Answers<RunBackground>, CommandEnd::Frame},
        {protocol::CommandZoomIn, Answers<RunZoom<true>>, CommandEnd::Frame},
        {protocol::CommandZoomOut, Answers<RunZoom<false>>, CommandEnd::Frame},
        {protocol::CommandCameraReport, Answers<RunCameraReport>, CommandEnd::Frame},
        {protocol::CommandViewStep, Answers<RunViewStep>, CommandEnd::Frame},
        {protocol::CommandCameraSettings, Answers<RunCameraSettings>, CommandEnd::Frame},
        {protocol::CommandViewDragMode, Answers<RunViewDragMode>, CommandEnd::Frame},
        {protocol::CommandParallelView, Answers<RunParallelView>, CommandEnd::Frame},
        {protocol::CommandResizeView, Answers<RunResizeView>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
