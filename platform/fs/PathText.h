// Path texts in the system's form: "\" or "/" separated UTF-8, taken apart the way the
// Windows shell path functions do it. Nothing here touches the disk.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform::fs {

[[nodiscard]] constexpr bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// ASCII letters compare without case; every other byte (UTF-8 included) must be equal.
// That is how the library folders compare: Chinese has no case.
[[nodiscard]] bool EqualsNoCase(std::string_view a, std::string_view b);

// The file name of a path (PathFindFileName): the text after the last "\", "/" or ":" that
// is followed by a name. A trailing separator stays with the last name ("a\b\" gives "b\").
[[nodiscard]] std::string_view FileNameOf(std::string_view path);

// The extension with its dot (PathFindExtension): from the last "." of the last name, or
// empty when that name has no dot or a blank follows the dot ("a.b c" has none).
[[nodiscard]] std::string_view ExtensionOf(std::string_view path);

// Whether the file name's own extension (what ExtensionOf finds, dot included) is `extension`,
// ASCII case ignored, after a name: ".tga" alone names no picture. A file's kind is decided by
// it, never by a text found elsewhere in the path: "li.xiao\chair.c3d" is no ".x" model,
// "v1.pa\地面" no ".pa" design.
[[nodiscard]] bool HasExtension(std::string_view path, std::string_view extension);
// Whether it is one of `extensions`.
[[nodiscard]] bool HasExtension(std::string_view path, std::initializer_list<std::string_view> extensions);

// The path without what ExtensionOf finds (PathRemoveExtension).
[[nodiscard]] std::string_view RemoveExtension(std::string_view path);

// The path up to its last separator, without it: "a\b\c.c3d" gives "a\b", "c.c3d" gives "".
// The system builds paths again as folder + "\" + name.
[[nodiscard]] std::string_view FolderOf(std::string_view path);

// The non-empty components between separators: "\a\\b/c\" gives "a", "b", "c".
[[nodiscard]] std::vector<std::string_view> SplitPath(std::string_view path);

// Whether a name from outside (a kind text of a template) can stand as one folder or file name
// of a path: not empty, not "." or "..", without separators, colons (drive, stream) or NUL.
[[nodiscard]] bool IsPlainName(std::string_view name);

}  // namespace platform::fs
