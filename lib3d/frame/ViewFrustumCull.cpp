#include "lib3d/frame/ViewFrustumCull.h"

#include <ICameraSceneNode.h>

#include <cmath>
#include <initializer_list>

namespace lib3d {

irr::scene::SViewFrustum CurrentViewFrustum(irr::scene::ICameraSceneNode& camera)
{
    camera.updateAbsolutePosition();
    // Drawing the camera only sets the driver's view, which the scene's pass sets again.
    camera.render();
    return *camera.getViewFrustum();
}

bool ReachesIntoView(const irr::scene::SViewFrustum& view, const irr::core::aabbox3df& box)
{
    using Planes = irr::scene::SViewFrustum;
    // Not the near plane: some drivers draw a little nearer than it, and what lies behind the eye
    // is left out before.
    for (const int side : {Planes::VF_FAR_PLANE, Planes::VF_LEFT_PLANE, Planes::VF_RIGHT_PLANE,
                           Planes::VF_BOTTOM_PLANE, Planes::VF_TOP_PLANE}) {
        const irr::core::plane3df& plane = view.planes[side];
        // The planes face out of the volume: the corner farthest against the normal is the one
        // nearest the inside.
        const irr::core::vector3df& n = plane.Normal;
        const irr::core::vector3df inner(n.X >= 0 ? box.MinEdge.X : box.MaxEdge.X,
                                         n.Y >= 0 ? box.MinEdge.Y : box.MaxEdge.Y,
                                         n.Z >= 0 ? box.MinEdge.Z : box.MaxEdge.Z);
        const float along = n.dotProduct(inner);
        // Far from the origin a float keeps few digits after the point: a box on the edge stays.
        if (along + plane.D > 1e-5f * (std::abs(along) + std::abs(plane.D)))
            return false;
    }
    return true;
}

}  // namespace lib3d
