#include "lib3d/session/ModuleFolder.h"

namespace lib3d {

std::string ModuleFolder;

}  // namespace lib3d
