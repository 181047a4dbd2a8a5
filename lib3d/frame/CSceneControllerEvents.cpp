// The scene controller as the engine's event receiver of the 3D window.
#include "lib3d/frame/CSceneController.h"

namespace lib3d {

bool CSceneController::OnEvent([[maybe_unused]] const irr::SEvent& event)
{
    // The controller handles no event of its own yet: each goes on to the engine.
    return false;
}

}  // namespace lib3d
