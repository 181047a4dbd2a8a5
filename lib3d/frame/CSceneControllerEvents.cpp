// The scene controller as the engine's event receiver of the 3D window: every event feeds the
// key state, then goes to the mouse or key handling; user events draw a frame.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/scene/ViewSettings.h"
#include "quvavr/KeyState.h"

namespace lib3d {

bool CSceneController::OnEvent(const irr::SEvent& event)
{
    quvavr::GetKeyState().Feed(event);
    // Under a library dialog a pick or a key must not change the scene the dialog works on.
    if (IsLibraryDialogOpen()
        && (event.EventType == irr::EET_MOUSE_INPUT_EVENT || event.EventType == irr::EET_KEY_INPUT_EVENT))
        return true;
    switch (event.EventType) {
    case irr::EET_MOUSE_INPUT_EVENT:
        return OnMouseEvent(event.MouseInput);
    case irr::EET_KEY_INPUT_EVENT:
        // Keys act only as they go down, and only once the scene has its main camera.
        if (!session.document.mainCamera || !event.KeyInput.PressedDown)
            return false;
        return OnKeyDown(event.KeyInput);
    case irr::EET_USER_EVENT:
        if (session.document.nodeList.empty()) {
            RedrawEnabled = 1;
            RenderFrame();
            return false;
        }
        return FrameEnd();
    default:
        return false;
    }
}

bool CSceneController::FrameEnd()
{
    if (!session.document.nodeList.empty())
        RenderFrame();
    return false;
}

bool CSceneController::FrameSoon()
{
    // The window's paints draw the frame (SetDevice); Qt folds the updates asked for before it
    // paints into one.
    if (EngineWindow* window = GetEngineWindow(); window && !session.document.nodeList.empty())
        window->update();
    else
        FrameEnd();
    return false;
}

}  // namespace lib3d
