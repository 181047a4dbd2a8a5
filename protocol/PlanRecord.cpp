// Plan records kept as their text with the pairs' places in it.
#include "protocol/PlanRecord.h"

#include "platform/text/Numbers.h"
#include "protocol/PercentByte.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>

namespace protocol {

namespace {

// Offsets are 31-bit: a longer record (no reader lets one near this) is refused, as std::string
// refuses one beyond its max_size.
std::uint32_t CheckedRecordSize(std::size_t bytes)
{
    if (bytes >= 0x80000000u)
        throw std::length_error("plan record too long");
    return static_cast<std::uint32_t>(bytes);
}

// What the design program has always trimmed: every byte up to " " (GBK's bytes lie above).
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimmedOfBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Copies the bytes and returns where they end: memcpy must not see the null pointer that an empty
// view may hold.
char* PutBytes(char* to, std::string_view bytes)
{
    if (!bytes.empty())
        std::memcpy(to, bytes.data(), bytes.size());
    return to + bytes.size();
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
    blankEdgedKeys = other.blankEdgedKeys;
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
    const std::size_t pieces = CountSeparators(text, '&') + 1;
    record.Allocate(pieces, text.size());
    PutBytes(record.MutableBytes(), text);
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
        const auto keyLength = static_cast<std::uint32_t>(equals - at);
        *piece++ = {static_cast<std::uint32_t>(at), equals < end ? keyLength : keyLength | NoValue};
        if (equals < end && keyLength > 0 && (IsBlank(text[at]) || IsBlank(text[equals - 1])))
            record.blankEdgedKeys = true;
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
    for (const Piece& piece : Pieces())
        pairs.push_back({KeyOf(piece), piece.HasValue() ? ValueOf(piece) : std::string_view(), piece.HasValue()});
    return pairs;
}

const PlanRecord::Piece* PlanRecord::Find(std::string_view key) const
{
    // A pair without a value never matches: its length carries NoValue, which no key reaches.
    if (key.size() >= NoValue)
        return nullptr;
    // Keys are short: compared byte by byte in place, not through a memcmp call each.
    for (const Piece& piece : Pieces()) {
        if (piece.keyLength != key.size())
            continue;
        const char* stored = Bytes() + piece.keyAt;
        std::size_t i = 0;
        while (i < key.size() && stored[i] == key[i])
            ++i;
        if (i == key.size())
            return &piece;
    }
    if (!blankEdgedKeys)
        return nullptr;
    for (const Piece& piece : Pieces())
        if (NamesTrimmed(piece, key))
            return &piece;
    return nullptr;
}

bool PlanRecord::NamesTrimmed(const Piece& piece, std::string_view key) const
{
    if (!piece.HasValue() || key.empty() || piece.keyLength <= key.size())
        return false;
    return TrimmedOfBlanks(KeyOf(piece)) == key;
}

std::string_view PlanRecord::ValueFor(const Piece& piece, std::string_view key) const
{
    // A match longer than the key is one by its trimmed name.
    return piece.keyLength == key.size() ? ValueOf(piece) : TrimmedOfBlanks(ValueOf(piece));
}

std::string_view PlanRecord::Value(std::string_view key) const
{
    const Piece* piece = Find(key);
    return piece ? ValueFor(*piece, key) : std::string_view();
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
    updated.blankEdgedKeys = blankEdgedKeys;
    if (const Piece* found = Find(key)) {
        // A pair written with blanks keeps them while its value stays what it reads.
        if (found->keyLength != key.size() && ValueFor(*found, key) == value)
            return;
        const std::string_view old = ValueOf(*found);
        const std::size_t from = static_cast<std::size_t>(old.data() - Bytes()), after = from + old.size();
        updated.Allocate(count, size - old.size() + value.size());
        char* bytes = PutBytes(updated.MutableBytes(), Text().substr(0, from));
        bytes = PutBytes(bytes, value);
        PutBytes(bytes, Text().substr(after));
        // The later pairs move by the change in length.
        Piece* pieces = updated.MutablePieces();
        std::copy(Pieces().begin(), Pieces().end(), pieces);
        for (std::size_t i = static_cast<std::size_t>(found - Pieces().data()) + 1; i < count; ++i)
            pieces[i].keyAt = static_cast<std::uint32_t>(pieces[i].keyAt - old.size() + value.size());
        *this = std::move(updated);
        return;
    }
    const std::size_t separator = count > 0 ? 1 : 0;
    updated.blankEdgedKeys = blankEdgedKeys || (!key.empty() && (IsBlank(key.front()) || IsBlank(key.back())));
    updated.Allocate(count + 1, size + separator + key.size() + 1 + value.size());
    char* bytes = PutBytes(updated.MutableBytes(), Text());
    if (separator)
        *bytes++ = '&';
    const std::size_t at = size + separator;
    bytes = PutBytes(bytes, key);
    *bytes++ = '=';
    PutBytes(bytes, value);
    Piece* pieces = updated.MutablePieces();
    std::copy(Pieces().begin(), Pieces().end(), pieces);
    pieces[count] = {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(key.size())};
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
    for (const Piece& piece : Pieces()) {
        if (piece.HasValue() && (KeyOf(piece) == key || NamesTrimmed(piece, key)))
            continue;
        if (!first)
            kept += '&';
        first = false;
        kept.append(Bytes() + piece.keyAt, EndOf(piece) - piece.keyAt);
    }
    *this = Parse(kept);
    // What is left may be one empty piece ("&a=1" without "a"): a pair still, as read from "&".
    if (count == 0 && !first) {
        Allocate(1, 0);
        MutablePieces()[0] = {0, NoValue};
    }
}

std::size_t CountSeparators(std::string_view text, char separator)
{
    // A plain loop, which the compiler turns into one that compares many bytes a step; GCC 12
    // leaves std::count byte by byte.
    std::size_t found = 0;
    for (const char c : text)
        found += c == separator;
    return found;
}

namespace {

constexpr std::string_view EncodedCharacters = "%&!|=,;\r\n";

}  // namespace

std::string EncodeFreeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (EncodedCharacters.find(c) == std::string_view::npos)
            out += c;
        else
            AppendPercentByte(out, c);
    }
    return out;
}

std::string DecodeFreeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::optional<char> byte = PercentByteAt(text, i)) {
            out += *byte;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace protocol
