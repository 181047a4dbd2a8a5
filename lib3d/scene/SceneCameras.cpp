// The camera geometry of a loaded scene.
#include "lib3d/scene/SceneCameras.h"

#include <cmath>

namespace lib3d {

bool LooksStraightDown(const irr::scene::ICameraSceneNode& camera)
{
    const irr::core::vector3df position = camera.getPosition();
    const irr::core::vector3df target = camera.getTarget();
    return target.X == position.X && target.Z == position.Z;
}

void TiltTopCamera(irr::scene::ICameraSceneNode& camera)
{
    const irr::core::vector3df position = camera.getPosition();
    const irr::core::vector3df target = camera.getTarget();
    const double distance = std::fabs(target.Y - position.Y) / std::tan(ScenePi / 3);
    camera.setPosition(irr::core::vector3df(static_cast<float>(target.X + distance * std::cos(ScenePi / 4)), position.Y,
                                            static_cast<float>(target.Z + distance * std::sin(ScenePi / 4))));
}

irr::core::matrix4 OrthographicProjection(float width, float height, float depthScale)
{
    irr::core::matrix4 projection(irr::core::matrix4::EM4CONST_NOTHING);
    for (int i = 0; i < 16; ++i)
        projection[i] = 0.0f;
    projection(0, 0) = 2.0f / width;
    projection(1, 1) = 2.0f / height;
    projection(2, 2) = depthScale;
    projection(3, 2) = 0.5f;
    projection(3, 3) = 1.0f;
    return projection;
}

}  // namespace lib3d
