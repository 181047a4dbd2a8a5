// The cabinet side of a scene controller.
#include "lib3d/cabinet/realise/CabinetSession.h"

namespace lib3d {

CabinetSession::CabinetSession(std::unique_ptr<CabinetSceneHost> sceneHost) : host(std::move(sceneHost)) {}

CabinetSession::~CabinetSession()
{
    Uninstall();
}

void CabinetSession::Install()
{
    model.scene = &realiser;
    installed = true;
}

void CabinetSession::Uninstall()
{
    // Lets the destructor follow an explicit Uninstall without clearing twice.
    if (!installed)
        return;
    // Cabinets go while model.scene still points at the realiser; the other order would remove
    // them sceneless.
    realiser.ClearCabinetScene();
    model.scene = nullptr;
    installed = false;
}

}  // namespace lib3d
