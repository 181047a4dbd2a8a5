// XML documents read and written in the encoding their declaration names (GBK, GB2312, GB18030,
// UTF-8), held as a pugixml DOM in UTF-8.
#pragma once

#include "platform/text/Encoding.h"

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xml {

struct Document {
    // How a loaded text was laid out outside the nodes pugixml keeps, so that saving an
    // unchanged document gives back the bytes it was read from. Filled by LoadText, read by
    // SaveText; callers leave it alone.
    struct SourceLayout {
        bool bom = false;
        std::string lineEnd;                                 // "\r\n" or "\n", as the text used
        std::map<pugi::xml_node, std::string> spaceBefore;  // blanks before each top-level node
        std::string spaceAfter;                              // blanks after the last one
        std::string declarationText;                         // the declaration exactly as written
        std::vector<std::pair<std::string, std::string>> declarationAttributes;  // as read
    };

    // The UTF-8 text a loaded document was parsed from in place: the DOM's texts point into
    // it, so it lives as long as the DOM. Empty for a created document; callers leave it alone.
    std::string parsedText;
    // Whitespace text nodes are kept (loaded documents hold them between elements); use
    // ChildElements to walk elements only. All texts are UTF-8.
    pugi::xml_document dom;
    // Empty for a created document, which is saved indented by tabs, with "\r\n" line ends
    // and empty elements written `<a />`.
    std::optional<SourceLayout> source;

    [[nodiscard]] pugi::xml_node Root() const { return dom.document_element(); }
    // The encoding the declaration names, as spelled there ("GB2312", "utf-8"); empty without one.
    [[nodiscard]] std::string DeclaredEncoding() const;
};

// A loaded document, or why loading failed and where: `errorOffset` is a byte offset in the
// file's own bytes (before transcoding). Never throws.
struct LoadResult {
    std::unique_ptr<Document> document;
    std::string error;
    std::size_t errorOffset = 0;
    [[nodiscard]] bool ok() const { return document != nullptr; }
};

// Reads the encoding from the XML declaration (none means UTF-8, a UTF-8 byte order mark
// overrides it), transcodes to UTF-8 and parses. An encoding other than GBK, GB2312, GB18030
// or UTF-8, bytes invalid in that encoding, and malformed XML are failures.
[[nodiscard]] LoadResult LoadText(std::string_view bytes);
// A file that is no regular file (a FIFO, a device) fails at once, as an unreadable one does.
[[nodiscard]] LoadResult LoadFile(const std::filesystem::path& path);

// A new document holding only a declaration `<?xml version="1.0" encoding="…"?>`
// (no encoding attribute when `encoding` is empty, which means UTF-8).
[[nodiscard]] std::unique_ptr<Document> CreateDocument(std::string_view encoding);

// The document's bytes in the encoding its declaration names, or in `encoding` when given:
// then the written declaration names that encoding instead (one is added when the document
// has none and the encoding is not UTF-8), so the file always reads back as written.
// A loaded, unchanged document gives back its source bytes. A character that the encoding
// cannot hold is an error (offset into the UTF-8 serialisation).
[[nodiscard]] platform::text::Converted SaveText(const Document& document, std::string_view encoding = {});

struct SaveResult {
    std::string error;  // empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// SaveText written to `path`, replacing the file atomically (a link is written through); a
// failed write leaves the old file as it was.
[[nodiscard]] SaveResult SaveFile(const Document& document, const std::filesystem::path& path,
                                  std::string_view encoding = {});

}  // namespace platform::xml
