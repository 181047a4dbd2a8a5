// The scene controller's key handler over the view's keys (ViewKeys.h) and the commands of the
// 3D view's context menu.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/commands/view/ViewMenuCommands.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/ViewContextMenu.h"
#include "lib3d/frame/input/ViewKeys.h"
#include "lib3d/scene/ViewSettings.h"
#include "protocol/HostProtocol.h"
#include "quvavr/KeyState.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace lib3d {

bool CSceneController::OnKeyDown(const irr::SEvent::SKeyInput& key)
{
    // Either Ctrl or Shift key counts: the event's own modifiers hold the right-hand ones too.
    const quvavr::KeyState& keys = quvavr::GetKeyState();
    const ViewKeyChord chord{key.Control || keys.IsDown(quvavr::VK_LCONTROL), key.Shift || keys.IsDown(quvavr::VK_LSHIFT)};
    const std::span<const ViewKeyRow> rows = ViewKeyRows();
    const auto row = std::ranges::find(rows, key.Key, &ViewKeyRow::key);
    if (row == rows.end())
        return false;
    // The key's frame, unless what it ran drew one (a command ends with its own).
    const std::uint64_t drawn = framesDrawn;
    row->run(*this, chord);
    return framesDrawn == drawn ? FrameEnd() : false;
}

void CSceneController::ViewMenuCommand(int id)
{
    const std::span<const SessionCommandRow> table = ViewMenuRows();
    if (const SessionCommandRow* row = FindCommandRow(std::span(&table, 1), id))
        static_cast<void>(row->run(session, {}));
    FrameEnd();
}

void CSceneController::OpenContextMenu()
{
    EngineWindow* window = GetEngineWindow();
    QMenu* menu = window ? window->ContextMenu() : nullptr;
    if (!menu)
        return;
    SetViewMenuStates(*menu, {{protocol::MenuMoveObjects, MoveObjectsEnabled != 0},
                              {protocol::MenuAutoAlign, session.options.autoAlign != 0},
                              {protocol::MenuSelectionLock, session.options.selectionLocked != 0},
                              {protocol::MenuWalkThrough, session.viewOptions.walkThrough != 0},
                              {protocol::MenuShowMap, session.viewOptions.mapMode == 1},
                              {protocol::MenuShowReflections, ShowReflections != 0}});
    SetViewMenuEnabled(*menu, protocol::MenuLeaveWall,
                       !session.selection.nodes.empty()
                           && session.cabinet.Realiser().FindWallBoundBody(session.selection.nodes.front()));
    ConnectViewMenu(*menu, [this](int id) { ViewMenuCommand(id); });
    menu->popup(QCursor::pos() + QPoint(1, 1));
}

}  // namespace lib3d
