// The scene text writer: the whole 3D scene saved as one ".qv3d" line of "!"-joined records in
// GBK, with the files it refers to gathered into the side folder beside it (the file's path
// without its extension), and the host's plan text kept beside it as a ".qvd" file.
#pragma once

#include "lib3d/scene/SceneWrite.h"
#include "protocol/DesignFileLimits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lib3d {

// `BuildSceneText`: the records in writing order: the room size (when `withRoomSize`), the
// header, the group names, a record per listed node that is no cabinet's (putting its model
// into `sideFolder`, with the tile layout ".pa" of a structure node's picture), per composition
// (its file in the side folder), per light and per camera, the background picture (copied into
// the side folder) and the room parts report. UTF-8. Nothing, the user told, when a
// composition's file cannot be written. `lookupWork`, when given, receives what the per-node
// look-ups cost (SceneTextLookups::Work).
[[nodiscard]] std::optional<std::string> BuildSceneText(const SceneWrite& scene, std::string_view sideFolder,
                                                        bool withRoomSize, std::size_t* lookupWork = nullptr);

// `SaveSceneText`: writes the scene text file at `path` (a ".car" path starts with the room
// size) and its side folder, and makes `path` the scene whose side folder the model look-up
// searches, unless it is one of the program's own copies (backup, upload, the check of what is
// unsaved: KeepsLaidPictures false). A file that cannot be written or a side folder that cannot be made is told to the
// user ("软件提示") and gives false; the plan file then is not touched. With a plan text from
// the host, the sibling ".qvd" is written too; an existing one as `planFile` says. A scene
// saved for the user takes its pictures along and shows the copies from then on; the backup
// names copies of them while the scene keeps its own (LaidPictures.h). A side file that is a
// link out of its folder is left out and told as SaveWithSideFolder says.
enum class PlanFileReplace {
    AskFirst,  // "2d文件已存在，是否覆盖原文件？"; No keeps the old plan file
    Replace,   // the host asked about it with the other files of its save
};
[[nodiscard]] bool SaveSceneText(const SceneWrite& scene, std::string_view path,
                                 PlanFileReplace planFile = PlanFileReplace::AskFirst);

// A scene text file and its side folder, saved as SaveWithSideFolder says (an old file stays
// whole when the save fails): the text `build` makes for that folder, written in GBK. False,
// the user told ("无法保存文件，请检查文件是否被其他程序占用。" or the folder's message), when a
// step fails; false too when `build` gives nothing (it has told the user why), and when the file
// would be past `maxBytes`, the largest design the design program opens (told as "场景过大…").
[[nodiscard]] bool WriteSceneTextFile(
    std::string_view path, const std::function<std::optional<std::string>(std::string_view sideFolder)>& build,
    std::uintmax_t maxBytes = protocol::MaxDesignFileBytes);

}  // namespace lib3d
