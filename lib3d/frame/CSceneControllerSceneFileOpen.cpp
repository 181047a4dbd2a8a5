// The scene controller: scene command 5065, a ".cvr" binary scene file picked in an open dialog
// and added to the scene, its nodes made the selection. The reader lives above the controller
// and comes in as a builder.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/ViewSettings.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

namespace lib3d {

void CSceneController::OpenSceneFileCommand(std::string_view text)
{
    if (!builders.readSceneFile)
        return;
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "cvr";
    dialog.Filter = "数据文件 (*.cvr)|*.cvr|所有文件(*.*)|*.*|";
    dialog.FileName = std::string(text);
    if (!dialog.Execute(platform::win::HandleOf(QApplication::activeWindow())))
        return;
    document.scenePath = dialog.FileName;
    const std::size_t before = document.nodeList.size();
    builders.readSceneFile(*this, document.scenePath);
    if (document.nodeList.size() <= before)
        return;
    for (std::size_t i = before; i < document.nodeList.size(); ++i) {
        quvavr::SetNodeSelected(document.nodeList[i], 1);
        document.selectedNodes.push_back(document.nodeList[i]);
    }
    selection = document.nodeList[before];
}

}  // namespace lib3d
