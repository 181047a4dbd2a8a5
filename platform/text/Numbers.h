// Number texts in the C locale, whatever setlocale says: the system's files and records
// always use "." as the decimal point.
#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// C `atoi` semantics: leading blanks, optional sign, digits; stops at the first other
// character; 0 when there is no number. Out-of-range values saturate.
[[nodiscard]] int ParseInt(std::string_view text);

// C `atof` semantics (strtod in the C locale): leading blanks, sign, digits, ".", exponent,
// "inf"/"nan", and C99 hexadecimal ("0x10" is 16); stops at the first other character;
// 0 when there is no number.
[[nodiscard]] double ParseDouble(std::string_view text);

// Strict forms: the whole text (blanks around it allowed) must be one number that fits the
// type; TryParseDouble also refuses "inf", "nan" and overflow. `value` is untouched on failure.
[[nodiscard]] bool TryParseInt(std::string_view text, int& value);
[[nodiscard]] bool TryParseDouble(std::string_view text, double& value);

[[nodiscard]] std::string FormatInt(long long value);                 // "%d"
[[nodiscard]] std::string FormatG(double value);                      // "%g"
[[nodiscard]] std::string FormatF(double value);                      // "%f"
[[nodiscard]] std::string FormatFixed(double value, int decimals);    // "%.nf"

// The main program's general float format (Delphi's FloatToStr): up to 15 significant digits,
// trailing zeros dropped, "." as decimal point; exponent form when, rounded to 15 digits, the
// magnitude is 1E15 or more or less than 1E-4 ("0.1", "1234.5", "0.0001", "1E-5", "1E20", "1.5E-7",
// "NAN", "INF").
[[nodiscard]] std::string FormatGeneral(double value);

}  // namespace platform::text
