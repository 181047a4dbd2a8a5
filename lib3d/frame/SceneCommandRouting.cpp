// The look-up of a command's row: the cabinet commands' over a cabinet context, else the tables
// over the scene session (the cabinet side's last); and how a command ends. An id no table lists
// ends with one new frame, as every command that changes the view does.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/commands/cabinet/SceneCabinetCommands.h"
#include "lib3d/frame/CSceneController.h"
#include "protocol/HostProtocol.h"

namespace lib3d {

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

// A cabinet command's row over a context made for the call.
CommandEnd RunCabinetRow(CSceneController& c, const CabinetCommandRow& row, const std::string& text)
{
    SceneSession& session = c.session;
    CabinetCommandContext context{session.cabinet.Realiser().Host(),
                                  session,
                                  session.cabinet,
                                  session.selection,
                                  c.Engine() ? &c.Engine()->Extras() : nullptr,
                                  [&c] { return PickAtCursor(c); },
                                  session.options.dropOption5014 != 0};
    return row.run(context, text).value_or(row.end);
}

}  // namespace

bool CSceneController::SceneCommand(int id, const std::string& text)
{
    // Commands make textures and read the frame back before they draw one.
    if (engine)
        (void)engine->MakeContextCurrent();
    if (const CabinetCommandRow* row = FindCabinetCommandRow(id))
        return EndCommand(*this, RunCabinetRow(*this, *row, text));
    const SessionCommandRow* row = FindSessionCommandRow(id);
    return EndCommand(*this, row ? row->run(session, text).value_or(row->end) : CommandEnd::Frame);
}

}  // namespace lib3d
