// The session's scene host reached from the controller, for the writers' callers that still hold
// one: `SaveSceneText(ControllerWriteHost(controller).Scene(), path)`.
#pragma once

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/CSceneControllerBuilders.h"

namespace lib3d {

using ControllerWriteHost = ControllerSceneServices;

}  // namespace lib3d
