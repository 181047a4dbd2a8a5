// Saving the binary scene files, a ".cvr" scene (command 5061) or a ".3dc"
// export of chosen objects (command 5027).
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/session/SessionSceneHost.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"

#include <optional>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The save dialog with its overwrite question over the file and its side folder: the dialog
// comes back when the user declines to replace them. Nothing on cancel.
std::optional<std::string> AskSavePath(std::string_view defaultExtension, std::string_view filter)
{
    ui::SaveDialog dialog;
    dialog.DefaultExt = defaultExtension;
    dialog.Filter = filter;
    for (;;) {
        if (!dialog.Execute(ActiveWindowHandle()))
            return std::nullopt;
        if (!ui::MayReplace({{dialog.FileName}, {GetPathWithoutExtension(dialog.FileName)}}, "操作提示：",
                            ActiveWindowHandle()))
            continue;
        return dialog.FileName;
    }
}

// Scene commands 5061 (".cvr": the text is the path, or empty to ask for it) and 5027
// (".3dc" of the objects the text chooses, asking for the path).
// False when the save failed (a cancelled dialog is no failure).
bool SaveBinarySceneCommand(SceneSession& s, int id, std::string_view text)
{
    if (id == protocol::CommandSaveCvrScene) {
        std::optional<std::string> path(text);
        if (text.empty())
            path = AskSavePath("cvr", "CVR数据文件 (*.cvr)|*.cvr|所有文件(*.*)|*.*|");
        return !path || WriteSceneFile(SessionSceneHost(s).Scene(), *path, "");
    }
    const std::optional<std::string> path = AskSavePath("3dc", "3d转换数据文件 (*.3dc)|*.3dc|所有文件(*.*)|*.*|");
    if (!path)
        return true;
    // A failed write has told the user already; it is not reported as saved.
    if (!WriteSceneFile(SessionSceneHost(s).Scene(), *path, text))
        return false;
    static_cast<void>(ui::MessageBox("文件保存完毕。", "软件提示", ui::Buttons::Ok, ui::Icon::Information, 0));
    return true;
}

}  // namespace

std::span<const SessionCommandRow> BinarySceneRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSave3dcScene, MayFail<ForId<SaveBinarySceneCommand, protocol::CommandSave3dcScene>>, CommandEnd::Frame},
        {protocol::CommandSaveCvrScene, MayFail<ForId<SaveBinarySceneCommand, protocol::CommandSaveCvrScene>>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
