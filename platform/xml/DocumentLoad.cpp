// Loading: the declaration decides the encoding, platform/text transcodes, pugixml parses, and
// the layout pugixml drops (blanks between top-level nodes, the declaration's spelling) is noted.
#include "platform/xml/Document.h"

#include "platform/fs/FileIo.h"

#include <algorithm>
#include <optional>

namespace platform::xml {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding pseudo-attribute of a leading `<?xml …?>`, with its offset; empty when absent.
struct DeclaredName {
    bool present = false;
    std::string_view name;
    std::size_t offset = 0;
};

DeclaredName FindDeclaredEncoding(std::string_view text)
{
    if (text.size() < 6 || text.substr(0, 5) != "<?xml" || !IsXmlSpace(text[5])) return {};
    const std::size_t end = text.find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view decl = text.substr(0, end);
    for (std::size_t at = decl.find("encoding"); at != std::string_view::npos; at = decl.find("encoding", at + 1)) {
        if (!IsXmlSpace(decl[at - 1])) continue;
        std::size_t i = at + 8;
        while (i < decl.size() && IsXmlSpace(decl[i])) ++i;
        if (i >= decl.size() || decl[i] != '=') continue;
        ++i;
        while (i < decl.size() && IsXmlSpace(decl[i])) ++i;
        if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) continue;
        const std::size_t close = decl.find(decl[i], i + 1);
        if (close == std::string_view::npos) return {};
        return {true, decl.substr(i + 1, close - i - 1), i + 1};
    }
    return {};
}

// Byte offset in the source of the character at `utf8Offset` in its UTF-8 transcoding:
// both hold the same characters, only their byte lengths differ.
std::size_t SourceOffset(std::string_view utf8, std::size_t utf8Offset, std::string_view source,
                         std::string_view encoding)
{
    if (platform::text::SameEncoding(encoding, "UTF-8")) return utf8Offset;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8Offset && i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++chars;
    std::size_t pos = 0;
    for (; chars > 0 && pos < source.size(); --chars) {
        if (!platform::text::IsGbkLeadByte(static_cast<unsigned char>(source[pos]))) {
            pos += 1;
        } else if (pos + 1 < source.size() && source[pos + 1] >= '0' && source[pos + 1] <= '9') {
            pos += 4;  // GB18030 four-byte form (GBK files hold it too): lead, digit, lead, digit
        } else {
            pos += 2;
        }
    }
    return std::min(pos, source.size());
}

LoadResult Failure(std::string message, std::size_t offset)
{
    LoadResult r;
    r.error = std::move(message);
    r.errorOffset = offset;
    return r;
}

// Start of the markup ("<") of a top-level node that pugixml placed at `nameOffset`.
std::size_t MarkupStart(std::string_view text, std::size_t nameOffset)
{
    std::size_t at = std::min(nameOffset, text.size());
    while (at > 0 && text[at] != '<') --at;
    return at;
}

Document::SourceLayout ReadLayout(const pugi::xml_document& dom, std::string_view text, bool bom)
{
    Document::SourceLayout layout;
    layout.bom = bom;
    const std::size_t newline = text.find('\n');
    layout.lineEnd = (newline != std::string_view::npos && newline > 0 && text[newline - 1] != '\r') ? "\n" : "\r\n";

    for (pugi::xml_node node : dom.children()) {
        const std::ptrdiff_t offset = node.offset_debug();
        if (offset < 0) continue;
        const std::size_t start = MarkupStart(text, static_cast<std::size_t>(offset));
        std::size_t blanks = start;
        while (blanks > 0 && IsXmlSpace(text[blanks - 1])) --blanks;
        layout.spaceBefore[node] = std::string(text.substr(blanks, start - blanks));

        if (node.type() == pugi::node_declaration) {
            const std::size_t end = text.find("?>", start);
            if (end != std::string_view::npos) layout.declarationText = std::string(text.substr(start, end + 2 - start));
            for (pugi::xml_attribute a : node.attributes()) layout.declarationAttributes.emplace_back(a.name(), a.value());
        }
    }
    std::size_t tail = text.size();
    while (tail > 0 && IsXmlSpace(text[tail - 1])) --tail;
    layout.spaceAfter = std::string(text.substr(tail));
    return layout;
}

// Everything pugixml can keep, and whitespace-only text, so that a saved file keeps its shape.
constexpr unsigned kParseOptions = pugi::parse_full | pugi::parse_ws_pcdata;

}  // namespace

LoadResult LoadText(std::string_view bytes)
{
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    const std::size_t skipped = bom ? kBom.size() : 0;
    const std::string_view body = bytes.substr(skipped);

    const DeclaredName declared = FindDeclaredEncoding(body);
    std::string encoding = "UTF-8";
    if (!bom && declared.present) {
        if (!platform::text::IsSupportedEncoding(declared.name))
            return Failure("unsupported encoding \"" + std::string(declared.name) + "\"", skipped + declared.offset);
        encoding = std::string(declared.name);
    }

    platform::text::Converted utf8 = platform::text::ToUtf8(body, encoding);
    if (!utf8.ok()) return Failure(utf8.error, skipped + utf8.errorOffset);

    auto document = std::make_unique<Document>();
    // Parsing in place overwrites the text, and the layout and error offsets need it as it was:
    // a UTF-8 source is that text; another one keeps a copy.
    const bool utf8Source = utf8.text.size() == body.size() && platform::text::SameEncoding(encoding, "UTF-8");
    const std::string unparsed = utf8Source ? std::string() : utf8.text;
    const std::string_view text = utf8Source ? body : std::string_view(unparsed);
    document->parsedText = std::move(utf8.text);
    // With the string's terminating null, as pugixml parses a copy it makes: an error at the end
    // of the text is placed after its last byte.
    const pugi::xml_parse_result parsed = document->dom.load_buffer_inplace(
        document->parsedText.data(), document->parsedText.size() + 1, kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        const auto at = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
        return Failure(parsed.description(), skipped + SourceOffset(text, at, body, encoding));
    }
    document->source = ReadLayout(document->dom, text, bom);

    LoadResult r;
    r.document = std::move(document);
    return r;
}

LoadResult LoadFile(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = platform::fs::ReadRegularFile(path);
    if (!bytes) return Failure("cannot read " + path.string(), 0);
    return LoadText(*bytes);
}

}  // namespace platform::xml
