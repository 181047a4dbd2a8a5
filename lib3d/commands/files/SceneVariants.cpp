// The basic and render scene texts, from a command's path or
// record, or through the save dialog.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/session/SessionSceneHost.h"
#include "protocol/HostProtocol.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/PathText.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ReplaceQuestion.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The render text's save dialog, without an owner: "" on cancel. A name whose own extension is
// not ".qv3d" (case-sensitive) gets it appended; an existing file or side folder is replaced only
// when the user agrees, else the dialog comes back.
std::string AskRenderScenePath()
{
    ui::SaveDialog dialog;
    dialog.Filter = "软件数据文件 (*.qv3d)|*.qv3d|所有文件(*.*)|*.*|";
    for (;;) {
        if (!dialog.Execute())
            return {};
        std::string path = dialog.FileName;
        if (platform::fs::ExtensionOf(path) != ".qv3d")
            path += ".qv3d";
        if (!ui::MayReplace({{path}, {GetPathWithoutExtension(path)}}, "操作提示："))
            continue;
        return path;
    }
}

// Scene command 5092: the basic scene text at the text's path.
bool SaveBasicSceneCommand(SceneSession& s, std::string_view text)
{
    return SaveSceneTextBasic(SessionSceneHost(s).Scene(), text);
}

// Scene command 5139: the render scene text of a record with "Qv3dFile", "RenderAll" and
// "CopyMat", or through the save dialog for an empty text.
bool SaveRenderSceneCommand(SceneSession& s, std::string_view text)
{
    if (!text.empty()) {
        const SceneVariantRequest request = ReadSceneVariantRequest(text);
        return SaveRenderSceneText(SessionSceneHost(s).Scene(), request.path, request.allNodes, request.copyMode);
    }
    const std::string path = AskRenderScenePath();
    return path.empty() || SaveRenderSceneText(SessionSceneHost(s).Scene(), path, false, 0);
}

}  // namespace

std::span<const SessionCommandRow> SceneVariantRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandBasicSceneText, MayFail<SaveBasicSceneCommand>, CommandEnd::Frame},
        {protocol::CommandRenderSceneText, MayFail<SaveRenderSceneCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
