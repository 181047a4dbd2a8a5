// Well-formed UTF-8 and runs of ASCII, found without a converter.
#include "platform/text/Utf8Scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::text {

std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos, char32_t* codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(pos);
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (c < 0x80) {
        if (codePoint) *codePoint = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    if (pos + len > s.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char t = byte(pos + i);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = cp;
    return len;
}

// How many ASCII bytes the text starts with. Markup is mostly ASCII: 32 bytes at a time, then
// eight, while none has its high bit set.
std::size_t AsciiPrefixLength(std::string_view s)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t pos = 0;
    for (std::uint64_t words[4]; pos + sizeof words <= s.size(); pos += sizeof words) {
        std::memcpy(words, s.data() + pos, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
    }
    for (std::uint64_t word = 0; pos + sizeof word <= s.size(); pos += sizeof word) {
        std::memcpy(&word, s.data() + pos, sizeof word);
        if (const std::uint64_t high = word & kHighBits; high != 0) {
            // The first byte is the low one only on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little)
                return pos + static_cast<std::size_t>(std::countr_zero(high)) / 8;
            break;
        }
    }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) < 0x80) ++pos;
    return pos;
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view s)
{
    for (std::size_t pos = AsciiPrefixLength(s); pos < s.size(); pos += AsciiPrefixLength(s.substr(pos))) {
        const std::size_t len = Utf8SequenceLength(s, pos);
        if (len == 0) return pos;
        pos += len;
    }
    return std::nullopt;
}

}  // namespace platform::text
