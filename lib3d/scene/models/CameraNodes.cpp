// Camera nodes of the scene builders.
#include "lib3d/scene/models/CameraNodes.h"

#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

irr::scene::ICameraSceneNode* CreateCameraNode(irr::scene::ISceneManager& scene, const irr::core::vector3df& position,
                                               const irr::core::vector3df& target)
{
    irr::scene::ICameraSceneNode* camera = scene.addCameraSceneNode(nullptr, position, target, -1);
    // A null camera is passed on as it is, so callers must test the result before naming it or
    // setting its view; the kind needs a real node.
    if (camera)
        quvavr::SetNodeKind(camera, NodeKindCamera);
    return camera;
}

}  // namespace lib3d
