// Locale-proof number parsing and formatting: to_chars/from_chars, and strtod_l on the C locale.
#include "platform/text/Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace platform::text {
namespace {

// Blanks as C's isspace sees them in the C locale.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsCSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && IsCSpace(s.back())) s.remove_suffix(1);
    return s;
}

locale_t CLocale()
{
    // glibc hands out its built-in C locale object here, which lives as long as the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// strtod in the C locale: how many characters of `text` form the number, and its value.
struct Scanned {
    double value = 0;
    std::size_t length = 0;
    bool overflow = false;
};

// A plain decimal ("-12.5", "3e4") read by from_chars, which rounds as strtod does; anything else
// (blanks, "+", hex, "inf", range errors) is left to strtod.
bool ScanPlainDecimal(std::string_view text, Scanned& r)
{
    const std::size_t digit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= digit || text[digit] < '0' || text[digit] > '9')
        return false;
    if (text[digit] == '0' && text.size() > digit + 1 && (text[digit + 1] == 'x' || text[digit + 1] == 'X'))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), r.value);
    if (ec != std::errc())
        return false;
    r.length = static_cast<std::size_t>(end - text.data());
    return true;
}

Scanned ScanDouble(std::string_view text)
{
    if (Scanned r; ScanPlainDecimal(text, r))
        return r;
    const std::string copy(text);  // strtod_l needs a terminated string
    char* end = nullptr;
    errno = 0;
    Scanned r;
    r.value = strtod_l(copy.c_str(), &end, CLocale());
    r.length = static_cast<std::size_t>(end - copy.c_str());
    r.overflow = errno == ERANGE && std::isinf(r.value);
    return r;
}

// The text is made in a buffer on the stack: numbers are written by the million in a scene's
// save, and a short one then needs no allocation at all.
template <std::size_t Capacity, typename Format>
std::string ToChars(Format&& format)
{
    std::array<char, Capacity> buf;
    const auto [end, ec] = format(buf.data(), buf.data() + buf.size());
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}

constexpr int MaxDecimals = 1100;

std::string FormatFloat(double value, std::chars_format fmt, int precision)
{
    // "%f" of 1e308 has 309 integer digits; the rest is sign, point and the decimals.
    return ToChars<320 + MaxDecimals>(
        [&](char* first, char* last) { return std::to_chars(first, last, value, fmt, precision); });
}

// Decimal digits of a value in the form 0.d1d2d3... * 10^pointPos, as Delphi's FloatToDecimal gives them.
struct DecimalDigits {
    std::string digits;  // significant digits, no trailing zeros
    int pointPos = 0;    // Delphi's FloatRec.Exponent
};

// Delphi converts through an 18-digit decimal and rounds that half up to the precision;
// doing the same keeps ties (…5 in the 16th digit) on Delphi's side.
DecimalDigits ToDecimal(double magnitude, int precision)
{
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific, 17);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    const std::size_t e = sci.find('e');
    std::array<char, 18> digits{};
    std::size_t count = 0;
    for (char c : sci.substr(0, e))
        if (c != '.' && count < digits.size()) digits[count++] = c;
    int exponent = 0;
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    std::size_t n = std::min(static_cast<std::size_t>(precision), count);
    if (n < count && digits[n] >= '5') {
        std::size_t i = n;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits[0] = '1';  // all nines: 99.9 -> 100
            ++exponent;
        }
    }
    while (n > 1 && digits[n - 1] == '0') --n;
    return {std::string(digits.data(), n), exponent + 1};
}

}  // namespace

int ParseInt(std::string_view text)
{
    text = TrimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double ParseDouble(std::string_view text)
{
    return ScanDouble(text).value;
}

bool TryParseInt(std::string_view text, int& value)
{
    text = Trim(text);
    // from_chars takes "-" but not "+"; a "+" must be followed by a digit, not another sign.
    if (text.size() >= 2 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    int parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool TryParseDouble(std::string_view text, double& value)
{
    text = Trim(text);
    if (text.empty()) return false;
    const Scanned scanned = ScanDouble(text);
    if (scanned.length != text.size() || scanned.overflow || !std::isfinite(scanned.value)) return false;
    value = scanned.value;
    return true;
}

std::string FormatInt(long long value)
{
    return ToChars<24>([&](char* first, char* last) { return std::to_chars(first, last, value); });
}

std::string FormatG(double value)
{
    return FormatFloat(value, std::chars_format::general, 6);
}

std::string FormatF(double value)
{
    return FormatFloat(value, std::chars_format::fixed, 6);
}

std::string FormatFixed(double value, int decimals)
{
    // A double has at most 1074 binary fraction digits, so more decimals only add zeros;
    // the bound keeps a wild argument from asking for a huge buffer.
    return FormatFloat(value, std::chars_format::fixed, std::clamp(decimals, 0, MaxDecimals));
}

std::string FormatGeneral(double value)
{
    constexpr int precision = 15;
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";

    const DecimalDigits d = ToDecimal(std::fabs(value), precision);
    const auto n = static_cast<int>(d.digits.size());
    std::string out = value < 0 ? "-" : "";
    if (d.pointPos > precision || d.pointPos < -3) {
        const int exponent = d.pointPos - 1;
        out += d.digits.front();
        if (n > 1) out.append(".").append(d.digits, 1);
        out += 'E';
        out += FormatInt(exponent);
    } else if (d.pointPos <= 0) {
        out.append("0.").append(static_cast<std::size_t>(-d.pointPos), '0').append(d.digits);
    } else if (n <= d.pointPos) {
        out.append(d.digits).append(static_cast<std::size_t>(d.pointPos - n), '0');
    } else {
        const auto p = static_cast<std::size_t>(d.pointPos);
        out.append(d.digits, 0, p).append(".").append(d.digits, p);
    }
    return out;
}

}  // namespace platform::text
