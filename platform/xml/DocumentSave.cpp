// Saving: pugixml writes the nodes in UTF-8, the layout noted at load goes back around them,
// and platform/text transcodes the result to the document's encoding.
#include "platform/xml/Document.h"

#include "platform/fs/FileIo.h"

#include <algorithm>

namespace platform::xml {
namespace {

using platform::text::Converted;
using platform::text::SameEncoding;

class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out(out) {}
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }

private:
    std::string& out;
};

// pugixml writes "\n"; a text read with "\r\n" had those turned into "\n" by the parser,
// and literal line breaks inside attribute values are written as "&#10;", so every "\n"
// here is a line end of the text.
void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd)
{
    for (char c : text) {
        if (c == '\n') out += lineEnd;
        else out += c;
    }
}

std::vector<std::pair<std::string, std::string>> AttributesOf(pugi::xml_node node)
{
    std::vector<std::pair<std::string, std::string>> list;
    for (pugi::xml_attribute a : node.attributes()) list.emplace_back(a.name(), a.value());
    return list;
}

// `<?xml version="1.0" encoding="…"?>` from the attributes, with the encoding replaced
// (or added after the version) when `encoding` is given.
std::string ComposeDeclaration(std::vector<std::pair<std::string, std::string>> attributes, std::string_view encoding)
{
    if (!encoding.empty()) {
        auto it = std::find_if(attributes.begin(), attributes.end(), [](const auto& a) { return a.first == "encoding"; });
        if (it != attributes.end()) {
            it->second = std::string(encoding);
        } else {
            auto version = std::find_if(attributes.begin(), attributes.end(), [](const auto& a) { return a.first == "version"; });
            const auto at = version == attributes.end() ? attributes.begin() : version + 1;
            attributes.insert(at, {"encoding", std::string(encoding)});
        }
        if (std::none_of(attributes.begin(), attributes.end(), [](const auto& a) { return a.first == "version"; }))
            attributes.insert(attributes.begin(), {"version", "1.0"});
    }
    std::string text = "<?xml";
    for (const auto& [name, value] : attributes) text += " " + name + "=\"" + value + "\"";
    return text + "?>";
}

std::string DeclarationText(const Document& document, pugi::xml_node declaration, std::string_view newEncoding)
{
    const auto& source = document.source;
    if (newEncoding.empty() && source && !source->declarationText.empty() &&
        source->declarationAttributes == AttributesOf(declaration))
        return source->declarationText;
    return ComposeDeclaration(AttributesOf(declaration), newEncoding);
}

// The whole document in UTF-8, in the layout it was read with or, when created, indented.
std::string Serialise(const Document& document, std::string_view newEncoding, bool needDeclaration)
{
    const auto& source = document.source;
    const std::string lineEnd = source ? source->lineEnd : "\r\n";
    std::string out;
    if (needDeclaration) out += ComposeDeclaration({}, newEncoding) + lineEnd;

    bool first = !needDeclaration;
    for (pugi::xml_node node : document.dom.children()) {
        if (source) {
            const auto space = source->spaceBefore.find(node);
            if (space != source->spaceBefore.end()) out += space->second;
            else if (!first) out += lineEnd;
        }
        if (node.type() == pugi::node_declaration) {
            out += DeclarationText(document, node, newEncoding);
            if (!source) out += lineEnd;
        } else {
            std::string text;
            StringWriter writer(text);
            node.print(writer, "\t", source ? pugi::format_raw : pugi::format_indent, pugi::encoding_utf8);
            AppendWithLineEnds(out, text, lineEnd);
        }
        first = false;
    }
    if (source) out += source->spaceAfter;
    return out;
}

}  // namespace

Converted SaveText(const Document& document, std::string_view encoding)
{
    const std::string declared = document.DeclaredEncoding();
    const bool hasDeclaration = std::any_of(document.dom.children().begin(), document.dom.children().end(),
                                            [](pugi::xml_node n) { return n.type() == pugi::node_declaration; });
    std::string target = encoding.empty() ? declared : std::string(encoding);
    if (target.empty()) target = "UTF-8";
    if (!platform::text::IsSupportedEncoding(target)) {
        Converted r;
        r.error = "unsupported encoding \"" + target + "\"";
        return r;
    }

    // The written declaration must name what the bytes are: rename it when the caller asks for
    // another encoding, or add one when there is none and the bytes will not be UTF-8.
    const bool declaredMatches = declared.empty() ? SameEncoding(target, "UTF-8") : SameEncoding(target, declared);
    const std::string_view newEncoding = declaredMatches ? std::string_view{} : std::string_view(target);
    const bool needDeclaration = !hasDeclaration && !declaredMatches;

    std::string utf8 = Serialise(document, newEncoding, needDeclaration);
    if (document.source && document.source->bom && SameEncoding(target, "UTF-8")) utf8.insert(0, "\xEF\xBB\xBF");
    return platform::text::FromUtf8(utf8, target);
}

SaveResult SaveFile(const Document& document, const std::filesystem::path& path, std::string_view encoding)
{
    const Converted bytes = SaveText(document, encoding);
    if (!bytes.ok()) return {bytes.error};
    if (!platform::fs::ReplaceFile(path, bytes.text, platform::fs::AtLink::WriteThrough))
        return {"cannot write " + path.string()};
    return {};
}

}  // namespace platform::xml
