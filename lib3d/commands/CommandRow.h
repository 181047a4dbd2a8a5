// One row of a command table: the id, the handler and how the command ends. Each concern keeps
// its handlers to itself and hands out its rows; the dispatcher looks the id up over the tables.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace lib3d {

// How a command ends: the common frame (then true), no frame (it drew its own or none; true),
// refused (no frame, false) or failed (the common frame, then false: a save that did not happen,
// so that an unattended host can tell). A command draws at most one frame: a handler draws its
// own only where one must come at a moment (before a picture, a question or a notice), and then
// ends without the common frame unless the view changes after it.
enum class CommandEnd { Frame, NoFrame, Refused, Failed };

// `Target` is what the handlers work on. A handler answers how its command ends when that
// depends on what it found; nothing means the row's `end`.
template <typename Target>
struct CommandRow {
    using Handler = std::optional<CommandEnd> (*)(Target& target, const std::string& text);
    int id;
    Handler run;
    CommandEnd end;
};

// The row of the id in the first table that lists it, or null.
template <typename Target>
const CommandRow<Target>* FindCommandRow(std::span<const std::span<const CommandRow<Target>>> tables, int id)
{
    for (const std::span<const CommandRow<Target>> table : tables)
        for (const CommandRow<Target>& row : table)
            if (row.id == id)
                return &row;
    return nullptr;
}

// What a handler works on: the type its first parameter refers to.
template <typename Function>
struct HandlerTargetOf;
template <typename Result, typename Target, typename... Rest>
struct HandlerTargetOf<Result (*)(Target&, Rest...)> {
    using type = Target;
};
template <auto Handler>
using HandlerTarget = typename HandlerTargetOf<decltype(Handler)>::type;

// Adapters from a concern's handler, which takes the text or not, to a row's: `Runs` ends as the
// row says, `Answers` as the handler says; a false answer refuses the command (`MayRefuse`),
// fails it after the common frame (`MayFail`) or ends it without the common frame (`MaySkipFrame`).
template <auto Handler>
decltype(auto) CallHandler(HandlerTarget<Handler>& target, const std::string& text)
{
    if constexpr (std::is_invocable_v<decltype(Handler), HandlerTarget<Handler>&, const std::string&>)
        return Handler(target, text);
    else
        return Handler(target);
}
template <auto Handler>
std::optional<CommandEnd> Runs(HandlerTarget<Handler>& target, const std::string& text)
{
    static_cast<void>(CallHandler<Handler>(target, text));
    return std::nullopt;
}
template <auto Handler>
std::optional<CommandEnd> Answers(HandlerTarget<Handler>& target, const std::string& text)
{
    return CallHandler<Handler>(target, text);
}
template <auto Handler>
std::optional<CommandEnd> MayRefuse(HandlerTarget<Handler>& target, const std::string& text)
{
    return CallHandler<Handler>(target, text) ? std::nullopt : std::optional(CommandEnd::Refused);
}
template <auto Handler>
std::optional<CommandEnd> MayFail(HandlerTarget<Handler>& target, const std::string& text)
{
    return CallHandler<Handler>(target, text) ? std::nullopt : std::optional(CommandEnd::Failed);
}
template <auto Handler>
std::optional<CommandEnd> MaySkipFrame(HandlerTarget<Handler>& target, const std::string& text)
{
    return CallHandler<Handler>(target, text) ? std::nullopt : std::optional(CommandEnd::NoFrame);
}
// A handler of several ids, given the row's.
template <auto Handler, int Id>
decltype(auto) ForId(HandlerTarget<Handler>& target, const std::string& text)
{
    return Handler(target, Id, text);
}

}  // namespace lib3d
