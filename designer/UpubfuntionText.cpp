// Key=value line lists, record indices, flat replies, Base64, reversed hex and numbers.
#include "designer/Upubfuntion.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace designer {

// The throwing form of TryStrToInt, for callers that have no fallback value; the message quotes
// the rejected text.
int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

// Matches anywhere in the line, not just in its name. An empty text is found in the first line of
// a list that has one.
int FindLineContaining(std::string_view text, const StringList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

// FindKeyIndex picks the line, then GetKeyValue reads it as "&"-pairs, so "k=a&b" gives "a". An
// empty result means either a missing key or an empty value.
std::string GetListKeyValue(std::string_view key, const StringList& list)
{
    const int index = FindKeyIndex(key, list);
    return index < 0 ? std::string() : GetKeyValue(key, list[static_cast<std::size_t>(index)]);
}

// The whole line is replaced, name included: setting "file" where only "file1=a" matches turns
// that line into "file=...". Without a match the line is appended.
void SetListKeyValue(std::string_view key, std::string_view value, StringList& list)
{
    std::string line = std::string(key) + "=" + std::string(value);
    const int index = FindKeyIndex(key, list);
    if (index < 0)
        list.push_back(std::move(line));
    else
        list[static_cast<std::size_t>(index)] = std::move(line);
}

// Skips a four-character prefix without checking it and reads the number up to "=": "file12=x"
// gives 12. Fewer than five characters before "=" give -1, but a non-number there throws from
// StrToInt.
int GetRecordIndex(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals < 5)
        return -1;
    return StrToInt(line.substr(4, equals - 4));
}

// Reads flat replies by splitting, not by parsing: braces go, commas separate fields, and the
// value is what stands between the first and second colon. {"a":"1","b":"2"} with key b gives 2.
// Blanks around a value stay.
std::string GetJsonField(std::string_view key, std::string_view text)
{
    std::string flat;
    flat.reserve(text.size());
    for (const char c : text) {
        if (c != '{' && c != '}')
            flat += c;
    }
    const std::string quoted = "\"" + std::string(key) + "\"";
    for (const std::string& piece : SplitText(flat, ",")) {
        if (piece.find(quoted) == std::string::npos)
            continue;
        const StringList parts = SplitText(piece, ":");
        if (parts.size() < 2)
            return {};
        std::string value = parts[1];
        std::erase(value, '"');
        return value;
    }
    return {};
}

// Appends to the output and returns the number of characters added, not the total length. The
// raw-data wrapper copies nothing, so the bytes must live until toBase64 is done.
std::size_t EncodeBase64Buffer(std::string_view bytes, std::string& output)
{
    const QByteArray encoded =
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64();
    output.append(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return static_cast<std::size_t>(encoded.size());
}

std::string ReverseText(std::string_view text)
{
    return std::string(text.rbegin(), text.rend());
}

// A zero pair adds nothing and an odd last character is ignored: "41004" gives "A". A pair that is
// not hexadecimal throws from StrToInt.
std::string HexPairsToText(std::string_view text)
{
    std::string result;
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        const int code = StrToInt("0x" + std::string(text.substr(at, 2)));
        if (code != 0)
            result += static_cast<char>(code);
    }
    return result;
}

// The reversal also swaps the two digits of each pair: "2414" becomes "4142", which reads as "AB".
std::string DecodeReversedHex(std::string_view text)
{
    return HexPairsToText(ReverseText(text));
}

int AbsInt(int value)
{
    // Two's complement wrap keeps the smallest integer as it is instead of overflowing.
    return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
}

int IndexOfInt(const std::vector<int>& list, int value)
{
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// For {30, 10, 30} the result is {1, 0, 2}: positions in the list, not values, with equal values
// in list order.
std::vector<int> SortedIndices(const std::vector<int>& list)
{
    // A stable sort of the indices by value gives exactly the first-unused-equal-index order.
    std::vector<int> indices(list.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<int>(i);
    std::stable_sort(indices.begin(), indices.end(), [&list](int a, int b) {
        return list[static_cast<std::size_t>(a)] < list[static_cast<std::size_t>(b)];
    });
    return indices;
}

}  // namespace designer
