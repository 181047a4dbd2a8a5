// The program folder the library's files are named under, below the controller so that the
// session's scene builds can name their files without it.
#pragma once

#include <string>

namespace lib3d {

// The program folder of the last CreateD3dNew (UTF-8; a relative one made whole against the
// working folder of that moment); every file path of the library is this folder followed by a
// sub-path that begins with "\".
extern std::string ModuleFolder;

}  // namespace lib3d
