// The scene session: its cabinets are made with the host they reach the program by.
#include "lib3d/session/SceneSession.h"

namespace lib3d {

SceneSession::SceneSession(std::unique_ptr<CabinetSceneHost> cabinetHost) : cabinet(std::move(cabinetHost)) {}

}  // namespace lib3d
