// The scene controller: scene command 5065, a ".cvr" binary scene file picked in an open dialog
// and added to the scene, its nodes made the selection.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

namespace lib3d {

namespace {

// Scene command 5065 (CSceneControllerSceneFileOpen.cpp): a ".cvr" picked in an open dialog (the
// text, when not empty, is the initial name) becomes the scene path and is read; the nodes it added
// are marked selected and join the multi-selection, the first of them the selection.
void OpenSceneFileCommand(CSceneController& c, std::string_view text)
{
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "cvr";
    dialog.Filter = "数据文件 (*.cvr)|*.cvr|所有文件(*.*)|*.*|";
    dialog.FileName = std::string(text);
    if (!dialog.Execute(platform::win::HandleOf(QApplication::activeWindow())))
        return;
    c.session.document.scenePath = dialog.FileName;
    const std::size_t before = c.session.document.nodeList.size();
    ReadIntoController(c, ReadSceneFile, c.session.document.scenePath);
    if (c.session.document.nodeList.size() <= before)
        return;
    for (std::size_t i = before; i < c.session.document.nodeList.size(); ++i) {
        quvavr::SetNodeSelected(c.session.document.nodeList[i], 1);
        c.session.selection.nodes.push_back(c.session.document.nodeList[i]);
    }
    c.session.selection.node = c.session.document.nodeList[before];
}

}  // namespace

std::span<const SceneCommandRow> SceneFileOpenRows()
{
    static constexpr SceneCommandRow rows[] = {
        {protocol::CommandOpenSceneFile, Runs<OpenSceneFileCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
