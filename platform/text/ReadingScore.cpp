// Per-character evidence for the UTF-8 and the GBK reading of the same bytes.
#include "platform/text/ReadingScore.h"

#include "platform/text/Encoding.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace platform::text {
namespace {

// What one character says for the reading that yields it. A Latin word outweighs the common
// hanzi that its two bytes make in GBK ("Café" is "Caf茅"); ties go to GBK, the files' own.
constexpr int kLatinWord = 4;
constexpr int kCommon = 3;      // a GB2312 level-1 hanzi
constexpr int kLikely = 2;      // Chinese punctuation, full-width forms
constexpr int kPossible = 1;    // a GB2312 level-2 hanzi, a GBK numeral sign
constexpr int kNeutral = 0;     // signs and symbols either reading may hold
constexpr int kRare = -1;       // a hanzi outside GB2312, a Latin-1 sign outside a Latin word
constexpr int kUnlikely = -2;   // a stray Latin letter, Greek, Cyrillic, rare ideograph blocks
constexpr int kImpossible = -3; // controls, private use, scripts and letters no design holds ("ǽ")

constexpr char32_t kFirstUnified = 0x4E00;
constexpr char32_t kLastUnified = 0x9FFF;

// The code point of the UTF-8 sequence at `pos` (well-formed input), `pos` moved past it.
char32_t TakeCodePoint(std::string_view utf8, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    length = std::min(length, utf8.size() - pos);
    for (std::size_t i = 1; i < length; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[pos + i]) & 0x3Fu);
    pos += length;
    return cp;
}

enum class HanziLevel : unsigned char { Other, Level2, Level1 };

// The GB2312 level of every unified ideograph, taken from the converter's own table: GBK rows
// B0..D7 are level 1, D8..F7 level 2, cells A1..FE (D7FA..D7FE are empty).
class HanziLevels {
public:
    HanziLevels()
    {
        std::string codes;
        for (int row = 0xB0; row <= 0xF7; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                if (row == 0xD7 && cell > 0xF9)
                    break;
                codes += static_cast<char>(row);
                codes += static_cast<char>(cell);
            }
        }
        // Without a converter no text reads as GBK, and every level stays unknown.
        const Converted hanzi = GbkToUtf8(codes);
        std::size_t pos = 0;
        for (std::size_t code = 0; pos < hanzi.text.size(); code += 2) {
            const char32_t cp = TakeCodePoint(hanzi.text, pos);
            if (cp >= kFirstUnified && cp <= kLastUnified)
                levels[cp - kFirstUnified] =
                    static_cast<unsigned char>(codes[code]) < 0xD8 ? HanziLevel::Level1 : HanziLevel::Level2;
        }
    }

    [[nodiscard]] HanziLevel Of(char32_t cp) const { return levels[cp - kFirstUnified]; }

private:
    std::array<HanziLevel, kLastUnified - kFirstUnified + 1> levels{};
};

const HanziLevels& Gb2312Levels()
{
    static const HanziLevels levels;
    return levels;
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiLetterOrDigit(char32_t c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Below U+0800: the two-byte sequences, whose bytes are also one GBK character.
int ScoreTwoByteCharacter(char32_t previous, char32_t cp, char32_t next)
{
    if (cp < 0xA0)
        return kImpossible;  // C1 controls
    const bool sign = cp < 0xC0 || cp == 0xD7 || cp == 0xF7;
    if (sign) {
        // Degrees, squares, cubes and "by" follow the number or unit they belong to.
        const bool unitSign = cp == 0xB0 || cp == 0xB2 || cp == 0xB3 || cp == 0xD7;
        return unitSign && IsAsciiLetterOrDigit(previous) ? kLatinWord : kRare;
    }
    if (cp < 0x180)  // Latin-1 and Latin Extended-A letters: Western and Central European words
        return IsAsciiLetter(previous) || IsAsciiLetter(next) ? kLatinWord : kUnlikely;
    if (cp >= 0x370 && cp < 0x500)
        return kUnlikely;  // Greek and Cyrillic, which GBK holds of its own
    return kImpossible;    // Latin Extended-B, IPA, combining marks, right-to-left scripts
}

int ScoreHanzi(char32_t cp)
{
    switch (Gb2312Levels().Of(cp)) {
    case HanziLevel::Level1: return kCommon;
    case HanziLevel::Level2: return kPossible;
    case HanziLevel::Other: break;
    }
    return kRare;
}

int ScoreCodePoint(char32_t previous, char32_t cp, char32_t next)
{
    if (cp < 0x80)
        return kNeutral;
    if (cp < 0x800)
        return ScoreTwoByteCharacter(previous, cp, next);
    if (cp < 0x2000)
        return kImpossible;  // Indic, South-East Asian and other scripts
    if (cp < 0x2C00)
        return kNeutral;     // punctuation, letter-like signs, arrows, mathematics, shapes
    if (cp < 0x3000)
        return kUnlikely;    // radicals and rare scripts
    if (cp < 0x3040)
        return kLikely;      // Chinese punctuation: 、。《》【】
    if (cp < 0x3400)
        return kNeutral;     // kana, bopomofo, enclosed and squared forms (㎡)
    if (cp < 0x4DC0)
        return kUnlikely;    // extension A
    if (cp < kFirstUnified)
        return kImpossible;
    if (cp <= kLastUnified)
        return ScoreHanzi(cp);
    if (cp < 0xAC00)
        return kImpossible;  // Yi and other scripts
    if (cp < 0xD7B0)
        return kNeutral;     // Hangul
    if (cp < 0xF900)
        return kImpossible;  // private use
    if (cp < 0xFB00)
        return kUnlikely;    // compatibility ideographs
    if (cp < 0xFE00)
        return kImpossible;
    if (cp < 0xFE70)
        return kNeutral;     // variation selectors, vertical and small forms
    if (cp < 0xFF01)
        return kImpossible;
    if (cp < 0xFF5F)
        return kLikely;      // full-width forms: ，（）：
    if (cp < 0xFFE0)
        return kUnlikely;    // half-width kana and Hangul
    if (cp < 0xFFF0)
        return kNeutral;     // full-width signs: ￥
    if (cp < 0x10000)
        return kImpossible;
    if (cp >= 0x1F000 && cp < 0x1FB00)
        return kNeutral;     // emoji
    if (cp >= 0x20000 && cp < 0x40000)
        return kRare;        // ideographs of extension B on
    return kImpossible;
}

// A two-byte GBK character by its rows: GB2312's cells have a trail from A1 on, GBK's additions
// one below it.
int ScoreGbkPair(unsigned lead, unsigned trail)
{
    const bool gb2312Cell = trail >= 0xA1;
    if (lead <= 0xA0)
        return kRare;  // GBK's added hanzi
    if (lead <= 0xA7) {
        if (!gb2312Cell)
            return kImpossible;  // user-defined
        return lead == 0xA1 || lead == 0xA3 ? kLikely : lead == 0xA2 ? kPossible : kNeutral;
    }
    if (lead <= 0xA9)
        return kNeutral;  // pinyin, bopomofo, box drawing, GBK's added signs
    if (lead <= 0xAF)
        return gb2312Cell ? kImpossible : kRare;  // user-defined; GBK's added hanzi
    if (lead <= 0xD7)
        return !gb2312Cell || (lead == 0xD7 && trail > 0xF9) ? kRare : kCommon;
    if (lead <= 0xF7)
        return gb2312Cell ? kPossible : kRare;
    return gb2312Cell ? kImpossible : kRare;
}

}  // namespace

std::int64_t ScoreUtf8Reading(std::string_view utf8)
{
    std::int64_t score = 0;
    char32_t previous = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            previous = static_cast<unsigned char>(utf8[pos++]);
            continue;
        }
        const char32_t cp = TakeCodePoint(utf8, pos);
        std::size_t after = pos;
        const char32_t next = after < utf8.size() ? TakeCodePoint(utf8, after) : 0;
        score += ScoreCodePoint(previous, cp, next);
        previous = cp;
    }
    return score;
}

std::int64_t ScoreGbkReading(std::string_view gbk)
{
    std::int64_t score = 0;
    for (std::size_t pos = 0; pos < gbk.size();) {
        const auto lead = static_cast<unsigned char>(gbk[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        if (!IsGbkLeadByte(lead) || pos + 1 >= gbk.size()) {
            score += kRare;  // the euro sign at 0x80
            ++pos;
            continue;
        }
        const auto trail = static_cast<unsigned char>(gbk[pos + 1]);
        if (trail >= '0' && trail <= '9') {
            pos += 4;  // a GB18030 four-byte character: what GBK lacks
            continue;
        }
        score += ScoreGbkPair(lead, trail);
        pos += 2;
    }
    return score;
}

}  // namespace platform::text
