// Plan records kept pair by pair.
#include "protocol/PlanRecord.h"

#include "platform/text/Numbers.h"

#include <cassert>

namespace planmovie {

PlanRecord PlanRecord::Parse(std::string_view text)
{
    PlanRecord record;
    if (text.empty())
        return record;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('&', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos)
            record.pairs.push_back({std::string(piece), {}, false});
        else
            record.pairs.push_back({std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)), true});
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return record;
}

std::string PlanRecord::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            text += '&';
        text += pairs[i].key;
        if (pairs[i].hasValue)
            text.append("=").append(pairs[i].value);
    }
    return text;
}

const RecordPair* PlanRecord::Find(std::string_view key) const
{
    for (const RecordPair& pair : pairs)
        if (pair.hasValue && pair.key == key)
            return &pair;
    return nullptr;
}

std::string_view PlanRecord::Value(std::string_view key) const
{
    const RecordPair* pair = Find(key);
    return pair ? std::string_view(pair->value) : std::string_view();
}

double PlanRecord::Number(std::string_view key) const
{
    return platform::text::ParseDouble(Value(key));
}

std::string PlanRecord::FreeText(std::string_view key) const
{
    return DecodeFreeText(Value(key));
}

void PlanRecord::Set(std::string_view key, std::string_view value)
{
    assert(value.find_first_of("&!") == std::string_view::npos);
    for (RecordPair& pair : pairs)
        if (pair.hasValue && pair.key == key) {
            pair.value = std::string(value);
            return;
        }
    pairs.push_back({std::string(key), std::string(value), true});
}

void PlanRecord::SetNumber(std::string_view key, double value)
{
    Set(key, platform::text::FormatGeneral(value));
}

void PlanRecord::SetFreeText(std::string_view key, std::string_view text)
{
    Set(key, EncodeFreeText(text));
}

void PlanRecord::Remove(std::string_view key)
{
    std::erase_if(pairs, [key](const RecordPair& pair) { return pair.hasValue && pair.key == key; });
}

namespace {

constexpr std::string_view EncodedCharacters = "%&!|=,;\r\n";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string EncodeFreeText(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (EncodedCharacters.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

std::string DecodeFreeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace planmovie
