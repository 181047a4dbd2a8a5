// The one reading rule, and the one setting rule, for record texts that the whole library shares.
#include "lib3d/records/RecordText.h"

#include <algorithm>
#include <optional>

namespace lib3d {
namespace {

constexpr std::string_view Blanks = " \t\r\n\v\f";

// Where the value for `pattern` (what must stand at the key's place: "key" or "key=") starts;
// nothing when the key has no place or no "=" after it.
std::optional<std::size_t> ValueStart(std::string_view pattern, std::string_view text)
{
    std::size_t place = 0;
    if (!text.starts_with(pattern)) {
        // Elsewhere only a place right after "&" starts a pair; one pass over the text, as
        // records are read by the thousand.
        std::string afterAmp = "&";
        afterAmp += pattern;
        place = text.find(afterAmp);
        if (place == std::string_view::npos)
            return std::nullopt;
    }

    // The first "=" after the key's place, even when it belongs to the next pair.
    const auto equals = text.find('=', place);
    if (equals == std::string_view::npos)
        return std::nullopt;
    return equals + 1;
}

std::string ValueFrom(std::size_t valueStart, std::string_view text)
{
    const auto valueEnd = text.find('&', valueStart);
    return std::string(text.substr(valueStart, valueEnd == std::string_view::npos
                                                   ? std::string_view::npos
                                                   : valueEnd - valueStart));
}

}  // namespace

std::string_view TrimBlanks(std::string_view text)
{
    const auto begin = text.find_first_not_of(Blanks);
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(Blanks);
    return text.substr(begin, end - begin + 1);
}

std::string GetRecordValue(std::string_view key, std::string_view rawText)
{
    const std::string_view text = TrimBlanks(rawText);
    std::string pair(key);
    pair += '=';
    // A pair named exactly by the key wins over one whose name merely begins with it ("pid"
    // never reads "pidx=" when "pid=" is there); the prefix match is what the catalogue's part
    // records ("file1=", "info1=") are read by.
    if (const auto start = ValueStart(pair, text))
        return ValueFrom(*start, text);
    if (const auto start = ValueStart(key, text))
        return ValueFrom(*start, text);
    return {};
}

std::string GetRecordValueExact(std::string_view key, std::string_view rawText)
{
    const std::string_view text = TrimBlanks(rawText);
    std::string pair(key);
    pair += '=';
    const auto start = ValueStart(pair, text);
    return start ? ValueFrom(*start, text) : std::string();
}

TextList SplitByDelimiter(std::string_view text, std::string_view delimiter)
{
    TextList pieces;
    if (delimiter.empty() || text.find(delimiter) == std::string_view::npos) {
        pieces.push_back(std::string(text));
        return pieces;
    }

    const bool skipEmpty = delimiter == " ";
    std::size_t start = 0;
    for (auto next = text.find(delimiter); next != std::string_view::npos;
         next = text.find(delimiter, start)) {
        if (next > start || !skipEmpty)
            pieces.push_back(std::string(text.substr(start, next - start)));
        start = next + delimiter.size();
    }
    if (start < text.size())
        pieces.push_back(std::string(text.substr(start)));
    return pieces;
}

bool HasParamSyntax(std::string_view text)
{
    return text.find_first_of("=&!,;$%?") != std::string_view::npos;
}

std::string SetRecordValue(std::string_view key, std::string_view value, std::string_view text)
{
    std::string record(text);
    SetRecordValueInPlace(key, value, record);
    return record;
}

void SetRecordValueInPlace(std::string_view key, std::string_view value, std::string& text)
{
    const std::string pair = std::string(key) + '=';
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        if (std::string_view(text).substr(start, end - start).starts_with(pair)) {
            text.replace(start + pair.size(), end - start - pair.size(), value);
            return;
        }
        start = end + 1;
    }
    text += '&';
    text += pair;
    text += value;
}

}  // namespace lib3d
