// The scene material file ("cvrscene"): for chosen scene nodes their material settings and the
// textures on them, so the same materials can be put back on the nodes at the same places of
// the node list. Textures travel in the folder named like the file, beside it.
#pragma once

#include "lib3d/scene/HouseModel.h"

#include <string_view>
#include <vector>

namespace lib3d {

// `WriteCvrSceneXml`: the records at `path` (UTF-8 without a declaration, "\r\n" line ends).
// False when the file cannot be written.
[[nodiscard]] bool WriteCvrSceneXml(const SceneModelRecordList& records, std::string_view path);

// `ReadCvrSceneXml`: replaces `records` by those of the file; a texture that lies in the file's
// companion folder is named by its path there. MD5 is not read. False with the message
// "文件加载失败:" + DisplayPath(path) or "没找到cvrscene", `records` unchanged.
[[nodiscard]] bool ReadCvrSceneXml(SceneModelRecordList& records, std::string_view path);

}  // namespace lib3d
