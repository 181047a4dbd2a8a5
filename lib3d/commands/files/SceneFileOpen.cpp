// Scene command 5065, a ".cvr" binary scene file picked in an open dialog
// and added to the scene, its nodes made the selection.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/commands/files/SceneReading.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scenetext/SceneFileReader.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

namespace lib3d {

namespace {

// Scene command 5065: a ".cvr" picked in an open dialog (the
// text, when not empty, is the initial name) becomes the scene path and is read; the nodes it added
// are marked selected and join the multi-selection, the first of them the selection.
void OpenSceneFileCommand(SceneSession& s, std::string_view text)
{
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "cvr";
    dialog.Filter = "数据文件 (*.cvr)|*.cvr|所有文件(*.*)|*.*|";
    dialog.FileName = std::string(text);
    if (!dialog.Execute(platform::win::HandleOf(QApplication::activeWindow())))
        return;
    s.document.scenePath = dialog.FileName;
    const std::size_t before = s.document.nodeList.size();
    ReadIntoSession(s, ReadSceneFile, s.document.scenePath);
    if (s.document.nodeList.size() <= before)
        return;
    for (std::size_t i = before; i < s.document.nodeList.size(); ++i) {
        quvavr::SetNodeSelected(s.document.nodeList[i], 1);
        s.selection.nodes.push_back(s.document.nodeList[i]);
    }
    s.selection.node = s.document.nodeList[before];
}

}  // namespace

std::span<const SessionCommandRow> SceneFileOpenRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandOpenSceneFile, Runs<OpenSceneFileCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
