// Derived paths of the mesh readers and model loaders.
#include "lib3d/scene/MeshFileNames.h"

#include "lib3d/records/PathText.h"

namespace lib3d {

std::string CompanionMaterialPath(std::string_view path)
{
    return GetFolderPart(path) + "\\" + GetFileBaseName(path) + ".qvm";
}

std::string BesideFile(std::string_view path, std::string_view name)
{
    return GetFolderPart(path) + "\\" + GetFileNamePart(name);
}

}  // namespace lib3d
