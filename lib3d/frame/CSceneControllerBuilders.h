// The scene builders wired to the controller: one place that fills the build contexts of the
// scene layer from the controller's members and services, and `BuildSceneFromDescription`
// with its final passes.
#pragma once

#include "lib3d/scene/WallBuildContext.h"

#include <ISceneNode.h>

#include <string_view>

namespace lib3d {

class CSceneController;

// The wall builders' context over the controller's lists, lights and outlines, its services
// wired to model loading, mesh colours, material texts and the controller's mesh cache.
[[nodiscard]] WallBuildContext MakeWallBuildContext(CSceneController& controller);

// A material summary put back on the node's materials: pictures looked up, shadows attached.
void ApplyMaterialSummary(CSceneController& controller, irr::scene::ISceneNode* node, std::string_view summary);

// `BuildSceneFromDescription`: the scene of a `SceneDescriptionText` built into the controller's
// scene (the caller has cleared it), progress posted to the host, then the final passes:
// selection cleared, the living-room camera, coinciding wall ends removed, window lights, the
// previous scene's materials and lights when asked, the previous records dropped, node
// attributes normalised. Compositions are not realised yet. Nothing without a device.
void BuildSceneFromDescription(CSceneController& controller, std::string_view text);

}  // namespace lib3d
