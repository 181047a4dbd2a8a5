// Reading the library's record texts: key=value pairs joined by "&", records joined by "!",
// lists inside a value joined by "," and ";". Texts are UTF-8; every function returns new text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// A list of texts in the order the pieces stand in their source text.
using TextList = std::vector<std::string>;

// The value of `key` in a record: the text is trimmed; the key matches at the start of the text
// when it first occurs there, else at its first occurrence right after "&". A pair named exactly
// "key=" found that way wins; without one the key matches as a prefix ("width" also finds
// "width1=", as the catalogue's part records need). The value runs from the first "=" after that
// place to the next "&". Empty when the key or its "=" is missing. Split lists at "!" before
// calling.
[[nodiscard]] std::string GetRecordValue(std::string_view key, std::string_view text);

// As GetRecordValue, but the key must be followed by "=": "width" never finds "width1=".
[[nodiscard]] std::string GetRecordValueExact(std::string_view key, std::string_view text);

// `SetRecordValue`: the record with the value of `key` (at the start of the record or right
// after "&", followed by "=") replaced up to the next "&"; a missing key is appended as
// "&key=value", also to an empty record.
[[nodiscard]] std::string SetRecordValue(std::string_view key, std::string_view value, std::string_view text);
// As above, in the text itself: a key set on a long record (a mesh's) copies no record.
void SetRecordValueInPlace(std::string_view key, std::string_view value, std::string& text);

// The pieces between delimiters. A text without the delimiter is one piece (an empty text gives
// one empty piece). Empty stretches give empty pieces, except for the one-blank delimiter " ",
// which skips them; a delimiter at the end adds no piece. An empty delimiter never splits.
[[nodiscard]] TextList SplitByDelimiter(std::string_view text, std::string_view delimiter);

// True when the text holds one of the record syntax characters = & ! , ; $ % ?
[[nodiscard]] bool HasParamSyntax(std::string_view text);

// The text without blanks, tabs and line ends at either end.
[[nodiscard]] std::string_view TrimBlanks(std::string_view text);

}  // namespace lib3d
