// Plan records kept as their text with the pairs' places in it.
#include "protocol/PlanRecord.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace planmovie {

namespace {

// Offsets are 32-bit: a longer record (no reader lets one near this) is refused, as std::string
// refuses one beyond its max_size.
std::uint32_t CheckedRecordSize(std::size_t bytes)
{
    if (bytes >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("plan record too long");
    return static_cast<std::uint32_t>(bytes);
}

}  // namespace

PlanRecord::PlanRecord(const PlanRecord& other)
{
    *this = other;
}

PlanRecord& PlanRecord::operator=(const PlanRecord& other)
{
    if (this == &other)
        return *this;
    const std::size_t bytes = other.count * sizeof(Piece) + other.size;
    auto copied = bytes ? std::make_unique_for_overwrite<char[]>(bytes) : nullptr;
    if (bytes)
        std::memcpy(copied.get(), other.block.get(), bytes);
    block = std::move(copied);
    size = other.size;
    count = other.count;
    return *this;
}

void PlanRecord::Allocate(std::size_t pieces, std::size_t bytes)
{
    const std::uint32_t checked = CheckedRecordSize(bytes);
    const std::size_t total = pieces * sizeof(Piece) + bytes;
    block = total ? std::make_unique_for_overwrite<char[]>(total) : nullptr;
    size = checked;
    count = static_cast<std::uint32_t>(pieces);  // at most one more than the bytes
}

PlanRecord PlanRecord::Parse(std::string_view text)
{
    PlanRecord record;
    if (text.empty())
        return record;
    // Counted first so that the pairs and the text take one block of the right size.
    const std::size_t pieces = static_cast<std::size_t>(std::count(text.begin(), text.end(), '&')) + 1;
    record.Allocate(pieces, text.size());
    std::memcpy(record.MutableBytes(), text.data(), text.size());
    // "&" ends a pair, found with the library's search, which reads many bytes a step: values
    // are long. Its first "=" ends the key, found byte by byte: keys are a few bytes.
    Piece* piece = record.MutablePieces();
    std::size_t at = 0;
    while (true) {
        std::size_t end = text.find('&', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::size_t equals = at;
        while (equals < end && text[equals] != '=')
            ++equals;
        *piece++ = {static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(equals)};
        if (end == text.size())
            break;
        at = end + 1;
    }
    return record;
}

std::vector<RecordPair> PlanRecord::Pairs() const
{
    std::vector<RecordPair> pairs;
    pairs.reserve(count);
    std::uint32_t at = 0;
    for (const Piece& piece : Pieces()) {
        if (piece.HasValue())
            pairs.push_back({{Bytes() + at, piece.equals - at}, {Bytes() + piece.equals + 1, piece.end - piece.equals - 1}});
        else
            pairs.push_back({{Bytes() + at, piece.end - at}, {}, false});
        at = piece.end + 1;
    }
    return pairs;
}

const PlanRecord::Piece* PlanRecord::Find(std::string_view key) const
{
    // Keys are short: compared byte by byte in place, not through a memcmp call each.
    std::uint32_t at = 0;
    for (const Piece& piece : Pieces()) {
        if (piece.HasValue() && piece.equals - at == key.size()) {
            const char* stored = Bytes() + at;
            std::size_t i = 0;
            while (i < key.size() && stored[i] == key[i])
                ++i;
            if (i == key.size())
                return &piece;
        }
        at = piece.end + 1;
    }
    return nullptr;
}

std::string_view PlanRecord::Value(std::string_view key) const
{
    const Piece* piece = Find(key);
    return piece ? std::string_view(Bytes() + piece->equals + 1, piece->end - piece->equals - 1) : std::string_view();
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
    // The new block is filled beside the old one: `key` and `value` may point into it.
    PlanRecord updated;
    if (const Piece* found = Find(key)) {
        const std::size_t index = static_cast<std::size_t>(found - Pieces().data());
        const std::size_t from = found->equals + 1, after = found->end;
        updated.Allocate(count, size - (after - from) + value.size());
        char* bytes = updated.MutableBytes();
        std::memcpy(bytes, Bytes(), from);
        std::memcpy(bytes + from, value.data(), value.size());
        std::memcpy(bytes + from + value.size(), Bytes() + after, size - after);
        // This pair's end and every later place move by the change in length.
        Piece* pieces = updated.MutablePieces();
        std::copy(Pieces().begin(), Pieces().end(), pieces);
        const std::uint32_t longer = static_cast<std::uint32_t>(value.size()), shorter = static_cast<std::uint32_t>(after - from);
        for (std::size_t i = index; i < count; ++i) {
            pieces[i].end = pieces[i].end - shorter + longer;
            if (i > index)
                pieces[i].equals = pieces[i].equals - shorter + longer;
        }
        *this = std::move(updated);
        return;
    }
    const std::size_t separator = count > 0 ? 1 : 0;
    updated.Allocate(count + 1, size + separator + key.size() + 1 + value.size());
    char* bytes = updated.MutableBytes();
    std::memcpy(bytes, Bytes(), size);
    std::size_t at = size;
    if (separator)
        bytes[at++] = '&';
    std::memcpy(bytes + at, key.data(), key.size());
    bytes[at + key.size()] = '=';
    std::memcpy(bytes + at + key.size() + 1, value.data(), value.size());
    Piece* pieces = updated.MutablePieces();
    std::copy(Pieces().begin(), Pieces().end(), pieces);
    pieces[count] = {updated.size, static_cast<std::uint32_t>(at + key.size())};
    *this = std::move(updated);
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
    std::uint32_t at = 0;
    for (const Piece& piece : Pieces()) {
        const std::uint32_t start = at;
        at = piece.end + 1;
        if (piece.HasValue() && std::string_view(Bytes() + start, piece.equals - start) == key)
            continue;
        if (!first)
            kept += '&';
        first = false;
        kept.append(Bytes() + start, piece.end - start);
    }
    *this = Parse(kept);
    // What is left may be one empty piece ("&a=1" without "a"): a pair still, as read from "&".
    if (count == 0 && !first) {
        Allocate(1, 0);
        MutablePieces()[0] = {0, 0};
    }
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
