// Whether the 3D scene holds anything unsaved: the library's number for the state of the scene's
// content now against the one noted at the last save or opening. The number is the library's
// digest of what a save writes: it moves with every change of the content, whatever key, menu,
// drag or command made it, comes back when the change is taken back, and stays while the user only
// looks (the camera, the zoom, the view's switches) or cancels a dialog.
#include "designer/Umain.h"

#include "protocol/HostProtocol.h"

#include <cctype>

namespace designer {

std::string TFormMain::SceneRevisionNow()
{
    return GetViewMode() == 3 ? LibrarySceneRevision() : std::string();
}

std::string TFormMain::LibrarySceneRevision()
{
    const std::optional<std::string> answer = Ask3dCommand(protocol::CommandSceneRevision, std::string(20, ' '));
    // A library that does not give a number leaves the scene unknown, so unsaved.
    if (!answer || answer->empty() || !std::isdigit(static_cast<unsigned char>(answer->front())))
        return {};
    return answer->substr(0, answer->find_first_not_of("0123456789"));
}

void TFormMain::RememberSavedScene()
{
    Design.SavedSceneRevision = SceneRevisionNow();
}

bool TFormMain::SceneUnsaved()
{
    if (GetViewMode() != 3)
        return false;
    return Design.SavedSceneRevision.empty() || SceneRevisionNow() != Design.SavedSceneRevision;
}

}  // namespace designer
