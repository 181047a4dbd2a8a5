// Placing the eye-level and top cameras of a scene that came without them.
#include "lib3d/commands/files/SceneCameraSetup.h"

#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/session/SceneSession.h"
#include "quvavr/EngineDevice.h"

#include <ISceneManager.h>

#include <algorithm>
#include <array>
#include <string>

namespace lib3d {

namespace {

using irr::core::vector3df;

// Gives a scene its eye-level and top cameras and then decides which of them is looked through.
// PlaceSceneCameras runs first: it creates missing cameras from the node list, keeps the initial
// view, and sets the top camera's projection and the shared ViewScale according to the scene mode.
// ChooseActiveCamera uses the top camera without a null test, so it may follow only when the first
// step returned true.
constexpr float FarValue = 100000.0f;

}  // namespace

bool PlaceSceneCameras(SceneSession& s)
{
    irr::scene::ISceneManager& scene = s.engine->Scene();
    if (!s.document.mainCamera && !s.document.nodeList.empty()) {
        const vector3df p = s.document.nodeList.front()->getPosition();
        // The eye and target share X and height, so the view is level and runs along Z. For a
        // first node at (10, 0, 20) the eye is at (10, 15, 70) and looks at (10, 15, 20).
        s.document.mainCamera = CreateCameraNode(scene, vector3df(p.X, p.Y + 15, p.Z + 50), vector3df(p.X, p.Y + 15, p.Z));
        s.document.mainCamera->setFOV(static_cast<float>(CameraFov * ScenePi / 180));
        s.document.mainCamera->setName("camra");
        s.document.mainCamera->setFarValue(FarValue);
    }
    // Outside the branch above on purpose: a main camera that came with the scene also supplies
    // the initial view.
    if (s.document.mainCamera)
        s.KeepInitialView(*s.document.mainCamera);
    if (!s.document.topCamera && !s.document.nodeList.empty()) {
        irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
        const irr::core::aabbox3df box = GetNodesBoundingBox(s.document.nodeList);
        const vector3df centre = box.getCenter();
        // The eye stands one box height above the top of the box: for Y from 0 to 28 it is at 2 *
        // 28 - 0 = 56.
        s.document.topCamera = CreateCameraNode(scene, vector3df(centre.X, 2 * box.MaxEdge.Y - box.MinEdge.Y, centre.Z), centre);
        s.document.topCamera->setName("topcamera");
        s.document.topCamera->setFOV(TopCameraFov);
        s.document.topCamera->setFarValue(FarValue);
        if (active)
            scene.setActiveCamera(active);
    }
    // Reached when the scene has neither a top camera nor a node to place one over.
    if (!s.document.topCamera)
        return false;

    if ((s.document.sceneMode == 3 || s.document.sceneMode == 4 || s.document.sceneMode == 5) && LooksStraightDown(*s.document.topCamera))
        TiltTopCamera(*s.document.topCamera);
    ViewScale = s.document.sceneMode == 4 ? 2.0f : 10.0f;
    if (s.document.sceneMode == 3) {
        if (const std::string scale = GetRecordValue("ViewScale", s.document.globalSettingsText); !scale.empty())
            ViewScale = static_cast<float>(ParseRecordNumber(scale));
        std::array<std::string, 6> view;
        const std::array<const char*, 6> keys{"xcam", "ycam", "zcam", "xtar", "ytar", "ztar"};
        for (std::size_t i = 0; i < keys.size(); ++i)
            view[i] = GetRecordValue(keys[i], s.document.globalSettingsText);
        // The stored view counts only when all six values are present; with one missing, the top
        // camera stays where it is.
        if (std::none_of(view.begin(), view.end(), [](const std::string& value) { return value.empty(); })) {
            const auto number = [&view](std::size_t i) {
                return static_cast<float>(ParseRecordNumber(view[i]));
            };
            s.document.topCamera->setPosition(vector3df(number(0), number(1), number(2)));
            s.document.topCamera->setTarget(vector3df(number(3), number(4), number(5)));
        }
    }
    // At the default ViewScale of 10 the sizes passed are 1000 and 750. Mode 4 skips this and
    // keeps the camera's own projection.
    if (s.document.sceneMode != 4)
        s.document.topCamera->setProjectionMatrix(OrthographicProjection(ViewScale * 100, ViewScale * 75, 0.0005f), true);
    return true;
}

void ChooseActiveCamera(SceneSession& s)
{
    irr::scene::ISceneManager& scene = s.engine->Scene();
    // The scene mode is tested before the scene type, so modes 3 and 4 show the top camera
    // whatever the type. Further down, type 1 keeps an active camera other than the top one, and
    // type 0 reaches the main camera when there is at most one room and SpaceType is not 1.
    if (s.document.sceneMode == 3 || s.document.sceneMode == 4) {
        scene.setActiveCamera(s.document.topCamera);
    } else if (s.settings.sceneType == 2 || (s.settings.sceneType == 0 && (s.settings.roomCount > 1 || SpaceType == 1))
               || (s.settings.sceneType == 1 && (!scene.getActiveCamera() || scene.getActiveCamera() == s.document.topCamera))) {
        // A reopened design seen from above is framed as a new one is.
        if (LooksStraightDown(*s.document.topCamera))
            TiltTopCamera(*s.document.topCamera);
        s.document.topCamera->setFOV(TopCameraFov);
        // The first view shows the whole flat, not a speck in the middle of the frame.
        FitCameraToBox(*s.document.topCamera, GetNodesBoundingBox(s.document.nodeList), ViewAspect(s));
        scene.setActiveCamera(s.document.topCamera);
    } else if ((s.settings.sceneType == 0 || s.settings.sceneType == 3) && s.document.mainCamera) {
        scene.setActiveCamera(s.document.mainCamera);
    }
}

}  // namespace lib3d
