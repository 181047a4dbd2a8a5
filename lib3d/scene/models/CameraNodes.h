// Camera nodes of the scene builders.
#pragma once

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <vector3d.h>

namespace lib3d {

// `CreateCameraNode`: a camera of the scene manager without parent, engine id -1, at the
// position looking at the target, of kind 9; the callers name it and set its view. The scene
// manager's scene extras must exist. Irrlicht makes a new camera the active one.
[[nodiscard]] irr::scene::ICameraSceneNode* CreateCameraNode(irr::scene::ISceneManager& scene,
                                                            const irr::core::vector3df& position,
                                                            const irr::core::vector3df& target);

}  // namespace lib3d
