// Texture paths of material texts and the texture copies made while writing them.
#include "lib3d/scene/MaterialTexturePaths.h"

#include "lib3d/records/Hashes.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"

namespace lib3d {

// Works out the picture paths that go into material texts. A path whose file is missing is pointed
// at the model's folder, and a file name that contains parameter syntax is exchanged for a copy
// named by content digest, so that the name can't be mistaken for part of a record.
// JoinTexturePath builds both kinds of new path.
std::string TexturePathOf(const irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string();
}

std::string JoinTexturePath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

std::string RelocatedBesideModel(std::string_view path, const irr::scene::ISceneNode& node)
{
    if (path.empty() || platform::fs::Exists(path))
        return std::string(path);
    // The new path is returned without a check that the picture exists there.
    return JoinTexturePath(GetFolderPart(node.getName()), GetFileNamePart(path));
}

std::string ContentNamedTexturePath(std::string_view path)
{
    const std::string name = GetFileNamePart(path);
    // The first character is left out of the test, so syntax found only there doesn't cause a
    // rename.
    if (name.size() <= 1 || !HasParamSyntax(std::string_view(name).substr(1)))
        return std::string(path);
    // Without a digest there is no new name, so the path goes back unchanged.
    const std::string digest = Md5HexOfExistingFile(path);
    if (digest.empty())
        return std::string(path);
    const std::string renamed = JoinTexturePath(GetFolderPart(path), digest + GetFileExtension(path));
    CopyTextureWithoutOverwrite(path, renamed);
    return renamed;
}

void CopyTextureWithoutOverwrite(std::string_view from, std::string_view to)
{
    (void)platform::fs::CopyFile(from, to, platform::fs::IfExists::Fail);
}

}  // namespace lib3d
