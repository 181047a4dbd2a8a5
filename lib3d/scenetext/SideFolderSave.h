// The one rule of every save that writes a main file with a side folder beside it (the scene
// texts, the binary scene files): nothing of the old main file is lost when the save fails.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// Saves `path` with its side folder (the path without its extension):
// 1. the main file must be writable, checked without touching it (an old file stays whole);
// 2. the side folder is made when missing; a side folder that is a link is refused, and so is a
//    file at its name (the side files would have nowhere to go, and the main file would name
//    them); a link inside it is removed (the link, never what it leads to): the library fills the
//    folder on its own, so a link there was planted, and the save writes a file of its own in its
//    place;
// 3. `build` makes the main file's bytes, writing the side files on the way (ClaimSideFile); a
//    side file that replaces one of an earlier save waits beside it (platform::fs::
//    ReplacementHold), so the old main file keeps its old side files whole until step 4; when
//    `build` gives nothing (it has told the user why), the save stops there and the waiting
//    files are dropped;
// 4. the main file is replaced atomically; then the waiting side files take their names, at
//    once, or for the path the host holds (HoldSideFilesOf) when the host releases them; then
//    the temporaries that killed saves of this design left in the side folder are removed
//    (RemoveStaleTemporariesIn);
// 5. the side files that `build` left out (MayCopySideFile) are told in one message after a save
//    for the user; the program's own copies (KeepsLaidPictures false: the backup and the check
//    of what is unsaved, made when a design opens) leave them out without a word. A
//    LeftOutSideFileNotice scope takes the message instead.
// A failure tells the user `cannotWrite` (steps 1 and 4) or "无法创建文件夹，请检查文件路径。"
// (step 2), caption "软件提示", and gives false; the old main file is then as it was, with its
// side files, unless a waiting side file could not take its name after the new main file did.
[[nodiscard]] bool SaveWithSideFolder(std::string_view path, std::string_view cannotWrite,
                                      const std::function<std::optional<std::string>(std::string_view sideFolder)>& build);

// For a host whose own file names the scene's side files (the design file beside the scene): the
// side files that saves at `path` replace from now on keep their old bytes in place, the new ones
// waiting beside them, until ReleaseHeldSideFiles. A save killed before then leaves the old side
// files as the host's old file names them. A hold of another path is dropped first.
void HoldSideFilesOf(std::string_view path);

// Ends the hold: with `place` the waiting side files take their names (false when one could not);
// without, they are dropped and the old ones stay. True when nothing was held.
[[nodiscard]] bool ReleaseHeldSideFiles(bool place);

// Inside a save's `build`: true the first time a side file of this path is claimed in the save
// (ASCII case ignored), so that the first node's copy of a shared name stands and a file of an
// earlier save is written anew; false after. Outside a save, always true.
[[nodiscard]] bool ClaimSideFile(std::string_view path);

// Whether `file` may be copied into a side folder: not when it is a link that leads out of its
// folder (platform::fs::LeadsOutOfItsFolder), as a private file linked beside a design's models
// would be carried away. Inside a save's `build` such a file is noted for the save's message.
[[nodiscard]] bool MayCopySideFile(std::string_view file);

// While one lives on this thread, the message of step 5 waits in it until Tell: a caller that
// quiets the save's own boxes (the backup's failures are told by the host, once) still shows it.
class LeftOutSideFileNotice {
public:
    LeftOutSideFileNotice();
    ~LeftOutSideFileNotice();
    LeftOutSideFileNotice(const LeftOutSideFileNotice&) = delete;
    LeftOutSideFileNotice& operator=(const LeftOutSideFileNotice&) = delete;

    // Shows the message of the files gathered so far, if any, and forgets them.
    void Tell();

private:
    std::vector<std::string> files;
    std::vector<std::string>* previous;
};

}  // namespace lib3d
