// The pictures and designs of the material-laying editor wait in "\temp\pavork" until a scene
// saved for the user takes them into its side folder; the folder is then emptied of them.
#pragma once

#include "lib3d/scene/SceneWrite.h"

#include <string_view>

namespace lib3d {

// Whether a save at `path` takes the laid pictures along: not the program's own backup and
// upload saves, whose side folders are emptied before each save.
[[nodiscard]] bool KeepsLaidPictures(std::string_view path);

// Copies every slot picture that lies in the laying folder, with its design beside it, and
// every design of the face-material table that lies there, into `sideFolder`, and points the
// slots and the table at the copies. A file that cannot be copied stays where it is.
void AdoptLaidPictures(const SceneWrite& scene, std::string_view sideFolder);

// Deletes the files of the laying folder that no slot or design entry names any more.
void EmptyLaidPictureFolder(const SceneDocument& document);

}  // namespace lib3d
