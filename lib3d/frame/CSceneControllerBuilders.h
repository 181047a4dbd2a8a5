// The scene builders wired to the controller: `BuildSceneFromDescription` with its final passes,
// the readers and the room shell, over the session's scene host.
#pragma once

#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/SceneBuild.h"
#include "lib3d/session/KeptSceneWork.h"
#include "lib3d/session/SessionSceneHost.h"
#include "quvavr/EngineDevice.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>

namespace lib3d {

class CSceneController;

// `BuildSceneFromDescription`: the scene of a `SceneDescriptionText` built into the controller's
// scene (the caller has cleared it), progress posted to the host, then the final passes:
// selection cleared, the living-room camera, coinciding wall ends removed, window lights, the
// previous scene's materials and lights from `kept` when asked, its laid products, node
// attributes normalised, the plan's wardrobes realised. A plan piece that no model file builds
// comes from its meshes in `kept`. Nothing without a device.
void BuildSceneFromDescription(CSceneController& controller, std::string_view text, const KeptSceneWork& kept = {});

// `BuildRoomShell` of the room record into the controller's scene: its ceiling, floor, main
// light and cameras become the document's. Nothing without a device.
void BuildControllerRoomShell(CSceneController& controller, const RoomParamsRecord& room);

}  // namespace lib3d
