// How plausible the same bytes are as the text of a Chinese design when read as UTF-8 and when
// read as GBK: the evidence on which a text that may come from elsewhere gets its character set.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::text {

// Each score sums what every non-ASCII character of one reading says; ASCII says nothing, as it
// reads the same both ways. Common hanzi (GB2312 level 1), Chinese punctuation and full-width
// forms count for a reading; rare hanzi, user-defined and private-use characters, control
// characters, and letters of other scripts or Latin letters standing among non-Latin text
// count against it. A Latin letter next to an ASCII letter ("Café") and "°", "²", "³" or "×"
// right after an ASCII letter or digit ("45°", "m²", "600×600") count for the UTF-8 reading.
// A GBK text of hanzi that is also valid UTF-8 yields fewer and rarer characters as UTF-8, so it
// scores higher as GBK.
// `utf8` must be well-formed UTF-8; `gbk` must be GBK as GbkToUtf8 reads it (GB18030 four-byte
// characters included). Linear in the text.
[[nodiscard]] std::int64_t ScoreUtf8Reading(std::string_view utf8);
[[nodiscard]] std::int64_t ScoreGbkReading(std::string_view gbk);

}  // namespace platform::text
