// The view's cameras as the view commands and the keys move them: the plan projection, the view's
// aspect, steps of the view and the camera report for the host.
#pragma once

#include "lib3d/session/SceneSession.h"

#include <ICameraSceneNode.h>

#include <string>

namespace lib3d {

// "ViewScale=...&xcam=...&...&BackColor=..." for the host: the top camera's place and target,
// the plan scale and the background colour; "" without a top camera.
[[nodiscard]] std::string CameraReportText(const SceneSession& s);
// The orthographic top projection (width 100 x ViewScale, the view port's aspect) on the camera.
void SetPlanProjection(const SceneSession& s, irr::scene::ICameraSceneNode& camera);
// The view port's width over its height (4:3 before there is one).
[[nodiscard]] float ViewAspect(const SceneSession& s);

// The camera and its target moved by `by`, with frames off until both have moved.
void MoveCamera(irr::scene::ICameraSceneNode& camera, const irr::core::vector3df& by);
// One step of the view: of the map inset under the cursor, the walking camera or the overview.
void MoveViewUp(SceneSession& s);
void MoveViewDown(SceneSession& s);
void MoveViewRight(SceneSession& s);
void MoveViewLeft(SceneSession& s);
// The walking camera, while it is the active one, a tenth of a unit along z.
void NudgeViewZPlus(SceneSession& s);
void NudgeViewZMinus(SceneSession& s);

}  // namespace lib3d
