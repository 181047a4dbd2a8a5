// GBK (code page 936) at the boundary of files and peers; UTF-8 everywhere inside.
// GBK is read and written as GB18030, which gives every GBK character its GBK bytes and adds
// the characters GBK lacks (an emoji, Hangul), so a text the user typed is always kept.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// The result of a conversion: the text, or what went wrong and where.
struct Converted {
    std::string text;
    std::string error;        // empty on success
    std::size_t errorOffset = 0;  // byte offset in the input of the first bad sequence
    std::string character;        // the UTF-8 character that the target cannot hold, if that was it
    // GbkOrUtf8ToUtf8 (EncodingGuess.h) only: in a text read as GBK, where the first stretch that reads as UTF-8
    // all the same begins (a line another editor wrote into a GBK file). Such a text is read,
    // but not cleanly: that stretch, or the rest, is garbled.
    std::optional<std::size_t> otherEncodingAt;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Strict conversions: a byte sequence that is not valid in the source encoding, or a
// character that the target cannot hold, is an error, never silently dropped.
// GBK of files and peers: GBK bytes for every GBK character (the euro sign at 0x80, as code
// page 936 has it), GB18030 bytes for every other character.
[[nodiscard]] Converted GbkToUtf8(std::string_view gbk);
[[nodiscard]] Converted Utf8ToGbk(std::string_view utf8);
// GBK and nothing else, for a peer that computes something from the bytes (a hash it checks,
// credentials it compares): a character outside GBK is an error that names it.
[[nodiscard]] Converted Utf8ToPureGbk(std::string_view utf8);

// Any supported encoding by its name as XML and iconv spell it ("GBK", "gb2312", "GB18030", "UTF-8"),
// without regard to case. "GB2312" is read and written as GBK, its superset: files labelled GB2312
// often hold GBK characters; both are GBK as GbkToUtf8 and Utf8ToGbk convert it. Another name is
// an error.
[[nodiscard]] Converted ToUtf8(std::string_view bytes, std::string_view encoding);
[[nodiscard]] Converted FromUtf8(std::string_view utf8, std::string_view encoding);
[[nodiscard]] bool IsSupportedEncoding(std::string_view encoding);
// True when two names read and write the same bytes ("gb2312" and "GBK", "utf-8" and "UTF-8").
[[nodiscard]] bool SameEncoding(std::string_view a, std::string_view b);

// True for a GBK lead byte (0x81..0xFE): the next byte belongs to the same character,
// even when it is 0x5C ("\") or another ASCII value. A GB18030 four-byte character is two
// such pairs (lead, digit, lead, digit), so a scan in pairs stays on character boundaries.
[[nodiscard]] constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The longest prefix of `gbk` of at most `maxBytes` bytes that ends on a character boundary
// (a GB18030 four-byte character is never split); a text that fits is returned whole.
[[nodiscard]] std::string_view TruncateGbk(std::string_view gbk, std::size_t maxBytes);

// The GBK bytes of a UTF-8 text as Utf8ToGbk writes them, cut at a character boundary to fit
// `maxBytes`; malformed UTF-8 bytes become "?". Used for fixed-size byte fields and limits.
[[nodiscard]] std::string Utf8ToGbkTruncated(std::string_view utf8, std::size_t maxBytes);

// The bytes a GBK-only peer makes of a text: characters outside GBK, and malformed UTF-8
// bytes, become "?". For digests that such a peer recomputes.
[[nodiscard]] std::string Utf8ToPureGbkReplacing(std::string_view utf8);

// How many output bytes the conversions of this thread have made ready for the converter: the
// measure of their work that tests count (a text that the converter stops at every character
// must not cost more per byte than one it converts in one go).
[[nodiscard]] std::size_t OutputBytesPrepared();

// The longest prefix of a UTF-8 text of at most `maxBytes` bytes that ends on a character boundary.
[[nodiscard]] std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes);

}  // namespace platform::text
