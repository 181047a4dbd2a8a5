// Whether the 3D scene holds anything unsaved: its text now against the one of the last save or
// opening. Turning or moving the camera changes nothing worth saving.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"

#include "platform/fs/Files.h"

namespace designer {

std::string TFormMain::ComparableSceneText()
{
    if (GetViewMode() != 3)
        return {};
    const std::string file = AppDir + "\\temp\\savedcheck.qv3d";
    (void)platform::fs::CreateFolder(AppDir + "\\temp");
    (void)platform::fs::DeleteFile(file);
    Send3dCommand(lib3d::CommandCabinetSaveSceneText, file);
    std::string kept;
    for (const std::string& record : SplitText(FirstDocumentLine(file), "!")) {
        if (!record.starts_with("name=camera"))
            kept += record + "!";
    }
    return kept;
}

void TFormMain::RememberSavedScene()
{
    SavedSceneText = ComparableSceneText();
}

bool TFormMain::SceneUnsaved()
{
    if (GetViewMode() != 3)
        return false;
    return SavedSceneText.empty() || ComparableSceneText() != SavedSceneText;
}

}  // namespace designer
