// Key=value records, line lists, splitting, replacing, flat replies, reversed hex and numbers.
#include "designer/Upubfuntion.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace designer {

namespace {

[[nodiscard]] int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a pair's name is the key, or the key followed by a whole integer.
[[nodiscard]] bool NameMatches(std::string_view name, std::string_view key)
{
    if (name == key)
        return true;
    int number = 0;
    return name.size() > key.size() && name.starts_with(key) && TryStrToInt(name.substr(key.size()), number);
}

// The trimmed name of a line, or nothing when its first "=" is missing or first.
[[nodiscard]] bool LineName(std::string_view line, std::string& name)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    name = Trim(line.substr(0, equals));
    return true;
}

}  // namespace

bool TryStrToInt(std::string_view text, int& value)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    } else if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at == text.size())
        return false;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = HexDigit(text[at]);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
            return false;
    }
    // Hexadecimal texts may name the whole 32 bits ("$FFFFFFFF" is -1), decimal ones not.
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (base == 16 && !negative && magnitude > std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    if (signedValue < std::numeric_limits<std::int32_t>::min() || signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

std::string Trim(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

std::string GetKeyValue(std::string_view key, std::string_view text)
{
    const StringList pairs = SplitText(text, "&");
    const int index = FindKeyIndex(key, pairs);
    if (index < 0)
        return {};
    const std::string& pair = pairs[static_cast<std::size_t>(index)];
    return Trim(std::string_view(pair).substr(pair.find('=') + 1));
}

int FindKeyIndex(std::string_view key, const StringList& list)
{
    std::string name;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (LineName(list[i], name) && NameMatches(name, key))
            return static_cast<int>(i);
    }
    return -1;
}

int FindLineContaining(std::string_view text, const StringList& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

std::string GetListKeyValue(std::string_view key, const StringList& list)
{
    const int index = FindKeyIndex(key, list);
    return index < 0 ? std::string() : GetKeyValue(key, list[static_cast<std::size_t>(index)]);
}

void SetListKeyValue(std::string_view key, std::string_view value, StringList& list)
{
    std::string line = std::string(key) + "=" + std::string(value);
    const int index = FindKeyIndex(key, list);
    if (index < 0)
        list.push_back(std::move(line));
    else
        list[static_cast<std::size_t>(index)] = std::move(line);
}

int GetRecordIndex(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals < 5)
        return -1;
    return StrToInt(line.substr(4, equals - 4));
}

void SplitText(std::string_view text, std::string_view delimiter, StringList& list)
{
    if (delimiter.empty()) {
        if (!text.empty())
            list.emplace_back(text);
        return;
    }
    // UTF-8 inside: an ASCII delimiter never matches the inside of a wider character.
    while (!text.empty()) {
        const std::size_t at = text.find(delimiter);
        if (at == std::string_view::npos) {
            list.emplace_back(text);
            return;
        }
        list.emplace_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
}

StringList SplitText(std::string_view text, std::string_view delimiter)
{
    StringList list;
    SplitText(text, delimiter, list);
    return list;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty() || from == to || text.find(from) == std::string::npos)
        return;
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result.append(to);
        start = at + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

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

std::string DecodeReversedHex(std::string_view text)
{
    return HexPairsToText(ReverseText(text));
}

std::pair<int, int> ParseSizePair(std::string_view text)
{
    const StringList fields = SplitText(text, "*");
    const auto field = [&fields](std::size_t index) {
        int value = 600;
        if (index >= fields.size() || !TryStrToInt(fields[index], value))
            return 600;
        return value;
    };
    return {field(0), field(1)};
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
