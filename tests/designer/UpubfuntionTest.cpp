// The shared helpers: key matching (plain, numbered, trimmed, first wins), splitting,
// flat replies, path and URL parts, files by mask (newest first, "." and ".." listed), PNG sizes,
// bilinear scaling (also to 1 pixel), Base64 of a file (a failure returns, never exits), reversed
// hex and the small number helpers.
#include "designer/Upubfuntion.h"

#include "tests/support/TempProgramFolder.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace designer {
namespace {

using tests::support::TempProgramFolder;

TEST(Upubfuntion, KeyValuesMatchPlainOrNumberedNamesTrimmed)
{
    // One lookup: the key asked for, the ampersand-separated text it is searched in, and the value
    // expected, where an empty value stands for not found.
    struct Case {
        const char* key;
        const char* text;
        const char* value;
    };
    // A numbered name is the key followed by a number: name1 matches name, but widths does not
    // match width. Hex counts as a number too, so w$1F matches w when no plain w exists. A value
    // ends at the next ampersand but keeps later equals signs, as the url row shows. A part
    // without an equals sign yields nothing.
    const Case cases[] = {
        {"name", "name1=roomobj&width1=300", "roomobj"},
        {"width", "widths=1&width=2", "2"},
        {"a", " a = 5 &b=6", "5"},
        {"c", "a=1", ""},
        {"url", "url=http://h/p?a=1&b=2", "http://h/p?a=1"},
        {"file", "file1=a.c3d&width1=600", "a.c3d"},
        // The plain pair wins over a numbered one before it.
        {"width", "width12=7&width=1", "1"},
        {"name", "name1=a&name=b", "b"},
        {"w", "w$1F=hex&w=2", "2"},
        {"w", "w$1F=hex&x=2", "hex"},
        {"key", "=x&key", ""},
    };
    for (const Case& c : cases) {
        // The rows share one expectation, so the trace is what tells which text failed.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetKeyValue(c.key, c.text), c.value);
    }
}

TEST(Upubfuntion, LineListsFindSetAndCutAtTheirFirstAmpersand)
{
    StringList ini = {"SoftDevice=1", "WallHeight = 2800", "qvpword=a&b"};
    EXPECT_EQ(GetListKeyValue("WallHeight", ini), "2800");
    EXPECT_EQ(GetListKeyValue("qvpword", ini), "a");
    // This search looks for a substring anywhere in the line, not for a key, and returns a
    // zero-based index or -1.
    EXPECT_EQ(FindLineContaining("Height", ini), 1);
    EXPECT_EQ(FindLineContaining("none", ini), -1);
    // An existing key is rewritten in its place, while a missing one is appended at the end. The
    // other lines stay as they were, including the spaces round WallHeight's equals sign and the
    // part of qvpword after the ampersand that a lookup drops.
    SetListKeyValue("SoftDevice", "0", ini);
    SetListKeyValue("WallThick", "240", ini);
    EXPECT_EQ(ini, (StringList{"SoftDevice=0", "WallHeight = 2800", "qvpword=a&b", "WallThick=240"}));

    // The number between "name" and the equals sign is the index. No number, or no such name,
    // gives -1, but a suffix that is not a number throws, so callers with foreign text must expect
    // both.
    EXPECT_EQ(GetRecordIndex("name12=x"), 12);
    EXPECT_EQ(GetRecordIndex("name=x"), -1);
    EXPECT_EQ(GetRecordIndex("none"), -1);
    EXPECT_THROW((void)GetRecordIndex("nameXY=x"), EConvertError);
}

TEST(Upubfuntion, Split)
{
    // Empty parts at the start and in the middle are kept, but a separator at the end adds no
    // empty part, so "a&&b&" gives three parts and not four. The separator may be several
    // characters long and is matched whole.
    EXPECT_EQ(SplitText("a&&b&", "&"), (StringList{"a", "", "b"}));
    EXPECT_EQ(SplitText("", "&"), StringList{});
    EXPECT_EQ(SplitText("&a", "&"), (StringList{"", "a"}));
    EXPECT_EQ(SplitText("p|||s|||", "|||"), (StringList{"p", "s"}));
    StringList appended = {"x"};
    // This overload adds to the list it is given and does not clear it first.
    SplitText("y!z", "!", appended);
    EXPECT_EQ(appended, (StringList{"x", "y", "z"}));
}

TEST(Upubfuntion, FlatRepliesGiveTheFirstQuotedKeysValueCutAtColons)
{
    EXPECT_EQ(GetJsonField("code", R"({"code":"0","msg":"ok"})"), "0");
    EXPECT_EQ(GetJsonField("customerId", R"({"result":"ok","customerId":"88"})"), "88");
    // The cut applies inside the quoted value as well: a time loses its minutes, and a URL shrinks
    // to its scheme.
    EXPECT_EQ(GetJsonField("customerId", R"({"customerId":"12:30"})"), "12");
    EXPECT_EQ(GetJsonField("url", R"({"url":"http://x"})"), "http");
    EXPECT_EQ(GetJsonField("name", R"({"name":"a b"})"), "a b");
    EXPECT_EQ(GetJsonField("none", R"({"a":"1"})"), "");
}

TEST(Upubfuntion, PathAndUrlParts)
{
    // Two dots in the name separate the rules: the title ends at the first dot, the extension
    // starts after the last one.
    const std::string path = "C:\\lib\\maps\\wood\\oak.x.jpg";
    EXPECT_EQ(GetPathFileName(path), "oak.x.jpg");
    EXPECT_EQ(GetFileTitle(path), "oak");
    EXPECT_EQ(GetFileExtText(path), "jpg");
    // Without a dot the whole name comes back, not an empty text.
    EXPECT_EQ(GetFileExtText("noext"), "noext");
    EXPECT_EQ(GetParentPath(path), "C:\\lib\\maps\\wood");
    EXPECT_EQ(GetLastFolderName(path), "wood");
    EXPECT_EQ(GetGrandparentFolder(path), "maps");
    // The folder name is taken between two backslashes, so a path with a single one has none.
    EXPECT_EQ(GetLastFolderName("a\\b"), "");
    EXPECT_EQ(GetFileTitle(""), "");
    EXPECT_EQ(GetFileTitle("\\\\"), "");
    EXPECT_EQ(GetUrlFileName("http://h/a/b.zip?id=3"), "b.zip?id=3");
    EXPECT_EQ(GetUrlFileName("http://h/a/b.zip"), "b.zip");
}

TEST(Upubfuntion, FilesByMaskNewestFirstWithDotEntries)
{
    TempProgramFolder folder;
    const auto old = folder.WriteBytes("\\f\\old.c3d", "1");
    folder.WriteBytes("\\f\\new.c3d", "1234567890");
    folder.WriteBytes("\\f\\note.txt", "");
    // Both files may be written within one tick of the file system's clock; moving one back an
    // hour makes the order certain.
    std::filesystem::last_write_time(old, std::filesystem::last_write_time(old) - std::chrono::hours(1));
    const std::string f = platform::fs::ProgramPath("\\f");

    EXPECT_EQ(ListFilesByMask(f, "*.c3d"), (StringList{f + "\\new.c3d", f + "\\old.c3d"}));
    EXPECT_EQ(FindFirstFileMatching(f, "*.c3d"), f + "\\new.c3d");
    const StringList all = ListFilesByMask(f, "*.*");
    // Three files and the two dot entries.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_NE(std::find(all.begin(), all.end(), f + "\\.."), all.end());

    // The result is the size plus one, which tells an empty file (1) from a missing one (0); the
    // ten bytes of new.c3d give 11.
    EXPECT_EQ(FileLength(f + "\\missing"), 0u);
    EXPECT_EQ(FileLength(f + "\\note.txt"), 1u);
    EXPECT_EQ(FileLength(f + "\\new.c3d"), 11u);

    folder.MakeFolder("\\g");
    // Zero means that no copy failed; like the rename below, the result counts failures.
    EXPECT_EQ(CopyFilesByMask(f, "*.c3d", platform::fs::ProgramPath("\\g")), 0);
    folder.WriteBytes("\\g\\x.c3d", "x");
    // One of three renames succeeds: the others would replace the first one's file.
    EXPECT_EQ(RenameFilesExt(platform::fs::ProgramPath("\\g"), "*.c3d", "P100"), 2);
    EXPECT_GT(FileLength(platform::fs::ProgramPath("\\g\\P100.c3d")), 1u);

    EXPECT_GE(DeleteFilesByMask(f, "*.*"), 2);
    EXPECT_EQ(ListFilesByMask(f, "*.c3d"), StringList{});
}

TEST(Upubfuntion, PngSizesComeFromTheHeaderOnly)
{
    TempProgramFolder folder;
    QImage(7, 3, QImage::Format_RGB32).save(QString::fromStdString(folder.OnDisk("\\a.png").string()), "PNG");
    QImage(7, 3, QImage::Format_RGB32).save(QString::fromStdString(folder.OnDisk("\\a.jpg").string()), "JPG");
    EXPECT_EQ(GetPngSize(platform::fs::ProgramPath("\\a.png")), std::make_pair(7, 3));
    EXPECT_EQ(GetPngSize(platform::fs::ProgramPath("\\a.jpg")), std::make_pair(0, 0));
    EXPECT_EQ(GetPngSize(platform::fs::ProgramPath("\\none.png")), std::make_pair(0, 0));
}

TEST(Upubfuntion, BilinearScalingRoundsAndOnePixelTakesTheNearest)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 255));
    source.setPixel(1, 0, qRgba(200, 100, 10, 255));
    // Target column x reads source position x * (2 - 1) / (5 - 1). Column 2 falls at 0.5, halfway
    // between the two pixels, hence (100, 50, 5); columns 0 and 4 hit the source pixels exactly.
    const QImage wide = ResizeBitmap(source, 5, 2);
    EXPECT_EQ(wide.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(wide.pixel(2, 1), qRgba(100, 50, 5, 255));
    EXPECT_EQ(wide.pixel(4, 0), qRgba(200, 100, 10, 255));
    EXPECT_EQ(ResizeBitmap(source, 2, 1), source);

    // With one target pixel on an axis, the divisor of that scale, size minus one, would be zero.
    for (const QSize size : {QSize(1, 4), QSize(3, 1), QSize(1, 1)}) {
        SCOPED_TRACE(size.width() * 10 + size.height());
        const QImage thin = ResizeBitmap(source, size.width(), size.height());
        ASSERT_EQ(thin.size(), size);
        // For width 1 this is column 0, which takes the right source pixel, not the left.
        EXPECT_EQ(thin.pixel(size.width() - 1, 0), source.pixel(1, 0));
    }
}

TEST(Upubfuntion, Base64OfAFileReturnsOneOnFailure)
{
    TempProgramFolder folder;
    // The length is given because the data starts with a zero byte, and the literal is split
    // because "ab" would otherwise be read as more digits of the hex escape.
    folder.WriteBytes("\\a.bin", std::string("\x00\xFF" "ab", 4));
    EXPECT_EQ(Base64EncodeFile(platform::fs::ProgramPath("\\a.bin"), platform::fs::ProgramPath("\\a.txt")), 0);
    EXPECT_EQ(FileLength(platform::fs::ProgramPath("\\a.txt")), 9u);  // "AP9hYg==" and one
    EXPECT_EQ(Base64EncodeFile(platform::fs::ProgramPath("\\none"), platform::fs::ProgramPath("\\b.txt")), 1);
    EXPECT_EQ(Base64EncodeFile(platform::fs::ProgramPath("\\a.bin"), platform::fs::ProgramPath("\\no\\b.txt")), 1);
    std::string out;
    EXPECT_EQ(EncodeBase64Buffer("abcd", out), 8u);
    EXPECT_EQ(out, "YWJjZA==");
}

TEST(Upubfuntion, ReversedHexAndNumbers)
{
    EXPECT_EQ(DecodeReversedHex("79684"), "Hi");  // "48697" read in pairs; the last digit is ignored
    // No reversal here: 41 is "A", the pair 00 leaves nothing in the text and the odd last digit
    // is dropped.
    EXPECT_EQ(HexPairsToText("41004"), "A");
    EXPECT_THROW((void)HexPairsToText("zz"), EConvertError);

    // Each half falls back to 600 by itself when it is missing or not a number.
    EXPECT_EQ(ParseSizePair("800*600"), std::make_pair(800, 600));
    EXPECT_EQ(ParseSizePair("1024"), std::make_pair(1024, 600));
    EXPECT_EQ(ParseSizePair(""), std::make_pair(600, 600));
    EXPECT_EQ(ParseSizePair("a*5"), std::make_pair(600, 5));
    // The result lists positions, not values: 0 is at 3, 1 at 1, and the two fives keep their
    // original order, 0 before 2.
    EXPECT_EQ(SortedIndices({5, 1, 5, 0}), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_EQ(IndexOfInt({4, 2, 2}, 2), 1);
    EXPECT_EQ(IndexOfInt({4}, 9), -1);
    EXPECT_EQ(AbsInt(-7), 7);

    int value = 0;
    // Leading spaces, a sign and both hex prefixes are accepted; trailing spaces, a prefix without
    // digits and values too large for an int are not.
    for (const char* good : {"12", " -3", "$1F", "0x1f", "+4"})
        EXPECT_TRUE(TryStrToInt(good, value)) << good;
    for (const char* bad : {"", "1 ", "x", "99999999999", "0x", "1.5"})
        EXPECT_FALSE(TryStrToInt(bad, value)) << bad;
}

// A text file from elsewhere that is GBK with a line in UTF-8 reads as GBK, that line garbled
// ("客厅" as "瀹㈠巺"); lines only carried through (a report template filled and written again)
// keep their bytes all the same.
TEST(Upubfuntion, TextLinesCarriedThroughKeepTheBytesOfAMixedFile)
{
    TempProgramFolder folder;
    // The six UTF-8 bytes of the second line also form three valid two-byte GBK characters, so
    // reading garbles them without losing any, and writing them back as GBK restores the same
    // bytes.
    const std::string bytes = platform::text::Utf8ToGbk("<title>报价单</title>\r\n").text + "<p>客厅</p>\r\n";
    const std::string from = folder.WriteBytes("\\report\\index.htm", bytes).string();
    const StringList lines = ReadTextLines(from);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "<p>瀹㈠巺</p>");
    const std::string to = folder.OnDisk("\\report\\report.htm").string();
    ASSERT_TRUE(WriteTextLines(to, {lines[0], lines[1]}));
    EXPECT_EQ(platform::fs::ReadFile(to), bytes);
}

}  // namespace
}  // namespace designer
