/*
 * Steps the 3D view: four commands pass a direction number from 0 to 3 to the session's view
 * layout, and two shift the main camera by 0.1 scene units along z. The shift adds one offset to
 * position and target alike, so the camera slides without turning.
 */
#include "lib3d/commands/view/ViewCamera.h"

#include "lib3d/scene/ViewSettings.h"
#include "lib3d/session/SceneViewLayout.h"
#include "quvavr/EngineDevice.h"

namespace lib3d {

// Frames stay off while position and target change, so that no frame shows half a move.
void MoveCamera(irr::scene::ICameraSceneNode& camera, const irr::core::vector3df& by)
{
    RedrawEnabled = 0;
    camera.setPosition(camera.getPosition() + by);
    camera.setTarget(camera.getTarget() + by);
    camera.updateAbsolutePosition();
    RedrawEnabled = 1;
}

void MoveViewUp(SceneSession& s) { s.viewLayout->StepView(0); }
void MoveViewDown(SceneSession& s) { s.viewLayout->StepView(1); }
void MoveViewRight(SceneSession& s) { s.viewLayout->StepView(2); }
void MoveViewLeft(SceneSession& s) { s.viewLayout->StepView(3); }

void NudgeViewZPlus(SceneSession& s)
{
    // Acts only while the main camera is the active one; otherwise the command does nothing.
    if (s.engine && s.document.mainCamera && s.engine->Scene().getActiveCamera() == s.document.mainCamera)
        MoveCamera(*s.document.mainCamera, {0, 0, 0.1f});
}

void NudgeViewZMinus(SceneSession& s)
{
    if (s.engine && s.document.mainCamera && s.engine->Scene().getActiveCamera() == s.document.mainCamera)
        MoveCamera(*s.document.mainCamera, {0, 0, -0.1f});
}

}  // namespace lib3d
