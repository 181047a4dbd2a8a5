// The text helpers that the design program and the material-laying editor share: key=value
// texts, splitting, "W*H" sizes and the integer parser under them (replacing is platform/text's).
// UTF-8 texts; no state. A library of its own (`designer_pubtext`) so the editor links these and
// nothing more.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace designer {

using StringList = std::vector<std::string>;

// The platform's integer parser: optional leading blanks and sign, then decimal digits, or
// hexadecimal digits after "$" or "0x"; the whole text, within 32 bits.
[[nodiscard]] bool TryStrToInt(std::string_view text, int& value);
// Blanks and control characters (every byte up to " ") cut from both ends.
[[nodiscard]] std::string Trim(std::string_view text);

// The value of the first "&"-pair whose trimmed name is the key, else of the first whose name is
// the key followed by a whole integer ("width" finds "width1", not "widths"; "name" reads "name="
// even after "name1="): the text after the pair's first "=", trimmed.
[[nodiscard]] std::string GetKeyValue(std::string_view key, std::string_view text);
// Index of the first line whose name matches the key as GetKeyValue matches it; -1 when none.
[[nodiscard]] int FindKeyIndex(std::string_view key, const StringList& list);
// Appends the fields between delimiters (which may be longer than one character) to the list:
// "" gives none, a leading delimiter an empty first field, a trailing one no empty last field.
void SplitText(std::string_view text, std::string_view delimiter, StringList& list);
[[nodiscard]] StringList SplitText(std::string_view text, std::string_view delimiter);
// "800*600" as (800, 600); a field that is missing or no number gives 600.
[[nodiscard]] std::pair<int, int> ParseSizePair(std::string_view text);

}  // namespace designer
