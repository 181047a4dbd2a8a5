// Finding in texts and lists and replacing characters: the small checks every reader, writer and
// report makes. Texts are compared byte by byte; replacing returns new text (replacing texts:
// `platform::text::ReplaceAll`).
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>

namespace lib3d {

// True when `item` stands in `list` (a list of pointers, such as the node lists); a list with an
// index of its own answers from it.
template <std::ranges::input_range List, class T>
[[nodiscard]] bool Listed(const List& list, const T* item)
{
    if constexpr (requires { list.contains(item); })
        return list.contains(item);
    else
        return std::ranges::find(list, item) != std::ranges::end(list);
}

// True when `part` occurs in `text` at or after byte `from`.
[[nodiscard]] bool Contains(std::string_view text, std::string_view part, std::size_t from = 0);

// True when one of `parts` occurs in `text`.
[[nodiscard]] bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts);

// The text with every `from` character made `to`.
[[nodiscard]] std::string ReplaceChar(std::string text, char from, char to);

}  // namespace lib3d
