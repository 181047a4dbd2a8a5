// Whether the 3D scene holds anything unsaved: the library's number for the state of the scene's
// content now against the one noted at the last save or opening. The library gives a new number
// for every change a save would write, and the old one back when an operation is taken back and
// nothing else changed; turning or moving the camera changes nothing worth saving.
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
