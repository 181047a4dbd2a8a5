// What the bills of materials, product files and scene exports share: GBK documents saved
// whole at a system path, and the running numbers that name parts and compositions in them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::xml {
struct Document;
}

namespace lib3d {

// A new document declared GBK, the encoding of every order and production file.
[[nodiscard]] std::unique_ptr<platform::xml::Document> CreateBomDocument();

// Replaces the file at the system path `path` with the document. False, nothing written, when
// the folder does not exist, the path names no file, a text cannot be held in GBK or the write
// fails.
[[nodiscard]] bool SaveBomDocument(const platform::xml::Document& document, std::string_view path);

// `number` as "%3d" writes it, blanks turned into "0": "001", "012", "123", "1000".
[[nodiscard]] std::string BomSerialText(int number);

}  // namespace lib3d
