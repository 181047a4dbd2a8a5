// Documents load by their declared encoding, read back as UTF-8, and an unchanged document
// saves back byte-equal; failures are values with the offset in the file's own bytes.
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"
#include "tests/support/StuckReads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace platform::xml;
using platform::text::Converted;

namespace {

std::string Encode(const std::string& utf8, const char* encoding)
{
    const Converted c = platform::text::FromUtf8(utf8, encoding);
    EXPECT_TRUE(c.ok()) << c.error;
    return c.text;
}

std::string Decode(const std::string& bytes, const char* encoding)
{
    const Converted c = platform::text::ToUtf8(bytes, encoding);
    EXPECT_TRUE(c.ok()) << c.error;
    return c.text;
}

// A cabinet template as the Windows tools write it: declaration, comment, Chinese names and
// attributes, tab indentation, CRLF. "乗" is GBK-only and its second byte is "\".
std::string TemplateText(std::string_view declaration, std::string_view eol)
{
    std::string text;
    for (std::string_view line : {std::string_view("<!-- 柜体模板 -->"), std::string_view("<模板 名称=\"地柜\" 宽度=\"600\">"),
                                  std::string_view("\t<Name 值=\"乗用门板\" 说明=\"A&amp;B\"/>"),
                                  std::string_view("\t<部件 名称=\"侧板\">"), std::string_view("\t\t<Name 值=\"第二\"/>"),
                                  std::string_view("\t\t<备注>左右各一</备注>"), std::string_view("\t</部件>"),
                                  std::string_view("</模板>")}) {
        text += line;
        text += eol;
    }
    return declaration.empty() ? text : std::string(declaration) + std::string(eol) + text;
}

LoadResult MustLoad(const std::string& bytes)
{
    LoadResult r = LoadText(bytes);
    EXPECT_TRUE(r.ok()) << r.error << " at " << r.errorOffset;
    return r;
}

// A folder of its own under the system temp folder, removed afterwards.
class TempFolder {
public:
    TempFolder()
        : path(std::filesystem::temp_directory_path() / ("platform_xml_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path path;
};

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(XmlDocument, LoadsByDeclaredEncodingAndSavesBackByteEqual)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;  // what the bytes are in
    };
    const Case cases[] = {
        {"GB2312 holding GBK, CRLF", Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GB2312\"?>", "\r\n"), "GBK"), "GBK"},
        {"gbk, single quotes, LF", Encode(TemplateText("<?xml version='1.0' encoding='gbk' standalone='yes' ?>", "\n"), "GBK"), "GBK"},
        {"GB18030", Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GB18030\"?>", "\r\n"), "GB18030"), "GB18030"},
        {"UTF-8 without declaration", TemplateText("", "\n"), "UTF-8"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + TemplateText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "\r\n"), "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = MustLoad(c.bytes);
        ASSERT_TRUE(loaded.ok());
        const Document& doc = *loaded.document;
        EXPECT_STREQ(doc.Root().name(), "模板");
        EXPECT_EQ(AttrText(doc.Root(), "名称"), "地柜");
        EXPECT_EQ(AttrText(doc.Root(), "高度", "720"), "720");
        const Selection name = SelectFirst(doc.dom, "//Name");
        EXPECT_EQ(AttrText(name.node, "值"), "乗用门板");
        EXPECT_EQ(AttrText(name.node, "说明"), "A&B");

        const Converted saved = SaveText(doc);
        ASSERT_TRUE(saved.ok()) << saved.error;
        EXPECT_EQ(saved.text, c.bytes);
    }
}

TEST(XmlDocument, FileRoundTripAndEditsStayInDeclaredEncoding)
{
    const TempFolder temp;
    const std::filesystem::path file = temp.path / "地柜.xml";
    const std::string original = Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GB2312\"?>", "\r\n"), "GBK");
    std::ofstream(file, std::ios::binary) << original;

    LoadResult loaded = LoadFile(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_TRUE(SaveFile(*loaded.document, file).ok());
    EXPECT_EQ(ReadBytes(file), original);

    Document& doc = *loaded.document;
    doc.Root().attribute("名称").set_value("吊柜乗");
    doc.Root().append_child("新部件").append_attribute("名称").set_value("顶板");
    ASSERT_TRUE(SaveFile(doc, file).ok());

    const std::string edited = ReadBytes(file);
    const std::string text = Decode(edited, "GBK");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<!-- 柜体模板 -->\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("<新部件 名称=\"顶板\"/>"), std::string::npos) << text;
    const LoadResult reloaded = LoadFile(file);
    ASSERT_TRUE(reloaded.ok()) << reloaded.error;
    EXPECT_EQ(AttrText(reloaded.document->Root(), "名称"), "吊柜乗");
}

TEST(XmlDocument, ExplicitEncodingRewritesOrAddsTheDeclaration)
{
    const LoadResult gbk = MustLoad(Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GB2312\"?>", "\n"), "GBK"));
    ASSERT_TRUE(gbk.ok());
    const Converted asUtf8 = SaveText(*gbk.document, "UTF-8");
    ASSERT_TRUE(asUtf8.ok()) << asUtf8.error;
    EXPECT_EQ(asUtf8.text, TemplateText("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "\n"));

    // "GBK" for a GB2312-declared file writes the same bytes, so the declaration stays as written.
    EXPECT_EQ(SaveText(*gbk.document, "gbk").text, SaveText(*gbk.document).text);

    const LoadResult plain = MustLoad(TemplateText("", "\n"));
    ASSERT_TRUE(plain.ok());
    const Converted asGbk = SaveText(*plain.document, "GBK");
    ASSERT_TRUE(asGbk.ok()) << asGbk.error;
    EXPECT_EQ(asGbk.text, Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GBK\"?>", "\n"), "GBK"));
    EXPECT_FALSE(SaveText(*plain.document, "Big5").ok());
}

TEST(XmlDocument, CreatedDocumentIsWrittenIndentedWithCrlf)
{
    auto doc = CreateDocument("GB2312");
    pugi::xml_node root = doc->dom.append_child("订单");
    root.append_child("板件").append_attribute("名称").set_value("侧板");
    root.append_child("板件").append_child(pugi::node_pcdata).set_value("18");

    const Converted saved = SaveText(*doc);
    ASSERT_TRUE(saved.ok()) << saved.error;
    EXPECT_EQ(saved.text, Encode("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<订单>\r\n\t<板件 名称=\"侧板\" />\r\n"
                                 "\t<板件>18</板件>\r\n</订单>\r\n",
                                 "GBK"));
    EXPECT_EQ(SaveText(*CreateDocument("")).text, "<?xml version=\"1.0\"?>\r\n");
}

TEST(XmlDocument, GbkKeepsEveryCharacterAndBytesThatAreNoTextFailTheSave)
{
    const TempFolder temp;
    const std::filesystem::path file = temp.path / "t.xml";
    const std::string original = Encode(TemplateText("<?xml version=\"1.0\" encoding=\"GBK\"?>", "\r\n"), "GBK");
    std::ofstream(file, std::ios::binary) << original;

    LoadResult loaded = LoadFile(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    loaded.document->Root().attribute("名称").set_value("地柜\xFF");
    const SaveResult failed = SaveFile(*loaded.document, file);
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error.find("UTF-8"), std::string::npos) << failed.error;
    EXPECT_EQ(ReadBytes(file), original);

    // A character GBK lacks is written as GB18030 and read back.
    loaded.document->Root().attribute("名称").set_value("地柜😀");
    ASSERT_TRUE(SaveFile(*loaded.document, file).ok());
    EXPECT_NE(ReadBytes(file).find("\xB5\xD8\xB9\xF1\x94\x39\xFC\x36"), std::string::npos);
    const LoadResult again = LoadFile(file);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_STREQ(again.document->Root().attribute("名称").value(), "地柜😀");
}

TEST(XmlDocument, BadInputIsAFailureValueWithItsFileOffset)
{
    const std::string gbkDecl = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
    const std::string mismatch = Encode(gbkDecl + "<模板 名称=\"地柜\"><a></模板>", "GBK");
    const std::string badByte = Encode(gbkDecl + "<模板 名称=\"", "GBK") + "\xFF\"/>";
    const std::string unknown = "<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><a/>";

    struct Case {
        const char* name;
        std::string bytes;
        std::size_t offset;
    };
    const Case cases[] = {
        // pugixml places a mismatch at the closing tag's name; the offset counts GBK bytes, not UTF-8 ones.
        {"tag mismatch after Chinese text", mismatch, mismatch.find("</") + 2},
        {"byte that is not GBK", badByte, badByte.find('\xFF')},
        {"unknown encoding", unknown, unknown.find("ISO")},
        {"empty encoding", "<?xml version=\"1.0\" encoding=''?><a/>", 30},
        {"invalid UTF-8 without declaration", "<a b=\"\xC3\"/>", 6},
        {"empty", "", 0},
        {"declaration only", "<?xml version=\"1.0\"?>\n", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult r = LoadText(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.errorOffset, c.offset) << r.error;
    }
    EXPECT_NE(LoadText(unknown).error.find("ISO-8859-5"), std::string::npos);

    const LoadResult missing = LoadFile(std::filesystem::temp_directory_path() / "没有这个文件.xml");
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error.empty());
}

TEST(XmlDocument, AFifoOrADeviceFailsToLoadAtOnce)
{
    const TempFolder temp;
    const tests::support::Fifo fifo(temp.path / "shape.xml");
    for (const std::filesystem::path& path : {fifo.Path(), std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        tests::support::ExpectRefused([&] { return LoadFile(path).ok(); }, fifo);
    }
}
