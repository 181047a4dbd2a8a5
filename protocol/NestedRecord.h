// A record carried as one value inside another record, or as one entry of a list that such a
// value holds: its "&" written "$", so that it does not split the outer record's pairs.
#pragma once

#include <string>
#include <string_view>

namespace protocol {

// The record as a nested value: each "&" written "$"; a "$" of its own and each character of
// `separators` (the lists and records it travels in, such as ",!") written "$%" and two upper-case
// hexadecimal digits. A record without "$" and without those separators gives the text the
// system always wrote: its "&" as "$", nothing else changed.
[[nodiscard]] std::string NestRecord(std::string_view record, std::string_view separators = {});

// The inverse: "$%" and two hexadecimal digits give that byte back, any other "$" an "&". Older
// texts, written with the "$" alone, read the same.
[[nodiscard]] std::string UnnestRecord(std::string_view text);

}  // namespace protocol
