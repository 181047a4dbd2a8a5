// The scene controller: the dispatchers of the scene commands and of the cabinet commands. Each
// case is one command; an id without a case ends with one new frame, as every command that
// changes the view does.
#include "lib3d/frame/CSceneController.h"

namespace lib3d {

bool CSceneController::SceneCommand(int id, [[maybe_unused]] std::string text)
{
    switch (id) {
    case 4107:  // delete the selection
        DeleteSelection();
        PostHostSelection("");
        break;
    default:
        break;
    }
    RenderFrame();
    return true;
}

bool CSceneController::CabinetCommand(int id, [[maybe_unused]] std::string text)
{
    switch (id) {
    default:
        break;
    }
    RenderFrame();
    return true;
}

}  // namespace lib3d
