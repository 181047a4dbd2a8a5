// Key=value texts, splitting, "W*H" sizes and the integer parser under them.
#include "designer/UpubfuntionKeys.h"

#include <cstdint>
#include <limits>
#include <optional>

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

// Whether a pair's name is the key followed by a whole integer ("file1" for "file").
[[nodiscard]] bool NumberedName(std::string_view name, std::string_view key)
{
    int number = 0;
    return name.size() > key.size() && name.starts_with(key) && TryStrToInt(name.substr(key.size()), number);
}

[[nodiscard]] std::string_view TrimmedView(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The trimmed name of a line, or nothing when its first "=" is missing or first.
[[nodiscard]] bool LineName(std::string_view line, std::string_view& name)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return false;
    name = TrimmedView(line.substr(0, equals));
    return true;
}

// How a "name=value" line answers a key: a pair named by the key itself wins over the first
// numbered one ("file1=", "name1="), which is how the catalogue's part records are read when they
// hold no plain one.
enum class KeyMatch { None, Numbered, Exact };

[[nodiscard]] KeyMatch MatchKey(std::string_view line, std::string_view key)
{
    std::string_view name;
    if (!LineName(line, name))
        return KeyMatch::None;
    if (name == key)
        return KeyMatch::Exact;
    return NumberedName(name, key) ? KeyMatch::Numbered : KeyMatch::None;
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

std::string Trim(std::string_view text)
{
    return std::string(TrimmedView(text));
}

std::string GetKeyValue(std::string_view key, std::string_view text)
{
    // The pairs as SplitText(text, "&") gives them, looked at in place: a scene record's pairs
    // include mesh data thousands of characters long, and records are read by the thousand.
    std::optional<std::string_view> numbered;
    while (!text.empty()) {
        const std::size_t at = text.find('&');
        const std::string_view pair = text.substr(0, at);
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
        const KeyMatch match = MatchKey(pair, key);
        if (match == KeyMatch::Exact)
            return Trim(pair.substr(pair.find('=') + 1));
        if (match == KeyMatch::Numbered && !numbered)
            numbered = pair;
    }
    return numbered ? Trim(numbered->substr(numbered->find('=') + 1)) : std::string();
}

int FindKeyIndex(std::string_view key, const StringList& list)
{
    int numbered = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const KeyMatch match = MatchKey(list[i], key);
        if (match == KeyMatch::Exact)
            return static_cast<int>(i);
        if (match == KeyMatch::Numbered && numbered < 0)
            numbered = static_cast<int>(i);
    }
    return numbered;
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

}  // namespace designer
