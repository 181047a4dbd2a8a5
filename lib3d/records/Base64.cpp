// Base64 coding. The decoder follows the exchange files' own rules, which no library shares:
// it skips foreign characters and stops at the first padding it meets inside a group.
#include "lib3d/records/Base64.h"

#include <array>
#include <cstdint>

namespace lib3d {
namespace {

// Lies outside the six-bit values 0 to 63, so it cannot be taken for a decoded character.
constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table{};
    // A zero left in the table would decode as "A", so the fill must come before the alphabet is
    // entered.
    table.fill(NotInAlphabet);
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Base64Alphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> DecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Going through unsigned char keeps a byte from 0x80 up from sign-extending over its
        // neighbours' bits.
        const std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += Base64Alphabet[group >> 18];
        text += Base64Alphabet[(group >> 12) & 0x3F];
        text += Base64Alphabet[(group >> 6) & 0x3F];
        text += Base64Alphabet[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0)
        return text;
    // Absent bytes stay zero bits: the single byte "M" (0x4D) gives the values 19 and 16, so
    // "TQ==".
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2)
        group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += Base64Alphabet[group >> 18];
    text += Base64Alphabet[(group >> 12) & 0x3F];
    text += rest == 2 ? Base64Alphabet[(group >> 6) & 0x3F] : '=';
    text += '=';
    return text;
}

std::string Base64Decode(std::string_view text)
{
    std::string bytes;
    // The 2 extra bytes cover a last group cut at three characters.
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::array<int, 4> group{};
    int count = 0;
    for (const char c : text) {
        // With fewer than two characters held, "=" goes on to the table, which skips it like any
        // foreign character.
        if (c == '=' && count >= 2)
            break;
        const int value = DecodeTable[static_cast<unsigned char>(c)];
        if (value == NotInAlphabet)
            continue;
        group[count++] = value;
        // Each byte is written once its eight bits are there, so the cut group "TWE" still yields
        // "Ma".
        if (count == 2)
            bytes += static_cast<char>(group[0] << 2 | group[1] >> 4);
        else if (count == 3)
            bytes += static_cast<char>((group[1] & 0x0F) << 4 | group[2] >> 2);
        else if (count == 4) {
            bytes += static_cast<char>((group[2] & 0x03) << 6 | group[3]);
            // The old values may stay in the group, since each place is overwritten before it is
            // read again.
            count = 0;
        }
    }
    return bytes;
}

}  // namespace lib3d
