// The one guess between GBK and UTF-8 for a text that may come from elsewhere. It stands over
// the conversions and the scores of the two readings; the conversions know nothing of the scores.
#pragma once

#include "platform/text/Encoding.h"

#include <string_view>

namespace platform::text {

// A text that may come from elsewhere, in either encoding: the one decision for every such read.
// A UTF-8 byte order mark decides for UTF-8 and is dropped. Otherwise bytes valid in one
// encoding only are read in it, ASCII is itself, and bytes valid in both are read the way that
// scores higher over the whole text (ReadingScore.h). Read as UTF-8, a GBK run that is also
// UTF-8 ("楠板床", E9AA B0E5 B4B2, or "墙", C7 BD, which is U+01FD "ǽ") yields fewer and rarer
// hanzi or Latin letters among them; read as GBK, a UTF-8 text yields rare hanzi or hanzi inside
// Latin words ("Café" is "Caf茅"). A tie is GBK.
// Neither: the error of the reading that got further. A text read as GBK that mixes the two (a
// GBK file with a UTF-8 line) is marked by `otherEncodingAt`. Linear in the text.
// A file this system wrote is GBK: read it with GbkToUtf8, never with this guess.
[[nodiscard]] Converted GbkOrUtf8ToUtf8(std::string_view bytes);

}  // namespace platform::text
