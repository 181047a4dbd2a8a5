// The scene controller: the look-up of a command's row over the concerns' tables (the cabinet
// commands' over a cabinet context, the controller's, then those over the scene session, the
// cabinet side's last),
// and how a command ends. An id no table lists ends with one new frame, as every command that
// changes the view does.
#include "lib3d/cabinet/commands/CabinetCommandTable.h"
#include "lib3d/cabinet/commands/SceneCabinetCommands.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"

namespace lib3d {

std::span<const std::span<const SceneCommandRow>> SceneCommandTables()
{
    static const std::span<const SceneCommandRow> tables[] = {
    };
    return tables;
}

namespace {

// The row of an id over the session: the scene's tables, then the cabinet side's.
const SessionCommandRow* FindSessionCommandRow(int id)
{
    static const std::span<const SessionCommandRow> cabinetSide[] = {SceneCabinetCommandRows()};
    if (const SessionCommandRow* row = FindCommandRow(SessionCommandTables(), id))
        return row;
    return FindCommandRow(std::span<const std::span<const SessionCommandRow>>(cabinetSide), id);
}

// The common frame where the ending asks for it; whether the command did not refuse or fail.
bool EndCommand(CSceneController& c, CommandEnd end)
{
    if (end == CommandEnd::Frame || end == CommandEnd::Failed)
        c.session.window->RenderFrame();
    return end == CommandEnd::Frame || end == CommandEnd::NoFrame;
}

}  // namespace

bool CSceneController::SceneCommand(int id, const std::string& text)
{
    if (FindCabinetCommandRow(id))
        return CabinetCommand(id, text);
    CommandEnd end = CommandEnd::Frame;
    if (const SceneCommandRow* row = FindCommandRow(SceneCommandTables(), id)) {
        end = row->run(*this, text).value_or(row->end);
    } else if (const SessionCommandRow* shared = FindSessionCommandRow(id)) {
        end = shared->run(session, text).value_or(shared->end);
    }
    return EndCommand(*this, end);
}

bool CSceneController::CabinetCommand(int id, const std::string& text)
{
    const CabinetCommandRow* row = FindCabinetCommandRow(id);
    if (!row)
        return EndCommand(*this, CommandEnd::Frame);
    CabinetCommandContext context{session.cabinet.Realiser().Host(),
                                  session,
                                  session.cabinet,
                                  session.selection,
                                  engine ? &engine->Extras() : nullptr,
                                  [this] { return PickAtCursor(*this); },
                                  session.options.dropOption5014 != 0};
    return EndCommand(*this, row->run(context, text).value_or(row->end));
}

}  // namespace lib3d
