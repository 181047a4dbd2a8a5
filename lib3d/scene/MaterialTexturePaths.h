// The texture paths that material texts name, and the copies of texture files that go with
// writing them. Paths are the system's path texts.
#pragma once

#include <ISceneNode.h>
#include <ITexture.h>

#include <string>
#include <string_view>

namespace lib3d {

// The path a texture was loaded from (its engine name); "" for none.
[[nodiscard]] std::string TexturePathOf(const irr::video::ITexture* texture);

// folder + "\" + name, the way the system composes paths.
[[nodiscard]] std::string JoinTexturePath(std::string_view folder, std::string_view name);

// A picture that is not at its path is looked for beside the node's model: the path becomes
// the folder of the node's name + "\" + its file name. "" stays "".
[[nodiscard]] std::string RelocatedBesideModel(std::string_view path, const irr::scene::ISceneNode& node);

// A picture whose file name holds record syntax after its first character would break a
// material text: it is copied beside itself under the MD5 of its content plus its extension
// (never over an existing file), and the copy's path is returned. Any other path, and a
// picture whose content cannot be read, comes back as it is.
[[nodiscard]] std::string ContentNamedTexturePath(std::string_view path);

// Copies a texture file without overwriting. The copies only help later readers find the
// pictures, so a failed copy is not reported.
void CopyTextureWithoutOverwrite(std::string_view from, std::string_view to);

}  // namespace lib3d
