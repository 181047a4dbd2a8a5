// The cabinet commands as tables of rows {id, handler, how the command ends}, one table per
// concern file; the controller makes a context for each call and applies the row's ending. A
// command is added as one row of its concern's table, a concern as one line of
// `CabinetCommandTables()`.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "lib3d/commands/cabinet/CabinetCommandContext.h"
#include "protocol/HostProtocol.h"

#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace lib3d {

// The endings of the cabinet commands: R is CommandEnd::Frame, T CommandEnd::NoFrame, F
// CommandEnd::Refused; a command that answers with the operation it handed over to is a
// `MayRefuse` row ending NoFrame.
using CabinetCommandRow = CommandRow<CabinetCommandContext>;

// Every table, in the order the look-up goes through them.
std::span<const std::span<const CabinetCommandRow>> CabinetCommandTables();

// The row of an id from CommandFirstCabinet to CommandLastCabinet; null for any other id and
// for one that no row lists (both take the shared end: one frame, true).
[[nodiscard]] const CabinetCommandRow* FindCabinetCommandRow(int id);

// The concerns' tables (each in the file of its name).
std::span<const CabinetCommandRow> CabinetSceneFileRows();
std::span<const CabinetCommandRow> CompositionCommandRows();
std::span<const CabinetCommandRow> VariableCommandRows();
std::span<const CabinetCommandRow> BayCommandRows();
std::span<const CabinetCommandRow> DoorCommandRows();
std::span<const CabinetCommandRow> ParameterCommandRows();
std::span<const CabinetCommandRow> PanellingCommandRows();
std::span<const CabinetCommandRow> TrimCommandRows();
std::span<const CabinetCommandRow> CabinetViewCommandRows();
std::span<const CabinetCommandRow> NodeMaterialCommandRows();
std::span<const CabinetCommandRow> SceneNodeCommandRows();
std::span<const CabinetCommandRow> FunctionPartCommandRows();
std::span<const CabinetCommandRow> CabinetLibraryRows();
std::span<const CabinetCommandRow> CabinetProductionRows();
std::span<const CabinetCommandRow> GroupParameterCommandRows();
std::span<const CabinetCommandRow> CabinetReportCommandRows();
std::span<const CabinetCommandRow> DropCommandRows();
std::span<const CabinetCommandRow> RoomCommandRows();
std::span<const CabinetCommandRow> LoftCommandRows();
std::span<const CabinetCommandRow> DrawerCurtainCommandRows();
std::span<const CabinetCommandRow> PartEditCommandRows();

// ---- Text forms that end a command with F when they find nothing. The handler gets what was
// found and the whole text; it returns nothing (the row's ending) or false to refuse.
template <typename Result>
std::optional<CommandEnd> CabinetHandlerEnd(Result&& result)
{
    if constexpr (std::is_same_v<std::decay_t<Result>, bool>)
        return result ? std::nullopt : std::optional(CommandEnd::Refused);
    else
        return std::forward<Result>(result);
}
template <auto Handler, typename Found>
std::optional<CommandEnd> CallCabinetHandler(CabinetCommandContext& c, Found& found, const std::string& text)
{
    using Result = decltype(Handler(c, found, text));
    if constexpr (std::is_void_v<Result>) {
        Handler(c, found, text);
        return std::nullopt;
    } else {
        return CabinetHandlerEnd(Handler(c, found, text));
    }
}

// The text is a node handle that must name a node of the node list.
template <auto Handler>
std::optional<CommandEnd> OnListedNode(CabinetCommandContext& c, const std::string& text)
{
    irr::scene::ISceneNode* node = c.FindListedNode(text);
    if (!node)
        return CommandEnd::Refused;
    return CallCabinetHandler<Handler>(c, *node, text);
}

// The selected composition, second form.
template <auto Handler>
std::optional<CommandEnd> OnSelectedComposition(CabinetCommandContext& c, const std::string& text)
{
    CComposeGroup* composition = c.SelectedComposition();
    if (!composition)
        return CommandEnd::Refused;
    return CallCabinetHandler<Handler>(c, *composition, text);
}

// The node under the cursor, picked once for the command.
template <auto Handler>
std::optional<CommandEnd> OnPickedNode(CabinetCommandContext& c, const std::string& text)
{
    CabinetPick pick = c.pick ? c.pick() : CabinetPick{};
    if (!pick.node)
        return CommandEnd::Refused;
    return CallCabinetHandler<Handler>(c, pick, text);
}

}  // namespace lib3d
