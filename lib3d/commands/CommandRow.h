// One row of a command table: the id, the handler and how the command ends. Each concern keeps
// its handlers to itself and hands out its rows; the dispatcher looks the id up over the tables.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace lib3d {

// How a command ends: the common frame (then true), no frame (it drew its own or none; true),
// refused (no frame, false) or failed (the common frame, then false: a save that did not happen,
// so that an unattended host can tell).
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

}  // namespace lib3d
