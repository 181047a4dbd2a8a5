// Whether the 3D scene holds anything unsaved: its text now against the one of the last save or
// opening. Turning or moving the camera changes nothing worth saving.
#include "designer/Umain.h"

#include "designer/DesignDocument.h"

#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/PathText.h"
#include "platform/ui/WaitCursor.h"

namespace designer {

namespace {

// The check's scene file, the plan the library writes beside it and the side folder it fills with
// a copy of every model and picture of the scene: only the text is compared, so none of them is
// kept (the side folder grew with each design opened).
void RemoveSavedCheck(const std::string& file)
{
    (void)platform::fs::DeleteFile(file);
    (void)platform::fs::DeleteFile(SiblingPlanPath(file));
    const std::string sideFolder(platform::fs::RemoveExtension(file));
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(sideFolder))
        if (!entry.isFolder)
            (void)platform::fs::DeleteFile(sideFolder + "\\" + entry.name);
}

}  // namespace

std::string TFormMain::ComparableSceneText()
{
    if (GetViewMode() != 3)
        return {};
    // The library writes the whole scene: a large design takes a moment.
    const platform::ui::WaitCursor wait;
    const std::string file = AppDir + "\\temp\\savedcheck.qv3d";
    (void)platform::fs::CreateFolder(AppDir + "\\temp");
    RemoveSavedCheck(file);
    Send3dCommand(protocol::CommandCabinetSaveSceneText, file);
    const std::string written = FirstOwnFileLine(file);
    RemoveSavedCheck(file);
    std::string kept;
    for (std::string record : SplitText(written, "!")) {
        if (record.starts_with("name=camera"))
            continue;
        // The head also tells which camera looks and how far the view is zoomed.
        if (record.starts_with("Qv3dVersion=")) {
            std::string head;
            for (const std::string& pair : SplitText(record, "&")) {
                if (!pair.starts_with("Camera=") && !pair.starts_with("ViewScale="))
                    head += pair + "&";
            }
            record = head;
        }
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
