// The scene controller: the pending text for the host and its two signals.
#include "lib3d/frame/CSceneController.h"

#include "platform/win/MessageDispatch.h"

namespace lib3d {

void CSceneController::PostHostCommand(std::string text)
{
    session.hostChannel.hostCommandText = std::move(text);
    // The host fetches the text (MainCommand 5001) while it handles the message.
    platform::win::SendMessage(session.hostChannel.hostWindow, platform::win::WM_MOUSEMOVE);
}

void CSceneController::PostHostSelection(std::string text)
{
    session.hostChannel.hostCommandText = std::move(text);
    platform::win::SendMessage(session.hostChannel.hostWindow, platform::win::WM_LBUTTONUP);
}

}  // namespace lib3d
