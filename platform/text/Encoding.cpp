// GBK/GB18030 <-> UTF-8 through glibc iconv, plus byte-exact truncation at character boundaries.
#include "platform/text/Encoding.h"

#include "platform/text/Utf8Scan.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

// Ucs4 is glibc's own form of a character (a 32-bit code point, "WCHAR_T"): the GBK encoders
// start from it, never named in files.
enum class Charset { Utf8, Gbk, Gb18030, Ucs4 };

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
    case Charset::Ucs4: return "WCHAR_T";
    }
    return "UTF-8";
}

// Opening a converter loads and sets up glibc's tables, which costs far more than converting
// a short name; each thread keeps one per direction for its lifetime (a descriptor is not
// safe to share between threads).
const IconvHandle& CachedConverter(Charset to, Charset from)
{
    constexpr std::size_t kCount = 4;
    thread_local std::array<std::array<std::optional<IconvHandle>, kCount>, kCount> cache;
    auto& slot = cache[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)];
    if (!slot) slot.emplace(IconvName(to), IconvName(from));
    // A conversion stopped by a bad sequence may leave shift state behind: start clean.
    if (slot->valid()) iconv(slot->get(), nullptr, nullptr, nullptr, nullptr);
    return *slot;
}

Converted Success(std::string text)
{
    Converted r;
    r.text = std::move(text);
    return r;
}

Converted Failure(std::string message, std::size_t offset)
{
    Converted r;
    r.error = std::move(message);
    r.errorOffset = offset;
    return r;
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

// Bytes made ready for converters on this thread (see OutputBytesPrepared).
thread_local std::size_t preparedBytes = 0;

// The converted bytes and the room after them that iconv writes into. A text that stops the
// converter at every character (one GBK lacks) is converted in as many runs: the room is kept
// from run to run and doubles when it runs out, so the bytes made ready stay linear in the text.
class ConversionOutput {
public:
    explicit ConversionOutput(std::size_t expected) { Grow(expected); }

    // Room for at least `bytes` more.
    void MakeRoom(std::size_t bytes)
    {
        if (bytes > room.size() - used)
            Grow(std::max(room.size(), used + bytes - room.size()));
    }
    [[nodiscard]] char* End() { return room.data() + used; }
    [[nodiscard]] std::size_t Free() const { return room.size() - used; }
    void Advance(std::size_t bytes) { used += bytes; }
    void Append(char c)
    {
        MakeRoom(1);
        room[used++] = c;
    }
    void Append(std::string_view bytes)
    {
        if (bytes.empty()) return;
        MakeRoom(bytes.size());
        std::memcpy(room.data() + used, bytes.data(), bytes.size());
        used += bytes.size();
    }
    [[nodiscard]] std::string Take()
    {
        room.resize(used);
        used = 0;
        return std::move(room);
    }

private:
    void Grow(std::size_t bytes)
    {
        preparedBytes += bytes;
        room.resize(room.size() + bytes);
    }

    std::string room;
    std::size_t used = 0;
};

// Converts `in` from `pos` on, appending to `out`, until the end or the first bad sequence.
IconvRun RunIconv(const IconvHandle& cd, std::string_view in, std::size_t pos, ConversionOutput& out)
{
    char* inPtr = const_cast<char*>(in.data()) + pos;  // iconv's prototype is not const-correct
    std::size_t inLeft = in.size() - pos;
    while (inLeft > 0) {
        char* outPtr = out.End();
        std::size_t outLeft = out.Free();
        const std::size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const int err = (rc == static_cast<std::size_t>(-1)) ? errno : 0;
        out.Advance(out.Free() - outLeft);
        if (err == E2BIG) {
            out.MakeRoom(out.Free() + 16);
            continue;
        }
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
    ConversionOutput out(bytes.size() * 3 / 2 + 16);
    for (std::size_t pos = 0;;) {
        const IconvRun run = RunIconv(gbk, bytes, pos, out);
        if (run.error == 0) return Success(out.Take());
        const std::size_t at = run.stoppedAt;
        const std::size_t len = Gb18030SequenceLength(bytes, at);
        if (len == 0) return InvalidSequence(Charset::Gbk, at);
        if (at + len > bytes.size()) return IncompleteAtEnd(Charset::Gbk, at);
        if (RunIconv(gb18030, bytes.substr(at, len), 0, out).error != 0) return InvalidSequence(Charset::Gbk, at);
        pos = at + len;
    }
}

Converted DecodeWith(Charset from, std::string_view bytes)
{
    if (from == Charset::Utf8) {
        if (auto bad = FindInvalidUtf8(bytes)) return Failure("invalid UTF-8 sequence", *bad);
        return Success(std::string(bytes));
    }
    if (from == Charset::Gbk) return DecodeGbk(bytes);
    const IconvHandle& cd = CachedConverter(Charset::Utf8, from);
    if (!cd.valid()) return Failure(std::string("no converter for ") + IconvName(from), 0);
    ConversionOutput out(bytes.size() * 3 / 2 + 16);
    const IconvRun run = RunIconv(cd, bytes, 0, out);
    if (run.error == EINVAL) return IncompleteAtEnd(from, run.stoppedAt);
    if (run.error != 0) return InvalidSequence(from, run.stoppedAt);
    return Success(out.Take());
}

// What to do with a character that the GBK converter refuses.
enum class OutsideGbk { Gb18030, Refuse, QuestionMark };

// Code points handed to the converter in one run: their UCS-4 and the UTF-8 offset of each.
constexpr std::size_t kCodePointsPerRun = 4096;
static_assert(sizeof(wchar_t) == sizeof(char32_t), "glibc's WCHAR_T is UCS-4");

// Encodes UTF-8 through the GBK converter, so every GBK character gets the bytes it always had
// (the euro sign 0x80); a character that GBK lacks is handled as `outside` says, a malformed byte
// becomes "?". Stops at the first refused character and returns its offset, or nothing when all
// was written. The text goes to iconv as code points: from UTF-8 glibc converts in two steps and,
// each time the second refuses a character, converts its whole buffer of the first again (some
// 40 µs a character), while from its own UCS-4 it converts in one.
std::optional<std::size_t> EncodeGbkRuns(std::string_view utf8, OutsideGbk outside, ConversionOutput& out)
{
    const IconvHandle& gbk = CachedConverter(Charset::Gbk, Charset::Ucs4);
    const IconvHandle& gb18030 = CachedConverter(Charset::Gb18030, Charset::Ucs4);
    if (!gbk.valid() || !gb18030.valid()) return 0;
    std::array<char32_t, kCodePointsPerRun> points{};
    std::array<std::size_t, kCodePointsPerRun> starts{};
    const auto ucs4 = [&points](std::size_t from, std::size_t to) {
        return std::string_view(reinterpret_cast<const char*>(points.data() + from), (to - from) * sizeof(char32_t));
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        // ASCII, most of a design's text, is the same in GBK.
        const std::size_t ascii = AsciiPrefixLength(utf8.substr(pos));
        out.Append(utf8.substr(pos, ascii));
        pos += ascii;
        std::size_t count = 0;
        std::size_t len = 1;
        while (count < points.size() && pos < utf8.size() && static_cast<unsigned char>(utf8[pos]) >= 0x80) {
            len = Utf8SequenceLength(utf8, pos, &points[count]);
            if (len == 0) break;
            starts[count++] = pos;
            pos += len;
        }
        for (std::size_t done = 0; done < count;) {
            const IconvRun run = RunIconv(gbk, ucs4(0, count), done * sizeof(char32_t), out);
            if (run.error == 0) break;
            const std::size_t at = run.stoppedAt / sizeof(char32_t);
            if (outside == OutsideGbk::QuestionMark) {
                out.Append('?');
            } else if (outside == OutsideGbk::Refuse || RunIconv(gb18030, ucs4(at, at + 1), 0, out).error != 0) {
                return starts[at];
            }
            done = at + 1;
        }
        if (len == 0) {
            out.Append('?');
            ++pos;
        }
    }
    return std::nullopt;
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
    ConversionOutput out(utf8.size() + 16);
    if (const auto refused = EncodeGbkRuns(utf8, outside, out)) return Unwritable(utf8, *refused, Charset::Gbk);
    return Success(out.Take());
}

Converted EncodeWith(Charset to, std::string_view utf8)
{
    if (to == Charset::Gbk) return EncodeGbk(utf8, OutsideGbk::Gb18030);
    if (auto bad = FindInvalidUtf8(utf8)) return Failure("invalid UTF-8 sequence", *bad);
    if (to == Charset::Utf8) return Success(std::string(utf8));
    const IconvHandle& cd = CachedConverter(to, Charset::Utf8);
    if (!cd.valid()) return Failure(std::string("no converter for ") + IconvName(to), 0);
    ConversionOutput out(utf8.size() + 16);
    const IconvRun run = RunIconv(cd, utf8, 0, out);
    if (run.error != 0) return Unwritable(utf8, run.stoppedAt, to);
    return Success(out.Take());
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

std::size_t OutputBytesPrepared()
{
    return preparedBytes;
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
    ConversionOutput out(std::min(utf8.size(), maxBytes) + 16);
    (void)EncodeGbkRuns(utf8, OutsideGbk::Gb18030, out);
    std::string gbk = out.Take();
    gbk.resize(TruncateGbk(gbk, maxBytes).size());
    return gbk;
}

std::string Utf8ToPureGbkReplacing(std::string_view utf8)
{
    ConversionOutput out(utf8.size() + 16);
    (void)EncodeGbkRuns(utf8, OutsideGbk::QuestionMark, out);
    return out.Take();
}

std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes) return utf8;
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return utf8.substr(0, end);
}

}  // namespace platform::text
