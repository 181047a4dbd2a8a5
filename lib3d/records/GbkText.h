// The frame's lenient conversions at the GBK boundary, for bytes that must not make a reader
// or a checksum fail.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// GBK bytes as UTF-8; bytes that are not GBK end the text (the part before them is kept).
[[nodiscard]] std::string TextFromGbk(std::string_view gbk);

// The GBK bytes of a UTF-8 text (GB18030 for a character GBK lacks); malformed bytes become "?".
[[nodiscard]] std::string GbkBytesOf(std::string_view text);

}  // namespace lib3d
