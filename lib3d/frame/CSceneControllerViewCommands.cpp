// The view commands: levelled, top, starting and oblique views, the background, zoom of the
// plan view and of the map inset, motion steps while a view button is held, the parallel view,
// the camera dialog and the size of the 3D window.
#include "lib3d/commands/dialogs/CCameraSettingsDlg.h"
#include "lib3d/frame/CSceneController.h"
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
    const double dx = p.X - t.X;
    const double dz = p.Z - t.Z;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    camera.setPosition(vector3df(static_cast<float>(t.X + dx * c - dz * s), p.Y, static_cast<float>(t.Z + dx * s + dz * c)));
}

}  // namespace

std::string CSceneController::CameraReportText() const
{
    const irr::scene::ICameraSceneNode* camera = document.topCamera;
    if (!camera)
        return {};
    const vector3df p = camera->getPosition();
    const vector3df t = camera->getTarget();
    return "ViewScale=" + text::FormatG(ViewScale) + "&xcam=" + text::FormatG(p.X) + "&ycam=" + text::FormatG(p.Y)
           + "&zcam=" + text::FormatG(p.Z) + "&xtar=" + text::FormatG(t.X) + "&ytar=" + text::FormatG(t.Y)
           + "&ztar=" + text::FormatG(t.Z) + "&BackColor=" + text::FormatInt(static_cast<std::int32_t>(backgroundColour));
}

float CSceneController::ViewAspect() const
{
    const int height = viewPort.getHeight();
    return height > 0 ? static_cast<float>(viewPort.getWidth()) / static_cast<float>(height) : 4.0f / 3.0f;
}

void CSceneController::SetPlanProjection(irr::scene::ICameraSceneNode& camera) const
{
    const float width = 100.0f * ViewScale;
    const int portWidth = viewPort.getWidth();
    const float aspect = portWidth > 0 ? static_cast<float>(viewPort.getHeight()) / static_cast<float>(portWidth) : 0.75f;
    camera.setProjectionMatrix(OrthographicProjection(width, width * aspect, 0.0005f), true);
}

CSceneController::CommandEnd CSceneController::ViewCommand(int id, std::string_view text)
{
    if (!engine)
        return CommandEnd::Frame;
    irr::scene::ISceneManager& scene = engine->Scene();
    irr::scene::ICameraSceneNode* top = document.topCamera;
    // 4109 and 4213 look through a system camera (unnamed, or a room's camera), not a user's.
    const auto systemViewCamera = [this, &scene]() {
        if (IsUserNamedCamera(document.mainCamera) && !Listed(document.list3, document.mainCamera)) {
            irr::scene::ISceneNode* spare = FindSpareCameraNode(*scene.getRootSceneNode(), document.topCamera);
            if (!spare || spare->getType() != irr::scene::ESNT_CAMERA)
                return false;
            document.mainCamera = static_cast<irr::scene::ICameraSceneNode*>(spare);
        }
        return document.mainCamera != nullptr;
    };

    switch (id) {
    case CommandCameraView:
        if (!document.mainCamera)
            break;
        if (!systemViewCamera())
            return CommandEnd::Refused;
        {
            vector3df target = document.mainCamera->getTarget();
            target.Y = document.mainCamera->getPosition().Y;
            document.mainCamera->setTarget(target);
        }
        scene.setActiveCamera(document.mainCamera);
        RenderFrame();
        break;
    case CommandTopView:
        if (!top)
            break;
        if (document.sceneMode != 3 && document.sceneMode != 4 && !document.nodeList.empty()) {
            // The plan view of the whole flat, filling the frame.
            const irr::core::aabbox3df box = GetNodesBoundingBox(document.nodeList);
            const vector3df centre = box.getCenter();
            top->setTarget(vector3df(centre.X, box.MinEdge.Y, centre.Z));
            top->setPosition(vector3df(centre.X, std::max(top->getPosition().Y, box.MaxEdge.Y + 10.0f), centre.Z));
            ViewScale = PlanScaleForBox(box, ViewAspect());
        }
        {
            const vector3df t = top->getTarget();
            top->setPosition(vector3df(t.X, top->getPosition().Y, t.Z));
        }
        SetPlanProjection(*top);
        scene.setActiveCamera(top);
        RenderFrame();
        break;
    case CommandInitialView: {
        if (!document.mainCamera)
            break;
        if (!systemViewCamera())
            return CommandEnd::Refused;
        const vector3df p = initialEye;
        const vector3df t = initialTarget;
        const float d = std::fabs(t.Z - p.Z);
        const float behind = 2 * t.Z - p.Z;
        std::optional<vector3df> position;
        if (text.empty()) {
            position = p;
            document.mainCamera->setFOV(initialFov);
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
        if (position) {
            document.mainCamera->setPosition(*position);
            document.mainCamera->setTarget(t);
            scene.setActiveCamera(document.mainCamera);
        }
        RenderFrame();
        break;
    }
    case CommandAxisView:
        if (!top)
            break;
        if (LooksStraightDown(*top)) {
            const vector3df p = top->getPosition();
            const vector3df t = top->getTarget();
            const double d = std::fabs(t.Y - p.Y) / std::tan(ScenePi / 3);
            top->setPosition(vector3df(static_cast<float>(t.X + d * std::cos(ScenePi / 4)), p.Y,
                                       static_cast<float>(t.Z + d * std::sin(ScenePi / 4))));
        }
        top->setFOV(top->getFOV());
        scene.setActiveCamera(top);
        RenderFrame();
        RedrawEnabled = 1;
        RenderFrame();
        FocusEngineWindow();
        break;
    case CommandBackground:
        SetSceneBackground(text);
        break;
    case CommandZoomIn:
    case CommandZoomOut: {
        const bool in = id == CommandZoomIn;
        if (CursorInMap(cursorInView)) {
            mapWidth *= in ? 0.9f : 1.1f;
            mapHeight *= in ? 0.9f : 1.1f;
            if (document.mapCamera)
                document.mapCamera->setProjectionMatrix(OrthographicProjection(mapWidth, mapHeight, 0.00025f), true);
            break;
        }
        if (!top || scene.getActiveCamera() != top)
            break;
        ViewScale *= in ? 0.8f : 1.2f;
        if (LooksStraightDown(*top))
            SetPlanProjection(*top);
        else
            top->setFOV(top->getFOV() * (in ? 0.99f : 1.01f));
        if (document.sceneMode == 3)
            PostHostCommand(CameraReportText());
        break;
    }
    case CommandCameraReport:
        PostHostCommand(CameraReportText());
        break;
    case CommandViewStep:
        ViewStep(text);
        break;
    case CommandCameraSettings:
        // The eye height and angle are the walking camera's: from the overview the dialog
        // leads into the room, as 平视 does, instead of lowering the overview camera outside it.
        // A model shown alone has no room to enter.
        if ((sceneType == 0 || sceneType == 1) && top && scene.getActiveCamera() == top && document.mainCamera
            && document.sceneMode != 3
            && document.sceneMode != 4 && systemViewCamera()) {
            vector3df target = document.mainCamera->getTarget();
            target.Y = document.mainCamera->getPosition().Y;
            document.mainCamera->setTarget(target);
            scene.setActiveCamera(document.mainCamera);
        }
        if (irr::scene::ICameraSceneNode* active = scene.getActiveCamera()) {
            CCameraSettingsDlg dialog(*active, platform::win::HandleOf(GetEngineWindow()));
            static_cast<void>(dialog.DoModal());
        }
        FocusEngineWindow();
        break;
    case CommandViewDragMode:
        viewOptions.orbitTiltMode = text::ParseInt(text);
        if (viewOptions.orbitTiltMode == 0 && document.mainCamera) {
            vector3df target = document.mainCamera->getTarget();
            target.Y = document.mainCamera->getPosition().Y;
            document.mainCamera->setTarget(target);
        }
        break;
    case CommandParallelView: {
        irr::scene::ICameraSceneNode* eye = document.mainCamera;
        const vector3df position = eye ? eye->getPosition() : vector3df(0, 0, 0);
        const vector3df target = eye ? eye->getTarget() : vector3df(0, 0, 1);
        irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
        if (!document.auxCamera) {
            document.auxCamera = scene.addCameraSceneNode(nullptr, position, target, -1, false);
            if (active)
                scene.setActiveCamera(active);
        } else {
            document.auxCamera->setPosition(position);
            document.auxCamera->setTarget(target);
        }
        document.auxCamera->setUpVector(vector3df(0, 1, 0));
        SetPlanProjection(*document.auxCamera);
        scene.setActiveCamera(document.auxCamera);
        RenderFrame();
        break;
    }
    case CommandResizeView:
        ResizeViewCommand(text);
        break;
    default:
        break;
    }
    return CommandEnd::Frame;
}

void CSceneController::ViewStep(std::string_view text)
{
    irr::scene::ICameraSceneNode* active = engine->Scene().getActiveCamera();
    const int code = text::ParseInt(text);
    if (code < 0) {
        if (document.nodeList.empty())
            return;
        irr::scene::ISceneNode* node = document.nodeList.front();
        vector3df rotation = node->getRotation();
        rotation.Y += 1.0f;
        node->setRotation(rotation);
        const std::string name(text);
        const char* prefixes[] = {"a", "b", "c", "d"};
        for (irr::u32 slot = 1; slot <= 4; ++slot) {
            if (node->getMaterialCount() <= slot)
                break;
            const std::string file = ResolveTextureFile(std::string(prefixes[slot - 1]) + name + ".jpg");
            SetNodeMaterialTexture(node, static_cast<int>(slot), file);
        }
        return;
    }
    switch (code) {
    case 0:
        if (active) {
            TurnAboutTarget(*active, ScenePi / 180);
            RenderFrame();
        }
        return;
    case 1: MoveViewLeft(); return;
    case 2: MoveViewUp(); return;
    case 3: MoveViewRight(); return;
    case 4: MoveViewDown(); return;
    case 14: NudgeViewZPlus(); return;
    case 15: NudgeViewZMinus(); return;
    default: break;
    }
    if (!active)
        return;
    switch (code) {
    case 5: OrbitCamera(active, 1, 0.001f); break;
    case 6: OrbitCamera(active, 1, -0.001f); break;
    case 7: OrbitCamera(active, 0, viewOptions.orbitStep); break;
    case 8: OrbitCamera(active, 0, -viewOptions.orbitStep); break;
    case 10: OrbitCamera(active, 1, 0.1f); break;
    case 11: OrbitCamera(active, 1, -0.1f); break;
    case 12: OrbitCamera(active, 0, 0.1f); break;
    case 13: OrbitCamera(active, 0, -0.1f); break;
    default: break;
    }
}

void CSceneController::ResizeViewCommand(std::string_view text)
{
    const int width = text::ParseInt(GetRecordValue("width", text));
    const int height = text::ParseInt(GetRecordValue("height", text));
    // A window without area has no aspect and no view port: nothing changes.
    if (width <= 0 || height <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    irr::scene::ISceneManager& scene = engine->Scene();
    for (irr::scene::ICameraSceneNode* camera : {scene.getActiveCamera(), document.mainCamera, document.topCamera}) {
        if (camera)
            camera->setAspectRatio(aspect);
    }
    if (EngineWindow* window = GetEngineWindow()) {
        window->setGeometry(0, 0, width, height);
        window->update();
    }
    engine->Driver().OnResize(irr::core::dimension2du(static_cast<irr::u32>(width), static_cast<irr::u32>(height)));
    viewPort = engine->Driver().getViewPort();
    // A new aspect gives a camera a perspective projection again: the plan view keeps its own.
    if (irr::scene::ICameraSceneNode* top = document.topCamera;
        top && document.sceneMode != 4 && LooksStraightDown(*top))
        SetPlanProjection(*top);
    irr::core::recti& box = viewOptions.mapBox;
    switch (MapCorner) {
    case 0:
        box = irr::core::recti(width - viewOptions.mapBoxWidth, viewPort.UpperLeftCorner.Y, width,
                               viewPort.UpperLeftCorner.Y + viewOptions.mapBoxHeight);
        break;
    case 1:
        box = irr::core::recti(0, 0, viewOptions.mapBoxWidth, viewOptions.mapBoxHeight);
        break;
    default:
        box = irr::core::recti(0, 0, 0, 0);
        break;
    }
    box = irr::core::recti(box.UpperLeftCorner.X + 1, box.UpperLeftCorner.Y + 1, box.LowerRightCorner.X - 1,
                           box.LowerRightCorner.Y - 1);
    RenderFrame();
}

}  // namespace lib3d
