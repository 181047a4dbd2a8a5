// The scene controller: the basic, render and template scene texts, from a command's path or
// record, or through the save dialog. The writers live above the controller and come in as
// builders.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/records/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {

namespace {

namespace ui = platform::ui;

// The request of 5139 and 5161: the path, "RenderAll" exactly "1" for every shown node, and
// "CopyMat" by the atoi rule (0 when empty).
struct VariantRequest {
    std::string path;
    bool allNodes = false;
    int copyMode = 0;
};

VariantRequest ReadRequest(std::string_view text)
{
    return {GetRecordValue("Qv3dFile", text), GetRecordValue("RenderAll", text) == "1",
            platform::text::ParseInt(GetRecordValue("CopyMat", text))};
}

// The render text's save dialog, without an owner: "" on cancel. A name without ".qv3d"
// anywhere (case-sensitive) gets it appended; an existing file is replaced only when the user
// agrees, else the dialog comes back.
std::string AskRenderScenePath()
{
    ui::SaveDialog dialog;
    dialog.Filter = "软件数据文件 (*.qv3d)|*.qv3d|所有文件(*.*)|*.*|";
    for (;;) {
        if (!dialog.Execute())
            return {};
        std::string path = dialog.FileName;
        if (path.find(".qv3d") == std::string::npos)
            path += ".qv3d";
        if (platform::fs::Exists(path)
            && ui::MessageBox("文件已存在，是否覆盖原文件？", "操作提示：", ui::Buttons::YesNo, ui::Icon::Question)
                   != ui::Answer::Yes)
            continue;
        return path;
    }
}

}  // namespace

bool CSceneController::SaveSceneVariantCommand(int id, std::string_view text)
{
    if (id == CommandBasicSceneText)
        return !builders.saveSceneTextBasic || builders.saveSceneTextBasic(*this, text);
    if (id == CommandTemplateSceneText) {
        if (text.empty() || !builders.saveSceneTemplateText)
            return true;
        const VariantRequest request = ReadRequest(text);
        return builders.saveSceneTemplateText(*this, request.path, request.allNodes, request.copyMode);
    }
    if (!builders.saveRenderSceneText)
        return true;
    if (!text.empty()) {
        const VariantRequest request = ReadRequest(text);
        return builders.saveRenderSceneText(*this, request.path, request.allNodes, request.copyMode);
    }
    const std::string path = AskRenderScenePath();
    return path.empty() || builders.saveRenderSceneText(*this, path, false, 0);
}

}  // namespace lib3d
