// GBK (code page 936) at the boundary of files and peers; UTF-8 everywhere inside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// The result of a conversion: the text, or what went wrong and where.
struct Converted {
    std::string text;
    std::string error;        // empty on success
    std::size_t errorOffset = 0;  // byte offset in the input of the first bad sequence
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Strict conversions: a byte sequence that is not valid in the source encoding, or a
// character that the target cannot hold, is an error, never silently dropped.
[[nodiscard]] Converted GbkToUtf8(std::string_view gbk);
[[nodiscard]] Converted Utf8ToGbk(std::string_view utf8);

// Any supported encoding by its name as XML and iconv spell it ("GBK", "gb2312", "GB18030", "UTF-8"),
// without regard to case. "GB2312" is read and written as GBK, its superset: files labelled GB2312
// often hold GBK characters. Another name is an error.
[[nodiscard]] Converted ToUtf8(std::string_view bytes, std::string_view encoding);
[[nodiscard]] Converted FromUtf8(std::string_view utf8, std::string_view encoding);
[[nodiscard]] bool IsSupportedEncoding(std::string_view encoding);
// True when two names read and write the same bytes ("gb2312" and "GBK", "utf-8" and "UTF-8").
[[nodiscard]] bool SameEncoding(std::string_view a, std::string_view b);

// True for a GBK lead byte (0x81..0xFE): the next byte belongs to the same character,
// even when it is 0x5C ("\") or another ASCII value.
[[nodiscard]] constexpr bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The longest prefix of `gbk` of at most `maxBytes` bytes that ends on a character boundary;
// a text that fits is returned whole.
[[nodiscard]] std::string_view TruncateGbk(std::string_view gbk, std::size_t maxBytes);

// The GBK bytes of a UTF-8 text, cut at a character boundary to fit `maxBytes`;
// characters that GBK cannot hold, and malformed UTF-8 bytes, become "?". Used for
// fixed-size byte fields and limits.
[[nodiscard]] std::string Utf8ToGbkTruncated(std::string_view utf8, std::size_t maxBytes);

// The longest prefix of a UTF-8 text of at most `maxBytes` bytes that ends on a character boundary.
[[nodiscard]] std::string_view TruncateUtf8(std::string_view utf8, std::size_t maxBytes);

}  // namespace platform::text
