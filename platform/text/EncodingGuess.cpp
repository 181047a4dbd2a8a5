// GBK or UTF-8: scored over the whole text, a UTF-8 stretch in a GBK text marked.
#include "platform/text/EncodingGuess.h"

#include "platform/text/ReadingScore.h"
#include "platform/text/Utf8Scan.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform::text {
namespace {

// A text taken as the UTF-8 it is.
Converted Kept(std::string_view utf8)
{
    Converted r;
    r.text = utf8;
    return r;
}

Converted Damaged(std::size_t offset)
{
    Converted r;
    r.error = "invalid UTF-8 sequence";
    r.errorOffset = offset;
    return r;
}

// True for an ASCII byte that is part of no GBK, GB18030 or UTF-8 character: a control, a blank
// or a sign, but neither a digit (inside a GB18030 four-byte character) nor 0x40..0x7E (a GBK
// trail byte).
bool EndsStretch(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x30 || (byte > 0x39 && byte < 0x40) || byte == 0x7F;
}

// A stretch of a mixed text that the whole-text rule would read as UTF-8.
bool ReadsAsUtf8(std::string_view stretch)
{
    if (AsciiPrefixLength(stretch) == stretch.size() || FindInvalidUtf8(stretch)) return false;
    return !GbkToUtf8(stretch).ok() || ScoreUtf8Reading(stretch) > ScoreGbkReading(stretch);
}

// In a text that is not UTF-8 as a whole, the first stretch between such ASCII bytes that reads
// as UTF-8 all the same: a line or a value written by another editor. A GBK character never
// spans two stretches, so the GBK stretches are judged whole, as the whole text would be.
std::optional<std::size_t> FindUtf8Stretch(std::string_view bytes)
{
    std::size_t start = 0;
    for (std::size_t pos = 0; pos <= bytes.size(); ++pos) {
        if (pos < bytes.size() && !EndsStretch(bytes[pos])) continue;
        if (ReadsAsUtf8(bytes.substr(start, pos - start))) return start;
        start = pos + 1;
    }
    return std::nullopt;
}

}  // namespace

Converted GbkOrUtf8ToUtf8(std::string_view bytes)
{
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(utf8Mark)) {
        const std::string_view text = bytes.substr(utf8Mark.size());
        if (const auto bad = FindInvalidUtf8(text)) return Damaged(utf8Mark.size() + *bad);
        return Kept(text);
    }
    const std::optional<std::size_t> badUtf8 = FindInvalidUtf8(bytes);
    if (!badUtf8) {
        // Scored first: a UTF-8 text that wins is never converted as GBK.
        if (AsciiPrefixLength(bytes) == bytes.size() || ScoreUtf8Reading(bytes) > ScoreGbkReading(bytes))
            return Kept(bytes);
        Converted gbk = GbkToUtf8(bytes);
        if (!gbk.ok()) return Kept(bytes);
        return gbk;
    }
    Converted gbk = GbkToUtf8(bytes);
    // Neither: the damage is told where the reading that got further stopped.
    if (!gbk.ok() && *badUtf8 > gbk.errorOffset) return Damaged(*badUtf8);
    // Read as GBK, it may still hold what another editor wrote in UTF-8, now garbled.
    if (gbk.ok()) gbk.otherEncodingAt = FindUtf8Stretch(bytes);
    return gbk;
}

}  // namespace platform::text
