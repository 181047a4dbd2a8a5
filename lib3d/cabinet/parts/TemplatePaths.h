// Where the files of the cabinet library are: templates found by kind, the link code stored
// beside a template, and the check that keeps names read from templates inside their folder.
#pragma once

#include <string>
#include <string_view>

namespace lib3d {

// "X:..." or a leading "/" names a whole path; anything else lies under the program folder.
[[nodiscard]] bool IsWholePath(std::string_view path);

// Whether a name read from a template or download steps up a folder ("..\x", "a/../b"):
// such a name is never looked up, so no template reaches out of the folders it names.
[[nodiscard]] bool StepsOutOfFolder(std::string_view name);

// The file as given when it exists; else under the program folder; else another installation's
// "\定制产品\" path re-rooted here; else the file's name in the library folder of `kind`.
// "" when none exists, or when the path or the kind steps out of its folder.
[[nodiscard]] std::string ResolveTemplatePath(std::string_view path, std::string_view kind);

// The value of `LinkCode` in the first line of the ".code" file beside the template, without
// its line end; "" when there is no such file or key.
[[nodiscard]] std::string ReadLinkCodeFile(std::string_view templatePath);

}  // namespace lib3d
