// Saving the scene text, from a command with its path or through the save dialog, the view
// copied for the host, and the side files held for the host's design file.
#include "lib3d/commands/view/SceneFiles.h"
#include "lib3d/session/ScenePictures.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ReplaceQuestion.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

}  // namespace

bool SaveSceneTextAs(SceneSession& s)
{
    ui::SaveDialog dialog;
    dialog.FileName = platform::fs::ProgramPath("\\qvd\\*.qv3d");
    dialog.Filter = "软件数据文件 (*.qv3d)|*.qv3d|所有文件(*.*)|*.*|";
    for (;;) {
        if (!dialog.Execute(ActiveWindowHandle()))
            return true;
        std::string path = dialog.FileName;
        // Case-sensitive on purpose: "room.QV3D" is saved as "room.QV3D.qv3d".
        if (platform::fs::ExtensionOf(path) != ".qv3d")
            path += ".qv3d";
        // The platform's save dialog does not ask before replacing a file or the side folder
        // that goes with it; the dialog comes back when the user declines.
        if (!ui::MayReplace({{path}, {GetPathWithoutExtension(path)}}, "操作提示：", ActiveWindowHandle()))
            continue;
        return SaveSceneText(SessionSceneHost(s).Scene(), path);
    }
}

namespace {

// Scene command 4216: a path saves the scene text there; "1" asks for the path first. A save
// that did not happen fails the command.
std::optional<CommandEnd> SaveSceneCommand(SceneSession& s, std::string_view text)
{
    const auto saved = [](bool done) { return done ? std::nullopt : std::optional(CommandEnd::Failed); };
    if (text == "1")
        return saved(SaveSceneTextAs(s));
    // "" and "0" ask for the view on the clipboard, the host told when it is there. The copy's
    // frame is the view but for the map inset: the view is drawn again only with it.
    if (text.empty() || text == "0") {
        s.pictures->CopyViewWithoutMap(0);
        return s.viewOptions.mapMode != 0 ? CommandEnd::Frame : CommandEnd::NoFrame;
    }
    return saved(SaveSceneText(SessionSceneHost(s).Scene(), text));
}

// Scene commands 5251 and 5252: the host's design file names the scene's side files too, so the
// old ones stay until that file is in place (SideFolderSave.h). A release that could not put
// every new side file in place is refused.
void HoldSideFilesCommand(SceneSession&, std::string_view text)
{
    HoldSideFilesOf(text);
}

bool ReleaseSideFilesCommand(SceneSession&, std::string_view text)
{
    return ReleaseHeldSideFiles(text == "1");
}

}  // namespace

std::span<const SessionCommandRow> SceneFileRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSaveSceneText, Answers<SaveSceneCommand>, CommandEnd::Frame},
        {protocol::CommandHoldSideFiles, Runs<HoldSideFilesCommand>, CommandEnd::NoFrame},
        {protocol::CommandReleaseSideFiles, MayRefuse<ReleaseSideFilesCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
