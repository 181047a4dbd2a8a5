// The tables of the scene and cabinet commands, one per concern file. A command is added as one
// row in its concern's table; `SceneCommand` looks the id up over all of them.
#pragma once

#include "lib3d/commands/CommandRow.h"
#include "protocol/HostProtocol.h"

#include <span>
#include <string>
#include <type_traits>

namespace lib3d {

class CSceneController;

using SceneCommandRow = CommandRow<CSceneController>;
// What a handler answers: nothing for the row's end.
using SceneCommandAnswer = std::optional<CommandEnd>;

// Adapters from a concern's handler, which takes the text or not, to a row's: `Runs` ends as the
// row says, `Answers` as the handler says; a false answer refuses the command (`MayRefuse`), fails it after the common frame
// (`MayFail`) or ends it without the common frame (`MaySkipFrame`).
template <auto Handler>
decltype(auto) CallHandler(CSceneController& controller, const std::string& text)
{
    if constexpr (std::is_invocable_v<decltype(Handler), CSceneController&, const std::string&>)
        return Handler(controller, text);
    else
        return Handler(controller);
}
template <auto Handler>
SceneCommandAnswer Runs(CSceneController& controller, const std::string& text)
{
    static_cast<void>(CallHandler<Handler>(controller, text));
    return std::nullopt;
}
template <auto Handler>
SceneCommandAnswer Answers(CSceneController& controller, const std::string& text)
{
    return CallHandler<Handler>(controller, text);
}
template <auto Handler>
SceneCommandAnswer MayRefuse(CSceneController& controller, const std::string& text)
{
    return CallHandler<Handler>(controller, text) ? std::nullopt : SceneCommandAnswer(CommandEnd::Refused);
}
template <auto Handler>
SceneCommandAnswer MayFail(CSceneController& controller, const std::string& text)
{
    return CallHandler<Handler>(controller, text) ? std::nullopt : SceneCommandAnswer(CommandEnd::Failed);
}
template <auto Handler>
SceneCommandAnswer MaySkipFrame(CSceneController& controller, const std::string& text)
{
    return CallHandler<Handler>(controller, text) ? std::nullopt : SceneCommandAnswer(CommandEnd::NoFrame);
}
// A handler of several ids, given the row's.
template <auto Handler, int Id>
decltype(auto) ForId(CSceneController& controller, const std::string& text)
{
    return Handler(controller, Id, text);
}

// Every table, in the order the look-up goes through them.
std::span<const std::span<const SceneCommandRow>> SceneCommandTables();

// The concerns' tables (each in the file of its name).
std::span<const SceneCommandRow> ModelCommandRows();
std::span<const SceneCommandRow> SelectionCommandRows();
std::span<const SceneCommandRow> CopyCommandRows();
std::span<const SceneCommandRow> EditDialogRows();
std::span<const SceneCommandRow> CombineCommandRows();
std::span<const SceneCommandRow> WallDistanceRows();
std::span<const SceneCommandRow> GroupCommandRows();
std::span<const SceneCommandRow> SceneFileRows();
std::span<const SceneCommandRow> BinarySceneRows();
std::span<const SceneCommandRow> SceneFileOpenRows();
std::span<const SceneCommandRow> SceneVariantRows();
std::span<const SceneCommandRow> RenderCommandRows();
std::span<const SceneCommandRow> ModelFileRows();
std::span<const SceneCommandRow> PictureCommandRows();
std::span<const SceneCommandRow> PackageCommandRows();
std::span<const SceneCommandRow> HouseCommandRows();
std::span<const SceneCommandRow> ReportCommandRows();
std::span<const SceneCommandRow> SubdivisionRows();
std::span<const SceneCommandRow> BandCommandRows();
std::span<const SceneCommandRow> ProductReplacementRows();
std::span<const SceneCommandRow> ViewCommandRows();
std::span<const SceneCommandRow> CameraCommandRows();
std::span<const SceneCommandRow> OptionCommandRows();
std::span<const SceneCommandRow> LightCommandRows();
std::span<const SceneCommandRow> MaterialCommandRows();
std::span<const SceneCommandRow> ColourCommandRows();
std::span<const SceneCommandRow> SurfaceCommandRows();
std::span<const SceneCommandRow> MaterialReportRows();
std::span<const SceneCommandRow> CabinetCommandRows();

}  // namespace lib3d
