// Finding in texts and replacing characters.
#include "lib3d/records/TextMatch.h"

namespace lib3d {

// A `from` past the end of `text` gives false, not an error; an empty `part` is found at any
// `from` up to the text's size.
bool Contains(std::string_view text, std::string_view part, std::size_t from)
{
    return text.find(part, from) != std::string_view::npos;
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> parts)
{
    return std::ranges::any_of(parts, [text](std::string_view part) { return Contains(text, part); });
}

std::string ReplaceChar(std::string text, char from, char to)
{
    std::ranges::replace(text, from, to);
    return text;
}

}  // namespace lib3d
