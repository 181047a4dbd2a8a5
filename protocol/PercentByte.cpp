// One byte written as "%XX" and read back.
#include "protocol/PercentByte.h"

namespace protocol {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Outside 0 to 15, so PercentByteAt can tell a non-digit from the digit 0.
    return -1;
}

}  // namespace

void AppendPercentByte(std::string& out, char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // Where char is signed, a byte from 0x80 up would be negative and index outside `digits`.
    const auto value = static_cast<unsigned char>(byte);
    out += '%';
    out += digits[value >> 4];
    out += digits[value & 15];
}

std::optional<char> PercentByteAt(std::string_view text, std::size_t pos)
{
    // All three characters must lie within the text, so "%2" at its end is no escape.
    if (pos + 2 >= text.size() || text[pos] != '%')
        return std::nullopt;
    const int high = HexDigit(text[pos + 1]);
    const int low = HexDigit(text[pos + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    // "%2C" gives 2 * 16 + 12 = 44, a comma.
    return static_cast<char>(high * 16 + low);
}

}  // namespace protocol
