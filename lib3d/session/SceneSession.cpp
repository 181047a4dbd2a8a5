// The scene session: its cabinets are made with the host they reach the program by.
#include "lib3d/session/SceneSession.h"

#include "lib3d/session/SessionCabinetHost.h"

namespace lib3d {

// The host only keeps the session; it is asked nothing before the session is whole.
SceneSession::SceneSession() : cabinet(std::make_unique<SessionCabinetHost>(*this)) {}

void SceneSession::KeepInitialView(const irr::scene::ICameraSceneNode& camera)
{
    settings.initialEye = camera.getPosition();
    settings.initialTarget = camera.getTarget();
    settings.initialFov = camera.getFOV();
}

}  // namespace lib3d
