// Whether a node's box can show in the active camera's view: a big flat's frame draws only what
// reaches into the view volume rather than everything in front of the eye.
#pragma once

#include <SViewFrustum.h>
#include <aabbox3d.h>

namespace irr::scene {
class ICameraSceneNode;
}

namespace lib3d {

// The view volume the camera will draw with: its matrices brought up to date first, since the
// engine refreshes them only when it draws the camera.
[[nodiscard]] irr::scene::SViewFrustum CurrentViewFrustum(irr::scene::ICameraSceneNode& camera);

// False only when the whole box lies outside one of the volume's planes: a box cutting a corner
// of the volume from outside is kept, as is one partly inside.
[[nodiscard]] bool ReachesIntoView(const irr::scene::SViewFrustum& view, const irr::core::aabbox3df& box);

}  // namespace lib3d
