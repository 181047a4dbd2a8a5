// Plan records kept as their text with the pairs' places in it.
#include "protocol/PlanRecord.h"

#include "platform/text/Numbers.h"

#include <cassert>

namespace planmovie {

PlanRecord PlanRecord::Parse(std::string_view text)
{
    PlanRecord record;
    record.text = std::string(text);
    record.Split();
    return record;
}

void PlanRecord::Split()
{
    pieces.clear();
    if (text.empty())
        return;
    // Gathered aside and copied once: a record's pairs cost one allocation, not a doubling series.
    thread_local std::vector<Piece> found;
    found.clear();
    // "&" ends a pair, found with the library's search, which reads many bytes a step: values
    // are long. Its first "=" ends the key, found byte by byte: keys are a few bytes.
    const std::string_view bytes = text;
    std::size_t at = 0;
    while (true) {
        std::size_t end = bytes.find('&', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t equals = at;
        while (equals < end && bytes[equals] != '=')
            ++equals;
        Piece piece{at};
        if (equals < end) {
            piece.keyLength = equals - at;
            piece.valueAt = equals + 1;
            piece.valueLength = end - equals - 1;
            piece.hasValue = true;
        } else {
            piece.keyLength = end - at;
        }
        found.push_back(piece);
        if (end == bytes.size())
            break;
        at = end + 1;
    }
    pieces.assign(found.begin(), found.end());
}

std::vector<RecordPair> PlanRecord::Pairs() const
{
    std::vector<RecordPair> pairs;
    pairs.reserve(pieces.size());
    for (const Piece& piece : pieces)
        pairs.push_back({KeyOf(piece), ValueOf(piece), piece.hasValue});
    return pairs;
}

const PlanRecord::Piece* PlanRecord::Find(std::string_view key) const
{
    // Keys are short: compared byte by byte in place, not through a memcmp call each.
    for (const Piece& piece : pieces) {
        if (!piece.hasValue || piece.keyLength != key.size())
            continue;
        const char* stored = text.data() + piece.keyAt;
        std::size_t i = 0;
        while (i < key.size() && stored[i] == key[i])
            ++i;
        if (i == key.size())
            return &piece;
    }
    return nullptr;
}

std::string_view PlanRecord::Value(std::string_view key) const
{
    const Piece* piece = Find(key);
    return piece ? ValueOf(*piece) : std::string_view();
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
    // The new text is built beside the old one: `key` and `value` may point into it.
    std::string updated;
    if (const Piece* found = Find(key)) {
        Piece& piece = pieces[static_cast<std::size_t>(found - pieces.data())];
        const std::size_t after = piece.valueAt + piece.valueLength;
        updated.reserve(text.size() - piece.valueLength + value.size());
        updated.append(text, 0, piece.valueAt).append(value).append(text, after);
        text = std::move(updated);
        // The pairs after it move by the change in length.
        for (Piece& p : pieces)
            if (p.keyAt >= after) {
                p.keyAt = p.keyAt - piece.valueLength + value.size();
                if (p.hasValue)
                    p.valueAt = p.valueAt - piece.valueLength + value.size();
            }
        piece.valueLength = value.size();
        return;
    }
    updated.reserve(text.size() + key.size() + value.size() + 2);
    updated.append(text);
    if (!pieces.empty())
        updated += '&';
    const std::size_t keyAt = updated.size();
    updated.append(key).append("=").append(value);
    text = std::move(updated);
    pieces.push_back({keyAt, key.size(), keyAt + key.size() + 1, value.size(), true});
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
    if (!Find(key))
        return;
    std::string kept;
    bool first = true;
    for (const Piece& piece : pieces) {
        if (piece.hasValue && KeyOf(piece) == key)
            continue;
        if (!first)
            kept += '&';
        first = false;
        kept.append(text, piece.keyAt, piece.hasValue ? piece.valueAt + piece.valueLength - piece.keyAt : piece.keyLength);
    }
    text = std::move(kept);
    Split();
    // What is left may be one empty piece ("&a=1" without "a"): a pair still, as read from "&".
    if (pieces.empty() && !first)
        pieces.push_back(Piece{});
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
