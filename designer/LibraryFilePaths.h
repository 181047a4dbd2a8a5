// Finding the pictures and picture-block files that plan records name by the paths of the machine
// where the design was made, in the library folders, beside the open design and in the web
// download folders; and the plan-text filters built on that search.
#pragma once

#include <string>
#include <string_view>

namespace designer {

struct LibraryFolders {
    std::string AppDir;         // the program folder, without trailing separator
    std::string Qv3dFilePath;   // the open design's plan document, "" when none
    std::string Qv3dScenePath;  // its 3D document, "" when none
};

// The first existing of: the path itself; \product\maps, \product\xjpg, \maps\<G>\<P>,
// \maps (title + ".jpg"); beside and in the companion folder of the plan document (file name;
// only with a plan document); \elements\temples\maps, \media (title + ".jpg"); the companion
// folder of the 3D document; \webbase, \webbase\files (file name). "" when none exists.
[[nodiscard]] std::string LocateTextureFile(const LibraryFolders& folders, std::string_view path);

// The path itself, else by file name in the plan document's companion folder, \webbase\files,
// \product\models, \media. "" when none exists.
[[nodiscard]] std::string LocateBlockFile(const LibraryFolders& folders, std::string_view path);

// Each "!"-record's pictures rewritten to existing files (a relative ".\" picture to the program
// folder); a picture found nowhere is emptied. Only whole values equal to the old path change.
// The result ends with "!".
[[nodiscard]] std::string RelocatePlanFiles(const LibraryFolders& folders, std::string_view planText);

// The records whose name does not begin with "PNG图块", joined by "!".
[[nodiscard]] std::string DropPictureBlocks(std::string_view planText);

// The last record's non-empty `RoomSumArea`; "" when none has one.
[[nodiscard]] std::string GetRoomSumArea(std::string_view planText);

// True when the file is found at the path as written, its components compared without case. A
// path that the file system layer finds only by re-rooting it at a library folder does not
// count: the searches here try those folders in their own order.
[[nodiscard]] bool ExistsWithoutRerooting(const std::string& candidate);

}  // namespace designer
