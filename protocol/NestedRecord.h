// A record carried as one value inside another record, or as one entry of a list that such a
// value holds: its "&" written as a mark that does not split the outer record's pairs.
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

// A product record as a part record's "info1" and a plan or scene record's "info" hold it: each
// "&" written ","; a "," or "!" of its own (a name "米黄,抛光砖", sizes "600,600") written ","
// with "%" and two upper-case hexadecimal digits, so that it splits neither the product's pairs
// nor the "!"-joined records around it. A record without "," and "!" gives the text the system
// always wrote. Full-width "，" and "＆" are ordinary characters.
[[nodiscard]] std::string PackProductRecord(std::string_view record);

// The inverse: "," with "%" and two hexadecimal digits gives that byte back, any other "," an
// "&". Older texts, whose every "," stood for "&", read the same.
[[nodiscard]] std::string UnpackProductRecord(std::string_view text);

}  // namespace protocol
