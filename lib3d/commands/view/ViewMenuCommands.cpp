// The view menu's switches (moving objects, wall snapping, the selection lock, walking through
// walls, the map, reflections), taking a cabinet off its wall, and the undo.
#include "lib3d/commands/view/ViewMenuCommands.h"

#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/commands/selection/Undo.h"
#include "lib3d/scene/ViewSettings.h"
#include "protocol/HostProtocol.h"

#include <cstdint>
#include <utility>

namespace lib3d {

namespace {

void Toggle(std::uint8_t& flag)
{
    flag = flag ? 0 : 1;
}

void ToggleMoveObjects(SceneSession& s)
{
    Toggle(MoveObjectsEnabled);
    if (MoveObjectsEnabled && std::exchange(s.hostChannel.moveHintShown, false)) {
        // The hint asked for exactly this: it no longer applies.
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowMessage, "message", ""));
    }
}

void ToggleAutoAlign(SceneSession& s)
{
    Toggle(s.options.autoAlign);
}

void ToggleSelectionLock(SceneSession& s)
{
    Toggle(s.options.selectionLocked);
}

void ToggleWalkThrough(SceneSession& s)
{
    Toggle(s.viewOptions.walkThrough);
}

void ToggleMap(SceneSession& s)
{
    s.viewOptions.mapMode = s.viewOptions.mapMode == 1 ? 0 : 1;
}

void ToggleReflections(SceneSession&)
{
    Toggle(ShowReflections);
}

void LeaveWall(SceneSession& s)
{
    if (!s.selection.nodes.empty())
        (void)s.cabinet.Realiser().LeaveWall(s.selection.nodes.front());
}

}  // namespace

std::span<const SessionCommandRow> ViewMenuRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::MenuMoveObjects, Runs<ToggleMoveObjects>, CommandEnd::Frame},
        {protocol::MenuAutoAlign, Runs<ToggleAutoAlign>, CommandEnd::Frame},
        {protocol::MenuSelectionLock, Runs<ToggleSelectionLock>, CommandEnd::Frame},
        {protocol::MenuWalkThrough, Runs<ToggleWalkThrough>, CommandEnd::Frame},
        {protocol::MenuShowMap, Runs<ToggleMap>, CommandEnd::Frame},
        {protocol::MenuShowReflections, Runs<ToggleReflections>, CommandEnd::Frame},
        {protocol::MenuLeaveWall, Runs<LeaveWall>, CommandEnd::Frame},
        {protocol::MenuUndo, Runs<UndoLastOperation>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
