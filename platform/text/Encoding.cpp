// GBK/GB18030 <-> UTF-8 through glibc iconv, plus byte-exact truncation at character boundaries.
#include "platform/text/Encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace platform::text {
namespace {

// Owns one iconv conversion descriptor.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid()) iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    [[nodiscard]] bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
    [[nodiscard]] iconv_t get() const { return cd; }

private:
    iconv_t cd;
};

enum class Charset { Utf8, Gbk, Gb18030 };

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Files labelled GB2312 often hold GBK-only characters (Windows writes code page 936 under
// either name), so both names map to GBK, the superset.
std::optional<Charset> FindCharset(std::string_view name)
{
    if (EqualsNoCase(name, "UTF-8")) return Charset::Utf8;
    if (EqualsNoCase(name, "GBK") || EqualsNoCase(name, "GB2312")) return Charset::Gbk;
    if (EqualsNoCase(name, "GB18030")) return Charset::Gb18030;
    return std::nullopt;
}

const char* IconvName(Charset c)
{
    switch (c) {
    case Charset::Utf8: return "UTF-8";
    case Charset::Gbk: return "GBK";
    case Charset::Gb18030: return "GB18030";
    }
    return "UTF-8";
}

// Opening a converter loads and sets up glibc's tables, which costs far more than converting
// a short name; each thread keeps one per direction for its lifetime (a descriptor is not
// safe to share between threads).
const IconvHandle& CachedConverter(Charset to, Charset from)
{
    constexpr std::size_t kCount = 3;
    thread_local std::array<std::array<std::optional<IconvHandle>, kCount>, kCount> cache;
    auto& slot = cache[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)];
    if (!slot) slot.emplace(IconvName(to), IconvName(from));
    // A conversion stopped by a bad sequence may leave shift state behind: start clean.
    if (slot->valid()) iconv(slot->get(), nullptr, nullptr, nullptr, nullptr);
    return *slot;
}

Converted Failure(std::string message, std::size_t offset)
{
    Converted r;
    r.error = std::move(message);
    r.errorOffset = offset;
    return r;
}

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF are not well-formed).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t pos, char32_t* codePoint = nullptr)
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

std::optional<std::size_t> FindInvalidUtf8(std::string_view s)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (std::size_t pos = 0; pos < s.size();) {
        // Markup is mostly ASCII: 32 bytes at a time, then eight, while none has its high bit set.
        if (std::uint64_t words[4]; pos + sizeof words <= s.size()) {
            std::memcpy(words, s.data() + pos, sizeof words);
            if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0) {
                pos += sizeof words;
                continue;
            }
        }
        if (std::uint64_t word = 0; pos + sizeof word <= s.size()) {
            std::memcpy(&word, s.data() + pos, sizeof word);
            const std::uint64_t high = word & kHighBits;
            if (high == 0) {
                pos += sizeof word;
                continue;
            }
            // The ASCII bytes before the first high one: markup between names is ASCII, and
            // byte steps to each name cost more than the check. The first byte is the low one
            // only on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little) {
                if (const auto ascii = static_cast<std::size_t>(std::countr_zero(high)) / 8; ascii > 0) {
                    pos += ascii;
                    continue;
                }
            }
        }
        const std::size_t len = Utf8SequenceLength(s, pos);
        if (len == 0) return pos;
        pos += len;
    }
    return std::nullopt;
}

std::string CodePointText(char32_t cp)
{
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(cp));
    return buf.data();
}

// Outcome of one iconv pass: how far it got and why it stopped.
struct IconvRun {
    std::size_t stoppedAt = 0;  // input offset of the sequence that stopped it
    int error = 0;              // 0 when all input was converted, else EILSEQ or EINVAL
};

// Converts `in` from `pos` on, appending to `out`, until the end or the first bad sequence.
IconvRun RunIconv(const IconvHandle& cd, std::string_view in, std::size_t pos, std::string& out)
{
    char* inPtr = const_cast<char*>(in.data()) + pos;  // iconv's prototype is not const-correct
    std::size_t inLeft = in.size() - pos;
    while (inLeft > 0) {
        const std::size_t used = out.size();
        out.resize(used + inLeft * 2 + 16);
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = (rc == static_cast<std::size_t>(-1)) ? errno : 0;
        out.resize(static_cast<std::size_t>(outPtr - out.data()));
        if (err == E2BIG) continue;
        if (err != 0) return {static_cast<std::size_t>(inPtr - in.data()), err};
    }
    return {in.size(), 0};
}

// Length of the GB18030 character whose first byte is at `pos`: 4 for the four-byte form (lead,
// digit, lead, digit), 2 for a lead and trail pair, 0 for a byte that starts no character;
// a length past the end means the text is cut off.
std::size_t Gb18030SequenceLength(std::string_view s, std::size_t pos)
{
    if (!IsGbkLeadByte(static_cast<unsigned char>(s[pos]))) return 0;
    if (pos + 1 >= s.size()) return 2;
    const char next = s[pos + 1];
    return next >= '0' && next <= '9' ? 4 : 2;
}

Converted IncompleteAtEnd(Charset from, std::size_t offset)
{
    return Failure(std::string("incomplete ") + IconvName(from) + " sequence at the end", offset);
}

Converted InvalidSequence(Charset from, std::size_t offset)
{
    return Failure(std::string("invalid ") + IconvName(from) + " sequence", offset);
}

// GBK through the GBK converter, so that every GBK sequence reads as it always has (0x80 is the
// euro sign); what GBK lacks is read as GB18030, one character at a time.
Converted DecodeGbk(std::string_view bytes)
{
    const IconvHandle& gbk = CachedConverter(Charset::Utf8, Charset::Gbk);
    const IconvHandle& gb18030 = CachedConverter(Charset::Utf8, Charset::Gb18030);
    if (!gbk.valid() || !gb18030.valid()) return Failure("no converter for GBK", 0);
    Converted r;
    r.text.reserve(bytes.size() * 3 / 2);
    for (std::size_t pos = 0;;) {
        const IconvRun run = RunIconv(gbk, bytes, pos, r.text);
        if (run.error == 0) return r;
        const std::size_t at = run.stoppedAt;
        const std::size_t len = Gb18030SequenceLength(bytes, at);
        if (len == 0) return InvalidSequence(Charset::Gbk, at);
        if (at + len > bytes.size()) return IncompleteAtEnd(Charset::Gbk, at);
        if (RunIconv(gb18030, bytes.substr(at, len), 0, r.text).error != 0) return InvalidSequence(Charset::Gbk, at);
        pos = at + len;
    }
}

Converted DecodeWith(Charset from, std::string_view bytes)
{
    if (from == Charset::Utf8) {
        if (auto bad = FindInvalidUtf8(bytes)) return Failure("invalid UTF-8 sequence", *bad);
        return Converted{std::string(bytes), {}, 0, {}};
    }
    if (from == Charset::Gbk) return DecodeGbk(bytes);
    const IconvHandle& cd = CachedConverter(Charset::Utf8, from);
    if (!cd.valid()) return Failure(std::string("no converter for ") + IconvName(from), 0);
    Converted r;
    r.text.reserve(bytes.size() * 3 / 2);
    const IconvRun run = RunIconv(cd, bytes, 0, r.text);
    if (run.error == EINVAL) return IncompleteAtEnd(from, run.stoppedAt);
    if (run.error != 0) return InvalidSequence(from, run.stoppedAt);
    return r;
}

// What to do with a character that the GBK converter refuses.
enum class OutsideGbk { Gb18030, Refuse, QuestionMark };

// Encodes valid UTF-8 through the GBK converter, so every GBK character gets the bytes it always
// had (the euro sign 0x80); a character that GBK lacks is handled as `outside` says. Stops at
// the first refused character and returns its offset, or nothing when all was written.
std::optional<std::size_t> EncodeGbkRuns(std::string_view utf8, OutsideGbk outside, std::string& out)
{
    const IconvHandle& gbk = CachedConverter(Charset::Gbk, Charset::Utf8);
    const IconvHandle& gb18030 = CachedConverter(Charset::Gb18030, Charset::Utf8);
    if (!gbk.valid() || !gb18030.valid()) return 0;
    for (std::size_t pos = 0;;) {
        const IconvRun run = RunIconv(gbk, utf8, pos, out);
        if (run.error == 0) return std::nullopt;
        const std::size_t at = run.stoppedAt;
        const std::size_t len = Utf8SequenceLength(utf8, at);
        if (len == 0 || outside == OutsideGbk::QuestionMark) {
            out += '?';
        } else if (outside == OutsideGbk::Refuse
                   || RunIconv(gb18030, utf8.substr(at, len), 0, out).error != 0) {
            return at;
        }
        pos = at + (len == 0 ? 1 : len);
    }
}

Converted Unwritable(std::string_view utf8, std::size_t at, Charset to)
{
    char32_t cp = 0;
    const std::size_t len = Utf8SequenceLength(utf8, at, &cp);
    Converted r = Failure("character " + std::string(utf8.substr(at, len)) + " (" + CodePointText(cp)
                              + ") cannot be written in " + IconvName(to),
                          at);
    r.character = std::string(utf8.substr(at, len));
    return r;
}

Converted EncodeGbk(std::string_view utf8, OutsideGbk outside)
{
    if (auto bad = FindInvalidUtf8(utf8)) return Failure("invalid UTF-8 sequence", *bad);
    Converted r;
    r.text.reserve(utf8.size());
    if (const auto refused = EncodeGbkRuns(utf8, outside, r.text)) return Unwritable(utf8, *refused, Charset::Gbk);
    return r;
}

Converted EncodeWith(Charset to, std::string_view utf8)
{
    if (to == Charset::Gbk) return EncodeGbk(utf8, OutsideGbk::Gb18030);
    if (auto bad = FindInvalidUtf8(utf8)) return Failure("invalid UTF-8 sequence", *bad);
    if (to == Charset::Utf8) return Converted{std::string(utf8), {}, 0, {}};
    const IconvHandle& cd = CachedConverter(to, Charset::Utf8);
    if (!cd.valid()) return Failure(std::string("no converter for ") + IconvName(to), 0);
    Converted r;
    r.text.reserve(utf8.size());
    const IconvRun run = RunIconv(cd, utf8, 0, r.text);
    if (run.error != 0) return Unwritable(utf8, run.stoppedAt, to);
    return r;
}

// True when the text holds a character of more than one byte.
bool HasMultiByteUtf8(std::string_view utf8)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

Converted GbkToUtf8(std::string_view gbk)
{
    return DecodeWith(Charset::Gbk, gbk);
}

Converted Utf8ToGbk(std::string_view utf8)
{
    return EncodeWith(Charset::Gbk, utf8);
}

Converted Utf8ToPureGbk(std::string_view utf8)
{
    return EncodeGbk(utf8, OutsideGbk::Refuse);
}

Converted GbkOrUtf8ToUtf8(std::string_view bytes)
{
    if (HasMultiByteUtf8(bytes) && !FindInvalidUtf8(bytes)) return Converted{std::string(bytes), {}, 0, {}};
    return DecodeGbk(bytes);
}

Converted ToUtf8(std::string_view bytes, std::string_view encoding)
{
    const auto charset = FindCharset(encoding);
    if (!charset) return Failure("unsupported encoding: " + std::string(encoding), 0);
    return DecodeWith(*charset, bytes);
}

Converted FromUtf8(std::string_view utf8, std::string_view encoding)
{
    const auto charset = FindCharset(encoding);
    if (!charset) return Failure("unsupported encoding: " + std::string(encoding), 0);
    return EncodeWith(*charset, utf8);
}

bool IsSupportedEncoding(std::string_view encoding)
{
    return FindCharset(encoding).has_value();
}

bool SameEncoding(std::string_view a, std::string_view b)
{
    const auto ca = FindCharset(a);
    return ca ? ca == FindCharset(b) : EqualsNoCase(a, b);
}

std::string_view TruncateGbk(std::string_view gbk, std::size_t maxBytes)
{
    if (gbk.size() <= maxBytes) return gbk;
    std::size_t end = 0;
    while (end < gbk.size()) {
        const std::size_t step = std::max<std::size_t>(Gb18030SequenceLength(gbk, end), 1);
        if (end + step > maxBytes) break;
        end += step;
    }
    return gbk.substr(0, end);
}

std::string Utf8ToGbkTruncated(std::string_view utf8, std::size_t maxBytes)
{
    // Every character, and every malformed byte, gives at least one byte: a prefix with more
    // than maxBytes characters is all that can show.
    if (maxBytes < utf8.size() / 4) utf8 = TruncateUtf8(utf8, 4 * (maxBytes + 1));
    std::string out;
    out.reserve(std::min(utf8.size(), maxBytes));
    (void)EncodeGbkRuns(utf8, OutsideGbk::Gb18030, out);
    out.resize(TruncateGbk(out, maxBytes).size());
    return out;
}

std::string Utf8ToPureGbkReplacing(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    (void)EncodeGbkRuns(utf8, OutsideGbk::QuestionMark, out);
    return out;
}

std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes) return utf8;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end);
}

}  // namespace platform::text
