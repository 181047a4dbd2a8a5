// The view commands: levelled, top, starting and oblique views, the background, zoom of the
// plan view and of the map inset, motion steps while a view button is held, the parallel view,
// the camera dialog and the size of the 3D window.
#include "lib3d/dialogs/CCameraSettingsDlg.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneViewLayout.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/commands/view/Background.h"
#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/mesh/HitTests.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/text/Numbers.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/EngineDevice.h"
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
    // The eye's offset from the target is read back from the camera on each call, so repeated
    // steps add up to a full circle while the target stays put. The sums run in double and are
    // narrowed to float only when the position is set.
    const vector3df p = camera.getPosition();
    const vector3df t = camera.getTarget();
    const double dx = p.X - t.X;
    const double dz = p.Z - t.Z;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // This is a plain rotation of (dx, dz): an offset of (10, 0) turned by one degree becomes
    // about (9.998, 0.175), so a positive angle swings +X towards +Z.
    camera.setPosition(vector3df(static_cast<float>(t.X + dx * c - dz * s), p.Y, static_cast<float>(t.Z + dx * s + dz * c)));
}

// Declared ahead because RunViewStep calls it before its definition; both stand in the same
// unnamed namespace, so they name one function.
void ViewStep(SceneSession& s, std::string_view text);

// 4109 and 4213 look through a system camera (unnamed, or a room's camera), not a user's.
bool SystemViewCamera(SceneSession& s)
{
    // A successful search reassigns document.mainCamera itself, so later commands keep working on
    // the replacement; on failure the old camera stays. The search from the scene root
    // dereferences s.engine, so callers must have checked it first.
    SceneDocument& document = s.document;
    if (IsUserNamedCamera(document.mainCamera) && !Listed(document.list3, document.mainCamera)) {
        // A room's camera carries the room's name: it is found in the rooms' list, not by name.
        irr::scene::ISceneNode* spare = !document.list3.empty()
                                            ? document.list3.front()
                                            : FindSpareCameraNode(*s.engine->Scene().getRootSceneNode(), document.topCamera);
        // The candidate is held as a general scene node and the static_cast below checks nothing,
        // so its type has to be proven here. A missing or non-camera candidate refuses the view.
        if (!spare || spare->getType() != irr::scene::ESNT_CAMERA)
            return false;
        document.mainCamera = static_cast<irr::scene::ICameraSceneNode*>(spare);
    }
    return document.mainCamera != nullptr;
}

}  // namespace

std::string CameraReportText(const SceneSession& s)
{
    const irr::scene::ICameraSceneNode* camera = s.document.topCamera;
    if (!camera)
        return {};
    const vector3df p = camera->getPosition();
    const vector3df t = camera->getTarget();
    // The colour is written as a signed 32-bit number, so a value with its top bit set comes out
    // negative: 0xFF000000 is sent as -16777216.
    return "ViewScale=" + text::FormatG(ViewScale) + "&xcam=" + text::FormatG(p.X) + "&ycam=" + text::FormatG(p.Y)
           + "&zcam=" + text::FormatG(p.Z) + "&xtar=" + text::FormatG(t.X) + "&ytar=" + text::FormatG(t.Y)
           + "&ztar=" + text::FormatG(t.Z) + "&BackColor=" + text::FormatInt(static_cast<std::int32_t>(s.settings.backgroundColour));
}

float ViewAspect(const SceneSession& s)
{
    const irr::core::recti viewPort = s.window->ViewPort();
    const int height = viewPort.getHeight();
    // Both sides are cast before dividing, since whole-number division would turn 1920 by 1080
    // into 1. A height of zero takes the fallback instead of dividing.
    return height > 0 ? static_cast<float>(viewPort.getWidth()) / static_cast<float>(height) : 4.0f / 3.0f;
}

// Reads the global ViewScale, so a caller that changes the scale must do so before calling. The
// matrix replaces the camera's perspective projection until something, such as setFOV, builds a
// new one.
void SetPlanProjection(const SceneSession& s, irr::scene::ICameraSceneNode& camera)
{
    const irr::core::recti viewPort = s.window->ViewPort();
    const float width = 100.0f * ViewScale;
    const int portWidth = viewPort.getWidth();
    // This is height over width, the inverse of ViewAspect, with 0.75 matching its 4:3 fallback.
    // With ViewScale 0.5 and a port of 800 by 600 the camera covers 50 units across and 37.5 down.
    const float aspect = portWidth > 0 ? static_cast<float>(viewPort.getHeight()) / static_cast<float>(portWidth) : 0.75f;
    camera.setProjectionMatrix(OrthographicProjection(width, width * aspect, 0.0005f), true);
}

namespace {

// 4109, 4110, 4213, 4217, 4218, 4300, 4301, 5011, 5020, 5028, 5060, 5062, 5100.
CommandEnd RunCameraView(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    if (!s.document.mainCamera)
        return CommandEnd::Frame;
    if (!SystemViewCamera(s))
        return CommandEnd::Refused;
    {
        // The gaze is levelled by lifting or lowering the target to the eye's height: an eye at
        // 1.6 with its target at 0.9 gets a target at 1.6. X and Z are untouched, so the view
        // keeps its heading.
        vector3df target = s.document.mainCamera->getTarget();
        target.Y = s.document.mainCamera->getPosition().Y;
        s.document.mainCamera->setTarget(target);
    }
    scene.setActiveCamera(s.document.mainCamera);
    return CommandEnd::Frame;
}

CommandEnd RunTopView(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    irr::scene::ICameraSceneNode* top = s.document.topCamera;
    if (!top)
        return CommandEnd::Frame;
    // In scene modes 3 and 4, or with no listed nodes, the camera keeps its target, height and
    // scale, and only the centring and projection below are applied.
    if (s.document.sceneMode != 3 && s.document.sceneMode != 4 && !s.document.nodeList.empty()) {
        // The plan view of the whole flat, filling the frame.
        const irr::core::aabbox3df box = GetNodesBoundingBox(s.document.nodeList);
        const vector3df centre = box.getCenter();
        top->setTarget(vector3df(centre.X, box.MinEdge.Y, centre.Z));
        // The camera is raised to at least 10 units above the highest point but never lowered:
        // over a box ending at 3, a camera at 8 goes to 13 and one at 20 stays there.
        top->setPosition(vector3df(centre.X, std::max(top->getPosition().Y, box.MaxEdge.Y + 10.0f), centre.Z));
        // Must come before SetPlanProjection, which turns this scale into the visible width.
        ViewScale = PlanScaleForBox(box, ViewAspect(s));
    }
    {
        // Puts the eye back directly over its target, which matters when the fitting above was
        // skipped after RunAxisView had moved the camera aside. After a fit it changes nothing.
        const vector3df t = top->getTarget();
        top->setPosition(vector3df(t.X, top->getPosition().Y, t.Z));
    }
    SetPlanProjection(s, *top);
    scene.setActiveCamera(top);
    return CommandEnd::Frame;
}

CommandEnd RunInitialView(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    if (!s.document.mainCamera)
        return CommandEnd::Frame;
    if (!SystemViewCamera(s))
        return CommandEnd::Refused;
    const vector3df p = s.settings.initialEye;
    const vector3df t = s.settings.initialTarget;
    // `d` is the depth between the starting eye and its target, and `behind` is the eye's Z
    // mirrored across the target. With p.Z at -10 and t.Z at 0 both are 10, so for p.X at 2 code 4
    // places the eye at X -8, Z 10.
    const float d = std::fabs(t.Z - p.Z);
    const float behind = 2 * t.Z - p.Z;
    std::optional<vector3df> position;
    // Only the empty text restores the starting field of view; the numbered views keep whatever
    // the camera has now.
    if (text.empty()) {
        position = p;
        s.document.mainCamera->setFOV(s.settings.initialFov);
    } else {
        switch (text::ParseInt(text)) {
        case 1: position = vector3df(p.X, p.Y, behind); break;
        case 2: position = vector3df(p.X - d, p.Y, p.Z); break;
        case 3: position = vector3df(p.X + d, p.Y, p.Z); break;
        case 4: position = vector3df(p.X - d, p.Y, behind); break;
        case 5: position = vector3df(p.X + d, p.Y, behind); break;
        default: break;
        }
    }
    // An unknown number leaves the position unset, and then the camera is neither moved nor made
    // active.
    if (position) {
        s.document.mainCamera->setPosition(*position);
        s.document.mainCamera->setTarget(t);
        scene.setActiveCamera(s.document.mainCamera);
    }
    return CommandEnd::Frame;
}

CommandEnd RunAxisView(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    irr::scene::ICameraSceneNode* top = s.document.topCamera;
    if (!top)
        return CommandEnd::Frame;
    // Only a camera looking straight down is moved, so repeating the command does not shift a view
    // that is already oblique.
    if (LooksStraightDown(*top)) {
        const vector3df p = top->getPosition();
        const vector3df t = top->getTarget();
        // The sideways distance is the height divided by tan 60°, giving a gaze 60° below the
        // horizontal. From 10 units up it is about 5.77, split at 45° into about 4.08 along X and
        // along Z.
        const double d = std::fabs(t.Y - p.Y) / std::tan(ScenePi / 3);
        top->setPosition(vector3df(static_cast<float>(t.X + d * std::cos(ScenePi / 4)), p.Y,
                                   static_cast<float>(t.Z + d * std::sin(ScenePi / 4))));
    }
    // Setting the same value still has an effect: the engine's setFOV rebuilds the perspective
    // matrix, which replaces the orthographic one left by SetPlanProjection.
    top->setFOV(top->getFOV());
    scene.setActiveCamera(top);
    RedrawEnabled = 1;
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunBackground(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    SetSceneBackground(s, text);
    return CommandEnd::Frame;
}

// The plan view, or the map inset under the cursor, zoomed in or out.
template <bool in>
CommandEnd RunZoom(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    irr::scene::ICameraSceneNode* top = s.document.topCamera;
    // The map inset is tried first; when it takes the zoom, the main view and ViewScale stay as
    // they are.
    if (s.viewLayout->ZoomMapUnderCursor(in ? 0.9f : 1.1f))
        return CommandEnd::Frame;
    if (!top || scene.getActiveCamera() != top)
        return CommandEnd::Frame;
    // A smaller scale shows fewer units across, so the picture grows. The two factors are not
    // inverses: 1.0 zoomed in and out again gives 0.8, then 0.96.
    ViewScale *= in ? 0.8f : 1.2f;
    // The scale shows only through the orthographic projection, so an oblique camera is zoomed by
    // its field of view instead. ViewScale changes in both cases, and in modes 3 and 4, where
    // RunTopView does not refit, the next plan view uses it.
    if (LooksStraightDown(*top))
        SetPlanProjection(s, *top);
    else
        top->setFOV(top->getFOV() * (in ? 0.99f : 1.01f));
    // In mode 3 the host gets the new scale after each zoom of this view; in other modes it has to
    // ask through RunCameraReport.
    if (s.document.sceneMode == 3)
        s.PostHostCommand(CameraReportText(s));
    return CommandEnd::Frame;
}

CommandEnd RunCameraReport(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    s.PostHostCommand(CameraReportText(s));
    return CommandEnd::Frame;
}

CommandEnd RunViewStep(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    // ViewStep dereferences s.engine without a test of its own and relies on the check above.
    ViewStep(s, text);
    return CommandEnd::Frame;
}

CommandEnd RunCameraSettings(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    irr::scene::ICameraSceneNode* top = s.document.topCamera;
    // The eye height and angle are the walking camera's: from the overview the dialog
    // leads into the room, as 平视 does, instead of lowering the overview camera outside it.
    // A model shown alone has no room to enter.
    if ((s.settings.sceneType == 0 || s.settings.sceneType == 1) && top && scene.getActiveCamera() == top && s.document.mainCamera
        && s.document.sceneMode != 3
        && s.document.sceneMode != 4 && SystemViewCamera(s)) {
        // SystemViewCamera stands last in the condition because it can swap mainCamera, so it runs
        // only once the other tests have passed. If it finds no camera, the overview stays active
        // and the dialog opens on that.
        vector3df target = s.document.mainCamera->getTarget();
        target.Y = s.document.mainCamera->getPosition().Y;
        s.document.mainCamera->setTarget(target);
        scene.setActiveCamera(s.document.mainCamera);
    }
    if (irr::scene::ICameraSceneNode* active = scene.getActiveCamera()) {
        // The dialog works on whichever camera is active by now, which may be the one just
        // switched to. DoModal returns only when it is closed, so the focus goes back to the 3D
        // window afterwards.
        CCameraSettingsDlg dialog(*active, s.window->DialogOwner());
        static_cast<void>(dialog.DoModal());
    }
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunViewDragMode(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    s.viewOptions.orbitTiltMode = text::ParseInt(text);
    // The mode is stored even without a main camera; mode 0 also levels the gaze, taking out a
    // tilt made earlier.
    if (s.viewOptions.orbitTiltMode == 0 && s.document.mainCamera) {
        vector3df target = s.document.mainCamera->getTarget();
        target.Y = s.document.mainCamera->getPosition().Y;
        s.document.mainCamera->setTarget(target);
    }
    return CommandEnd::Frame;
}

CommandEnd RunParallelView(SceneSession& s)
{
    if (!s.engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = s.engine->Scene();
    irr::scene::ICameraSceneNode* eye = s.document.mainCamera;
    const vector3df position = eye ? eye->getPosition() : vector3df(0, 0, 0);
    const vector3df target = eye ? eye->getTarget() : vector3df(0, 0, 1);
    irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    // The parallel view has its own camera, made on first use and reused later, so the main camera
    // keeps its perspective projection. Each call copies the main camera's current place and
    // target, or looks from the origin along +Z when there is none.
    if (!s.document.auxCamera) {
        s.document.auxCamera = scene.addCameraSceneNode(nullptr, position, target, -1, false);
        if (active)
            scene.setActiveCamera(active);
    } else {
        s.document.auxCamera->setPosition(position);
        s.document.auxCamera->setTarget(target);
    }
    s.document.auxCamera->setUpVector(vector3df(0, 1, 0));
    // Uses the same ViewScale as the plan view, so both show the same width of the scene.
    SetPlanProjection(s, *s.document.auxCamera);
    scene.setActiveCamera(s.document.auxCamera);
    return CommandEnd::Frame;
}

CommandEnd RunResizeView(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return CommandEnd::Frame;
    s.viewLayout->FollowViewSize(text);
    return CommandEnd::Frame;
}

// Scene command 5020: one motion step of the view by the code (number rule).
void ViewStep(SceneSession& s, std::string_view text)
{
    irr::scene::ICameraSceneNode* active = s.engine->Scene().getActiveCamera();
    const int code = text::ParseInt(text);
    // A negative code turns the first listed node by one degree and changes its textures; the
    // camera is not touched.
    if (code < 0) {
        if (s.document.nodeList.empty())
            return;
        irr::scene::ISceneNode* node = s.document.nodeList.front();
        vector3df rotation = node->getRotation();
        rotation.Y += 1.0f;
        node->setRotation(rotation);
        // The name is taken from the text as sent, minus sign included: "-3" asks for "a-3.jpg" in
        // material slot 1, "b-3.jpg" in slot 2, and so on. Slot 0 keeps its texture.
        const std::string name(text);
        const char* prefixes[] = {"a", "b", "c", "d"};
        for (irr::u32 slot = 1; slot <= 4; ++slot) {
            // A node with three materials has slots 0 to 2, so the loop ends after slot 2.
            if (node->getMaterialCount() <= slot)
                break;
            const std::string file = ResolveTextureFile(std::string(prefixes[slot - 1]) + name + ".jpg");
            SetNodeMaterialTexture(node, static_cast<int>(slot), file);
        }
        return;
    }
    // These codes do not need the active camera here: the move and nudge functions take the
    // session, and the turn tests for itself. Other codes fall through to the second switch, which
    // runs only with an active camera.
    switch (code) {
    case 0:
        if (active)
            TurnAboutTarget(*active, ScenePi / 180);
        return;
    case 1: MoveViewLeft(s); return;
    case 2: MoveViewUp(s); return;
    case 3: MoveViewRight(s); return;
    case 4: MoveViewDown(s); return;
    case 14: NudgeViewZPlus(s); return;
    case 15: NudgeViewZMinus(s); return;
    default: break;
    }
    if (!active)
        return;
    // The codes come in pairs that differ only in sign. 5 and 6 take steps of 0.001, 10 and 11
    // steps a hundred times larger on the same setting, and 7 and 8 the adjustable orbitStep. Code
    // 9 and unlisted numbers do nothing.
    switch (code) {
    case 5: s.window->OrbitCamera(active, 1, 0.001f); break;
    case 6: s.window->OrbitCamera(active, 1, -0.001f); break;
    case 7: s.window->OrbitCamera(active, 0, s.viewOptions.orbitStep); break;
    case 8: s.window->OrbitCamera(active, 0, -s.viewOptions.orbitStep); break;
    case 10: s.window->OrbitCamera(active, 1, 0.1f); break;
    case 11: s.window->OrbitCamera(active, 1, -0.1f); break;
    case 12: s.window->OrbitCamera(active, 0, 0.1f); break;
    case 13: s.window->OrbitCamera(active, 0, -0.1f); break;
    default: break;
    }
}

}  // namespace

std::span<const SessionCommandRow> ViewCommandRows()
{
    // The returned span points into this array, so the array must be static to outlive the call.
    static constexpr SessionCommandRow rows[] = {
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
