// Path texts in the system's own form ("\" separated; "/" is accepted too), and the first line
// of a text file. Results are new texts; nothing here touches the caller's text.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// The last component: the part after the last "\", "/" or ":" that is not the path's last
// character (so "C:\a\" gives "a\"), as the Windows shell finds a file name. Empty for "".
[[nodiscard]] std::string GetFileNamePart(std::string_view path);

// The file name without its extension; the name is first cut to 255 bytes of its GBK form.
[[nodiscard]] std::string GetFileBaseName(std::string_view path);

// The extension with its dot: from the last "." that no separator or blank follows. Empty when
// there is none.
[[nodiscard]] std::string GetFileExtension(std::string_view path);

// The path without its file name and the separator before it. Empty for "" and a bare name.
[[nodiscard]] std::string GetFolderPart(std::string_view path);

// The second-last "\"-separated piece when there are more than two pieces, else "".
[[nodiscard]] std::string GetParentFolderName(std::string_view path);

// The text with the ASCII letters lowered, as names and paths are compared; the bytes of a
// multibyte UTF-8 character are never letters, so Chinese text stays as it is.
[[nodiscard]] std::string LowerAscii(std::string_view text);

// The first line of a GBK text file as UTF-8: at most 63,999 bytes, its line end kept when it
// fits ("\r\n" read as "\n", as a text-mode read does). Empty when the file cannot be opened or
// is a folder. The path is a system path text, found on disk by platform/fs.
[[nodiscard]] std::string ReadFirstLine(std::string_view path);

}  // namespace lib3d
