// GBK conversions are strict and report where they fail; every GBK character keeps its GBK bytes
// and every other character is kept as GB18030; truncation never splits a character, including
// GBK characters whose trail byte is "\" (0x5C) and GB18030 four-byte characters.
#include "platform/text/Encoding.h"
#include "platform/text/EncodingGuess.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform::text;

namespace {

// "乗" is a GBK-extension character (not in GB2312) whose trail byte is 0x5C.
constexpr const char* kJou = "乗";
constexpr const char* kJouGbk = "\x81\x5C";

std::string Gbk(const std::string& utf8)
{
    const Converted c = Utf8ToGbk(utf8);
    EXPECT_TRUE(c.ok()) << c.error;
    return c.text;
}

// A record of GBK that is no UTF-8 ("中" is D6 D0): a text that holds it is GBK as a whole.
const std::string kGbkOnly = Gbk("rname=中") + "&";

}  // namespace

TEST(Encoding, GbkRoundTripsIncludingBackslashTrailAndEuro)
{
    EXPECT_EQ(Gbk(kJou), kJouGbk);
    EXPECT_EQ(Gbk("€"), "\x80");  // code page 936 keeps the euro sign at 0x80
    for (const std::string text : {"", "plain ASCII \\ path", "中文名称", "乗\\乗", "a乗b€中"}) {
        SCOPED_TRACE(text);
        const Converted back = GbkToUtf8(Gbk(text));
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.text, text);
    }
}

TEST(Encoding, GbkCharactersKeepTheirBytesAndOthersAreKept)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Az09 \\~", "Az09 \\~"},
        {"中文地面", "\xD6\xD0\xCE\xC4\xB5\xD8\xC3\xE6"},
        {"乗兀", "\x81\x5C\xD8\xA3"},
        {"‵–﹏—·…", "\xA8\x46\xA8\x43\xA9\x6E\xA1\xAA\xA1\xA4\xA1\xAD"},  // GBK-only punctuation first
        {"€", "\x80"},
        // Outside GBK: the GB18030 bytes.
        {"😀", "\x94\x39\xFC\x36"},
        {"客厅한", "\xBF\xCD\xCC\xFC\x83\x36\x84\x33"},
        {"\xEE\x80\x80", "\xAA\xA1"},  // the first user-defined character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Gbk(c.utf8), c.bytes);
        const Converted back = GbkToUtf8(c.bytes);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.text, c.utf8);
        EXPECT_EQ(Utf8ToGbkTruncated(c.utf8, 100), c.bytes);
    }
    // Both names of the files' GBK are the same conversion.
    EXPECT_EQ(FromUtf8("房间😀", "GB2312").text, Gbk("房间😀"));
    EXPECT_EQ(ToUtf8(Gbk("房间😀"), "GBK").text, "房间😀");
}

TEST(Encoding, PureGbkRefusesAndNamesWhatGbkLacks)
{
    const Converted refused = Utf8ToPureGbk("客厅😀");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.errorOffset, 6u);
    EXPECT_EQ(refused.character, "😀");
    EXPECT_NE(refused.error.find("U+1F600"), std::string::npos) << refused.error;
    const Converted fine = Utf8ToPureGbk("客厅€");
    ASSERT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.text, Gbk("客厅€"));
    EXPECT_EQ(Utf8ToPureGbkReplacing("中😀한\xFF文"), Gbk("中") + "???" + Gbk("文"));
}

TEST(Encoding, Utf8WithChineseIsReadAsUtf8AndAnythingElseAsGbk)
{
    // The UTF-8 bytes of "地面" are also valid GBK ("鍦伴潰").
    ASSERT_EQ(GbkToUtf8("地面").text, "鍦伴潰");
    struct Case {
        std::string bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"roomobj_1&rname=地面!", "roomobj_1&rname=地面!"},
        {"rname=😀한", "rname=😀한"},
        // The two-byte symbols that UTF-8 designs carry beside their Chinese names.
        {"name=地砖&size=600×600!", "name=地砖&size=600×600!"},
        {"rname=客厅&area=18.5m²&rot=45°!", "rname=客厅&area=18.5m²&rot=45°!"},
        {"name=Φ50管·卫生间!", "name=Φ50管·卫生间!"},
        {Gbk("rname=地面😀"), "rname=地面😀"},
        {Gbk("中"), "中"},  // D6 D0: not UTF-8
        {Gbk("name=墙1&rot=45°!"), "name=墙1&rot=45°!"},
        {"ascii only", "ascii only"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Converted read = GbkOrUtf8ToUtf8(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.text, c.utf8);
    }
    EXPECT_FALSE(GbkOrUtf8ToUtf8("\xFF").ok());
}

// A GBK character whose two bytes are also a UTF-8 sequence (lead C2..DF, trail 80..BF: "墙" is
// C7 BD, U+01FD) is read as GBK, also alone among ASCII, where nothing else tells the two apart.
TEST(Encoding, AGbkPairThatIsValidUtf8IsReadAsGbk)
{
    int pairs = 0;
    std::vector<std::string> misread;
    for (int lead = 0xC2; lead <= 0xDF; ++lead) {
        for (int trail = 0x80; trail <= 0xBF; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            ASSERT_TRUE(GbkToUtf8(pair).ok()) << lead << " " << trail;
            // The last among GBK that is no UTF-8, where the pair is judged on its own.
            for (const std::string& bytes : {pair, "name=" + pair + "1&nodetype=3!", pair + pair, kGbkOnly + pair}) {
                const Converted read = GbkOrUtf8ToUtf8(bytes);
                if (!read.ok() || Gbk(read.text) != bytes || read.otherEncodingAt)
                    misread.push_back(bytes + " as " + read.text);
            }
            ++pairs;
        }
    }
    EXPECT_EQ(pairs, 30 * 64);
    EXPECT_TRUE(misread.empty()) << misread.size() << " misread, the first: " << misread.front();
}

// Three GBK hanzi can be one UTF-8 sequence and a half ("楠板床", E9AA B0E5 B4B2, is UTF-8 "骰崲"),
// two can be one four-byte sequence ("皓安", F0A9 B0B2): every hanzi in each place of such a run,
// alone and among a record's ASCII, reads as GBK.
TEST(Encoding, GbkHanziThatAreAlsoUtf8ReadAsGbk)
{
    struct Place {
        std::string before;
        int firstRow, lastRow, firstCell, lastCell;
        std::string after;
    };
    const Place places[] = {
        {"", 0xE0, 0xEF, 0xA1, 0xBF, Gbk("板床")},   // a level-2 hanzi leads the UTF-8 sequence
        {Gbk("楠"), 0xB0, 0xBF, 0xE0, 0xEF, Gbk("床")},  // a level-1 hanzi whose trail leads the next
        {Gbk("楠板"), 0xB0, 0xBF, 0xA1, 0xBF, ""},
        {"", 0xF0, 0xF3, 0xA1, 0xBF, Gbk("安")},      // a four-byte sequence
        {Gbk("皓"), 0xB0, 0xBF, 0xA1, 0xBF, ""},
    };
    ASSERT_EQ(GbkToUtf8("\xE9\xAA\xB0\xE5\xB4\xB2").text, "楠板床");
    ASSERT_EQ(GbkToUtf8("\xF0\xA9\xB0\xB2").text, "皓安");
    int alsoUtf8 = 0;
    std::vector<std::string> misread;
    for (const Place& place : places) {
        for (int row = place.firstRow; row <= place.lastRow; ++row) {
            for (int cell = place.firstCell; cell <= place.lastCell; ++cell) {
                const std::string run = place.before + std::string{static_cast<char>(row), static_cast<char>(cell)} + place.after;
                for (const std::string& bytes :
                     {run, "name=" + run + "&nodetype=3!name=" + run + "1!", kGbkOnly + run}) {
                    alsoUtf8 += ToUtf8(bytes, "UTF-8").ok() ? 1 : 0;
                    const Converted read = GbkOrUtf8ToUtf8(bytes);
                    if (!read.ok() || Gbk(read.text) != bytes || read.otherEncodingAt)
                        misread.push_back(GbkToUtf8(bytes).text + " as " + read.text);
                }
            }
        }
    }
    EXPECT_GT(alsoUtf8, 1000);
    EXPECT_TRUE(misread.empty()) << misread.size() << " misread, the first: " << misread.front();
}

// UTF-8 without a character past U+07FF: Latin names and the signs of sizes and angles, beside
// ASCII letters or digits as such texts have them, and any UTF-8 text after a byte order mark,
// which is dropped.
TEST(Encoding, LatinUtf8AndTextsWithAByteOrderMarkReadAsUtf8)
{
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"name=Café&nodetype=3!", "name=Café&nodetype=3!"},
        {"name=Müller!name=Señor!", "name=Müller!name=Señor!"},
        {"Ñandú", "Ñandú"},
        {"rname=Łódź", "rname=Łódź"},
        {"name=tile&size=600×600&rot=45°!", "name=tile&size=600×600&rot=45°!"},
        {"area=18.5m²&vol=2m³", "area=18.5m²&vol=2m³"},
        {mark + "name=Café", "name=Café"},
        {mark + "roomobj_1&rname=地面!", "roomobj_1&rname=地面!"},
        {mark + "\xC7\xBD", "ǽ"},
        {mark + "plain", "plain"},
        {mark, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Converted read = GbkOrUtf8ToUtf8(c.bytes);
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.text, c.utf8);
    }
}

// A text that is neither is damaged where the reading that got further stops: UTF-8 after a byte
// order mark, else whichever of the two it is.
TEST(Encoding, ADamagedForeignTextIsToldWhereItsReadingStops)
{
    const struct {
        std::string bytes;
        std::size_t offset;
    } cases[] = {
        {"rname=地&x=1\xFF", 13},  // as GBK it stops at "地"'s last byte, before "&"
        {Gbk("rname=床头柜&x=1") + "\xFF", 16},
        {"\xEF\xBB\xBF" + Gbk("中"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const Converted read = GbkOrUtf8ToUtf8(c.bytes);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.errorOffset, c.offset);
    }
}

// A GBK text with a stretch in UTF-8 (a line another editor wrote into it), or the reverse, reads
// garbled ("客厅" in UTF-8 is "瀹㈠巺" in GBK): it is marked where the first stretch that reads as
// UTF-8 begins. A text in one encoding is not marked, nor one that cannot be read, which is told
// where its reading stops.
TEST(Encoding, AMixedTextIsMarkedWhereItsUtf8Begins)
{
    const std::string gbkLine = Gbk("name=地面#1&rname=卧室!\r\n");
    const struct {
        std::string bytes;
        bool read;
        std::optional<std::size_t> otherAt;
    } cases[] = {
        {gbkLine + "name=客厅#2&x=1!\r\n" + gbkLine, true, gbkLine.size() + 5},
        {gbkLine + "rname=客厅厅!\r\n", false, std::nullopt},  // an odd byte before "!"
        {"rname=客厅!\r\n" + gbkLine, true, 6},
        {gbkLine + "name=Café!", true, gbkLine.size() + 5},
        {gbkLine + Gbk("name=Café&size=600×600!"), true, std::nullopt},
        {gbkLine + "\xFF", false, std::nullopt},
        {"rname=客厅!\r\nname=Café!", true, std::nullopt},
        {gbkLine, true, std::nullopt},
    };
    ASSERT_EQ(GbkToUtf8("客厅").text, "瀹㈠巺");
    for (const auto& c : cases) {
        SCOPED_TRACE(GbkToUtf8(c.bytes).text);
        const Converted read = GbkOrUtf8ToUtf8(c.bytes);
        EXPECT_EQ(read.ok(), c.read) << read.error;
        EXPECT_EQ(read.otherEncodingAt, c.otherAt);
    }
}

TEST(Encoding, NamedEncodingsFollowXmlNames)
{
    // Files labelled GB2312 are read and written as GBK, so GBK-only characters survive.
    const Converted fromGb2312 = ToUtf8(kJouGbk, "gb2312");
    ASSERT_TRUE(fromGb2312.ok()) << fromGb2312.error;
    EXPECT_EQ(fromGb2312.text, kJou);
    const Converted toGb2312 = FromUtf8(kJou, "GB2312");
    ASSERT_TRUE(toGb2312.ok()) << toGb2312.error;
    EXPECT_EQ(toGb2312.text, kJouGbk);

    // GB18030 holds every character, GBK does not.
    const std::string emoji = "图😀";
    const Converted gb18030 = FromUtf8(emoji, "GB18030");
    ASSERT_TRUE(gb18030.ok()) << gb18030.error;
    EXPECT_EQ(ToUtf8(gb18030.text, "gb18030").text, emoji);

    EXPECT_EQ(ToUtf8("中", "utf-8").text, "中");
    EXPECT_FALSE(ToUtf8("abc", "ISO-8859-1").ok());
    EXPECT_FALSE(FromUtf8("abc", "Big5").ok());
    EXPECT_TRUE(IsSupportedEncoding("Gbk"));
    EXPECT_FALSE(IsSupportedEncoding("UTF-16"));
}

TEST(Encoding, InvalidGbkIsAnErrorAtItsOffset)
{
    struct Case {
        std::string bytes;
        std::size_t offset;
    };
    const Case cases[] = {
        {"ab\xFF", 2},            // 0xFF is never a GBK byte
        {"a\x81\x20z", 1},        // a lead byte needs a trail of 0x40..0xFE
        {"\xD6\xD0\xD6", 2},      // "中" then a lead byte cut off at the end
        {"\xD6\xD0" "ok\x81", 4},
        {"a\x94\x39\xFC", 1},    // a four-byte character cut off at the end
        {"a\x94\x39\x20\x36", 1},  // a four-byte form with a bad third byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const Converted r = GbkToUtf8(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorOffset, c.offset);
    }
}

TEST(Encoding, BadUtf8IsAnErrorAtItsOffset)
{
    struct Case {
        std::string utf8;
        std::size_t offset;
        std::string inMessage;
    };
    const Case cases[] = {
        {"中\xC3", 3, "UTF-8"},          // cut-off sequence
        {"x\xC0\xAF", 1, "UTF-8"},       // overlong "/"
        {"\xED\xA0\x80", 0, "UTF-8"},    // encoded surrogate
        {"a\x80", 1, "UTF-8"},           // stray continuation byte
        // Past the bytes checked a word at a time: ASCII, then a character, inside one word.
        {"abcdefg\xC3xyzxyzxyz", 7, "UTF-8"},
        {std::string(37, 'a') + "中bc\x80" "defghijk", 42, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const Converted r = Utf8ToGbk(c.utf8);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorOffset, c.offset);
        EXPECT_NE(r.error.find(c.inMessage), std::string::npos) << r.error;
    }
}

TEST(Encoding, TruncateGbkKeepsLeadAndTrailTogether)
{
    const std::string gbk = Gbk("a乗b中");  // 61 | 81 5C | 62 | D6 D0
    ASSERT_EQ(gbk, "a\x81\x5C" "b\xD6\xD0");
    const std::size_t expected[] = {0, 1, 1, 3, 4, 4, 6, 6};
    for (std::size_t max = 0; max < std::size(expected); ++max) {
        SCOPED_TRACE(max);
        EXPECT_EQ(TruncateGbk(gbk, max), gbk.substr(0, expected[max]));
    }
    // A "\" right after a lead byte is a trail byte, not a character of its own.
    EXPECT_EQ(TruncateGbk("\x81\x5C\x81\x5C", 3), "\x81\x5C");
    // A four-byte character goes whole or not at all.
    const std::string emoji = Gbk("a😀b");
    for (std::size_t max = 1; max < 5; ++max)
        EXPECT_EQ(TruncateGbk(emoji, max), "a");
    EXPECT_EQ(TruncateGbk(emoji, 5), emoji.substr(0, 5));
}

TEST(Encoding, Utf8ToGbkTruncatedKeepsCharactersAndCuts)
{
    const std::string zhong = Gbk("中");
    const std::string smile = Gbk("😀");
    const std::string wen = Gbk("文");
    EXPECT_EQ(Utf8ToGbkTruncated("中😀文", 100), zhong + smile + wen);
    EXPECT_EQ(Utf8ToGbkTruncated("中😀文", 6), zhong + smile);
    EXPECT_EQ(Utf8ToGbkTruncated("中😀文", 5), zhong);
    EXPECT_EQ(Utf8ToGbkTruncated("中😀文", 1), "");
    EXPECT_EQ(Utf8ToGbkTruncated("a\xFF" "b", 10), "a?b");
    EXPECT_EQ(Utf8ToGbkTruncated("乗乗", 3), kJouGbk);
    // A long text is cut the same way.
    std::string longText;
    for (int i = 0; i < 1000; ++i)
        longText += "😀a";
    EXPECT_EQ(Utf8ToGbkTruncated(longText, 9), smile + "a" + smile);
}

TEST(Encoding, TruncateUtf8KeepsWholeCharacters)
{
    const std::string text = "a中b";  // 61 | E4 B8 AD | 62
    const std::size_t expected[] = {0, 1, 1, 1, 4, 5, 5};
    for (std::size_t max = 0; max < std::size(expected); ++max) {
        SCOPED_TRACE(max);
        EXPECT_EQ(TruncateUtf8(text, max), text.substr(0, expected[max]));
    }
}

// Each character that GBK lacks stops the GBK converter: a text of 40,000 of them is converted
// in as many runs, and its output must not be made ready again for every run.
TEST(Encoding, ConversionWorkIsLinearInTheText)
{
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += i % 2 == 0 ? "한" : "😀";
    const std::string gbk = Gbk(text);
    struct Case {
        const char* name;
        std::string input;
        std::function<std::string(const std::string&)> convert;
        std::size_t outputBytes;
    };
    const Case cases[] = {
        {"Utf8ToGbk", text, [](const std::string& t) { return Utf8ToGbk(t).text; }, 160000},
        {"GbkToUtf8", gbk, [](const std::string& t) { return GbkToUtf8(t).text; }, text.size()},
        {"GbkOrUtf8ToUtf8", gbk, [](const std::string& t) { return GbkOrUtf8ToUtf8(t).text; }, text.size()},
        {"Utf8ToGbkTruncated", text, [](const std::string& t) { return Utf8ToGbkTruncated(t, 1u << 20); }, 160000},
        {"Utf8ToPureGbkReplacing", text, [](const std::string& t) { return Utf8ToPureGbkReplacing(t); }, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = OutputBytesPrepared();
        EXPECT_EQ(c.convert(c.input).size(), c.outputBytes);
        EXPECT_LE(OutputBytesPrepared() - before, 4 * c.input.size());
    }
}
